#include "Toolkits/UI/Examples/PexaExampleEquipment.h"

#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Material.h"
#include "ScriptAPI/Random.h"
#include "ScriptAPI/Renderer.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaTools.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Object;
using OrvelEngine::Transform;
using System::String;

namespace pexaexampleequipment
{
constexpr const char* kNoSlotLeadIn = "Unable to equip \"";
constexpr const char* kNoSlotClosing = "\": the item names no slot";

bool IsSlot(PexaExampleSlotKind slot)
{
    const int32_t code = static_cast<int32_t>(slot);
    return code >= 1 && code <= kPexaExampleSlotCount;
}

void WarnUnresolved(int32_t id)
{
    Ref<String> text = bcl::Format(String::New("{0}{1}").Borrow(), String::New(kPexaExampleUnresolvedText), id);
    OrvelEngine::Debug::LogWarning(text.Get());
}

// A quality anywhere in the table and a level between the definition's bounds, both ends included.
Ref<PexaExampleItemInstance> RandomItem(int32_t id, PexaExampleItemDefinition* definition)
{
    Ref<PexaExampleItemInstance> item = managed::New<PexaExampleItemInstance>(id, definition);
    item->quality = static_cast<PexaExampleItemQuality>(OrvelEngine::Random::Range(0, kPexaExampleQualityCount));
    item->itemLevel = PexaTools::RandomInclusive(definition->minItemLevel, definition->maxItemLevel);
    return item;
}
} // namespace pexaexampleequipment

using namespace pexaexampleequipment;

// Attachment points ---------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleAttachmentPoint, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleAttachmentPoint")
{
}

Ref<GameObject> PexaExampleAttachmentPoint::Attach(GameObject* prefab)
{
    if (Object::op_Equality(attachedPrefab.Get(), prefab))
        return attachedInstance;
    attachedPrefab = prefab;
    if (Object::op_Implicit(attachedInstance.Get()))
        Object::Destroy(attachedInstance.Get());
    attachedInstance = nullptr;
    if (Object::op_Implicit(prefab))
    {
        Ref<Transform> point = get_transform();
        Ref<Object> made = Object::Instantiate(prefab, point->get_position(), point->get_rotation());
        attachedInstance = managed::As<GameObject>(made.Get());
        if (attachedInstance != nullptr)
        {
            Ref<Transform> t = attachedInstance->get_transform();
            t->set_parent(point.Get());
            t->set_localPosition(OrvelEngine::Vector3::get_zero());
            t->set_localRotation(OrvelEngine::Quaternion::get_identity());
            t->set_localScale(OrvelEngine::Vector3(1.0f, 1.0f, 1.0f));
        }
    }
    return attachedInstance;
}

// Equipment ----------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleEquipment, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleEquipment") {}

Ref<PexaExampleEquipment::Items> PexaExampleEquipment::get_equippedItems()
{
    return equippedItemsValue;
}

Ref<PexaExampleItemInstance> PexaExampleEquipment::Replace(PexaExampleSlotKind slot, PexaExampleItemInstance* item)
{
    Ref<PexaExampleEquipment> keep(this);
    Ref<PexaExampleItemInstance> given(item);
    Ref<PexaExampleItemDefinition> definition = item != nullptr ? item->get_definition() : nullptr;
    if (slot == PexaExampleSlotKind::None || !IsSlot(slot))
    {
        // Kinds outside 1 to 8 come from stored definitions: they name no position either.
        if (item != nullptr)
        {
            Ref<String> name = item->get_name();
            Ref<String> text = String::Concat(String::New(kNoSlotLeadIn).Borrow(), name.Get(), String::New(kNoSlotClosing).Borrow());
            OrvelEngine::Debug::LogWarning(text.Get());
        }
        return given;
    }
    if (definition != nullptr && definition->slot != slot)
        return given;
    if (equippedItemsValue == nullptr)
        equippedItemsValue = Items::New(kPexaExampleSlotCount);
    const int32_t index = static_cast<int32_t>(slot) - 1;
    Ref<PexaExampleItemInstance> previous = (*equippedItemsValue)[index];
    (*equippedItemsValue)[index] = given;
    if (attachmentPoints == nullptr)
        attachmentPoints = GetComponentsInChildren<PexaExampleAttachmentPoint>();
    for (int32_t i = 0; i < attachmentPoints->get_Length(); ++i)
    {
        Ref<PexaExampleAttachmentPoint> point = (*attachmentPoints)[i];
        if (!Object::op_Implicit(point.Get()) || point->slot != slot)
            continue;
        Ref<GameObject> prefab = definition != nullptr ? definition->attachment : nullptr;
        Ref<GameObject> instance = point->Attach(prefab.Get());
        if (definition != nullptr && Object::op_Implicit(instance.Get()))
        {
            Ref<OrvelEngine::Renderer> renderer = managed::As<OrvelEngine::Renderer>(instance->get_renderer().Get());
            if (Object::op_Implicit(renderer.Get()))
            {
                Ref<OrvelEngine::Material> material = renderer->get_material();
                if (Object::op_Implicit(material.Get()))
                    material->set_color(definition->color);
            }
        }
    }
    return previous;
}

