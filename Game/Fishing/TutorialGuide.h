#pragma once
// TutorialGuide: the tutorial room's guide. A full-screen mask lies over the room's interface; single controls are
// lifted above it (to the highlight layer), hints appear in a speech bubble, finger pointers show fish, and each
// click on what is lifted moves the step script of SceneHelpers one step on. Its progress is the chain of one-shot
// click handlers below plus the step counter of SceneHelpers; nothing of it is stored.
#include <cstdint>

#include "Game/Data/MonoSingleton.h"
#include "Game/Fishing/TutorialGuideLayer.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Transform.h"

class Fish;
class RoomSceneController;
class UILabel;

// The scene's one TutorialGuide is MonoSingleton<TutorialGuide>::Instance, null outside the tutorial room.
class TutorialGuide : public MonoSingleton<TutorialGuide>
{
    ORVEL_CLASS(TutorialGuide)
public:
    using GameObject = OrvelEngine::GameObject;
    using GO = managed::Ref<OrvelEngine::GameObject>;

    // The objects the steps test by name, the step script's resource and the plate's text.
    static constexpr const char* kMaskName = "GuideMask";
    static constexpr const char* kFirstSpecialName = "GuideTarget";
    static constexpr const char* kSecondSpecialName = "GuidePlateStep";
    static constexpr const char* kGunStepName = "GuideGunStep";
    static constexpr const char* kStepScript = "tutorial_steps";
    static constexpr const char* kPlateText = "Gold 10000";

    ORVEL_DECLARE_FIELD(guideRoot, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(pickedFish, managed::Ref<Fish>);
    ORVEL_DECLARE_FIELD(targetPointer, GO);
    ORVEL_DECLARE_FIELD(lockPointer, GO);
    ORVEL_DECLARE_FIELD(thirdPointer, GO);
    ORVEL_DECLARE_FIELD(finalPanel, GO);
    ORVEL_DECLARE_FIELD(mask, GO);
    ORVEL_DECLARE_FIELD(firstPanel, GO);
    ORVEL_DECLARE_FIELD(controlGroup, GO);
    ORVEL_DECLARE_FIELD(switchGroup, GO);
    ORVEL_DECLARE_FIELD(fifthPanel, GO);
    ORVEL_DECLARE_FIELD(plate, GO);
    ORVEL_DECLARE_FIELD(gunStrip, GO);
    ORVEL_DECLARE_FIELD(cannonGroup, GO);
    ORVEL_DECLARE_FIELD(endDecoration, GO);
    ORVEL_DECLARE_FIELD(endMarker, GO);
    ORVEL_DECLARE_FIELD(plateLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(statsObject, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(decorationA, GO);
    ORVEL_DECLARE_FIELD(arrow, GO);
    ORVEL_DECLARE_FIELD(bubbleLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(hintLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(hintCloseButton, GO);
    ORVEL_DECLARE_FIELD(bubble, GO);
    ORVEL_DECLARE_FIELD(hintBox, GO);
    ORVEL_DECLARE_FIELD(hintsEnabled, bool);
    ORVEL_DECLARE_FIELD(pointToFishRequested, bool);
    ORVEL_DECLARE_FIELD(finalDecoration, GO);
    ORVEL_DECLARE_FIELD(finishButton, GO);
    ORVEL_DECLARE_FIELD(sceneController, managed::Ref<RoomSceneController>);
    // The mask's own colour, taken at Start: "shown" puts it back, "hidden" keeps only a trace of alpha.
    ORVEL_DECLARE_FIELD_WITH(maskColor, (.NotSerialized()), OrvelEngine::Color);
    // The path of the last step shown, its layer kind and how many were shown (for the trace).
    ORVEL_DECLARE_FIELD_WITH(shownStepTarget, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(shownStepMode, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(stepsShown, (.NotSerialized()), int32_t);

    void Ctor() { hintsEnabled = true; }
    ORVEL_DECLARE_METHOD(Start, void());
    // Finds the guide's objects under its search roots (the room scene controller's object and the UI root).
    ORVEL_DECLARE_METHOD(BindObjects, void());

    // Called by the step script, the cannon and the bullets.
    ORVEL_DECLARE_METHOD(ShowStepRoutine, managed::Enumerator(managed::Ref<System::String> path, int32_t kind));
    ORVEL_DECLARE_METHOD(ShowHint, void(int32_t textId));
    ORVEL_DECLARE_METHOD(BindLockPointerToMask, void());
    ORVEL_DECLARE_METHOD(OnTutorialHit, void());
    ORVEL_DECLARE_METHOD(PickTutorialTarget, void());
    ORVEL_DECLARE_STATIC_METHOD(SetLayerLater, managed::Enumerator(GO target, int32_t kind));
    ORVEL_DECLARE_STATIC_METHOD(CompareDistance, int32_t(OrvelEngine::Vector3 a, OrvelEngine::Vector3 b));

    // Routines.
    ORVEL_DECLARE_METHOD(CloseGunPanelsRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(ShowHintRoutine, managed::Enumerator(int32_t textId));
    ORVEL_DECLARE_METHOD(FinalHintRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(AfterTapRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(BindStepHandlers, void(GameObject* stepObject));

    // The chain of click handlers.
    ORVEL_DECLARE_METHOD(OnStartClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnStepObjectClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnStep1MaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnTargetPointerClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnControlsStepClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnControlsMaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnSwitchStepClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnSwitchDoneClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(ShowStatsHint, void());
    ORVEL_DECLARE_METHOD(OnStatsMaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnGunStepClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(ShowGunHint, void());
    ORVEL_DECLARE_METHOD(OnGunHintMaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnStep8MaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnStep9MaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(ShowStep9Hint, void());
    ORVEL_DECLARE_METHOD(OnStep9DoneClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnLockPointerClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnHintCloseClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnFinalMaskClick, void(GameObject* clicked));
    ORVEL_DECLARE_METHOD(OnFinishClick, void(GameObject* clicked));

    // Highlight (kind 1) and lower (kind 3) through the layer routine.
    void Highlight(GameObject* target);
    void Lower(GameObject* target);
    // The mask nearly invisible (still catching clicks) or shown in its own colour.
    void SetMaskShown(bool shown);
    void SetBubble(int32_t textId);
};
