#include "Toolkits/UI/PexaDragObject.h"

#include <cmath>

#include "ScriptAPI/Application.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Ray.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaPositionSpring.h"
#include "Toolkits/UI/PexaRect.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDragObject, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDragObject") {}
ORVEL_DEFINE_ENUM(PexaDragObject::ReleaseMotion, "Assembly-CSharp.dll", "", "PexaDragObject/ReleaseMotion");

namespace
{
bool DragObjectLive(Object* object)
{
    return Object::op_Implicit(object);
}

float DragFinite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

Vector3 DragFinite(Vector3 v)
{
    return Vector3(DragFinite(v.x), DragFinite(v.y), DragFinite(v.z));
}

float DragLength(Vector3 v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

constexpr float kDragWheelStep = 0.05f;
constexpr float kDragWheelSpring = 20.0f;
constexpr float kDragMomentumDecay = 9.0f;
constexpr float kDragMomentumBlend = 0.67f;
constexpr float kDragStillMomentum = 0.0001f;
} // namespace

bool PexaDragObject::Usable()
{
    Ref<Transform> target = dragTarget;
    return get_enabled() && PexaTools::GetActive(this) && DragObjectLive(target.Get());
}

void PexaDragObject::OnEnable()
{
    if (legacyWheelFactor != 0.0f)
    {
        scrollImpulse = dragAxes * DragFinite(legacyWheelFactor);
        legacyWheelFactor = 0.0f;
    }
    Ref<Transform> target = dragTarget;
    if (!DragObjectLive(boundsRect.Get()) && DragObjectLive(target.Get()) && Application::get_isPlaying())
    {
        Ref<PexaWidget> widget = target->GetComponent<PexaWidget>();
        if (DragObjectLive(widget.Get()))
            boundsRect = widget;
    }
}

void PexaDragObject::OnDisable()
{
    started = false;
}

void PexaDragObject::FindPanel()
{
    Ref<Transform> target = dragTarget;
    Ref<Transform> parent = DragObjectLive(target.Get()) ? target->get_parent() : nullptr;
    panel = DragObjectLive(parent.Get()) ? PexaPanel::FindPanel(parent.Get()) : nullptr;
    if (!DragObjectLive(panel.Get()))
        keepInsidePanel = false;
}

void PexaDragObject::UpdateBounds()
{
    Ref<PexaPanel> p = panel;
    if (!DragObjectLive(p.Get()))
        return;
    Ref<Transform> panelTransform = p->get_cachedTransform();
    Ref<PexaRect> rect = boundsRect;
    if (DragObjectLive(rect.Get()))
    {
        const Matrix4x4 toPanel = panelTransform->get_worldToLocalMatrix();
        Ref<PexaRect::Points> corners = rect->get_worldQuad();
        Bounds b(toPanel.MultiplyPoint3x4((*corners)[0]), Vector3(0.0f, 0.0f, 0.0f));
        for (int32_t i = 1; i < 4; ++i)
            b.Encapsulate(toPanel.MultiplyPoint3x4((*corners)[i]));
        bounds = b;
    }
    else
    {
        Ref<Transform> target = dragTarget;
        bounds = PexaGeom::LocalWidgetBounds(panelTransform.Get(), target.Get());
    }
}

void PexaDragObject::CancelMovement()
{
    Ref<Transform> target = dragTarget;
    targetPosition = DragObjectLive(target.Get()) ? target->get_position() : Vector3(0.0f, 0.0f, 0.0f);
    momentum = Vector3(0.0f, 0.0f, 0.0f);
    wheelMomentum = Vector3(0.0f, 0.0f, 0.0f);
}

void PexaDragObject::CancelSpring()
{
    Ref<Transform> target = dragTarget;
    if (!DragObjectLive(target.Get()))
        return;
    Ref<PexaPositionSpring> spring = target->GetComponent<PexaPositionSpring>();
    if (DragObjectLive(spring.Get()))
        spring->set_enabled(false);
}

void PexaDragObject::OnPress(bool isDown)
{
    Ref<PexaDragObject> keep(this);
    if (!Usable())
        return;
    if (isDown)
    {
        if (pressed)
            return;  // a second pointer cannot take over
        pointerId = UICamera::pointerId;
        pressed = true;
        started = false;
        CancelMovement();
        if (keepInsidePanel)
        {
            if (!DragObjectLive(panel.Get()))
                FindPanel();
            UpdateBounds();
        }
        CancelSpring();
        Ref<PexaPanel> p = panel;
        Ref<Transform> reference;
        if (DragObjectLive(p.Get()))
            reference = p->get_cachedTransform();
        else if (Ref<Camera> cam = UICamera::eventCamera; DragObjectLive(cam.Get()))
            reference = cam->get_transform();
        const Quaternion rotation = DragObjectLive(reference.Get()) ? reference->get_rotation() : Quaternion::get_identity();
        plane = Plane(rotation * Vector3(0.0f, 0.0f, -1.0f), UICamera::lastHitInfo.get_point());
        return;
    }
    if (!pressed || UICamera::pointerId != pointerId)
        return;
    pressed = false;
    Ref<PexaPanel> p = panel;
    if (keepInsidePanel && releaseMotion == ReleaseMotion::MomentumSpring && DragObjectLive(p.Get()))
    {
        Ref<Transform> target = dragTarget;
        if (p->KeepInside(target.Get(), bounds, false))
            CancelMovement();
    }
}

void PexaDragObject::OnDrag(Vector2)
{
    Ref<PexaDragObject> keep(this);
    if (!pressed || UICamera::pointerId != pointerId || !Usable())
        return;
    Ref<UICamera::PointerState> pointer = UICamera::pointer;
    if (pointer != nullptr)
        pointer->clickPolicy = UICamera::ClickPolicy::UnlessMoved;
    Ref<Camera> cam = UICamera::eventCamera;
    if (!DragObjectLive(cam.Get()) || pointer == nullptr)
        return;
    const Vector2 screen = pointer->position;
    const Ray ray = cam->ScreenPointToRay(Vector3(screen.x, screen.y, 0.0f));
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter))
        return;
    const Vector3 hit = ray.GetPoint(enter);
    Vector3 offset = hit - lastRayPoint;
    lastRayPoint = hit;
    if (!started)
    {
        started = true;
        offset = Vector3(0.0f, 0.0f, 0.0f);  // the first point only fixes where the drag starts
    }
    Ref<Transform> target = dragTarget;
    if (offset.x != 0.0f || offset.y != 0.0f)
    {
        Vector3 local = target->InverseTransformDirection(offset);
        const Vector3 axes = DragFinite(dragAxes);
        local = Vector3(local.x * axes.x, local.y * axes.y, local.z * axes.z);
        offset = target->TransformDirection(local);
    }
    if (releaseMotion != ReleaseMotion::NoMomentum)
        momentum = Vector3::Lerp(momentum, momentum + offset * (0.01f * DragFinite(momentumGain)), kDragMomentumBlend);
    const Vector3 before = target->get_localPosition();
    Move(offset);
    Ref<PexaPanel> p = panel;
    if (keepInsidePanel && DragObjectLive(p.Get()))
    {
        Bounds b = bounds;
        b.set_center(b.get_center() + (target->get_localPosition() - before));
        bounds = b;
        if (releaseMotion != ReleaseMotion::MomentumSpring && p->KeepInside(target.Get(), bounds, true))
            CancelMovement();
    }
}

