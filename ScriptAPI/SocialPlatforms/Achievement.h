#pragma once
// OrvelEngine.SocialPlatforms.Achievement and AchievementDescription: the local player's progress on an
// achievement, and what the platform says about one. Plain data.
#include <cstdint>

#include "Platform/Bcl/DateTime.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvelEngine::SocialPlatforms
{
class Achievement : public System::Object
{
    ORVEL_CLASS(Achievement)
public:
    ORVEL_DECLARE_FIELD_WITH(completed, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(hidden, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(lastReportedDate, (.Private()), System::DateTime);
    ORVEL_DECLARE_FIELD_WITH(id, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(percentCompleted, (.Private()), double);

    void Ctor();
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* identifier, double percent));
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* identifier, double percent, bool completedValue, bool hiddenValue,
                                   System::DateTime lastReported));

    managed::Ref<System::String> get_id() { return id; }
    ORVEL_EXPOSE(get_id);
    void set_id(System::String* value) { id = value; }
    ORVEL_EXPOSE(set_id);
    double get_percentCompleted() { return percentCompleted; }
    ORVEL_EXPOSE(get_percentCompleted);
    void set_percentCompleted(double value) { percentCompleted = value; }
    ORVEL_EXPOSE(set_percentCompleted);
    bool get_completed() { return completed; }
    ORVEL_EXPOSE(get_completed);
    bool get_hidden() { return hidden; }
    ORVEL_EXPOSE(get_hidden);
    System::DateTime get_lastReportedDate() { return lastReportedDate; }
    ORVEL_EXPOSE(get_lastReportedDate);

    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};

class AchievementDescription : public System::Object
{
    ORVEL_CLASS(AchievementDescription)
public:
    ORVEL_DECLARE_FIELD_WITH(title, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(image, (.Private()), managed::Ref<Texture2D>);
    ORVEL_DECLARE_FIELD_WITH(achievedDescription, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(unachievedDescription, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(hidden, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(points, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(id, (.Private()), managed::Ref<System::String>);

    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* identifier, System::String* titleValue, Texture2D* imageValue,
                                   System::String* achieved, System::String* unachieved, bool hiddenValue,
                                   int32_t pointsValue));

    managed::Ref<System::String> get_id() { return id; }
    ORVEL_EXPOSE(get_id);
    void set_id(System::String* value) { id = value; }
    ORVEL_EXPOSE(set_id);
    managed::Ref<System::String> get_title() { return title; }
    ORVEL_EXPOSE(get_title);
    managed::Ref<Texture2D> get_image() { return image; }
    ORVEL_EXPOSE(get_image);
    managed::Ref<System::String> get_achievedDescription() { return achievedDescription; }
    ORVEL_EXPOSE(get_achievedDescription);
    managed::Ref<System::String> get_unachievedDescription() { return unachievedDescription; }
    ORVEL_EXPOSE(get_unachievedDescription);
    bool get_hidden() { return hidden; }
    ORVEL_EXPOSE(get_hidden);
    int32_t get_points() { return points; }
    ORVEL_EXPOSE(get_points);

    void SetImage(Texture2D* value) { image = value; }
    ORVEL_EXPOSE(SetImage);

    managed::Ref<System::String> ToString_Impl();
    ORVEL_EXPOSE_TOSTRING();
};
} // namespace OrvelEngine::SocialPlatforms
