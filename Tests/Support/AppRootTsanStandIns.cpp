// The thread-sanitizer program of the game state compiles the root without the shell around it (the
// tables, the atlases and the UI toolkit, the scene root, the channel manager). The root's shell
// members stand in here, doing nothing: that program never calls them.
#include "Game/Shell/AppRoot.h"

void AppRoot::Init() {}
void AppRoot::Update() {}
void AppRoot::ResetAllModels() {}
void AppRoot::ResetAndReturn() {}
managed::Enumerator AppRoot::OpenNetworkPanelLater()
{
    co_return;
}
bool AppRoot::IsClientModeZero()
{
    return false;
}
OrvelEngine::Vector3 AppRoot::UIToWorld(OrvelEngine::GameObject*)
{
    return {};
}
OrvelEngine::Vector3 AppRoot::WorldToUI(OrvelEngine::GameObject*)
{
    return {};
}
managed::Ref<System::String> AppRoot::FormatDuration(int32_t)
{
    return nullptr;
}
managed::Ref<System::String> AppRoot::NewRequestKey()
{
    return nullptr;
}
void AppRoot::OnClientReady(System::String*) {}
void AppRoot::OnSignInResult(System::String*) {}
void AppRoot::OnSocialResponse(int32_t, int32_t, int32_t, System::Collections::Hashtable*) {}
void AppRoot::OnPaymentResult(System::String*) {}
void AppRoot::OnPaymentCancelled(System::String*) {}
void AppRoot::OnPaymentFailed(System::String*) {}
void AppRoot::OnSignInResultAlt(System::String*) {}

// The bare fishing-scene controller of Support/TsanShadow, and the game state's handlers that reach the
// scenes (Game/Data/GameStateRoomHandlers.cpp), which this program never receives.
#include "Game/Data/GameState.h"

ORVEL_DEFINE_CLASS(FishingSceneController, MonoSingleton<FishingSceneController>, "Assembly-CSharp.dll", "",
                   "FishingSceneController")
{
}

void GameState::OnLoginData(Message1*) {}
void GameState::OnMessage2(Message2*) {}
void GameState::OnSeatsUpdate(managed::Array<FishHit>*, int64_t, int32_t) {}
