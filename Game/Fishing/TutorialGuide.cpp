// The guide's start, its object binding, its routines and the fish it points at.
#include "Game/Fishing/TutorialGuide.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "Game/Data/GameUtil.h"
#include "Game/Fishing/Fish.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/TutorialFishSpawner.h"
#include "Game/Fishing/TutorialGuideClicks.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Shell/AppRoot.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UILabel.h"
#include "Toolkits/Waypoints/hoMove.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
using namespace tutorialclicks;

ORVEL_DEFINE_CLASS(TutorialGuide, MonoSingleton<TutorialGuide>, "Assembly-CSharp.dll", "", "TutorialGuide") {}

namespace
{
constexpr float kGuideLayerDelay = 0.025f;
constexpr float kGuideStepRetry = 0.1f;
constexpr float kGuideGunPanelsDelay = 0.5f;
constexpr float kGuideHintDelay = 0.25f;
constexpr float kGuideFinalDelay = 1.8f;
constexpr float kGuideAfterTapDelay = 2.0f;
constexpr float kGuideHiddenAlpha = 0.01f;
constexpr int32_t kGuideBubbleText = 1575;
constexpr int32_t kGuideAfterTapText = 1576;
constexpr int32_t kGuideFinalText = 1581;

// The guide's objects: under the UI root (the room scene controller's parent) and under the controller's object.
constexpr char kGuideRootPath[] = "TutorialGuideRoot";

Ref<Transform> GuideFind(Transform* root, const char* path)
{
    if (!OrvelEngine::Object::op_Implicit(root))
        return nullptr;
    return root->Find(String::New(path).Borrow());
}

Ref<GameObject> GuideObject(Transform* root, const char* path)
{
    Ref<Transform> found = GuideFind(root, path);
    return found == nullptr ? nullptr : found->get_gameObject();
}

Ref<UILabel> GuideLabel(Transform* root, const char* path)
{
    Ref<Transform> found = GuideFind(root, path);
    return found == nullptr ? nullptr : found->GetComponent<UILabel>();
}

Ref<OrvelEngine::WaitForSeconds> GuideWait(float seconds)
{
    return managed::New<OrvelEngine::WaitForSeconds>(seconds);
}
} // namespace

void TutorialGuide::Start()
{
    Ref<TutorialGuide> keep(this);
    BindObjects();
    ShowGuideObject(finalPanel.Get(), false);
    ShowGuideObject(hintBox.Get(), false);
    managed::NullCheck(bubbleLabel.Get())->set_text(GameUtil::GetText(kGuideBubbleText).Get());
    bubbleLabel->set_AllowMarkup(true);
    managed::NullCheck(hintLabel.Get())->set_AllowMarkup(true);
    Ref<PexaWidget> maskWidget = managed::NullCheck(mask.Get())->GetComponent<PexaWidget>();
    maskColor = managed::NullCheck(maskWidget.Get())->get_color();
    SetClick(targetPointer.Get(), Click<&TutorialGuide::OnTargetPointerClick>(this));
    AddClick(lockPointer.Get(), Click<&TutorialGuide::OnLockPointerClick>(this));
    SetClick(mask.Get(), Click<&TutorialGuide::OnStartClick>(this));
    SetClick(finishButton.Get(), Click<&TutorialGuide::OnFinishClick>(this));
    SetClick(hintCloseButton.Get(), Click<&TutorialGuide::OnHintCloseClick>(this));
    ShowGuideObject(managed::NullCheck(guideRoot.Get())->get_gameObject().Get(), true);
    hintsEnabled = true;
    LobbyPanelTrace::Line("tutorial guide: started");
}

void TutorialGuide::BindObjects()
{
    sceneController = RoomSceneController::Instance;
    Ref<Transform> room = managed::NullCheck(sceneController.Get())->get_transform();
    Ref<Transform> uiRoot = room->get_parent();
    guideRoot = GuideFind(uiRoot.Get(), kGuideRootPath);
    Ref<Transform> root = guideRoot;
    mask = GuideObject(root.Get(), kMaskName);
    targetPointer = GuideObject(root.Get(), "TargetPointer");
    lockPointer = GuideObject(root.Get(), "LockPointer");
    thirdPointer = GuideObject(root.Get(), "ThirdPointer");
    bubble = GuideObject(root.Get(), "Bubble");
    bubbleLabel = GuideLabel(root.Get(), "Bubble/Label");
    hintBox = GuideObject(root.Get(), "HintBox");
    hintLabel = GuideLabel(root.Get(), "HintBox/Label");
    hintCloseButton = GuideObject(root.Get(), "HintBox/Close");
    finalPanel = GuideObject(root.Get(), "FinalPanel");
    finalDecoration = GuideObject(root.Get(), "FinalPanel/Ribbon");
    finishButton = GuideObject(root.Get(), "FinalPanel/Finish");
    endDecoration = GuideObject(root.Get(), "EndDecoration");
    endMarker = GuideObject(root.Get(), "EndMarker");
    firstPanel = GuideObject(room.Get(), "GuideFirstPanel");
    controlGroup = GuideObject(room.Get(), "GuideControls");
    switchGroup = GuideObject(room.Get(), "GuideSwitch");
    fifthPanel = GuideObject(room.Get(), "GuideFifthPanel");
    plate = GuideObject(room.Get(), "GuidePlate");
    gunStrip = GuideObject(room.Get(), "GuideGunStrip");
    cannonGroup = GuideObject(room.Get(), "GuideCannons");
    plateLabel = GuideLabel(room.Get(), "GuidePlateFrame/Label");
    statsObject = GuideFind(room.Get(), "GuideStats");
    decorationA = GuideObject(room.Get(), "GuideDecoration");
    arrow = GuideObject(room.Get(), "GuideArrow");
}

