// The root's session duties: one-time preparation, the per-frame refresh, the model reset, the
// network-problem routine.
#include "Game/Data/BagModel.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/MailModel.h"
#include "Game/Data/RankModel.h"
#include "Game/Data/ShopModel.h"
#include "Game/Data/TableManager.h"
#include "Game/Data/SessionClock.h"
#include "Game/Panels/ReconnectPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/BankModel.h"
#include "Game/Shell/ChannelManager.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/YieldInstruction.h"

using managed::Ref;

void AppRoot::Init()
{
    if (Initialized)
        return;
    Initialized = true;
    TableManager::get_Instance()->LoadAll();
    ChannelManager::get_Instance()->TakeDeploymentMode();
    Ref<AtlasManager> atlases = AtlasManager::get_Instance();
    atlases->EnsureLoaded();
    atlases->RegisterWithToolkit();
}

void AppRoot::Update()
{
    ExchangeModel::get_Instance()->TickRefresh();
    ChannelManager::get_Instance()->Tick();
}

void AppRoot::ResetAllModels()
{
    PageArgs = System::String::Empty();
    BankModel::get_Instance()->Reset();
    ExchangeModel::get_Instance()->Reset();
    MailModel::get_Instance()->Reset();
    BagModel::get_Instance()->Reset();
    RankModel::get_Instance()->Reset();
    ShopModel::get_Instance()->Reset();
    ChannelManager::get_Instance()->Reset();
}

void AppRoot::ResetAndReturn()
{
    ResetAllModels();
    SceneRoot::get_Instance()->ResetSession();
}

managed::Enumerator AppRoot::OpenNetworkPanelLater()
{
    // Heartbeats come by the wall clock, so the wait for the next reply counts wall-clock time, not the engine's: a
    // fixed frame time or another time scale would open the notice on a healthy connection, or never.
    const int64_t start = SessionClock::NowMillis();
    while (SessionClock::NowMillis() - start < static_cast<int64_t>(kNetworkPanelDelaySeconds * 1000.0f))
        co_yield nullptr;
    ReconnectPanel::Open();
}

bool AppRoot::IsClientModeZero()
{
    return GameState::get_Instance()->get_ClientMode() == 0;
}
