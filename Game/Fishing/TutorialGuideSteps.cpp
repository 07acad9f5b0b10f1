// The guide's chain of click handlers. A one-shot handler takes itself off the listener list it was added to before
// it returns; listeners added while a click is handled first hear the next click.
#include "Game/Fishing/CannonController.h"
#include "Game/Fishing/FishManager.h"
#include "Game/Fishing/RoomSceneController.h"
#include "Game/Fishing/SceneHelpers.h"
#include "Game/Fishing/TutorialFishSpawner.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Game/Fishing/TutorialGuideClicks.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
using namespace tutorialclicks;

namespace
{
constexpr int32_t kStepsStatsText = 1577;
constexpr int32_t kStepsGunText = 1578;
constexpr int32_t kStepsStep9Text = 1579;
} // namespace

void TutorialGuide::OnStartClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    ShowGuideObject(bubble.Get(), false);
    ShowGuideObject(firstPanel.Get(), true);
    Highlight(firstPanel.Get());
    RemoveClick(clicked, Click<&TutorialGuide::OnStartClick>(this));
    LobbyPanelTrace::Line("tutorial guide: the steps begin");
    SceneHelpers::get_Instance()->StartSequence(String::New(kStepScript).Borrow());
}

void TutorialGuide::OnStepObjectClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    Ref<GameObject> object(clicked);
    if (managed::NullCheck(clicked)->get_name()->ToUtf8() != kMaskName)
        Lower(clicked);
    RemoveClick(object.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
    SceneHelpers::get_Instance()->NextStep();
}

void TutorialGuide::OnStep1MaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep1MaskClick>(this));
    PickTutorialTarget();
    ShowGuideObject(firstPanel.Get(), false);
    Lower(arrow.Get());
}

void TutorialGuide::OnTargetPointerClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    SetMaskShown(false);
    managed::NullCheck(CannonController::Instance.Get())->OnTargetTap();
    ShowGuideObject(clicked, false);
    SceneHelpers::get_Instance()->PauseAllFish(true);
    if (Ref<TutorialFishSpawner> spawner = TutorialFishSpawner::Instance)
        spawner->spawningEnabled = true;
    LobbyPanelTrace::Line("tutorial guide: the target pointer was tapped");
    StartCoroutine(AfterTapRoutine());
}

void TutorialGuide::OnControlsStepClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnControlsStepClick>(this));
    ShowGuideObject(controlGroup.Get(), true);
    ShowGuideObject(cannonGroup.Get(), true);
    managed::NullCheck(arrow.Get())->get_transform()->set_localEulerAngles(OrvelEngine::Vector3(0.0f, 0.0f, 0.0f));
    AddClick(mask.Get(), Click<&TutorialGuide::OnSwitchStepClick>(this));
}

void TutorialGuide::OnControlsMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnControlsMaskClick>(this));
    ShowGuideObject(bubble.Get(), false);
    Highlight(decorationA.Get());
    ShowGuideObject(cannonGroup.Get(), true);
}

void TutorialGuide::OnSwitchStepClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnSwitchStepClick>(this));
    ShowGuideObject(controlGroup.Get(), false);
    ShowGuideObject(switchGroup.Get(), true);
    ShowGuideObject(cannonGroup.Get(), false);
    ShowGuideObject(gunStrip.Get(), true);
    AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
    AddClick(mask.Get(), Click<&TutorialGuide::OnSwitchDoneClick>(this));
    LobbyPanelTrace::Line("tutorial guide: switching guns");
}

void TutorialGuide::OnSwitchDoneClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnSwitchDoneClick>(this));
    ShowGuideObject(cannonGroup.Get(), false);
    ShowGuideObject(gunStrip.Get(), false);
    Lower(decorationA.Get());
    ShowStatsHint();
    ShowGuideObject(switchGroup.Get(), false);
    AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
}

void TutorialGuide::ShowStatsHint()
{
    SetBubble(kStepsStatsText);
    Lower(managed::NullCheck(statsObject.Get())->get_gameObject().Get());
    AddClick(mask.Get(), Click<&TutorialGuide::OnStatsMaskClick>(this));
}

void TutorialGuide::OnStatsMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStatsMaskClick>(this));
    ShowGuideObject(bubble.Get(), false);
    Highlight(managed::NullCheck(statsObject.Get())->get_gameObject().Get());
    Highlight(fifthPanel.Get());
    ShowGuideObject(fifthPanel.Get(), true);
}

void TutorialGuide::OnGunStepClick(GameObject*)
{
    StartCoroutine(CloseGunPanelsRoutine());
}

void TutorialGuide::ShowGunHint()
{
    SetBubble(kStepsGunText);
    ShowGuideObject(gunStrip.Get(), false);
    ShowGuideObject(cannonGroup.Get(), false);
    Lower(decorationA.Get());
    AddClick(mask.Get(), Click<&TutorialGuide::OnGunHintMaskClick>(this));
    LobbyPanelTrace::Line("tutorial guide: the gun hint");
}

void TutorialGuide::OnGunHintMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnGunHintMaskClick>(this));
    ShowGuideObject(bubble.Get(), false);
    ShowGuideObject(firstPanel.Get(), false);
    Highlight(managed::NullCheck(plateLabel.Get())->get_transform()->get_parent()->get_gameObject().Get());
    LobbyPanelTrace::Line("tutorial guide: the gold plate is lifted");
}

void TutorialGuide::OnStep8MaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep8MaskClick>(this));
    managed::NullCheck(plateLabel.Get())->set_text(String::New(kPlateText).Borrow());
    Highlight(plate.Get());
    ShowGuideObject(plate.Get(), true);
}

void TutorialGuide::OnStep9MaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep9MaskClick>(this));
    ShowGuideObject(plate.Get(), false);
    Lower(managed::NullCheck(plateLabel.Get())->get_transform()->get_parent()->get_gameObject().Get());
    ShowStep9Hint();
}

void TutorialGuide::ShowStep9Hint()
{
    SetBubble(kStepsStep9Text);
    ShowGuideObject(plate.Get(), false);
    AddClick(mask.Get(), Click<&TutorialGuide::OnStep9DoneClick>(this));
    AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
}

void TutorialGuide::OnStep9DoneClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep9DoneClick>(this));
    ShowGuideObject(bubble.Get(), false);
    ShowGuideObject(endMarker.Get(), true);
    Highlight(endMarker.Get());
    Highlight(endDecoration.Get());
}

void TutorialGuide::OnLockPointerClick(GameObject*)
{
    Ref<TutorialGuide> keep(this);
    managed::NullCheck(CannonController::Instance.Get())->AutoAimStep();
    RemoveClick(lockPointer.Get(), Click<&TutorialGuide::OnLockPointerClick>(this));
}

void TutorialGuide::OnHintCloseClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnHintCloseClick>(this));
    ShowGuideObject(hintBox.Get(), false);
    pointToFishRequested = true;
}

void TutorialGuide::OnFinalMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnFinalMaskClick>(this));
    managed::NullCheck(sceneController.Get())->RefreshAtlasParts();
    ShowGuideObject(bubble.Get(), false);
    Highlight(finalDecoration.Get());
    ShowGuideObject(finalPanel.Get(), true);
    LobbyPanelTrace::Line("tutorial guide: the final panel");
}

void TutorialGuide::OnFinishClick(GameObject*)
{
    LobbyPanelTrace::Line("tutorial guide: finished");
    RoomSceneController::SendSceneText();
}
