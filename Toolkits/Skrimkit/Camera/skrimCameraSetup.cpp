#include "Toolkits/Skrimkit/Camera/skrimCameraSetup.h"

#include <cmath>

#include "ScriptAPI/Math/Mathf.h"

namespace Skrimkit
{
using managed::Ref;
using namespace managed::literals;
using OrvelEngine::Mathf;
using OrvelEngine::Vector2;

ORVEL_DEFINE_ENUM(skrimScaleMode, "Assembly-CSharp-firstpass.dll", "", "skrimScaleMode");

ORVEL_DEFINE_CLASS(skrimCameraSetup, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimCameraSetup")
{
    c.Serializable();
}

void skrimCameraSetup::Ctor()
{
    orthoHalfHeight = 10.0f;
    pixelsPerWorldUnit = 100.0f;
    originKind = kOriginCenter;
    perspectiveFov = 60.0f;
    viewportRect = OrvelEngine::Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

float skrimCameraSetup::NativePixelSize(float nativeHeight)
{
    if (orthoSizing == kSizedByPixelsPerUnit)
        return 1.0f / pixelsPerWorldUnit;
    if (orthoSizing == kSizedByOrthoSize)
        return orthoHalfHeight * 2.0f / nativeHeight;
    return orthoHalfHeight;
}

ORVEL_DEFINE_CLASS(skrimResolutionRule, System::Object, "Assembly-CSharp-firstpass.dll", "", "skrimResolutionRule")
{
    c.Serializable();
}

void skrimResolutionRule::Ctor()
{
    label = "Rule"_s;
    aspectWidth = 4.0f;
    aspectHeight = 3.0f;
    fixedScale = 1.0f;
}

Ref<skrimResolutionRule> skrimResolutionRule::MakeDefault()
{
    Ref<skrimResolutionRule> rule = managed::New<skrimResolutionRule>();
    rule->label = "Default"_s;
    rule->matchKind = kMatchAny;
    rule->scaleMode = static_cast<int32_t>(skrimScaleMode::FitInside);
    rule->placementMode = kPlaceCentered;
    return rule;
}

bool skrimResolutionRule::Matches(int32_t width, int32_t height)
{
    switch (matchKind)
    {
    case kMatchExact:
        return width == matchWidth && height == matchHeight;
    case kMatchAspect:
    {
        const float expected = static_cast<float>(width) * aspectHeight / aspectWidth;
        const float actual = static_cast<float>(height);
        return std::fabs(expected - actual) <= 1e-6f * std::fmax(std::fabs(expected), std::fabs(actual));
    }
    case kMatchAny:
        return true;
    default:
        return false;
    }
}

void skrimResolutionRule::Upgrade(bool alreadyCurrent)
{
    if (alreadyCurrent)
        return;
    const bool anySize = (matchWidth == 0 && matchHeight == 0) || (matchWidth == -1 && matchHeight == -1);
    matchKind = anySize ? kMatchAny : kMatchExact;
}

Vector2 skrimResolutionRule::ScaleFor(float screenWidth, float screenHeight, float nativeWidth, float nativeHeight)
{
    const float byWidth = screenWidth / nativeWidth;
    const float byHeight = screenHeight / nativeHeight;
    const float inside = screenWidth / screenHeight < nativeWidth / nativeHeight ? byWidth : byHeight;
    switch (static_cast<skrimScaleMode>(scaleMode))
    {
    case skrimScaleMode::FixedScale:
        return Vector2(fixedScale, fixedScale);
    case skrimScaleMode::MatchWidth:
        return Vector2(byWidth, byWidth);
    case skrimScaleMode::MatchHeight:
        return Vector2(byHeight, byHeight);
    case skrimScaleMode::FitInside:
        return Vector2(inside, inside);
    case skrimScaleMode::StretchBoth:
        return Vector2(byWidth, byHeight);
    case skrimScaleMode::PowerOfTwoFit:
    {
        // Whole steps above 1, halvings below.
        const float s = inside > 1.0f ? std::floor(inside) : std::pow(2.0f, std::floor(std::log2(inside)));
        return Vector2(s, s);
    }
    case skrimScaleMode::OneToOne:
        return Vector2(1.0f, 1.0f);
    case skrimScaleMode::CoverAll:
    {
        const float s = Mathf::Max(byWidth, byHeight);
        return Vector2(s, s);
    }
    default:
        return Vector2(1.0f, 1.0f);
    }
}
} // namespace Skrimkit
