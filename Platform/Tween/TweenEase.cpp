#include "Platform/Tween/TweenEase.h"

#include <cmath>

namespace tween
{
namespace
{
// The "in" curve of a family; out and in-out are formed from it.
double EaseFamilyIn(int family, double t)
{
    switch (family)
    {
    case 0: return t * t;
    case 1: return t * t * t;
    case 2: return t * t * t * t;
    case 3: return t * t * t * t * t;
    case 4: return 1.0 - std::cos(t * M_PI / 2.0);
    case 5: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0)) - (1.0 - t) / 1024.0;
    default: return 1.0 - std::sqrt(std::fmax(0.0, 1.0 - t * t));
    }
}
} // namespace

float Ease(int easeType, float t)
{
    if (easeType <= kEaseLinear || easeType >= kEaseCount || !std::isfinite(t))
        return t;
    const int family = (easeType - 1) / 3;
    const int form = (easeType - 1) % 3;
    const double x = t;
    double y;
    if (form == 0)
        y = EaseFamilyIn(family, x);
    else if (form == 1)
        y = 1.0 - EaseFamilyIn(family, 1.0 - x);
    else
        y = x < 0.5 ? EaseFamilyIn(family, 2.0 * x) / 2.0 : 1.0 - EaseFamilyIn(family, 2.0 - 2.0 * x) / 2.0;
    return static_cast<float>(y);
}
} // namespace tween
