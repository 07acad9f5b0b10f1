#include "Game/Sample/SampleTutorialButton.h"

#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(SampleTutorialButton, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleTutorialButton") {}

void SampleTutorialButton::Start()
{
    panelchildren::OnClick<&SampleTutorialButton::OnTutorialClick>(get_gameObject().Borrow(), this);
}

void SampleTutorialButton::OnTutorialClick(OrvelEngine::GameObject*)
{
    managed::Ref<SceneRoot> root = SceneRoot::get_Instance();
    if (root == nullptr)
        return OrvelEngine::Debug::LogWarning(System::String::New("SampleTutorialButton: no scene root; nothing loads").Borrow());
    OrvelEngine::Debug::Log(System::String::New("SampleTutorialButton: loading the level Tutorial").Borrow());
    root->LoadLevel(System::String::New(kLevelName).Borrow());
}
