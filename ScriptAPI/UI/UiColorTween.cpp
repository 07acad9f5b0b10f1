#include "ScriptAPI/UI/UiColorTween.h"

#include <algorithm>

namespace OrvelEngine::UI
{
ORVEL_DEFINE_ENUM(UiColorTweenMode, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiColorTweenMode");

ORVEL_DEFINE_STRUCT(UiColorTween, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiColorTween") {}

void UiColorTween::ApplyProgress(float fraction)
{
    if (!HasTarget())
        return;
    const float t = std::clamp(fraction, 0.0f, 1.0f);
    Color c(m_StartColor.r + (m_TargetColor.r - m_StartColor.r) * t, m_StartColor.g + (m_TargetColor.g - m_StartColor.g) * t,
            m_StartColor.b + (m_TargetColor.b - m_StartColor.b) * t, m_StartColor.a + (m_TargetColor.a - m_StartColor.a) * t);
    if (m_Mode == UiColorTweenMode::Alpha)
    {
        c.r = m_StartColor.r;
        c.g = m_StartColor.g;
        c.b = m_StartColor.b;
    }
    else if (m_Mode == UiColorTweenMode::RGB)
        c.a = m_StartColor.a;
    managed::Ref<UiColorTweenCallback> target = m_Callback;
    target->Invoke(c);
}

void UiColorTween::AddListener(Events::EngineAction<Color>* callback)
{
    if (m_Callback == nullptr)
        m_Callback = managed::New<UiColorTweenCallback>();
    m_Callback->AddListener(callback);
}
} // namespace OrvelEngine::UI
