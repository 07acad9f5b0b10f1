#pragma once
// SceneHelpers: the guided play's scene-side operations. It plays a named step sequence from a text resource, one
// step per call, through the guide's step routine; pauses or resumes every fish; puts the guide's markers on a fish;
// and makes the short routine that moves an object and its direct children to another layer a frame later. The
// practice controllers, the bullets and the cannon's lock routine read its step counter and finished flag.
#include <cstdint>
#include <string>
#include <vector>

#include "Game/Data/Singleton.h"
#include "Game/Fishing/TutorialGuideLayer.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"

// One line of a step file: "id,target,note,value".
class SequenceStep : public System::Object
{
    ORVEL_CLASS(SequenceStep)
public:
    ORVEL_DECLARE_FIELD(StepId, int32_t);
    ORVEL_DECLARE_FIELD(StepValue, int32_t);
    ORVEL_DECLARE_FIELD(Target, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(TargetCopy, managed::Ref<System::String>);

    void Ctor() {}
};


class SceneHelpers : public Singleton<SceneHelpers>
{
    ORVEL_CLASS(SceneHelpers)
public:
    using Steps = System::Collections::Generic::List<SequenceStep>;
    using Lines = managed::Array<System::String>;

    // From this step on, practice hits give the guide's feedback.
    static constexpr int32_t kFeedbackStep = 6;
    // The guide's mode for a step's routine and for the room routine.
    static constexpr int32_t kGuideMode = 1;
    // The highest gun level index that still has a next level.
    static constexpr int32_t kLastUpgradableLevel = 9;

    ORVEL_DECLARE_FIELD(resourcePrefix, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(sequenceName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(stepIndex, int32_t);
    ORVEL_DECLARE_FIELD(steps, managed::Ref<Steps>);
    ORVEL_DECLARE_FIELD(lines, managed::Ref<Lines>);
    ORVEL_DECLARE_FIELD(finished, bool);

    void Ctor();
    int32_t get_StepIndex() { return stepIndex; }
    ORVEL_EXPOSE(get_StepIndex);
    void set_StepIndex(int32_t value) { stepIndex = value; }
    ORVEL_EXPOSE(set_StepIndex);
    bool get_Finished() { return finished; }
    ORVEL_EXPOSE(get_Finished);
    void set_Finished(bool value) { finished = value; }
    ORVEL_EXPOSE(set_Finished);
    managed::Ref<Steps> get_Steps() { return steps; }
    ORVEL_EXPOSE(get_Steps);

    // Step sequences.
    ORVEL_DECLARE_METHOD(StartSequence, void(System::String* name));
    ORVEL_DECLARE_METHOD(NextStep, void());
    ORVEL_DECLARE_STATIC_METHOD(RunStep, void(SequenceStep* step));
    // The text split into its non-empty lines (at line feeds and carriage returns), and one line as a step: fewer
    // than four comma-separated fields raise the index error, a non-number in the first or fourth the format error.
    static std::vector<std::string> SplitLines(const std::string& text);
    static managed::Ref<SequenceStep> ParseStep(const std::string& line);

    // The layer routine, not started: nothing in its first frame; in the second the target and its direct
    // children go to the fish highlight layer (or back to the fish world's default one).
    ORVEL_DECLARE_METHOD(CreateRoutine, managed::Enumerator(managed::Ref<OrvelEngine::Component> target, bool highlight));
    ORVEL_DECLARE_METHOD(PauseAllFish, void(bool resume));
    ORVEL_DECLARE_METHOD(MarkFish, void(int32_t fishId));
    ORVEL_DECLARE_METHOD(PlaceMarker, void(OrvelEngine::GameObject* target, OrvelEngine::GameObject* marker));
    ORVEL_DECLARE_STATIC_METHOD(RefreshGunUpgradeButton, void());
    ORVEL_DECLARE_STATIC_METHOD(StartRoutineOnRoot, void(OrvelEngine::Component* target, bool highlight));
    ORVEL_DECLARE_STATIC_METHOD(StartRoomRoutine, void(System::Object* target));
};
