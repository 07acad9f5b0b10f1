#pragma once
// The example inventory's equipment: eight positions holding items, attachment points that show an equipped
// item's model, a script that equips listed items once at start and one that equips a random item on click.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/Examples/PexaExampleItems.h"

class PexaExampleAttachmentPoint : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleAttachmentPoint)
public:
    ORVEL_DECLARE_FIELD(slot, PexaExampleSlotKind);
    ORVEL_DECLARE_FIELD_WITH(attachedPrefab, (.Private().NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(attachedInstance, (.Private().NotSerialized()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor() {}
    // The instance now attached (none after detaching); the same prefab keeps its instance.
    ORVEL_DECLARE_METHOD(Attach, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::GameObject* prefab));
};

class PexaExampleEquipment : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleEquipment)
public:
    using Items = managed::Array<PexaExampleItemInstance>;
    using Points = managed::Array<PexaExampleAttachmentPoint>;

    ORVEL_DECLARE_FIELD_WITH(equippedItemsValue, (.Private().NotSerialized()), managed::Ref<Items>);
    ORVEL_DECLARE_FIELD_WITH(attachmentPoints, (.Private().NotSerialized()), managed::Ref<Points>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(get_equippedItems, managed::Ref<Items>());
    ORVEL_DECLARE_METHOD(Replace, managed::Ref<PexaExampleItemInstance>(PexaExampleSlotKind slot, PexaExampleItemInstance* item));
    ORVEL_DECLARE_METHOD(Equip, managed::Ref<PexaExampleItemInstance>(PexaExampleItemInstance* item));
    managed::Ref<PexaExampleItemInstance> Unequip(PexaExampleItemInstance* item);
    ORVEL_EXPOSE_AS(Unequip, managed::Ref<PexaExampleItemInstance> (PexaExampleEquipment::*)(PexaExampleItemInstance*));
    managed::Ref<PexaExampleItemInstance> Unequip(PexaExampleSlotKind slot);
    ORVEL_EXPOSE_AS(Unequip, managed::Ref<PexaExampleItemInstance> (PexaExampleEquipment::*)(PexaExampleSlotKind));
    bool HasEquipped(PexaExampleItemInstance* item);
    ORVEL_EXPOSE_AS(HasEquipped, bool (PexaExampleEquipment::*)(PexaExampleItemInstance*));
    bool HasEquipped(PexaExampleSlotKind slot);
    ORVEL_EXPOSE_AS(HasEquipped, bool (PexaExampleEquipment::*)(PexaExampleSlotKind));
    ORVEL_DECLARE_METHOD(GetItem, managed::Ref<PexaExampleItemInstance>(PexaExampleSlotKind slot));
};

class PexaExampleEquipItems : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleEquipItems)
public:
    ORVEL_DECLARE_FIELD(itemIDs, managed::Ref<managed::Array<int32_t>>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};

class PexaExampleEquipRandomItem : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleEquipRandomItem)
public:
    ORVEL_DECLARE_FIELD(equipment, managed::Ref<PexaExampleEquipment>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnClick, void());
};

// The warning's lead-in for an identifier no loaded database knows.
constexpr const char* kPexaExampleUnresolvedText = "Unable to resolve the item ID ";
