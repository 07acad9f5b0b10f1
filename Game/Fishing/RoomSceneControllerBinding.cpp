// The practice table's set-up: the HUD prefab of the online table bound with fewer handlers (the practice seat's
// controls and the four skill slots only), the player at seat 0, and the practice scene state.
#include "Game/Fishing/RoomSceneController.h"

#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableHudShared.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaRoot.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using Click = PexaEventSink::Handler;
constexpr int32_t kPracticeSceneState = 4;
} // namespace

void RoomSceneController::Awake()
{
    MonoSingleton<RoomSceneController>::Awake();
    OrvelEngine::Screen::SetResolution(OrvelEngine::Screen::get_width(), OrvelEngine::Screen::get_height(), true);
    FishingHud::FitUiRootHeight();
    localSeat = 0;
    BindHud();
    gameState->set_SceneState(kPracticeSceneState);
}

void RoomSceneController::BindHud()
{
    namespace N = TableNames;
    using FishingHud::Child;
    using FishingHud::ChildComponent;
    using FishingHud::SetShown;
    Ref<Transform> hud = get_transform();

    FishingHud::BindSharedHudObjects(*this, hud);
    // The header buttons and the reward box have no use here: hidden, without handlers, still shielding the play area.
    headerButtonA = Child(hud, N::kHeaderButtonA);
    headerButtonB = Child(hud, N::kHeaderButtonB);
    rewardBox = Child(hud, N::kRewardBox);
    for (GameObject* hidden : {headerButtonA.Get(), headerButtonB.Get(), rewardBox.Get()})
    {
        FishingHud::JoinCollider(controlColliders, hidden);
        SetShown(hidden, false);
    }
    // Button A leads to the gun panels as the guide asks; button B does nothing on the practice table.
    controlButtonA = ChildComponent<PexaButton>(hud, N::kControlButtonA);
    if (controlButtonA != nullptr)
        FishingHud::OnClick(controlButtonA->get_gameObject().Borrow(),
                            Click::Create<&RoomSceneController::OnPracticeBetButton>(this).Borrow());

    FishingHud::BindSkillSlots(hud, skillBar, controlColliders,
                               Click::Create<&RoomSceneController::OnSkillButton>(this).Borrow());
    // Seat 0 is the practice seat and always a bottom one: the seat marker stays where the scene put it.
    FishingHud::SetShown(seatMarker, false);

    bonusButton = ChildComponent<PexaButton>(hud, N::kBonusButton);
    if (bonusButton != nullptr)
    {
        FishingHud::JoinCollider(controlColliders, bonusButton->get_gameObject().Borrow());
        SetShown(bonusButton.Get(), false);
    }

    FishingHud::PlaceControlPanel(hud, localSeat, controlsContainer);
    FishingHud::BindSeatViews(hud, seatViews, emptySeatMarks, nullptr);
    localSeatView = (*seatViews)[localSeat];
}

void RoomSceneController::Start()
{
    namespace N = TableNames;
    Ref<Transform> parent = get_transform()->get_parent();
    if (OrvelEngine::Object::op_Implicit(parent.Get()))
        SceneRoot::get_Instance()->set_UIRoot(parent->get_gameObject()->GetComponent<PexaRoot>().Borrow());
    SetupSeats();
    if (AppRoot::IsClientModeZero())
        FishingHud::SetShown(headerButtonA, false);
    if (!gameState->get_RoomSceneSeen())
    {
        gameState->set_RoomSceneSeen(true);
        Ref<Dictionary<int32_t, System::Object>> pending = gameState->get_PendingEntries();
        if (pending != nullptr && pending->get_Count() > 0)
            FishingHud::SetShown(pendingPrompt, true);
    }
    gameState->InitViewRect();
    PlayMenuTriggers();
    Ref<Transform> hud = get_transform();
    FishingHud::SetShown(FishingHud::Child(hud, N::kUpgradeTipPartB).Borrow(), false);
    FishingHud::SetShown(FishingHud::Child(hud, N::kUpgradeTipPartC).Borrow(), false);
}

void RoomSceneController::OnDestroy()
{
    Ref<RoomSceneController> keep(this);  // the game state may hold the last reference
    if (gameState != nullptr)
        gameState->set_FishingScene(nullptr);
    MonoSingleton<RoomSceneController>::OnDestroy();
}
