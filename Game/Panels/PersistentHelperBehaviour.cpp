#include "Game/Panels/PersistentHelperBehaviour.h"

#include "ScriptAPI/GameObject.h"

using managed::Ref;
using OrvelEngine::GameObject;

ORVEL_DEFINE_CLASS(PersistentHelperBehaviour, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "",
                   "PersistentHelperBehaviour")
{
}

PersistentHelperBehaviour* PersistentHelperBehaviour::get_Instance()
{
    if (OrvelEngine::Object::op_Implicit(instance.Get()))
        return instance;
    Ref<System::String> name = System::String::New(kObjectName);
    Ref<GameObject> holder = GameObject::Find(name);
    if (!OrvelEngine::Object::op_Implicit(holder.Get()))
    {
        holder = managed::New<GameObject>(name);
        instance = holder->AddComponent<PersistentHelperBehaviour>();
        OrvelEngine::Object::DontDestroyOnLoad(holder);
    }
    else
        instance = holder->GetComponent<PersistentHelperBehaviour>();
    return instance;
}

void PersistentHelperBehaviour::EnsureStarted()
{
    if (started == 0)
        started = 1;
}

void PersistentHelperBehaviour::Start() {}

void PersistentHelperBehaviour::OnEnable() {}

void PersistentHelperBehaviour::OnDisable() {}
