#pragma once
// The two static instance getters every panel class reuses, each over the class's own static field:
//   static MessageBox* get_Instance() { return LoadedPanel<MessageBox>(instance, kPrefabName); }
// LoadedPanel: the kept panel while its object lives, else the loader's panel of the prefab name (a
// panel of another class stores null).
#include "Game/Panels/PanelLoader.h"
#include "Game/Panels/PanelBase.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Transform.h"

template <typename T>
T* LoadedPanel(managed::Ref<T>& slot, const char* prefabName)
{
    if (OrvelEngine::Object::op_Implicit(slot.Get()))
        return slot;
    managed::Ref<PanelBase> loaded = PanelLoader::get_Instance()->LoadPanel(System::String::New(prefabName).Borrow());
    slot = managed::As<T>(loaded);
    return slot;
}
