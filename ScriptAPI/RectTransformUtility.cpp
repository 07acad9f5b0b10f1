#include "ScriptAPI/RectTransformUtility.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Canvas.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/RectTransform.h"

namespace OrvelEngine
{
using managed::Ref;

namespace
{
bool s_RectTransformUtilityStaticsReady = false;  // main thread only
}

ORVEL_DEFINE_CLASS(RectTransformUtility, System::Object, "OrvelEngine.dll", "OrvelEngine", "RectTransformUtility")
{
    c.Sealed();
}

void RectTransformUtility::InitializeStatics()
{
    if (s_RectTransformUtilityStaticsReady)
        return;
    s_RectTransformUtilityStaticsReady = true;
    s_Corners = managed::Array<Vector3>::New(4);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam)
{
    InitializeStatics();
    Vector2 point = screenPoint;
    return ORVEL_ICALL(bool (*)(RectTransform*, Vector2*, Camera*),
                       "OrvelEngine.RectTransformUtility::INTERNAL_CALL_RectangleContainsScreenPoint("
                       "OrvelEngine.RectTransform,OrvelEngine.Vector2&,OrvelEngine.Camera)")(rect, &point, cam);
}

Vector2 RectTransformUtility::PixelAdjustPoint(Vector2 point, Transform* elementTransform, Canvas* canvas)
{
    InitializeStatics();
    Vector2 output{};
    ORVEL_ICALL(void (*)(Vector2*, Transform*, Canvas*, Vector2*),
                "OrvelEngine.RectTransformUtility::INTERNAL_CALL_PixelAdjustPoint(OrvelEngine.Vector2&,"
                "OrvelEngine.Transform,OrvelEngine.Canvas,OrvelEngine.Vector2&)")(&point, elementTransform, canvas,
                                                                                &output);
    return output;
}

Rect RectTransformUtility::PixelAdjustRect(RectTransform* rectTransform, Canvas* canvas)
{
    InitializeStatics();
    return ORVEL_ICALL(Rect (*)(RectTransform*, Canvas*),
                       "OrvelEngine.RectTransformUtility::PixelAdjustRect(OrvelEngine.RectTransform,OrvelEngine.Canvas)")(
        rectTransform, canvas);
}

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPos)
{
    InitializeStatics();
    if (!OrvelEngine::Object::op_Equality(cam, nullptr))
        return cam->ScreenPointToRay(Vector3(screenPos.x, screenPos.y, 0.0f));
    return Ray(Vector3(screenPos.x, screenPos.y, -100.0f), Vector3(0.0f, 0.0f, 1.0f));
}

bool RectTransformUtility::ScreenPointToWorldPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector3& worldPoint)
{
    InitializeStatics();
    worldPoint = Vector3(0.0f, 0.0f, 0.0f);
    const Ray ray = ScreenPointToRay(cam, screenPoint);
    Ref<RectTransform> target(managed::NullCheck(rect));
    const Plane plane(target->get_rotation() * Vector3(0.0f, 0.0f, -1.0f), target->get_position());
    float distance = 0.0f;
    if (!plane.Raycast(ray, distance))
        return false;
    worldPoint = ray.GetPoint(distance);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPoint(RectTransform* rect, Vector2 screenPoint, Camera* cam,
                                                   Vector2& localPoint)
{
    InitializeStatics();
    localPoint = Vector2(0.0f, 0.0f);
    Vector3 world{};
    if (!ScreenPointToWorldPoint(rect, screenPoint, cam, world))
        return false;
    const Vector3 local = rect->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

void RectTransformUtility::FlipLayoutOnAxis(RectTransform* rect, int32_t axis, bool keepPositioning, bool recursive)
{
    InitializeStatics();
    if (OrvelEngine::Object::op_Equality(rect, nullptr))
        return;
    Ref<RectTransform> keep(rect);
    if (recursive)
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
        {
            Ref<Transform> child = rect->GetChild(i);
            if (RectTransform* childRect = AsExactRectTransform(child.Get()))
                FlipLayoutOnAxis(childRect, axis, false, true);
        }

    Vector2 pivot = rect->get_pivot();
    pivot.set_Item(axis, 1.0f - pivot.get_Item(axis));
    rect->set_pivot(pivot);
    if (keepPositioning)
        return;

    Vector2 position = rect->get_anchoredPosition();
    position.set_Item(axis, -position.get_Item(axis));
    rect->set_anchoredPosition(position);

    Vector2 anchorMin = rect->get_anchorMin();
    Vector2 anchorMax = rect->get_anchorMax();
    const float min = anchorMin.get_Item(axis);
    anchorMin.set_Item(axis, 1.0f - anchorMax.get_Item(axis));
    anchorMax.set_Item(axis, 1.0f - min);
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
}

void RectTransformUtility::FlipLayoutAxes(RectTransform* rect, bool keepPositioning, bool recursive)
{
    InitializeStatics();
    if (OrvelEngine::Object::op_Equality(rect, nullptr))
        return;
    Ref<RectTransform> keep(rect);
    if (recursive)
        for (int32_t i = 0; i < rect->get_childCount(); ++i)
        {
            Ref<Transform> child = rect->GetChild(i);
            if (RectTransform* childRect = AsExactRectTransform(child.Get()))
                FlipLayoutAxes(childRect, false, true);
        }

    rect->set_pivot(GetTransposed(rect->get_pivot()));
    rect->set_sizeDelta(GetTransposed(rect->get_sizeDelta()));
    if (keepPositioning)
        return;
    rect->set_anchoredPosition(GetTransposed(rect->get_anchoredPosition()));
    rect->set_anchorMin(GetTransposed(rect->get_anchorMin()));
    rect->set_anchorMax(GetTransposed(rect->get_anchorMax()));
}
} // namespace OrvelEngine
