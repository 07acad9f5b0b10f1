#include "Toolkits/UI/PexaDragResizeWidget.h"

#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDragResizeWidget, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragResizeWidget") {}

namespace
{
bool ResizeLive(Object* object)
{
    return Object::op_Implicit(object);
}

bool HitPlane(Plane p, Vector3& point)
{
    const Ray ray = UICamera::get_eventRay();
    float enter = 0.0f;
    if (!p.Raycast(ray, enter))
        return false;
    point = ray.GetPoint(enter);
    return true;
}
} // namespace

void PexaDragResizeWidget::OnDragStart()
{
    Ref<PexaWidget> target = resizeTarget;
    if (!ResizeLive(target.Get()))
        return;
    Ref<PexaRect::Points> corners = target->get_worldQuad();
    plane = Plane((*corners)[0], (*corners)[1], (*corners)[3]);
    Vector3 hit;
    if (!HitPlane(plane, hit))
        return;
    rayStart = hit;
    startLocalPosition = target->get_cachedTransform()->get_localPosition();
    startWidth = target->get_width();
    startHeight = target->get_height();
    dragging = true;
}

void PexaDragResizeWidget::OnDrag(Vector2)
{
    Ref<PexaWidget> target = resizeTarget;
    if (!dragging || !ResizeLive(target.Get()))
        return;
    Vector3 hit;
    if (!HitPlane(plane, hit))
        return;
    Ref<Transform> t = target->get_cachedTransform();
    t->set_localPosition(startLocalPosition);
    target->set_width(startWidth);
    target->set_height(startHeight);
    t->set_position(t->get_position() + (hit - rayStart));
    const Vector3 local = Quaternion::Inverse(t->get_localRotation()) * (t->get_localPosition() - startLocalPosition);
    t->set_localPosition(startLocalPosition);
    PexaGeom::DragResizeWidget(target.Get(), static_cast<int32_t>(static_cast<PexaWidget::Pivot>(dragPivot)), local.x, local.y, minWidth, minHeight,
                               maxWidth, maxHeight);
}

void PexaDragResizeWidget::OnDragEnd()
{
    dragging = false;
}