Ref<PexaExampleItemInstance> PexaExampleEquipment::Equip(PexaExampleItemInstance* item)
{
    if (item == nullptr)
        return nullptr;
    Ref<PexaExampleItemDefinition> definition = item->get_definition();
    if (definition != nullptr)
        return Replace(definition->slot, item);
    WarnUnresolved(item->baseItemID);
    return Ref<PexaExampleItemInstance>(item);
}

Ref<PexaExampleItemInstance> PexaExampleEquipment::Unequip(PexaExampleItemInstance* item)
{
    Ref<PexaExampleItemDefinition> definition = item != nullptr ? item->get_definition() : nullptr;
    if (definition != nullptr)
        return Replace(definition->slot, nullptr);
    return Ref<PexaExampleItemInstance>(item);
}

Ref<PexaExampleItemInstance> PexaExampleEquipment::Unequip(PexaExampleSlotKind slot)
{
    return Replace(slot, nullptr);
}

bool PexaExampleEquipment::HasEquipped(PexaExampleItemInstance* item)
{
    if (equippedItemsValue == nullptr)
        return false;
    for (int32_t i = 0; i < equippedItemsValue->get_Length(); ++i)
        if ((*equippedItemsValue)[i].Get() == item)
            return true;
    return false;
}

bool PexaExampleEquipment::HasEquipped(PexaExampleSlotKind slot)
{
    if (equippedItemsValue == nullptr)
        return false;
    for (int32_t i = 0; i < equippedItemsValue->get_Length(); ++i)
    {
        Ref<PexaExampleItemInstance> item = (*equippedItemsValue)[i];
        if (item == nullptr)
            continue;
        Ref<PexaExampleItemDefinition> definition = item->get_definition();
        if (definition != nullptr && definition->slot == slot)
            return true;
    }
    return false;
}

Ref<PexaExampleItemInstance> PexaExampleEquipment::GetItem(PexaExampleSlotKind slot)
{
    const int32_t code = static_cast<int32_t>(slot);
    if (code <= 0 || equippedItemsValue == nullptr || code > equippedItemsValue->get_Length())
        return nullptr;
    return (*equippedItemsValue)[code - 1];
}

// Equipping scripts --------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleEquipItems, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleEquipItems") {}

void PexaExampleEquipItems::Start()
{
    Ref<PexaExampleEquipItems> keep(this);
    if (itemIDs != nullptr && itemIDs->get_Length() > 0)
    {
        Ref<PexaExampleEquipment> equipment = GetComponent<PexaExampleEquipment>();
        if (!Object::op_Implicit(equipment.Get()))
            equipment = get_gameObject()->AddComponent<PexaExampleEquipment>();
        Ref<managed::Array<int32_t>> ids = itemIDs;
        for (int32_t i = 0; i < ids->get_Length(); ++i)
        {
            const int32_t id = (*ids)[i];
            Ref<PexaExampleItemDefinition> definition = PexaExampleItemDatabase::FindByID(id);
            if (definition == nullptr)
            {
                WarnUnresolved(id);
                continue;
            }
            Ref<PexaExampleItemInstance> item = RandomItem(id, definition.Get());
            equipment->Equip(item.Get());
        }
    }
    Object::Destroy(this);
}

ORVEL_DEFINE_CLASS(PexaExampleEquipRandomItem, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PexaExampleEquipRandomItem")
{
}

void PexaExampleEquipRandomItem::OnClick()
{
    if (!Object::op_Implicit(equipment.Get()))
        return;
    // Without a loaded database there is nothing to pick from.
    Ref<PexaExampleItemDatabase::Databases> all = PexaExampleItemDatabase::get_list();
    if (all->get_Length() == 0)
        return;
    Ref<PexaExampleItemDatabase> database = (*all)[0];
    if (!Object::op_Implicit(database.Get()) || database->items == nullptr || database->items->get_Count() == 0)
        return;
    const int32_t index = OrvelEngine::Random::Range(0, database->items->get_Count());
    Ref<PexaExampleItemDefinition> definition = database->items->get_Item(index);
    if (definition == nullptr)
        return;
    const int32_t id = managed::Shl(database->databaseID, 16) | definition->id;
    Ref<PexaExampleItemInstance> item = RandomItem(id, definition.Get());
    equipment->Equip(item.Get());
}
