#pragma once
// The tween kit's ease types and their easing curves: each takes (start, end, value) in single
// precision. Values 0 to 31 have a curve; `Punch` (32) and unknown values have none.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"

namespace HashTweenKit
{
enum class EaseType : int32_t
{
    QuadraticIn = 0,
    QuadraticOut = 1,
    QuadraticInOut = 2,
    CubicIn = 3,
    CubicOut = 4,
    CubicInOut = 5,
    QuarticIn = 6,
    QuarticOut = 7,
    QuarticInOut = 8,
    QuinticIn = 9,
    QuinticOut = 10,
    QuinticInOut = 11,
    SineIn = 12,
    SineOut = 13,
    SineInOut = 14,
    ExponentialIn = 15,
    ExponentialOut = 16,
    ExponentialInOut = 17,
    CircularIn = 18,
    CircularOut = 19,
    CircularInOut = 20,
    Linear = 21,
    Spring = 22,
    BounceIn = 23,
    BounceOut = 24,
    BounceInOut = 25,
    BackIn = 26,
    BackOut = 27,
    BackInOut = 28,
    ElasticIn = 29,
    ElasticOut = 30,
    ElasticInOut = 31,
    Punch = 32,
};
ORVEL_DECLARE_ENUM(EaseType);

using EasingFunction = float (*)(float start, float end, float value);

// The curve of an ease type, or null for `Punch` and values without one.
EasingFunction EasingFor(EaseType type);
} // namespace HashTweenKit
