// The table controller's set-up: the HUD objects found by their names in the prefab and wired, the seats laid out
// so that the local seat is drawn on a bottom seat object, and the scene registered with the game state.
#include "Game/Fishing/FishingSceneController.h"

#include <cmath>

#include "Game/Data/GameState.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Fishing/TableHudShared.h"
#include "Game/Fishing/TableNames.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaRoot.h"

namespace
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using Click = PexaEventSink::Handler;
using FishingHud::Numbered;
using FishingHud::OnClick;

constexpr float kStartHintSeconds = 3.0f;
constexpr int32_t kUpgradeTipTextId = 3053;
constexpr int32_t kUpgradeTipDismissCount = 3;
// Item entries are laid out in a column under the item panel.
constexpr float kItemEntryX = -5.0f;
constexpr float kItemEntryTopY = 189.0f;
constexpr float kItemEntryStepY = 91.0f;

Ref<PexaTweenBase> TweenOf(GameObject* target)
{
    if (!OrvelEngine::Object::op_Implicit(target))
        return nullptr;
    return target->GetComponent<PexaTweenBase>();
}
constexpr char kMissingHudObjectWarning[] = "FishingSceneController: the HUD has no object ";
} // namespace

Ref<GameObject> FishingHud::Child(Transform* from, const char* path)
{
    if (!OrvelEngine::Object::op_Implicit(from))
        return nullptr;
    Ref<Transform> child = from->Find(System::String::New(path).Borrow());
    if (!OrvelEngine::Object::op_Implicit(child.Get()))
    {
        Ref<System::String> line = Join({System::String::New(kMissingHudObjectWarning).Borrow(),
                                          System::String::New(path).Borrow()});
        OrvelEngine::Debug::LogWarning(line.Get());
        return nullptr;
    }
    return child->get_gameObject();
}

void FishingSceneController::Awake()
{
    MonoSingleton<FishingSceneController>::Awake();
    OrvelEngine::Screen::SetResolution(OrvelEngine::Screen::get_width(), OrvelEngine::Screen::get_height(), true);
    FitUiRootHeight();
    localSeat = managed::NullCheck(gameState->get_MySeat().Get())->get_SeatIndex();
    BindHud();
}

void FishingSceneController::FitUiRootHeight()
{
    FishingHud::FitUiRootHeight();
}

void FishingSceneController::BindHud()
{
    namespace N = TableNames;
    using FishingHud::Child;
    using FishingHud::ChildComponent;
    using FishingHud::SetShown;
    Ref<Transform> hud = get_transform();

    FishingHud::BindSharedHudObjects(*this, hud);
    headerButtonA = Child(hud, N::kHeaderButtonA);
    OnClick(headerButtonA, Click::Create<&FishingSceneController::OnShopButton>(this).Borrow());
    FishingHud::JoinCollider(controlColliders, headerButtonA);
    headerButtonB = Child(hud, N::kHeaderButtonB);
    OnClick(headerButtonB, Click::Create<&FishingSceneController::OpenDrawPanel>(this).Borrow());
    SetShown(headerButtonB, false);
    FishingHud::JoinCollider(controlColliders, headerButtonB);
    rewardBox = Child(hud, N::kRewardBox);
    OnClick(rewardBox, Click::Create<&FishingSceneController::OpenItemPopup>(this).Borrow());
    SetShown(rewardBox, false);
    FishingHud::JoinCollider(controlColliders, rewardBox);
    if (rewardBox != nullptr)
    {
        Ref<Transform> box = rewardBox->get_transform();
        Ref<GameObject> flash = Child(box, N::kRewardBoxFlash);
        (*rewardBoxTweens)[0] = TweenOf(flash);
        Ref<GameObject> glow = Child(box, N::kRewardBoxGlow);
        if (glow != nullptr)
        {
            Ref<managed::Array<PexaTweenBase>> glowTweens = glow->GetComponents<PexaTweenBase>();
            for (int32_t i = 0; i < 3 && i < glowTweens->get_Length(); ++i)
                (*rewardBoxTweens)[i + 1] = (*glowTweens)[i];
        }
        for (Ref<PexaTweenBase> tween : *rewardBoxTweens)
            if (tween != nullptr)
                tween->set_enabled(false);
        SetShown(flash, false);
        SetShown(glow, false);
    }

    // The chat button opens the table's chat; a touch on it does not fire.
    Ref<GameObject> chatButton = Child(hud, N::kClientModeHiddenB);
    OnClick(chatButton, Click::Create<&FishingSceneController::OpenChat>(this).Borrow());
    FishingHud::JoinCollider(controlColliders, chatButton);
    controlButtonA = ChildComponent<PexaButton>(hud, N::kControlButtonA);
    if (controlButtonA != nullptr)
        OnClick(controlButtonA->get_gameObject().Borrow(), Click::Create<&FishingSceneController::RaiseBet>(this).Borrow());
    if (controlButtonB != nullptr)
        OnClick(controlButtonB->get_gameObject().Borrow(), Click::Create<&FishingSceneController::LowerBet>(this).Borrow());
    upgradeBadge = Child(hud, N::kUpgradeBadge);
    if (controlsContainer != nullptr)
    {
        Ref<Transform> controls = controlsContainer->get_transform();
        for (int32_t i = 0; i < controls->get_childCount(); ++i)
        {
            Ref<Transform> child = controls->GetChild(i);
            Ref<PexaTweenBase> tween = child->get_gameObject()->GetComponent<PexaTweenBase>();
            if (tween == nullptr)
                continue;
            tween->duration = 1.0f;
            controlBlinkTweens->Add(tween);
        }
    }

    BindSkillBar(hud);
    BindItemPanel(hud);
    PlaceSeatMarker();

    bonusButton = ChildComponent<PexaButton>(hud, N::kBonusButton);
    bonusTimeLabel = ChildComponent<UILabel>(hud, N::kBonusTimeLabel);
    bonusCountLabel = ChildComponent<UILabel>(hud, N::kBonusCountLabel);
    if (bonusButton != nullptr)
    {
        OnClick(bonusButton->get_gameObject().Borrow(), Click::Create<&FishingSceneController::ClaimTimedBonus>(this).Borrow());
        FishingHud::JoinCollider(controlColliders, bonusButton->get_gameObject().Borrow());
    }

    PlaceControlPanel(hud);
    BindSeats(hud);
}

