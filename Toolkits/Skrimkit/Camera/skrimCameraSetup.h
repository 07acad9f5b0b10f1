#pragma once
// The stored settings of a toolkit camera (projection, content size, origin) and its resolution
// rules, which pick for a screen size how the native area is scaled and placed.
#include <cstdint>

#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Object.h"

namespace Skrimkit
{
class skrimCameraSetup : public System::Object
{
    ORVEL_CLASS(skrimCameraSetup)
public:
    static constexpr int32_t kOrthographic = 0;
    static constexpr int32_t kPerspective = 1;
    static constexpr int32_t kSizedByPixelsPerUnit = 0;
    static constexpr int32_t kSizedByOrthoSize = 1;
    static constexpr int32_t kOriginBottomLeft = 0;
    static constexpr int32_t kOriginCenter = 1;

    ORVEL_DECLARE_FIELD(projectionKind, int32_t);
    ORVEL_DECLARE_FIELD(orthoHalfHeight, float);
    ORVEL_DECLARE_FIELD(pixelsPerWorldUnit, float);
    ORVEL_DECLARE_FIELD(originKind, int32_t);
    ORVEL_DECLARE_FIELD(orthoSizing, int32_t);
    ORVEL_DECLARE_FIELD(sortModeValue, int32_t);
    ORVEL_DECLARE_FIELD(perspectiveFov, float);
    ORVEL_DECLARE_FIELD(viewportRect, OrvelEngine::Rect);

    void Ctor();
    // World units of one native pixel for the native height.
    float NativePixelSize(float nativeHeight);
};

// The values of skrimResolutionRule::scaleMode.
enum class skrimScaleMode : int32_t
{
    FixedScale = 0,
    MatchWidth = 1,
    MatchHeight = 2,
    FitInside = 3,
    StretchBoth = 4,
    PowerOfTwoFit = 5,
    OneToOne = 6,
    CoverAll = 7,
};
ORVEL_DECLARE_ENUM(skrimScaleMode);

class skrimResolutionRule : public System::Object
{
    ORVEL_CLASS(skrimResolutionRule)
public:
    static constexpr int32_t kMatchExact = 0;
    static constexpr int32_t kMatchAspect = 1;
    static constexpr int32_t kMatchAny = 2;
    static constexpr int32_t kPlaceCentered = 1;

    ORVEL_DECLARE_FIELD(label, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(matchKind, int32_t);
    ORVEL_DECLARE_FIELD(matchWidth, int32_t);
    ORVEL_DECLARE_FIELD(matchHeight, int32_t);
    ORVEL_DECLARE_FIELD(aspectWidth, float);
    ORVEL_DECLARE_FIELD(aspectHeight, float);
    ORVEL_DECLARE_FIELD(fixedScale, float);
    ORVEL_DECLARE_FIELD(manualOffset, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(scaleMode, int32_t);
    ORVEL_DECLARE_FIELD(placementMode, int32_t);

    void Ctor();
    // Any screen, fitted inside and centred: the rule a new camera carries.
    static managed::Ref<skrimResolutionRule> MakeDefault();

    ORVEL_DECLARE_METHOD(Matches, bool(int32_t width, int32_t height));
    ORVEL_DECLARE_METHOD(Upgrade, void(bool alreadyCurrent));
    // The scale pair of this rule for a screen (W, H) and native size (nw, nh).
    OrvelEngine::Vector2 ScaleFor(float screenWidth, float screenHeight, float nativeWidth, float nativeHeight);
};
} // namespace Skrimkit
