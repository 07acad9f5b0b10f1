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

// The handlers of the lobby's messages (Game/Data/GameStateHandlers.cpp) and the player setters that refresh the
// screens (Game/Data/PlayerRecordViews.cpp) reach the panels; here they only store, as this program needs. A
// finished stage starts the next stage's countdown, as in the game.
void GameState::OnMessage18(SettingEntry* entry)
{
    if (entry != nullptr && entry->kind == 1)
        TakeFinishedStage(entry->value1);
}
void GameState::OnMessage20(Message20*) {}
void GameState::OnMessage21(Message21*) {}
void GameState::OnMessage31(int32_t) {}
void GameState::OnMessage32(System::String*, int32_t, System::String*) {}
void GameState::OnMessage33(int64_t) {}
void GameState::OnMessage34(int64_t) {}
void GameState::OnMessage35(int64_t) {}
void GameState::OnMessage36(System::String*, int32_t) {}
void GameState::OnMessage37() {}
void GameState::OnMessage42(Message42*, System::String*) {}
void GameState::OnMessage43(Message43*) {}
void GameState::OnMessage44(Message43*) {}
void GameState::OnMessage45(Message45*) {}
void GameState::OnVersionCheck(int32_t) {}
void PlayerInfo::SetGold(int64_t value)
{
    Gold = value;
}
void PlayerInfo::SetExchangeBalance(int64_t value)
{
    ExchangeBalance = value;
}
