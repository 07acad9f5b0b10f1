#pragma once
// LoadedOnce: the panels' accessor: the panel kept in the slot while its object lives, else a new
// object of the panel's name holding a new panel, kept in the slot.
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

template <typename T>
T* LoadedOnce(managed::Ref<T>& slot, const char* name)
{
    if (OrvelEngine::Object::op_Implicit(slot.Get()))
        return slot;
    managed::Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(System::String::New(name));
    slot = holder->AddComponent<T>();
    return slot;
}
