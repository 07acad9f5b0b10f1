#pragma once
// GameUtil: the game's static helpers. The component helpers find a named child's component and put
// a fresh component on an object; a missing or destroyed object (the engine's null test) gives null.
#include <cstdint>

#include "Game/Data/ConfigRows.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"

class GameUtil : public System::Object
{
    ORVEL_CLASS(GameUtil)
public:
    // The component T of the child at `path` below `parent`: a direct child's name, or a '/'-separated
    // chain of names, one level each (not a search of the whole subtree). Null for a missing parent,
    // child or component; never raises for them.
    template <typename T>
    static managed::Ref<T> FindChildComponent(OrvelEngine::GameObject* parent, System::String* path)
    {
        if (!OrvelEngine::Object::op_Implicit(parent))
            return nullptr;
        return ChildComponent<T>(parent->get_transform().Get(), path);
    }
    // The same, from a component's transform.
    template <typename T>
    static managed::Ref<T> FindChildComponentOf(OrvelEngine::Component* parent, System::String* path)
    {
        if (!OrvelEngine::Object::op_Implicit(parent))
            return nullptr;
        return ChildComponent<T>(parent->get_transform().Get(), path);
    }

    // Destroys the target's components of type T at the end of the frame (the engine's deferred
    // destroy), then adds a new one now and returns it; null for a missing target. Components on
    // the target's children are left alone.
    template <typename T>
    static managed::Ref<T> ReplaceComponent(OrvelEngine::GameObject* target)
    {
        if (!OrvelEngine::Object::op_Implicit(target))
            return nullptr;
        managed::Ref<managed::Array<T>> old = target->GetComponents<T>();
        for (int32_t i = 0; old != nullptr && i < old->get_Length(); ++i)
        {
            managed::Ref<T> component = (*old)[i];
            if (OrvelEngine::Object::op_Implicit(component.Get()))
                OrvelEngine::Object::Destroy(component.Get());
        }
        return target->AddComponent<T>();
    }
    // ReplaceComponent on the component's game object; a null component raises NullReferenceException.
    template <typename T>
    static managed::Ref<T> ReplaceComponentOf(OrvelEngine::Component* target)
    {
        managed::NullCheck(target);
        managed::Ref<OrvelEngine::GameObject> owner = target->get_gameObject();
        return ReplaceComponent<T>(owner.Get());
    }

    // Short ways into the config tables (ConfigData); an absent id gives the table's default row.
    ORVEL_DECLARE_STATIC_METHOD(GetText, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetLevelType, int32_t(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetLevelAmount, int32_t(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetCategoryEntry, managed::Ref<CategoryEntryRow>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetCategoryEntryIds, managed::Ref<System::Collections::Generic::List<int32_t>>(int32_t type));
    ORVEL_DECLARE_STATIC_METHOD(GetValueRow, managed::Ref<PrizeRow>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetValueText, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetGunConfig, managed::Ref<GunRow>(int32_t gunId));
    ORVEL_DECLARE_STATIC_METHOD(GetGunName, managed::Ref<System::String>(int32_t gunId));
    ORVEL_DECLARE_STATIC_METHOD(GetGunDescription, managed::Ref<System::String>(int32_t gunId));
    ORVEL_DECLARE_STATIC_METHOD(GetGunPrice, int32_t(int32_t gunId));
    ORVEL_DECLARE_STATIC_METHOD(GetItemValue, int32_t(int32_t id));
    // The item the link row of id names: its fields (the default row's when either is absent).
    ORVEL_DECLARE_STATIC_METHOD(GetItemText1, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetItemIconName, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetItemTitle, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetItemDescription, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetItemRowValue, float(int32_t id));
    // Whole comma-separated pieces of the item's own tags, compared exactly.
    ORVEL_DECLARE_STATIC_METHOD(ItemHasTag, bool(int32_t itemId, System::String* tag));
    ORVEL_DECLARE_STATIC_METHOD(GetChatPhraseText, managed::Ref<System::String>(int32_t id));
    ORVEL_DECLARE_STATIC_METHOD(GetGunLevelValueF, int32_t(int32_t key));
    // The text of a server result code; "" for codes without one.
    ORVEL_DECLARE_STATIC_METHOD(GetStateText, managed::Ref<System::String>(int32_t code));
    // Three pieces at the separator, each a float (invariant symbols) rounded to 2 decimals, ties
    // to even; fewer pieces raise IndexOutOfRangeException.
    ORVEL_DECLARE_STATIC_METHOD(ParseVector3, OrvelEngine::Vector3(System::String* text, char16_t separator));
    ORVEL_DECLARE_STATIC_METHOD(IsSpecialGun, bool(int32_t gunId));
    ORVEL_DECLARE_STATIC_METHOD(IsSpecialFishKind, bool(int32_t kind));
    ORVEL_DECLARE_STATIC_METHOD(SpecialGunIndex, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(GetSix, int32_t());
    ORVEL_DECLARE_STATIC_METHOD(DestroyIfAlive, void(OrvelEngine::Object* target));

private:
    template <typename T>
    static managed::Ref<T> ChildComponent(OrvelEngine::Transform* from, System::String* path)
    {
        if (!OrvelEngine::Object::op_Implicit(from))
            return nullptr;
        managed::Ref<OrvelEngine::Transform> child = from->Find(path);
        if (!OrvelEngine::Object::op_Implicit(child.Get()))
            return nullptr;
        return child->GetComponent<T>();
    }
};
