#include "Toolkits/UI/Examples/PexaExampleItemStorage.h"

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/Examples/PexaExampleItemSlot.h"
#include "Toolkits/UI/PexaTools.h"

using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Object;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;

namespace pexaexamplestorage
{
int32_t Clamped(int32_t value, bool& clamped)
{
    if (value < 0 || value > PexaExampleItemStorage::kMaxCount)
    {
        clamped = true;
        return value < 0 ? 0 : PexaExampleItemStorage::kMaxCount;
    }
    return value;
}
} // namespace pexaexamplestorage

// Storage ------------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleItemStorage, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleItemStorage") {}

void PexaExampleItemStorage::Ctor()
{
    maxItemCount = 8;
    maxRows = 4;
    maxColumns = 4;
    spacing = 128;
    margin = 10;
    itemList = managed::New<Items>();
}

void PexaExampleItemStorage::ClampCounts()
{
    bool clamped = false;
    maxItemCount = pexaexamplestorage::Clamped(maxItemCount, clamped);
    maxRows = pexaexamplestorage::Clamped(maxRows, clamped);
    maxColumns = pexaexamplestorage::Clamped(maxColumns, clamped);
    if (clamped)
    {
        Ref<String> path = PexaTools::HierarchyPath(get_gameObject().Get());
        Ref<String> text = String::Concat(path.Get(), String::New(": the storage's counts lie outside 0 to 1024 and were clamped").Borrow());
        OrvelEngine::Debug::LogError(text.Get());
    }
}

Ref<PexaExampleItemStorage::Items> PexaExampleItemStorage::get_items()
{
    ClampCounts();
    if (itemList == nullptr)
        itemList = managed::New<Items>();
    while (itemList->get_Count() < maxItemCount)
        itemList->Add(nullptr);
    return itemList;
}

Ref<PexaExampleItemInstance> PexaExampleItemStorage::GetItem(int32_t slot)
{
    Ref<Items> all = get_items();
    return slot >= 0 && slot < all->get_Count() ? all->get_Item(slot) : nullptr;
}

Ref<PexaExampleItemInstance> PexaExampleItemStorage::Replace(int32_t slot, PexaExampleItemInstance* item)
{
    Ref<Items> all = get_items();
    if (slot < 0 || slot >= maxItemCount)
        return Ref<PexaExampleItemInstance>(item);
    Ref<PexaExampleItemInstance> previous = all->get_Item(slot);
    all->set_Item(slot, Ref<PexaExampleItemInstance>(item));
    return previous;
}

void PexaExampleItemStorage::Start()
{
    if (!Object::op_Implicit(itemTemplate.Get()))
        return;
    ClampCounts();
    int32_t count = 0;
    OrvelEngine::Bounds bounds(Vector3::get_zero(), Vector3::get_zero());
    Ref<OrvelEngine::GameObject> self = get_gameObject();
    for (int32_t y = 0; y < maxRows && count < maxItemCount; ++y)
    {
        for (int32_t x = 0; x < maxColumns && count < maxItemCount; ++x)
        {
            Ref<OrvelEngine::GameObject> made = PexaTools::AddChild(self.Get(), itemTemplate.Get());
            Ref<Transform> t = made->get_transform();
            t->set_localPosition(Vector3(static_cast<float>(margin) + (static_cast<float>(x) + 0.5f) * static_cast<float>(spacing),
                                         static_cast<float>(-margin) - (static_cast<float>(y) + 0.5f) * static_cast<float>(spacing), 0.0f));
            Ref<PexaExampleStorageSlot> slot = made->GetComponent<PexaExampleStorageSlot>();
            if (Object::op_Implicit(slot.Get()))
            {
                slot->storage = this;
                slot->slot = count;
            }
            bounds.Encapsulate(Vector3(2.0f * static_cast<float>(margin) + static_cast<float>(x + 1) * static_cast<float>(spacing),
                                       -2.0f * static_cast<float>(margin) - static_cast<float>(y + 1) * static_cast<float>(spacing), 0.0f));
            ++count;
        }
    }
    if (Object::op_Implicit(background.Get()))
        background->get_transform()->set_localScale(bounds.get_size());
}

// Cursor -------------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleCursor, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleCursor") {}

void PexaExampleCursor::Awake()
{
    instance = this;
}

void PexaExampleCursor::OnDestroy()
{
    if (instance.Get() == this)
        instance = nullptr;
}

void PexaExampleCursor::Start()
{
    cachedTransform = get_transform();
    sprite = GetComponentInChildren<PexaSprite>();
    if (!Object::op_Implicit(uiCamera.Get()))
        uiCamera = PexaTools::CameraSeeingLayer(get_gameObject()->get_layer());
    if (Object::op_Implicit(sprite.Get()))
    {
        initialAtlas = sprite->get_atlas();
        initialSpriteName = sprite->get_spriteName();
        if (sprite->get_depth() < 100)
            sprite->set_depth(100);
    }
}

void PexaExampleCursor::Update()
{
    if (cachedTransform == nullptr)
        cachedTransform = get_transform();
    const Vector3 p = OrvelEngine::Input::get_mousePosition();
    const float width = static_cast<float>(OrvelEngine::Screen::get_width());
    const float height = static_cast<float>(OrvelEngine::Screen::get_height());
    if (Object::op_Implicit(uiCamera.Get()))
    {
        const float x = Mathf::Clamp01(p.x / width), y = Mathf::Clamp01(p.y / height);
        cachedTransform->set_position(uiCamera->ViewportToWorldPoint(Vector3(x, y, p.z)));
        if (uiCamera->get_orthographic())
        {
            Vector3 local = cachedTransform->get_localPosition();
            local.x = Mathf::Round(local.x);
            local.y = Mathf::Round(local.y);
            cachedTransform->set_localPosition(local);
        }
    }
    else
    {
        cachedTransform->set_localPosition(
            Vector3(Mathf::Round(p.x - width * 0.5f), Mathf::Round(p.y - height * 0.5f), p.z));
    }
}

void PexaExampleCursor::Set(PexaAtlas* atlas, String* spriteName)
{
    Ref<PexaExampleCursor> cursor = instance;
    if (!Object::op_Implicit(cursor.Get()) || !Object::op_Implicit(cursor->sprite.Get()))
        return;
    Ref<PexaSprite> shown = cursor->sprite;
    shown->set_atlas(atlas);
    shown->set_spriteName(spriteName);
    shown->SnapToPixels();
    cursor->Update();
}

void PexaExampleCursor::Clear()
{
    Ref<PexaExampleCursor> cursor = instance;
    if (Object::op_Implicit(cursor.Get()) && Object::op_Implicit(cursor->sprite.Get()))
        Set(cursor->initialAtlas.Get(), cursor->initialSpriteName.Get());
}