void FishingSceneController::BindSkillBar(Transform* hud)
{
    FishingHud::BindSkillSlots(hud, skillBar, controlColliders,
                               Click::Create<&FishingSceneController::OnSkillButton>(this).Borrow());
}

void FishingSceneController::BindItemPanel(Transform* hud)
{
    namespace N = TableNames;
    itemPanel = FishingHud::Child(hud, N::kItemPanel);
    itemPanelToggle = FishingHud::Child(hud, N::kItemPanelToggle);
    FishingHud::SetShown(itemPanel, false);
    if (itemPanel == nullptr)
        return;
    Ref<Transform> panel = itemPanel->get_transform();
    Ref<GameObject> entryTemplate = FishingHud::Child(panel, N::kItemEntryTemplate);
    if (entryTemplate != nullptr)
    {
        Ref<AtlasManager> atlases = AtlasManager::get_Instance();
        for (int32_t i = 0; i < kItemCount; ++i)
        {
            Ref<GameObject> entry = managed::Cast<GameObject>(OrvelEngine::Object::Instantiate(entryTemplate));
            entry->set_name(Numbered(N::kItemEntryPrefix, i).Borrow());
            Ref<Transform> place = entry->get_transform();
            place->set_parent(panel);
            place->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
            place->set_localPosition(Vector3{kItemEntryX, kItemEntryTopY - kItemEntryStepY * static_cast<float>(i), 0.0f});
            FishingHud::SetShown(FishingHud::Child(place, N::kItemEntryShown).Borrow(), true);
            int32_t itemId = (*itemIds)[i];
            itemCountLabels->set_Item(itemId, FishingHud::ChildComponent<UILabel>(place, N::kItemEntryCountLabel));
            Ref<System::String> spriteName = GameUtil::GetItemIconName(itemId);
            // The entry's own sprite: the panel is hidden, and a search of the children would skip inactive objects.
            Ref<PexaSprite> sprite = entry->GetComponent<PexaSprite>();
            if (sprite != nullptr && spriteName != nullptr)
                atlases->SetSprite(sprite, spriteName, false);
            Ref<PexaButton> button = entry->GetComponent<PexaButton>();
            if (button != nullptr && spriteName != nullptr)
            {
                Ref<System::String> pressed = System::String::Concat(spriteName, System::String::New(N::kItemSpritePressedSuffix).Borrow());
                button->idleSprite = spriteName;
                button->hoverSprite = pressed;
                button->pressedSprite = pressed;
            }
            OnClick(entry, Click::Create<&FishingSceneController::OnItemButton>(this).Borrow());
        }
        FishingHud::SetShown(entryTemplate, false);
    }
    OnClick(itemPanelToggle, Click::Create<&FishingSceneController::ToggleItemPanel>(this).Borrow());
    RefreshItemPanel();
}

