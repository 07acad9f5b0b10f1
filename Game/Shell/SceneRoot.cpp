#include "Game/Shell/SceneRoot.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/SessionModel.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(SceneRoot, System::Object, "Assembly-CSharp.dll", "", "SceneRoot")
{
}

void SceneRoot::Ctor()
{
    levelName = String::Empty();
}

SceneRoot* SceneRoot::get_Instance()
{
    if (instance == nullptr)
        instance = managed::New<SceneRoot>();
    return instance;
}

Ref<PexaRoot> SceneRoot::GetUIRoot()
{
    if (!OrvelEngine::Object::op_Implicit(UIRoot.Get()))
        OrvelEngine::Debug::LogWarning(String::New(kNoUIRootWarning).Borrow());
    return UIRoot;
}

void SceneRoot::set_UIRoot(PexaRoot* root)
{
    UIRoot = root;
}

void SceneRoot::LoadLevel(String* level)
{
    levelName = level;
    if (OrvelEngine::Application::LoadLevelAsync(level) != nullptr)
        return;
    // Not started: a level missing from the bundle is the engine's log line alone, a damaged one is told here.
    Ref<String> unloadable = NativeBridge::GetUnloadableLevel();
    if (!String::IsNullOrEmpty(unloadable))
        ShowUnloadableLevel(level);
}

void SceneRoot::ShowUnloadableLevel(String* level)
{
    const std::string text =
        std::string(kUnloadableLevelBefore) + (level == nullptr ? std::string() : level->ToUtf8()) + kUnloadableLevelAfter;
    // A level without a UI root cannot show it: a warning says so, and the engine's report of the level stands.
    Ref<System::Object> failure;
    if (managed::CatchManaged(
            [&] {
                WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
                MessageBox::get_Instance()->Show(MessageBox::kNotice, String::New(text).Borrow(), true, true);
            },
            &failure))
        return;
    Ref<System::Exception> exception = managed::Cast<System::Exception>(failure.Get());
    Ref<String> message = exception != nullptr ? exception->get_Message() : nullptr;
    OrvelEngine::Debug::LogWarning(
        String::New("SceneRoot: the message box cannot show \"" + text + "\": " +
                    (String::IsNullOrEmpty(message) ? std::string("no message") : message->ToUtf8()))
            .Borrow());
}

void SceneRoot::ChangeScene(int32_t tableId)
{
    if (tableId == -1)
        return;
    Ref<String> lobby = String::New(kLobbyLevel);
    LoadLevel(lobby);
    GameRequest::get_Instance()->SendEnterScene(tableId);
}

void SceneRoot::ReturnToLobby(GameObject* target, float seconds)
{
    GameState::get_Instance()->set_SceneState(3);
    GameRequest::get_Instance()->SendReturnToLobby();
    if (OrvelEngine::Object::op_Inequality(target, nullptr))
    {
        Ref<AppRoot> root = AppRoot::get_Instance();
        root->StartCoroutine(root->HideAfter(target, seconds));
    }
    Ref<String> signIn = String::New(kSignInLevel);
    LoadLevel(signIn);
}

void SceneRoot::ResetSession()
{
    SessionModel::get_Instance()->set_IsRestart(true);
    AppRoot::get_Instance();
    AppRoot::DestroyNamed(String::New(kKeptAudioName).Borrow());
    AppRoot::DestroyNamed(String::New(kKeptEffectsName).Borrow());
    Ref<System::Threading::Thread> countdown = GameState::get_Instance()->get_CountdownThread();
    if (countdown != nullptr)
        countdown->Interrupt();
    Ref<String> boot = String::New(kBootLevel);
    LoadLevel(boot);
}
