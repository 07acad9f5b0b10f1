#pragma once
// GameUtil: the game's static helpers. The component helpers find a named child's component and put
// a fresh component on an object; a missing or destroyed object (the engine's null test) gives null.
#include <cstdint>

#include "Game/Data/ConfigRows.h"
#include "Game/Data/MoneyAmount.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Renderer.h"

class UILabel;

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
    // DestroyIfAlive of the component's game object; nothing for a null component.
    ORVEL_DECLARE_STATIC_METHOD(DestroyGameObjectOf, void(OrvelEngine::Component* component));
    // The game object at `path` below the parent (Transform.Find), or null; a null parent raises
    // NullReferenceException.
    ORVEL_DECLARE_STATIC_METHOD(FindChildObject, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::Transform* parent, System::String* path));
    ORVEL_DECLARE_STATIC_METHOD(FindChildObjectOf, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::GameObject* parent, System::String* path));
    // The object at `path` below the object's parent, or null; an object without a parent raises
    // NullReferenceException.
    ORVEL_DECLARE_STATIC_METHOD(FindSibling, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::GameObject* target, System::String* path));
    // Unloads the main texture of the renderer's material; nothing when object or renderer is missing.
    ORVEL_DECLARE_STATIC_METHOD(UnloadRendererTexture, void(OrvelEngine::GameObject* target));
    ORVEL_DECLARE_STATIC_METHOD(UnloadTexture, void(OrvelEngine::Renderer* renderer));
    // A full collection, then the engine's unload of unused assets.
    ORVEL_DECLARE_STATIC_METHOD(ReleaseMemory, void());

    // A random nickname: a line of the second random-text resource followed by a line of the first.
    // A resource without a non-empty line raises IndexOutOfRangeException.
    ORVEL_DECLARE_STATIC_METHOD(BuildRandomText, managed::Ref<System::String>());
    static constexpr const char* kRandomTextFirst = "Tables/random_first";
    static constexpr const char* kRandomTextSecond = "Tables/random_second";

    // Never filled: Alias gives the key itself.
    ORVEL_DECLARE_STATIC_FIELD_WITH(aliasMap, (.Private()), managed::Ref<System::Collections::Generic::Dictionary<System::String, System::String>>);
    ORVEL_DECLARE_STATIC_METHOD(Alias, managed::Ref<System::String>(System::String* key));
    // The engine's data path, and file addresses of the persistent and streaming folders.
    ORVEL_DECLARE_STATIC_METHOD(DataPath, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(PersistentDataUri, managed::Ref<System::String>());
    ORVEL_DECLARE_STATIC_METHOD(StreamingAssetsUri, managed::Ref<System::String>());

    // ConfigData's cached loaders: a prefab, a text asset's text, its non-empty lines, its pieces.
    ORVEL_DECLARE_STATIC_METHOD(LoadResource, managed::Ref<OrvelEngine::GameObject>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(LoadTextResource, managed::Ref<System::String>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(LoadTextLines, managed::Ref<managed::Array<System::String>>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(LoadTextPieces, managed::Ref<managed::Array<System::String>>(System::String* name, char16_t separator));

    // The kind-2 rows of the kind list found by (valueC a, valueB b): the row, its fields, the text of
    // its name, and the texts of valueD and valueE split at ';'.
    ORVEL_DECLARE_STATIC_METHOD(GetKindRow, managed::Ref<KindListRow>(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowValueA, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowValue, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowLabel, managed::Ref<System::String>(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowLabel2, managed::Ref<System::String>(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowValueD, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowValueE, int32_t(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowNameText, managed::Ref<System::String>(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowValueDTexts, managed::Ref<managed::Array<System::String>>(int32_t a, int32_t b));
    ORVEL_DECLARE_STATIC_METHOD(GetKindRowValueETexts, managed::Ref<managed::Array<System::String>>(int32_t a, int32_t b));
    // The sequence rows: fields of the row of a number, its title text split at ';', the row count.
    ORVEL_DECLARE_STATIC_METHOD(GetSequenceName, managed::Ref<System::String>(int32_t number));
    ORVEL_DECLARE_STATIC_METHOD(GetSequenceValue, int32_t(int32_t number));
    ORVEL_DECLARE_STATIC_METHOD(GetSequenceLabel, managed::Ref<System::String>(int32_t number));
    ORVEL_DECLARE_STATIC_METHOD(GetSequenceValueB, int32_t(int32_t number));
    ORVEL_DECLARE_STATIC_METHOD(GetSequenceTitleTexts, managed::Ref<managed::Array<System::String>>(int32_t number));
    ORVEL_DECLARE_STATIC_METHOD(CountSequenceRows, int32_t());
    // Fields of the gun-level row GetGunLevelConfig gives for the key.
    ORVEL_DECLARE_STATIC_METHOD(GetGunLevelValueE, int32_t(int32_t key));
    ORVEL_DECLARE_STATIC_METHOD(GetGunLevelSeatValue, int32_t(int32_t key));
    ORVEL_DECLARE_STATIC_METHOD(GetGunLevelValueB, int32_t(int32_t key));
    ORVEL_DECLARE_STATIC_METHOD(GetGunLevelValueC, int32_t(int32_t key));

    // Money labels: the amount as text, in the colour band of its size (a gradient pair of the
    // palette); a negative amount leaves the label untouched, a null label raises.
    ORVEL_DECLARE_STATIC_METHOD(SetMoneyLabel, void(UILabel* label, int64_t amount));
    static void FormatMoneyText(UILabel* label, MoneyAmount amount);
    // The prefab cloned under the parent component's game object.
    ORVEL_DECLARE_STATIC_METHOD(AddChildTo, managed::Ref<OrvelEngine::GameObject>(OrvelEngine::GameObject* prefab,
                                                                              OrvelEngine::Component* parent));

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
