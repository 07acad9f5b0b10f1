#pragma once
// OrvelEngine.UI.UiColorTween: one colour fade as a value the tween runner copies into its coroutine. The mode
// says which channels move: all four, the colour alone (alpha stays at the start's) or alpha alone.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Events/EngineEvent.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/UI/UiTweenValue.h"

namespace OrvelEngine::UI
{
enum class UiColorTweenMode : int32_t
{
    All = 0,
    RGB = 1,
    Alpha = 2,
};
ORVEL_DECLARE_ENUM(UiColorTweenMode);

// The event that receives the fade's colours.
using UiColorTweenCallback = Events::EngineEvent<Color>;

struct UiColorTween
{
    ORVEL_STRUCT(UiColorTween)
    ORVEL_DECLARE_FIELD_WITH(m_Callback, (.Private()), managed::Ref<UiColorTweenCallback>);
    ORVEL_DECLARE_FIELD_WITH(m_StartColor, (.Private()), Color);
    ORVEL_DECLARE_FIELD_WITH(m_TargetColor, (.Private()), Color);
    ORVEL_DECLARE_FIELD_WITH(m_Mode, (.Private()), UiColorTweenMode);
    ORVEL_DECLARE_FIELD_WITH(m_Duration, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_IgnoreTimeScale, (.Private()), bool);

    Color get_startColor() const { return m_StartColor; }
    ORVEL_EXPOSE(get_startColor);
    void set_startColor(Color value) { m_StartColor = value; }
    ORVEL_EXPOSE(set_startColor);
    Color get_targetColor() const { return m_TargetColor; }
    ORVEL_EXPOSE(get_targetColor);
    void set_targetColor(Color value) { m_TargetColor = value; }
    ORVEL_EXPOSE(set_targetColor);
    UiColorTweenMode get_mode() const { return m_Mode; }
    ORVEL_EXPOSE(get_mode);
    void set_mode(UiColorTweenMode value) { m_Mode = value; }
    ORVEL_EXPOSE(set_mode);
    float get_duration() const { return m_Duration; }
    ORVEL_EXPOSE(get_duration);
    void set_duration(float value) { m_Duration = value; }
    ORVEL_EXPOSE(set_duration);
    bool get_ignoreTimeScale() const { return m_IgnoreTimeScale; }
    ORVEL_EXPOSE(get_ignoreTimeScale);
    void set_ignoreTimeScale(bool value) { m_IgnoreTimeScale = value; }
    ORVEL_EXPOSE(set_ignoreTimeScale);

    // What the tween runner asks of a tween value.
    void ApplyProgress(float fraction);
    ORVEL_EXPOSE(ApplyProgress);
    bool IgnoresTimeScale() const { return m_IgnoreTimeScale; }
    float Duration() const { return m_Duration; }
    bool HasTarget() const { return m_Callback != nullptr; }
    ORVEL_EXPOSE(HasTarget);

    // Makes the callback event on first use and adds the listener.
    void AddListener(Events::EngineAction<Color>* callback);
    ORVEL_EXPOSE(AddListener);
};
static_assert(UiTweenValue<UiColorTween>);
} // namespace OrvelEngine::UI
