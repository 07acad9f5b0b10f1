#pragma once
// TutorialGuide: the practice table's guide, in its least form: it counts the hit feedbacks the practice bullets
// ask of it. The masks, hints and pointers come with the practice table.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Platform/Managed/ClassBuilder.h"

// The scene's one TutorialGuide is MonoSingleton<TutorialGuide>::Instance, null outside the practice table.
class TutorialGuide : public MonoSingleton<TutorialGuide>
{
    ORVEL_CLASS(TutorialGuide)
public:
    ORVEL_DECLARE_FIELD_WITH(hitFeedbacks, (.NotSerialized()), int32_t);

    void Ctor() {}
    // A practice hit after the guide's feedback step.
    ORVEL_DECLARE_METHOD(HitFeedback, void());
    int32_t get_HitFeedbacks() { return hitFeedbacks; }
    ORVEL_EXPOSE(get_HitFeedbacks);
};
