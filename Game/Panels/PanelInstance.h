#pragma once
// The two static instance getters every panel class reuses, each over the class's own static field:
//   static managed::NullChecked<MessageBox> get_Instance() { return LoadedPanel<MessageBox>(instance, kName); }
// LoadedPanel: the kept panel while its object lives, else the loader's panel of the prefab name (a
// panel of another class stores null, with a warning). A call through a missing panel raises
// NullReferenceException naming the prefab, which the script's caller logs; the game goes on.
// SceneChildPanel: for panels that live under the UI root for good: the kept one, else the panel
// component of the UI root's child at the path, added when missing (no such child raises).
#include "Game/Panels/PanelLoader.h"
#include "Game/Panels/PanelBase.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/Transform.h"

template <typename T>
managed::NullChecked<T> LoadedPanel(managed::Ref<T>& slot, const char* prefabName)
{
    if (OrvelEngine::Object::op_Implicit(slot.Get()))
        return managed::NullChecked<T>(slot.Get(), prefabName);
    managed::Ref<PanelBase> loaded = PanelLoader::get_Instance()->LoadPanel(System::String::New(prefabName).Borrow());
    slot = managed::As<T>(loaded);
    if (loaded != nullptr && slot == nullptr)
        WarnPanelOfAnotherClass(prefabName);
    return managed::NullChecked<T>(slot.Get(), prefabName);
}

// KeptPanel: the kept panel while its object lives, else null; nothing is loaded. For calls that only redraw
// a panel while it is shown: a panel the level never loaded shows nothing to redraw.
template <typename T>
T* KeptPanel(managed::Ref<T>& slot)
{
    return slot != nullptr && OrvelEngine::Object::op_Implicit(slot.Get()) ? slot.Get() : nullptr;
}

template <typename T>
T* SceneChildPanel(managed::Ref<T>& slot, const char* childPath)
{
    if (OrvelEngine::Object::op_Implicit(slot.Get()))
        return slot;
    managed::Ref<PexaRoot> root = SceneRoot::get_Instance()->GetUIRoot();
    managed::Ref<OrvelEngine::Transform> child =
        managed::NullCheck(root.Get())->get_transform()->Find(System::String::New(childPath).Borrow());
    managed::Ref<OrvelEngine::GameObject> childObject = managed::NullCheck(child.Get())->get_gameObject();
    slot = childObject->template GetComponent<T>();
    if (!OrvelEngine::Object::op_Implicit(slot.Get()))
        slot = childObject->template AddComponent<T>();
    return slot;
}
