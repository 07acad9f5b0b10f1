#pragma once
// What the tween runner needs of a tween description (IUiTweenValue, checked when the runner is instantiated): apply the value at a fraction, its
// duration in seconds, whether it runs on unscaled time and whether it has anything to apply values to.
#include <concepts>

namespace OrvelEngine::UI
{
template <typename T>
concept UiTweenValue = requires(T tween, const T& constTween, float fraction) {
    tween.ApplyProgress(fraction);
    { constTween.IgnoresTimeScale() } -> std::convertible_to<bool>;
    { constTween.Duration() } -> std::convertible_to<float>;
    { constTween.HasTarget() } -> std::convertible_to<bool>;
};
} // namespace OrvelEngine::UI