managed::Enumerator TutorialGuide::ShowStepRoutine(Ref<String> path, int32_t kind)
{
    Ref<TutorialGuide> owner(this);
    shownStepTarget = path;
    shownStepMode = kind;
    ++stepsShown;
    co_yield GuideWait(kGuideLayerDelay);
    Ref<RoomSceneController> room = owner->sceneController;
    Ref<Transform> found;
    if (OrvelEngine::Object::op_Implicit(room.Get()))
        found = room->get_transform()->Find(path.Get());
    // A step's object may exist only later (a panel the previous step opens): look again until it does.
    while (!OrvelEngine::Object::op_Implicit(found.Get()))
    {
        co_yield GuideWait(kGuideStepRetry);
        found = owner->get_transform()->get_parent()->Find(path.Get());
    }
    Ref<GameObject> target = found->get_gameObject();
    SetTutorialGuideLayer(target.Get(), static_cast<TutorialGuideLayer>(kind));
    owner->BindStepHandlers(target.Get());
    LobbyPanelTrace::Line("tutorial guide: step %d shows %s", SceneHelpers::get_Instance()->get_StepIndex(),
                          path->ToUtf8().c_str());
}

void TutorialGuide::BindStepHandlers(GameObject* stepObject)
{
    Ref<GameObject> step(stepObject);
    const int32_t counter = SceneHelpers::get_Instance()->get_StepIndex();
    AddClick(step.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
    const std::string name = step->get_name()->ToUtf8();
    if (name == kFirstSpecialName && counter == 1)
    {
        AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
        AddClick(mask.Get(), Click<&TutorialGuide::OnStep1MaskClick>(this));
    }
    if (name == kGunStepName)
        AddClick(step.Get(), Click<&TutorialGuide::OnGunStepClick>(this));
    if (name == kSecondSpecialName && counter == 8)
    {
        AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
        AddClick(mask.Get(), Click<&TutorialGuide::OnStep8MaskClick>(this));
    }
    if (name == kFirstSpecialName && counter == 9)
    {
        AddClick(mask.Get(), Click<&TutorialGuide::OnStep9MaskClick>(this));
        AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
    }
}

void TutorialGuide::ShowHint(int32_t textId)
{
    StartCoroutine(ShowHintRoutine(textId));
}

void TutorialGuide::BindLockPointerToMask()
{
    AddClick(mask.Get(), Click<&TutorialGuide::OnLockPointerClick>(this));
}

void TutorialGuide::OnTutorialHit()
{
    Ref<TutorialGuide> keep(this);
    SetMaskShown(false);
    StartCoroutine(FinalHintRoutine());
    ShowGuideObject(thirdPointer.Get(), false);
    managed::NullCheck(sceneController.Get())->RefreshAtlasParts();
}

managed::Enumerator TutorialGuide::SetLayerLater(GO target, int32_t kind)
{
    co_yield GuideWait(kGuideLayerDelay);
    SetTutorialGuideLayer(target.Get(), static_cast<TutorialGuideLayer>(kind));
}

int32_t TutorialGuide::CompareDistance(Vector3 a, Vector3 b)
{
    const float first = a.get_sqrMagnitude();
    const float second = b.get_sqrMagnitude();
    if (first > second)
        return 1;
    if (first < second)
        return -1;
    return 0;
}

void TutorialGuide::PickTutorialTarget()
{
    Ref<TutorialGuide> keep(this);
    Ref<FishManager> manager = FishManager::Instance;
    Ref<FishManager::FishMap> all = managed::NullCheck(manager.Get())->get_Fish();
    // Keyed by position: a second fish at the same point replaces the first.
    std::vector<std::pair<Vector3, Ref<Fish>>> byPosition;
    for (auto entry : *all)
    {
        Ref<Fish> one = entry.value;
        managed::NullCheck(managed::NullCheck(one.Get())->get_Mover().Get())->Pause();
        const Vector3 at = AppRoot::WorldToUI(one->get_gameObject().Get());
        auto same = std::find_if(byPosition.begin(), byPosition.end(), [&at](const auto& p) { return p.first == at; });
        if (same != byPosition.end())
            same->second = one;
        else
            byPosition.emplace_back(at, one);
    }
    if (byPosition.empty())
    {
        LobbyPanelTrace::Line("tutorial guide: no fish to point at");
        return;
    }
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const auto& a, const auto& b) { return CompareDistance(a.first, b.first) < 0; });
    const Vector3 chosen = byPosition.front().first;
    pickedFish = byPosition.front().second;
    StartCoroutine(SceneHelpers::get_Instance()->CreateRoutine(pickedFish->get_transform(), true));
    managed::NullCheck(targetPointer.Get())->get_transform()->set_position(chosen);
    targetPointer->SetActive(true);
    if (Ref<TutorialFishSpawner> spawner = TutorialFishSpawner::Instance)
        spawner->spawningEnabled = false;
    const Vector3 place = targetPointer->get_transform()->get_localPosition();
    LobbyPanelTrace::Line("tutorial guide: the pointer shows fish %d at (%.0f, %.0f)", pickedFish->Id, place.x, place.y);
}

