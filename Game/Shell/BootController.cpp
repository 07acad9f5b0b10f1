#include "Game/Shell/BootController.h"

#include <string>

#include "Game/Data/SessionModel.h"
#include "Game/Data/SettingsStore.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(BootController, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BootController")
{
}

void BootController::Ctor()
{
    gameState = GameState::get_Instance();
}

void BootController::Start()
{
    Ref<BootController> keep(this);
    Ref<String> unloadable = NativeBridge::GetUnloadableLevel();
    Ref<System::Object> failure;
    if (managed::CatchManaged([&] { String::IsNullOrEmpty(unloadable) ? StartGame() : StandInForLevel(unloadable); }, &failure))
        return;
    // The game cannot start: its message box says why instead of a waiting panel that never ends, the host that
    // drives the run hears it, and the exception goes on to the engine's log as before.
    Ref<System::Exception> exception = managed::Cast<System::Exception>(failure.Get());
    if (exception == nullptr)
        return;
    std::string what = exception->GetClass()->fullName;
    if (Ref<String> message = exception->get_Message(); !String::IsNullOrEmpty(message))
        what += ": " + message->ToUtf8();
    managed::CatchManaged(
        [&] {
            WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
            MessageBox::get_Instance()->Show(MessageBox::kNotice, String::New(what).Borrow(), true, true);
        },
        nullptr);
    NativeBridge::ReportRunFailure(String::New("the game could not start: BootController.Start raised " + what).Borrow());
    managed::Raise(exception);
}

void BootController::BindToLevel()
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    root->Init();

    Ref<OrvelEngine::Transform> parent = get_transform()->get_parent();
    Ref<PexaRoot> uiRoot = managed::NullCheck(parent.Get())->GetComponent<PexaRoot>();
    SceneRoot::get_Instance()->set_UIRoot(uiRoot);

    gameState->set_BootObject(this);
    gameState->set_SceneState(0);
}

void BootController::StandInForLevel(String* level)
{
    BindToLevel();
    SceneRoot::get_Instance()->ShowUnloadableLevel(level);
}

void BootController::StartGame()
{
    BindToLevel();

    for (const char* name : {SceneRoot::kKeptAudioName, SceneRoot::kKeptEffectsName})
    {
        Ref<GameObject> kept = GameObject::Find(String::New(name).Borrow());
        if (OrvelEngine::Object::op_Implicit(kept.Get()))
            OrvelEngine::Object::DontDestroyOnLoad(kept);
    }

    WaitingPanel::get_Instance()->Show(0, 0.0f);

    if (!SessionModel::get_Instance()->IsRestart)
    {
        LoadGunLevels();
        LoadGroupFormations();
        OrvelEngine::Screen::set_sleepTimeout(-1);
    }

    SettingsStore::get_Instance()->Load();
}

void BootController::Update()
{
    if (!OrvelEngine::Input::GetKeyDown(kBackKey))
        return;
    // A pending request holds the back key.
    if (WaitingPanel::get_Instance()->IsShown())
        return;
    OrvelEngine::Application::Quit();
}

void BootController::OnDestroy()
{
    gameState->set_BootObject(nullptr);
}

void BootController::SendStartupQuery()
{
    GameRequest::get_Instance()->SendStartupQuery();
}
