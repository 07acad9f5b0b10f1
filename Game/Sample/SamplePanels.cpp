#include "Game/Sample/SamplePanels.h"

#include "Game/Fishing/SoundManager.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaRoot.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SamplePanels, System::Object, "Assembly-CSharp.dll", "", "SamplePanels") {}

void SamplePanels::Install()
{
    Ref<OrvelEngine::GameObject> rootObject = OrvelEngine::GameObject::Find(System::String::New(kRootName).Borrow());
    Ref<PexaRoot> root = rootObject != nullptr ? rootObject->GetComponent<PexaRoot>() : nullptr;
    Ref<OrvelEngine::Transform> opener =
        root != nullptr ? root->get_transform()->Find(System::String::New(kOpenerPath).Borrow()) : nullptr;
    if (opener == nullptr)
    {
        OrvelEngine::Debug::LogError(ORVEL_STR("SamplePanels finds no UI root or no tinted button"));
        return;
    }
    SceneRoot::get_Instance()->set_UIRoot(root);
    if (!OrvelEngine::Object::op_Implicit(SoundManager::Instance.Get()))
        rootObject->AddComponent<SoundManager>();
    Ref<OrvelEngine::GameObject> button = opener->get_gameObject();
    Ref<PexaEventSink> sink = PexaEventSink::For(button);
    sink->onClick = PexaEventSink::Handler::Combine(sink->onClick, PexaEventSink::Handler::Create<&SamplePanels::OnOpenerClick>().Borrow());
}

void SamplePanels::OnOpenerClick(OrvelEngine::GameObject* /*sender*/)
{
    MessageBox::get_Instance()->ShowText(System::String::New(kGreeting).Borrow(), false);
    OrvelEngine::Debug::Log(ORVEL_STR("SamplePanels shows the message box"));
}
