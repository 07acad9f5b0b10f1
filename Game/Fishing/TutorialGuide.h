#pragma once
// TutorialGuide: the practice table's guide, in its least form: it counts the hit feedbacks the practice bullets
// ask of it, keeps the two pointers the guided play's fish marking moves, and notes the steps its step routine
// was asked to show. The masks, hints and the steps' own work come with the practice table.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/GameObject.h"

// The scene's one TutorialGuide is MonoSingleton<TutorialGuide>::Instance, null outside the practice table.
class TutorialGuide : public MonoSingleton<TutorialGuide>
{
    ORVEL_CLASS(TutorialGuide)
public:
    ORVEL_DECLARE_FIELD_WITH(hitFeedbacks, (.NotSerialized()), int32_t);
    // The pointer put on a fish (shown) and the one moved with it (hidden).
    ORVEL_DECLARE_FIELD(lockPointer, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(thirdPointer, managed::Ref<OrvelEngine::GameObject>);
    // The target and mode of the last step shown, and how many were shown.
    ORVEL_DECLARE_FIELD_WITH(shownStepTarget, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(shownStepMode, (.NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(stepsShown, (.NotSerialized()), int32_t);

    void Ctor() {}
    // A practice hit after the guide's feedback step.
    ORVEL_DECLARE_METHOD(HitFeedback, void());
    int32_t get_HitFeedbacks() { return hitFeedbacks; }
    ORVEL_EXPOSE(get_HitFeedbacks);
    // The routine that shows one scripted step for the object at the path.
    ORVEL_DECLARE_METHOD(ShowStepRoutine, managed::Enumerator(managed::Ref<System::String> target, int32_t mode));
};
