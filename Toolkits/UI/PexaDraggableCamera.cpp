#include "Toolkits/UI/PexaDraggableCamera.h"

#include <cmath>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Screen.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaPositionSpring.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaDraggableCamera, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaDraggableCamera") {}

namespace
{
bool CameraLive(Object* object)
{
    return Object::op_Implicit(object);
}

float CameraFinite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

Vector2 CameraFinite(Vector2 v)
{
    return Vector2(CameraFinite(v.x), CameraFinite(v.y));
}

constexpr float kCameraReturnStiffness = 13.0f;
constexpr float kCameraMomentumDecay = 9.0f;
constexpr float kCameraWheelSpring = 20.0f;
constexpr float kCameraWheelMomentum = 20.0f;
constexpr float kCameraMomentumBlend = 0.67f;
constexpr float kCameraStillMomentum = 0.01f;
} // namespace

void PexaDraggableCamera::Awake()
{
    Ref<Transform> own = get_transform();
    root = PexaTools::FindInAncestors<PexaRoot>(own.Get());
}

void PexaDraggableCamera::Start()
{
    ownCamera = GetComponent<Camera>();
    cameraTransform = get_transform();
    if (!CameraLive(boundsRoot.Get()))
    {
        Ref<GameObject> self = get_gameObject();
        Ref<System::String> path = PexaTools::HierarchyPath(self.Get());
        Ref<System::String> text = System::String::Concat(
            path.Get(), System::String::New(" needs a bounds root: the camera cannot know where it may pan").Get());
        Debug::LogError(text.Get(), this);
        set_enabled(false);
    }
}

void PexaDraggableCamera::StopSpring()
{
    Ref<PexaPositionSpring> spring = GetComponent<PexaPositionSpring>();
    if (CameraLive(spring.Get()))
        spring->set_enabled(false);
}

Vector3 PexaDraggableCamera::ComputeConstrainShift()
{
    Ref<Transform> area = boundsRoot;
    Ref<Camera> cam = ownCamera;
    if (!CameraLive(area.Get()) || area->get_childCount() == 0 || !CameraLive(cam.Get()))
        return Vector3(0.0f, 0.0f, 0.0f);
    const Rect r = cam->get_rect();
    const float w = static_cast<float>(Screen::get_width());
    const float h = static_cast<float>(Screen::get_height());
    const Vector3 bottomLeft = cam->ScreenToWorldPoint(Vector3(r.get_xMin() * w, r.get_yMin() * h, 0.0f));
    const Vector3 topRight = cam->ScreenToWorldPoint(Vector3(r.get_xMax() * w, r.get_yMax() * h, 0.0f));
    const Bounds b = bounds;
    const Vector3 min = b.get_min();
    const Vector3 max = b.get_max();
    const Vector2 shift = PexaGeom::ContainmentOffset(Vector2(min.x, min.y), Vector2(max.x, max.y),
                                                      Vector2(bottomLeft.x, bottomLeft.y), Vector2(topRight.x, topRight.y));
    return Vector3(shift.x, shift.y, 0.0f);
}

bool PexaDraggableCamera::ConstrainToBounds(bool immediate)
{
    Ref<PexaDraggableCamera> keep(this);
    Ref<Transform> t = cameraTransform;
    if (!CameraLive(t.Get()) || !CameraLive(boundsRoot.Get()))
        return false;
    const Vector3 offset = ComputeConstrainShift();
    if (std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z) <= 0.0f)
        return false;
    if (immediate)
    {
        t->set_position(t->get_position() - offset);
        return true;
    }
    Ref<GameObject> self = get_gameObject();
    Ref<PexaPositionSpring> spring = PexaPositionSpring::Begin(self.Get(), t->get_position() - offset, kCameraReturnStiffness);
    if (spring != nullptr)
    {
        spring->useRealTime = true;
        spring->inWorldSpace = true;
    }
    return true;
}

void PexaDraggableCamera::Press(bool isDown)
{
    Ref<PexaDraggableCamera> keep(this);
    if (isDown)
        dragStarted = false;
    Ref<Transform> area = boundsRoot;
    if (!CameraLive(area.Get()))
        return;
    pressed = isDown;
    if (isDown)
    {
        bounds = PexaGeom::WorldWidgetBounds(area.Get());
        momentum = Vector2(0.0f, 0.0f);
        scrollAmount = 0.0f;
        StopSpring();
    }
    else if (releaseMotion == PexaDragObject::ReleaseMotion::MomentumSpring)
    {
        ConstrainToBounds(false);
    }
}

void PexaDraggableCamera::Drag(Vector2 delta)
{
    Ref<PexaDraggableCamera> keep(this);
    if (skipFirstDrag && !dragStarted)
    {
        dragStarted = true;
        return;
    }
    if (Ref<UICamera::PointerState> pointer = UICamera::pointer; pointer != nullptr)
        pointer->clickPolicy = UICamera::ClickPolicy::UnlessMoved;
    if (Ref<PexaRoot> r = root; CameraLive(r.Get()))
        delta = delta * CameraFinite(r->GetPixelSizeAdjustment(Screen::get_height()));
    const Vector2 scale = CameraFinite(dragScale);
    const Vector2 offset(-delta.x * scale.x, -delta.y * scale.y);
    Ref<Transform> t = cameraTransform;
    if (CameraLive(t.Get()))
        t->set_localPosition(t->get_localPosition() + Vector3(offset.x, offset.y, 0.0f));
    momentum = Vector2::Lerp(momentum, momentum + offset * (CameraFinite(momentumGain) * 0.01f), kCameraMomentumBlend);
    if (releaseMotion != PexaDragObject::ReleaseMotion::MomentumSpring && ConstrainToBounds(true))
    {
        momentum = Vector2(0.0f, 0.0f);
        scrollAmount = 0.0f;
    }
}

void PexaDraggableCamera::Scroll(float delta)
{
    if (!get_enabled() || !PexaTools::GetActive(this))
        return;
    delta = CameraFinite(delta);
    if (std::signbit(scrollAmount) != std::signbit(delta))
        scrollAmount = 0.0f;
    scrollAmount = scrollAmount + delta * CameraFinite(wheelFactor);
}

void PexaDraggableCamera::Update()
{
    Ref<PexaDraggableCamera> keep(this);
    const float dt = PexaClock::get_deltaTime();
    Vector2 velocity = momentum;
    if (pressed)
    {
        StopSpring();
        scrollAmount = 0.0f;
        PexaGeom::DampVelocity(velocity, kCameraMomentumDecay, dt);
        momentum = velocity;
        return;
    }
    velocity = velocity + CameraFinite(dragScale) * (scrollAmount * kCameraWheelMomentum);
    scrollAmount = PexaGeom::SpringBlend(scrollAmount, 0.0f, kCameraWheelSpring, dt);
    if (velocity.get_magnitude() > kCameraStillMomentum)
    {
        const Vector2 step = PexaGeom::DampVelocity(velocity, kCameraMomentumDecay, dt);
        momentum = velocity;
        Ref<Transform> t = cameraTransform;
        if (CameraLive(t.Get()))
            t->set_localPosition(t->get_localPosition() + Vector3(step.x, step.y, 0.0f));
        if (Ref<Transform> area = boundsRoot; CameraLive(area.Get()))
            bounds = PexaGeom::WorldWidgetBounds(area.Get());
        if (!ConstrainToBounds(releaseMotion == PexaDragObject::ReleaseMotion::NoMomentum))
            StopSpring();
        return;
    }
    scrollAmount = 0.0f;
    PexaGeom::DampVelocity(velocity, kCameraMomentumDecay, dt);
    momentum = velocity;
}
