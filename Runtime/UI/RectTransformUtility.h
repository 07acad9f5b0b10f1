#pragma once
// The native side of the rect-transform utilities: a screen point tested against a rect transform's
// rectangle, and the two pixel-snapping operations that move points and rectangles of elements of a
// screen-space canvas onto whole screen pixels.
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Canvas;
class RectTransform;
namespace Orvel
{
class Transform;
}

namespace RectTransformUtility
{
// No rect transform: true. Without a camera the test is in the world x-y plane (overlay canvases).
bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera);
// The sub-pixel offsets the element's ancestors below the canvas add, at scale factor f.
Vector3f GetAncestorSnapOffset(Orvel::Transform* element, Orvel::Transform* canvasTransform, float factor);
Vector2f PixelAdjustPoint(const Vector2f& point, Orvel::Transform* element, Canvas* canvas);
Rectf PixelAdjustRect(RectTransform* element, Canvas* canvas);
} // namespace RectTransformUtility
