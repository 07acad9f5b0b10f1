#include "Game/Shell/AppRoot.h"

#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/YieldInstruction.h"

using managed::Ref;
using OrvelEngine::GameObject;

ORVEL_DEFINE_CLASS(AppRoot, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "AppRoot")
{
}

void AppRoot::Ctor()
{
    LocalVersionA = 39;
    LocalVersionB = 1;
    ServerVersionA = 1;
    ServerVersionB = 1;
    PageArgs = System::String::Empty();
}

AppRoot* AppRoot::get_Instance()
{
    if (OrvelEngine::Object::op_Implicit(instance.Get()))
        return instance;
    Ref<System::String> name = System::String::New(kObjectName);
    Ref<GameObject> holder = GameObject::Find(name);
    if (holder == nullptr)
    {
        holder = managed::New<GameObject>(name);
        instance = holder->AddComponent<AppRoot>();
        OrvelEngine::Object::DontDestroyOnLoad(holder);
    }
    else
    {
        instance = managed::As<AppRoot>(holder->GetComponent(managed::TypeOfClass<AppRoot>()));
    }
    return instance;
}

managed::Enumerator AppRoot::HideAfter(Ref<GameObject> target, float seconds)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    if (OrvelEngine::Object::op_Implicit(target.Get()))
        target->SetActive(false);
}

void AppRoot::DestroyNamed(System::String* name)
{
    Ref<GameObject> found = GameObject::Find(name);
    if (OrvelEngine::Object::op_Implicit(found.Get()))
        OrvelEngine::Object::Destroy(found.Get());
}