void PexaDragObject::Move(Vector3 worldDelta)
{
    Ref<Transform> target = dragTarget;
    Ref<PexaPanel> p = panel;
    if (!DragObjectLive(p.Get()))
    {
        target->set_position(target->get_position() + worldDelta);
        return;
    }
    targetPosition = targetPosition + worldDelta;
    target->set_position(targetPosition);
    // Whole local units keep the target's widgets on the pixel grid; halves go to the even unit.
    Vector3 local = target->get_localPosition();
    local.x = std::nearbyint(local.x);
    local.y = std::nearbyint(local.y);
    target->set_localPosition(local);
    Ref<PexaScrollArea> area = p->GetComponent<PexaScrollArea>();
    if (DragObjectLive(area.Get()))
        area->RefreshBars(true);
}

void PexaDragObject::OnScroll(float delta)
{
    if (!get_enabled() || !PexaTools::GetActive(this))
        return;
    wheelMomentum = wheelMomentum - DragFinite(scrollImpulse) * (DragFinite(delta) * kDragWheelStep);
}

void PexaDragObject::LateUpdate()
{
    Ref<PexaDragObject> keep(this);
    Ref<Transform> target = dragTarget;
    if (!DragObjectLive(target.Get()))
        return;
    const float dt = PexaClock::get_deltaTime();
    momentum = momentum - wheelMomentum;
    wheelMomentum = PexaGeom::SpringBlend(wheelMomentum, Vector3(0.0f, 0.0f, 0.0f), kDragWheelSpring, dt);
    if (pressed)
    {
        targetPosition = target->get_position();
    }
    else
    {
        if (DragLength(momentum) < kDragStillMomentum)
            return;
        if (!DragObjectLive(panel.Get()))
            FindPanel();
        Vector3 velocity = momentum;
        const Vector3 step = PexaGeom::DampVelocity(velocity, kDragMomentumDecay, dt);
        momentum = velocity;
        Move(step);
        Ref<PexaPanel> p = panel;
        if (keepInsidePanel && DragObjectLive(p.Get()))
        {
            UpdateBounds();
            if (p->KeepInside(target.Get(), bounds, releaseMotion == ReleaseMotion::NoMomentum))
                CancelMovement();
            else
                CancelSpring();
        }
    }
    Vector3 velocity = momentum;
    PexaGeom::DampVelocity(velocity, kDragMomentumDecay, dt);
    momentum = velocity;
}
