#pragma once
// The example inventory's interface: slots that show an item's icon, name and colour, pick it up on a click or
// a drag and put the carried item down on a click or a drop, and explain it in the tooltip. Equipment slots
// watch one position of an equipment, storage slots one position of a storage. One item is carried for all slots.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/Examples/PexaExampleEquipment.h"
#include "Toolkits/UI/Examples/PexaExampleItems.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UILabel.h"

class PexaExampleItemStorage;

class PexaExampleItemSlot : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleItemSlot)
public:
    ORVEL_DECLARE_FIELD(icon, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(background, managed::Ref<PexaWidget>);
    ORVEL_DECLARE_FIELD(label, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(grabSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(placeSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(errorSound, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD_WITH(shownItem, (.Private().NotSerialized()), managed::Ref<PexaExampleItemInstance>);
    ORVEL_DECLARE_FIELD_WITH(savedLabelText, (.Private().NotSerialized()), managed::Ref<System::String>);
    // The item the player carries, one for all slots.
    ORVEL_DECLARE_STATIC_FIELD(carriedItem, managed::Ref<PexaExampleItemInstance>);

    void Ctor();
    ORVEL_DECLARE_VIRTUAL(get_observedItem, managed::Ref<PexaExampleItemInstance>());
    ORVEL_DECLARE_VIRTUAL(Replace, managed::Ref<PexaExampleItemInstance>(PexaExampleItemInstance* item));
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnTooltip, void(bool show));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
    ORVEL_DECLARE_METHOD(OnDrop, void(OrvelEngine::GameObject* dragged));
    // The tooltip's text for the item (none without a definition).
    static managed::Ref<System::String> TooltipText(PexaExampleItemInstance* item);

private:
    void Drop();
    static void UpdateCursor();
};

class PexaExampleEquipmentSlot : public PexaExampleItemSlot
{
    ORVEL_CLASS(PexaExampleEquipmentSlot)
public:
    ORVEL_DECLARE_FIELD(equipment, managed::Ref<PexaExampleEquipment>);
    ORVEL_DECLARE_FIELD(slot, PexaExampleSlotKind);

    void Ctor() { PexaExampleItemSlot::Ctor(); }
    ORVEL_OVERRIDE(get_observedItem, managed::Ref<PexaExampleItemInstance>());
    ORVEL_OVERRIDE(Replace, managed::Ref<PexaExampleItemInstance>(PexaExampleItemInstance* item));
};

class PexaExampleStorageSlot : public PexaExampleItemSlot
{
    ORVEL_CLASS(PexaExampleStorageSlot)
public:
    ORVEL_DECLARE_FIELD(storage, managed::Ref<PexaExampleItemStorage>);
    ORVEL_DECLARE_FIELD(slot, int32_t);

    void Ctor() { PexaExampleItemSlot::Ctor(); }
    ORVEL_OVERRIDE(get_observedItem, managed::Ref<PexaExampleItemInstance>());
    ORVEL_OVERRIDE(Replace, managed::Ref<PexaExampleItemInstance>(PexaExampleItemInstance* item));
};
