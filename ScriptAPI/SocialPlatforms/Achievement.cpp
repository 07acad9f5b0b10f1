#include "ScriptAPI/SocialPlatforms/Achievement.h"

#include "Platform/Bcl/Formatting.h"

namespace OrvelEngine::SocialPlatforms
{
using managed::Ref;

ORVEL_DEFINE_CLASS(Achievement, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms", "Achievement") {}

ORVEL_DEFINE_CLASS(AchievementDescription, System::Object, "OrvelEngine.dll", "OrvelEngine.SocialPlatforms",
                   "AchievementDescription")
{
}

void Achievement::Ctor()
{
    Ctor(ORVEL_STR("unknown-achievement"), 0.0);
}

// Never reported: the earliest date there is, until the platform says otherwise.
void Achievement::Ctor(System::String* identifier, double percent)
{
    set_id(identifier);
    set_percentCompleted(percent);
    completed = false;
    hidden = false;
    lastReportedDate = System::DateTime::FromTicks(0);
}

void Achievement::Ctor(System::String* identifier, double percent, bool completedValue, bool hiddenValue,
                       System::DateTime lastReported)
{
    set_id(identifier);
    set_percentCompleted(percent);
    completed = completedValue;
    hidden = hiddenValue;
    lastReportedDate = lastReported;
}

Ref<System::String> Achievement::ToString_Impl()
{
    return bcl::Format(ORVEL_STR("{0} - {1} - {2} - {3} - {4}"), id, percentCompleted, completed, hidden,
                       lastReportedDate.ToString());
}

void AchievementDescription::Ctor(System::String* identifier, System::String* titleValue, Texture2D* imageValue,
                                  System::String* achieved, System::String* unachieved, bool hiddenValue,
                                  int32_t pointsValue)
{
    set_id(identifier);
    title = titleValue;
    image = imageValue;
    achievedDescription = achieved;
    unachievedDescription = unachieved;
    hidden = hiddenValue;
    points = pointsValue;
}

Ref<System::String> AchievementDescription::ToString_Impl()
{
    return bcl::Format(ORVEL_STR("{0} - {1} - {2} - {3} - {4} - {5}"), id, title, achievedDescription,
                       unachievedDescription, points, hidden);
}
} // namespace OrvelEngine::SocialPlatforms