void FishingSceneController::PlaceSeatMarker()
{
    if (!OrvelEngine::Object::op_Implicit(seatMarker.Get()))
        return;
    Ref<Transform> marker = seatMarker->get_transform();
    switch (localSeat)
    {
    case 1: marker->set_position(Vector3{20.8f, 90.0f, -23.0f}); break;
    case 2: marker->set_position(Vector3{20.8f, 90.0f, 23.0f}); break;
    case 3: marker->set_position(Vector3{-20.8f, 90.0f, 23.0f}); break;
    default: break;
    }
    if (localSeat >= 2)
    {
        // The marker's sprites are turned over with the view.
        Ref<managed::Array<PexaSprite>> sprites = seatMarker->GetComponentsInChildren<PexaSprite>(true);
        for (Ref<PexaSprite> sprite : *sprites)
            sprite->get_transform()->set_eulerAngles(Vector3{180.0f, 0.0f, 0.0f});
    }
    seatMarker->SetActive(false);
}

void FishingSceneController::PlaceControlPanel(Transform* hud)
{
    FishingHud::PlaceControlPanel(hud, localSeat, controlsContainer);
}

void FishingSceneController::BindSeats(Transform* hud)
{
    FishingHud::BindSeatViews(hud, seatViews, emptySeatMarks,
                              EventDelegate::Callback::Create<&FishingSceneController::OnBubbleTweenFinished>(this).Borrow());
    FlipSeatsForLocalSeat();
}

void FishingSceneController::FlipSeatsForLocalSeat()
{
    // A local seat the table does not have keeps the empty record: the seats still show, none as the local one.
    if (!IsSeatIndex(localSeat))
        return;
    // Seats 0 and 1 are the scene's bottom pair: a local seat of the top pair takes their objects.
    if (localSeat > 1)
    {
        for (int32_t seat = 0; seat < 2; ++seat)
        {
            Ref<SeatView> view = (*seatViews)[seat];
            (*seatViews)[seat] = (*seatViews)[seat + 2];
            (*seatViews)[seat + 2] = view;
            Ref<GameObject> mark = (*emptySeatMarks)[seat];
            (*emptySeatMarks)[seat] = (*emptySeatMarks)[seat + 2];
            (*emptySeatMarks)[seat + 2] = mark;
        }
    }
    localSeatView = (*seatViews)[localSeat];
}

void FishingSceneController::Start()
{
    namespace N = TableNames;
    Ref<Transform> parent = get_transform()->get_parent();
    if (OrvelEngine::Object::op_Implicit(parent.Get()))
        SceneRoot::get_Instance()->set_UIRoot(parent->get_gameObject()->GetComponent<PexaRoot>().Borrow());
    gameState->set_SceneState(1);
    gameState->set_FishingScene(this);
    SetupSeats();
    if (AppRoot::IsClientModeZero())
        FishingHud::SetShown(headerButtonA, false);
    StartCoroutine(ShowStartHint());
    if (!gameState->get_RoomSceneSeen())
        gameState->set_RoomSceneSeen(true);
    gameState->InitViewRect();
    readySent = false;
    PlayMenuTriggers();

    Ref<Transform> hud = get_transform();
    FishingHud::SetShown(FishingHud::Child(hud, N::kUpgradeTipPartB).Borrow(), false);
    FishingHud::SetShown(FishingHud::Child(hud, N::kUpgradeTipPartC).Borrow(), false);
    upgradeTipPartB = FishingHud::Child(hud, N::kUpgradeTipPartB);
    upgradeTipPartC = FishingHud::Child(hud, N::kUpgradeTipPartC);
    upgradeTip = FishingHud::Child(hud, N::kUpgradeTip);
    if (upgradeTip != nullptr)
    {
        Ref<Transform> tip = upgradeTip->get_transform();
        FishingHud::ShowText(FishingHud::ChildComponent<UILabel>(tip, N::kUpgradeTipLabel).Borrow(),
                             GameUtil::GetText(kUpgradeTipTextId).Borrow());
        for (int32_t i = 0; i < kUpgradeTipDismissCount; ++i)
        {
            Ref<System::String> name = Numbered(N::kUpgradeTipDismissPrefix, i);
            OnClick(FishingHud::Child(tip, name->ToUtf8().c_str()).Borrow(),
                    Click::Create<&FishingSceneController::HideUpgradeTip>(this).Borrow());
        }
        upgradeTip->SetActive(false);
    }
}

managed::Enumerator FishingSceneController::ShowStartHint()
{
    FishingHud::SetShown(startHint, true);
    co_yield managed::New<OrvelEngine::WaitForSeconds>(kStartHintSeconds);
    FishingHud::SetShown(startHint, false);
}

void FishingSceneController::OnDestroy()
{
    Ref<FishingSceneController> keep(this);  // the game state may hold the last reference
    if (gameState != nullptr && gameState->get_FishingScene().Get() == this)
        gameState->set_FishingScene(nullptr);
    MonoSingleton<FishingSceneController>::OnDestroy();
}