managed::Enumerator TutorialGuide::CloseGunPanelsRoutine()
{
    Ref<TutorialGuide> owner(this);
    co_yield GuideWait(kGuideGunPanelsDelay);
    Ref<GunUpgradePanel> upgrade(GunUpgradePanel::get_Instance());
    Ref<GameObject> part = managed::NullCheck(upgrade.Get())->FindPart();
    if (OrvelEngine::Object::op_Implicit(part.Get()) && part->get_transform()->get_childCount() > 0)
        part->get_transform()->GetChild(0)->get_gameObject()->SetActive(false);
    upgrade->SetVisible(false);
    owner->ShowGunHint();
    Ref<GunSelectPanel> select(GunSelectPanel::get_Instance());
    managed::NullCheck(select.Get())->SetVisible(false);
}

managed::Enumerator TutorialGuide::ShowHintRoutine(int32_t textId)
{
    Ref<TutorialGuide> owner(this);
    co_yield GuideWait(kGuideHintDelay);
    managed::NullCheck(owner->hintLabel.Get())->set_text(GameUtil::GetText(textId).Get());
    ShowGuideObject(owner->hintBox.Get(), true);
    ShowGuideObject(owner->endMarker.Get(), false);
    owner->hintsEnabled = false;
    LobbyPanelTrace::Line("tutorial guide: hint %d", textId);
}

managed::Enumerator TutorialGuide::FinalHintRoutine()
{
    Ref<TutorialGuide> owner(this);
    co_yield GuideWait(kGuideFinalDelay);
    owner->SetMaskShown(true);
    owner->SetBubble(kGuideFinalText);
    Ref<RoomSceneController> room = owner->sceneController;
    managed::NullCheck(room.Get())->RefreshSeatViewAt(0);
    AddClick(owner->mask.Get(), Click<&TutorialGuide::OnFinalMaskClick>(owner.Get()));
    LobbyPanelTrace::Line("tutorial guide: the final hint");
}

managed::Enumerator TutorialGuide::AfterTapRoutine()
{
    Ref<TutorialGuide> owner(this);
    co_yield GuideWait(kGuideAfterTapDelay);
    owner->SetMaskShown(true);
    owner->SetBubble(kGuideAfterTapText);
    AddClick(owner->mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(owner.Get()));
    AddClick(owner->mask.Get(), Click<&TutorialGuide::OnControlsStepClick>(owner.Get()));
    AddClick(owner->mask.Get(), Click<&TutorialGuide::OnControlsMaskClick>(owner.Get()));
    LobbyPanelTrace::Line("tutorial guide: the controls hint");
}

void TutorialGuide::Highlight(GameObject* target)
{
    Ref<GameObject> kept(target);
    StartCoroutine(SetLayerLater(kept, static_cast<int32_t>(TutorialGuideLayer::Highlight)));
}

void TutorialGuide::Lower(GameObject* target)
{
    Ref<GameObject> kept(target);
    StartCoroutine(SetLayerLater(kept, static_cast<int32_t>(TutorialGuideLayer::UI)));
}

void TutorialGuide::SetMaskShown(bool shown)
{
    Ref<PexaWidget> widget = managed::NullCheck(mask.Get())->GetComponent<PexaWidget>();
    OrvelEngine::Color colour = maskColor;
    if (!shown)
        colour.a = kGuideHiddenAlpha;
    managed::NullCheck(widget.Get())->set_color(colour);
}

void TutorialGuide::SetBubble(int32_t textId)
{
    managed::NullCheck(bubbleLabel.Get())->set_text(GameUtil::GetText(textId).Get());
    ShowGuideObject(bubble.Get(), true);
}
