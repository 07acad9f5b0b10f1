#include "Runtime/UI/RectTransformUtility.h"

#include <cmath>

#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"

using Orvel::Transform;

namespace
{
// Projective: divided by w, or the origin when w is within 1e-7 of 0.
Vector3f SnapCarryPoint(const Matrix4x4f& m, const Vector3f& p)
{
    const float x = m.Get(0, 0) * p.x + m.Get(0, 1) * p.y + m.Get(0, 2) * p.z + m.Get(0, 3);
    const float y = m.Get(1, 0) * p.x + m.Get(1, 1) * p.y + m.Get(1, 2) * p.z + m.Get(1, 3);
    const float z = m.Get(2, 0) * p.x + m.Get(2, 1) * p.y + m.Get(2, 2) * p.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    if (std::fabs(w) <= 1e-7f)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return Vector3f(x / w, y / w, z / w);
}

float SnapSegmentDistance(const Vector2f& p, const Vector2f& a, const Vector2f& b)
{
    const Vector2f ab = b - a, ap = p - a;
    const float lengthSq = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSq > 0.0f ? (ap.x * ab.x + ap.y * ab.y) / lengthSq : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const Vector2f d = p - (a + ab * t);
    return std::sqrt(d.x * d.x + d.y * d.y);
}

struct SnapSetup
{
    Matrix4x4f toCanvas;
    Matrix4x4f fromCanvas;
    float factor = 1.0f;
    float rx = 0.0f, ry = 0.0f;
    Vector3f offset;
};

bool PrepareSnap(Transform* element, Canvas* canvas, SnapSetup& setup)
{
    if (element == nullptr || canvas == nullptr || Canvas::GetRenderMode(*canvas) == kCanvasWorldSpace)
        return false;
    setup.factor = canvas->GetScaleFactor();
    if (setup.factor == 0.0f)
        return false;
    Orvel::GameObject* gameObject = canvas->GetGameObjectPtr();
    Transform* canvasTransform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (canvasTransform == nullptr || canvasTransform->GetCachedClassID() != RectTransform::kClassID)
        return false;
    auto* canvasRect = static_cast<RectTransform*>(canvasTransform);
    setup.toCanvas = canvasRect->GetWorldToLocalMatrix() * element->GetLocalToWorldMatrix();
    if (!InvertMatrixGeneral(setup.toCanvas, setup.fromCanvas))
        setup.fromCanvas.SetIdentity();
    const Rectf rect = canvasRect->GetRect();
    setup.rx = rect.x;
    setup.ry = rect.y;
    setup.offset = RectTransformUtility::GetAncestorSnapOffset(element, canvasTransform, setup.factor);
    return true;
}

Vector3f SnapInCanvas(const SnapSetup& setup, const Vector3f& local)
{
    Vector3f q = SnapCarryPoint(setup.toCanvas, local);
    const float f = setup.factor;
    q.x = (setup.rx + std::floor(f * q.x - setup.rx + 0.5f)) / f;
    q.y = (setup.ry + std::floor(f * q.y - setup.ry + 0.5f)) / f;
    return SnapCarryPoint(setup.fromCanvas, q);
}
} // namespace

namespace RectTransformUtility
{
bool RectangleContainsScreenPoint(RectTransform* rect, const Vector2f& screenPoint, Camera* camera)
{
    if (rect == nullptr)
        return true;
    const Rectf r = rect->GetRect();
    const Vector3f c0 = rect->TransformPoint(Vector3f(r.x, r.y, 0.0f));
    const Vector3f c1 = rect->TransformPoint(Vector3f(r.x, r.y + r.height, 0.0f));
    const Vector3f c2 = rect->TransformPoint(Vector3f(r.x + r.width, r.y + r.height, 0.0f));
    const Vector3f c3 = rect->TransformPoint(Vector3f(r.x + r.width, r.y, 0.0f));
    if (camera != nullptr)
    {
        const Ray ray = camera->ScreenPointToRay(screenPoint.x, screenPoint.y);
        return IntersectRayTriangle(ray, c0, c1, c2) || IntersectRayTriangle(ray, c0, c2, c3);
    }
    const Vector2f corners[4] = {Vector2f(c0.x, c0.y), Vector2f(c1.x, c1.y), Vector2f(c2.x, c2.y), Vector2f(c3.x, c3.y)};
    bool inside = false;
    float nearest = INFINITY;
    for (int i = 0, j = 3; i < 4; j = i++)
    {
        const Vector2f& a = corners[i];
        const Vector2f& b = corners[j];
        if ((a.y > screenPoint.y) != (b.y > screenPoint.y) &&
            screenPoint.x < (b.x - a.x) * (screenPoint.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
        nearest = std::fmin(nearest, SnapSegmentDistance(screenPoint, a, b));
    }
    return inside || nearest == 0.0f;
}

Vector3f GetAncestorSnapOffset(Transform* element, Transform* canvasTransform, float factor)
{
    float sx = 0.0f, sy = 0.0f;
    for (Transform* walk = element != nullptr ? element->GetParent() : nullptr;
         walk != nullptr && walk != canvasTransform; walk = walk->GetParent())
    {
        const Vector3f& p = walk->GetLocalPosition();
        const float x = p.x * factor, y = p.y * factor;
        sx += std::floor(x + 0.4999f) - x;
        sy += std::floor(y + 0.4999f) - y;
    }
    return Vector3f(sx / factor, sy / factor, 0.0f);
}

Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas)
{
    SnapSetup setup;
    if (!PrepareSnap(element, canvas, setup))
        return point;
    const Vector3f snapped = SnapInCanvas(setup, Vector3f(point.x + setup.offset.x, point.y + setup.offset.y, 0.0f));
    return Vector2f(snapped.x, snapped.y);
}

Rectf PixelAdjustRect(RectTransform* element, Canvas* canvas)
{
    if (element == nullptr)
        return Rectf(0.0f, 0.0f, 0.0f, 0.0f);
    const Rectf r = element->GetRect();
    SnapSetup setup;
    if (canvas == nullptr || !PrepareSnap(element, canvas, setup))
        return r;
    const Vector3f d = setup.offset;
    const Vector3f left = SnapInCanvas(setup, Vector3f(r.x + d.x, r.y + r.height * 0.5f + d.y, d.z));
    const Vector3f bottom = SnapInCanvas(setup, Vector3f(r.x + r.width * 0.5f + d.x, r.y + d.y, d.z));
    const Vector3f right = SnapInCanvas(setup, Vector3f(r.x + r.width + d.x, r.y + r.height * 0.5f + d.y, d.z));
    const Vector3f top = SnapInCanvas(setup, Vector3f(r.x + r.width * 0.5f + d.x, r.y + r.height + d.y, d.z));
    return Rectf(left.x, bottom.y, right.x - left.x, top.y - bottom.y);
}
} // namespace RectTransformUtility
