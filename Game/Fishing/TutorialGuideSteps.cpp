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

void StepsShow(GameObject* target, bool shown)
{
    managed::NullCheck(target)->SetActive(shown);
}
} // namespace

void TutorialGuide::OnStartClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    StepsShow(bubble.Get(), false);
    StepsShow(firstPanel.Get(), true);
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
    StepsShow(firstPanel.Get(), false);
    Lower(arrow.Get());
}

void TutorialGuide::OnTargetPointerClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    SetMaskShown(false);
    managed::NullCheck(CannonController::Instance.Get())->OnTargetTap();
    StepsShow(clicked, false);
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
    StepsShow(controlGroup.Get(), true);
    StepsShow(cannonGroup.Get(), true);
    managed::NullCheck(arrow.Get())->get_transform()->set_localEulerAngles(OrvelEngine::Vector3(0.0f, 0.0f, 0.0f));
    AddClick(mask.Get(), Click<&TutorialGuide::OnSwitchStepClick>(this));
}

void TutorialGuide::OnControlsMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnControlsMaskClick>(this));
    StepsShow(bubble.Get(), false);
    Highlight(decorationA.Get());
    StepsShow(cannonGroup.Get(), true);
}

void TutorialGuide::OnSwitchStepClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnSwitchStepClick>(this));
    StepsShow(controlGroup.Get(), false);
    StepsShow(switchGroup.Get(), true);
    StepsShow(cannonGroup.Get(), false);
    StepsShow(gunStrip.Get(), true);
    AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
    AddClick(mask.Get(), Click<&TutorialGuide::OnSwitchDoneClick>(this));
    LobbyPanelTrace::Line("tutorial guide: switching guns");
}

void TutorialGuide::OnSwitchDoneClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnSwitchDoneClick>(this));
    StepsShow(cannonGroup.Get(), false);
    StepsShow(gunStrip.Get(), false);
    Lower(decorationA.Get());
    ShowStatsHint();
    StepsShow(switchGroup.Get(), false);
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
    StepsShow(bubble.Get(), false);
    Highlight(managed::NullCheck(statsObject.Get())->get_gameObject().Get());
    Highlight(fifthPanel.Get());
    StepsShow(fifthPanel.Get(), true);
}

void TutorialGuide::OnGunStepClick(GameObject*)
{
    StartCoroutine(CloseGunPanelsRoutine());
}

void TutorialGuide::ShowGunHint()
{
    SetBubble(kStepsGunText);
    StepsShow(gunStrip.Get(), false);
    StepsShow(cannonGroup.Get(), false);
    Lower(decorationA.Get());
    AddClick(mask.Get(), Click<&TutorialGuide::OnGunHintMaskClick>(this));
    LobbyPanelTrace::Line("tutorial guide: the gun hint");
}

void TutorialGuide::OnGunHintMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnGunHintMaskClick>(this));
    StepsShow(bubble.Get(), false);
    StepsShow(firstPanel.Get(), false);
    Highlight(managed::NullCheck(plateLabel.Get())->get_transform()->get_parent()->get_gameObject().Get());
    LobbyPanelTrace::Line("tutorial guide: the gold plate is lifted");
}

void TutorialGuide::OnStep8MaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep8MaskClick>(this));
    managed::NullCheck(plateLabel.Get())->set_text(String::New(kPlateText).Borrow());
    Highlight(plate.Get());
    StepsShow(plate.Get(), true);
}

void TutorialGuide::OnStep9MaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep9MaskClick>(this));
    StepsShow(plate.Get(), false);
    Lower(managed::NullCheck(plateLabel.Get())->get_transform()->get_parent()->get_gameObject().Get());
    ShowStep9Hint();
}

void TutorialGuide::ShowStep9Hint()
{
    SetBubble(kStepsStep9Text);
    StepsShow(plate.Get(), false);
    AddClick(mask.Get(), Click<&TutorialGuide::OnStep9DoneClick>(this));
    AddClick(mask.Get(), Click<&TutorialGuide::OnStepObjectClick>(this));
}

void TutorialGuide::OnStep9DoneClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnStep9DoneClick>(this));
    StepsShow(bubble.Get(), false);
    StepsShow(endMarker.Get(), true);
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
    StepsShow(hintBox.Get(), false);
    pointToFishRequested = true;
}

void TutorialGuide::OnFinalMaskClick(GameObject* clicked)
{
    Ref<TutorialGuide> keep(this);
    RemoveClick(clicked, Click<&TutorialGuide::OnFinalMaskClick>(this));
    managed::NullCheck(sceneController.Get())->RefreshAtlasParts();
    StepsShow(bubble.Get(), false);
    Highlight(finalDecoration.Get());
    StepsShow(finalPanel.Get(), true);
    LobbyPanelTrace::Line("tutorial guide: the final panel");
}

void TutorialGuide::OnFinishClick(GameObject*)
{
    LobbyPanelTrace::Line("tutorial guide: finished");
    RoomSceneController::SendSceneText();
}
