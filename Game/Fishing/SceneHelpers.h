#pragma once
// SceneHelpers: the practice table guide's shared state, in its least form: the step counter of the running guide
// sequence and its finished flag. The practice controllers, the bullets and the cannon's lock routine compare the
// step with 6; the guide itself comes with the practice table.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Platform/Managed/ClassBuilder.h"

class SceneHelpers : public Singleton<SceneHelpers>
{
    ORVEL_CLASS(SceneHelpers)
public:
    // From this step on, practice hits give the guide's feedback.
    static constexpr int32_t kFeedbackStep = 6;

    ORVEL_DECLARE_FIELD(stepIndex, int32_t);
    ORVEL_DECLARE_FIELD(finished, bool);

    void Ctor() {}
    int32_t get_StepIndex() { return stepIndex; }
    ORVEL_EXPOSE(get_StepIndex);
    void set_StepIndex(int32_t value) { stepIndex = value; }
    ORVEL_EXPOSE(set_StepIndex);
    bool get_Finished() { return finished; }
    ORVEL_EXPOSE(get_Finished);
    void set_Finished(bool value) { finished = value; }
    ORVEL_EXPOSE(set_Finished);
};
