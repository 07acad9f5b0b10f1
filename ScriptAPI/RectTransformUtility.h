#pragma once
// OrvelEngine.RectTransformUtility: screen points tested against and mapped onto a rect transform's plane,
// the native pixel snapping, and flipping a layout on one axis or swapping its axes.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"

namespace OrvelEngine
{
class Camera;
class Canvas;
class RectTransform;
class Transform;

class RectTransformUtility : public System::Object
{
    ORVEL_CLASS(RectTransformUtility)
public:
    ORVEL_DECLARE_STATIC_FIELD_WITH(s_Corners, (.Private()), managed::Ref<managed::Array<Vector3>>);

    // The class's static initialisation, run by every member first.
    static void InitializeStatics();

    // A missing rect contains every point; without a camera the test is in the world x-y plane.
    ORVEL_DECLARE_STATIC_METHOD(RectangleContainsScreenPoint,
                                bool(RectTransform* rect, Vector2 screenPoint, Camera* cam));
    ORVEL_DECLARE_STATIC_METHOD(PixelAdjustPoint, Vector2(Vector2 point, Transform* elementTransform, Canvas* canvas));
    ORVEL_DECLARE_STATIC_METHOD(PixelAdjustRect, Rect(RectTransform* rectTransform, Canvas* canvas));
    // Without a camera: from (x, y, -100) along +z.
    ORVEL_DECLARE_STATIC_METHOD(ScreenPointToRay, Ray(Camera* cam, Vector2 screenPos));
    // Where the screen point's ray meets the rect's plane; false (and zero) when it does not.
    ORVEL_DECLARE_STATIC_METHOD(ScreenPointToWorldPoint,
                                bool(RectTransform* rect, Vector2 screenPoint, Camera* cam, Vector3& worldPoint));
    ORVEL_DECLARE_STATIC_METHOD(ScreenPointToLocalPoint,
                                bool(RectTransform* rect, Vector2 screenPoint, Camera* cam, Vector2& localPoint));
    // Children first when recursive; keepPositioning flips only the pivot. An axis other than 0 or 1 raises
    // IndexOutOfRangeException.
    ORVEL_DECLARE_STATIC_METHOD(FlipLayoutOnAxis, void(RectTransform* rect, int32_t axis, bool keepPositioning,
                                                       bool recursive));
    ORVEL_DECLARE_STATIC_METHOD(FlipLayoutAxes, void(RectTransform* rect, bool keepPositioning, bool recursive));

private:
    static Vector2 GetTransposed(Vector2 input) { return Vector2(input.y, input.x); }
};
} // namespace OrvelEngine
