#include "Game/Shell/LobbyController.h"

#include "Game/Net/GameRequest.h"

#include <cmath>

#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/MailModel.h"
#include "Game/Data/Singleton.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/DailyBonusPanel.h"
#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaRoot.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;

ORVEL_DEFINE_CLASS(LobbyController, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LobbyController")
{
}

namespace
{
constexpr double kDesignWidth = 1280.0;
constexpr double kDesignHeight = 720.0;
constexpr int32_t kSpareSlots = 3;

Ref<GameObject> LobbyChild(Transform* owner, const char* name)
{
    Ref<Transform> child = owner->Find(System::String::New(name).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}
} // namespace

void LobbyController::Ctor()
{
    state = GameState::get_Instance();
    spare = managed::Array<int32_t>::New(kSpareSlots);
    spareA = managed::New<System::Collections::Generic::List<int32_t>>();
    spareB = managed::New<System::Collections::Generic::List<int32_t>>();
}

void LobbyController::Awake()
{
    OrvelEngine::Screen::SetResolution(OrvelEngine::Screen::get_width(), OrvelEngine::Screen::get_height(), true, 0);
    FitUIRoot();
}

void LobbyController::FitUIRoot()
{
    Ref<PexaRoot> root = OrvelEngine::Object::FindObjectOfType<PexaRoot>();
    if (!OrvelEngine::Object::op_Implicit(root.Get()))
        return;
    const double width = OrvelEngine::Screen::get_width();
    const double height = OrvelEngine::Screen::get_height();
    // A screen without a size (not yet known) leaves the root as it is rather than dividing by nothing.
    if (width <= 0.0 || height <= 0.0)
        return;
    if (height / width > kDesignHeight / kDesignWidth)
        root->fixedHeight = static_cast<int32_t>(std::nearbyint(kDesignWidth / width * height));
    else
        root->fixedHeight = static_cast<int32_t>(kDesignHeight);
}

void LobbyController::Start()
{
    Ref<LobbyController> keep(this);
    Ref<Transform> own = get_transform();
    Ref<Transform> parent = own->get_parent();
    if (OrvelEngine::Object::op_Implicit(parent.Get()))
        SceneRoot::get_Instance()->set_UIRoot(parent->get_gameObject()->GetComponent<PexaRoot>().Borrow());
    Ref<GameState> game = GameState::get_Instance();
    game->set_SelectedRoomKind(0);
    game->set_LobbyController(this);
    game->set_SceneState(kLobbySceneState);

    Ref<GameObject> quit = LobbyChild(own, kQuitButtonName);
    PexaEventSink::For(quit)->onClick =
        PexaEventSink::Handler::Create<&LobbyController::QuitUnlessWaiting>(this);
    quit->SetActive(false);
    LobbyChild(own, kSecondButtonName)->SetActive(false);

    if (game->LoginValueRow != nullptr)
        OpenRewardPanel();
    // The exchange lists load once per run; the mailbox on every visit. These are the lobby's own loads: the
    // person's tap on the mail button right after is not their repeat.
    {
        GameRequest::AutomaticScope lobbyLoads;
        Ref<ExchangeModel> exchange = Singleton<ExchangeModel>::get_Instance();
        if (!exchange->get_Loaded())
        {
            exchange->set_Loaded(true);
            ExchangeModel::RequestLoad();
        }
        MailModel::RequestLoad();
    }
    managed::NullCheck(PlayerInfoBar::get_Instance())->Open();
}

void LobbyController::OnDestroy()
{
    Ref<LobbyController> keep(this);  // the game state may hold the last reference
    GameState::get_Instance()->set_LobbyController(nullptr);
}

void LobbyController::OpenRewardPanel()
{
    managed::NullCheck(DailyBonusPanel::get_Instance())->Open();
}

void LobbyController::RefreshRewardPanel()
{
    managed::NullCheck(DailyBonusPanel::get_Instance())->PlayClaimEffect();
}

void LobbyController::QuitUnlessWaiting(GameObject* /*button*/)
{
    WaitingPanel* waiting = WaitingPanel::get_Instance();
    if (waiting != nullptr && waiting->IsShown())
        return;
    OrvelEngine::Application::Quit();
}

void LobbyController::OpenDrawPanel(GameObject* /*button*/)
{
    managed::NullCheck(DrawPanel::get_Instance())->Open();
    FishingHud::PlayClick();
}

void LobbyController::OpenItemPopup(GameObject* /*button*/)
{
    managed::NullCheck(ItemPopupPanel::get_Instance())->Open();
    FishingHud::PlayClick();
}
