#include "Toolkits/UI/Examples/PexaExampleMotion.h"

#include "ScriptAPI/Input.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/PexaGeom.h"
#include "Toolkits/UI/PexaTools.h"
#include "Toolkits/UI/UICamera.h"

using managed::Ref;
using OrvelEngine::Mathf;
using OrvelEngine::Object;
using OrvelEngine::Quaternion;
using OrvelEngine::Transform;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;

namespace pexaexamplemotion
{
float FrameDelta(bool useRealTime)
{
    return useRealTime ? PexaClock::get_deltaTime() : OrvelEngine::Time::get_deltaTime();
}
} // namespace pexaexamplemotion

using pexaexamplemotion::FrameDelta;

// Lag position -------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleLagPosition, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleLagPosition") {}

void PexaExampleLagPosition::Start()
{
    cachedTransform = get_transform();
    offset = cachedTransform->get_localPosition();
    current = cachedTransform->get_position();
}

void PexaExampleLagPosition::Update()
{
    if (cachedTransform == nullptr)
        return;
    Ref<Transform> parent = cachedTransform->get_parent();
    if (!Object::op_Implicit(parent.Get()))
        return;
    const float delta = FrameDelta(useRealTime);
    const Vector3 target = parent->get_position() + parent->get_rotation() * offset;
    current.x = Mathf::Lerp(current.x, target.x, Mathf::Clamp01(delta * speed.x));
    current.y = Mathf::Lerp(current.y, target.y, Mathf::Clamp01(delta * speed.y));
    current.z = Mathf::Lerp(current.z, target.z, Mathf::Clamp01(delta * speed.z));
    cachedTransform->set_position(current);
}

// Lag rotation -------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleLagRotation, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleLagRotation") {}

void PexaExampleLagRotation::Start()
{
    cachedTransform = get_transform();
    relative = cachedTransform->get_localRotation();
    current = cachedTransform->get_rotation();
}

void PexaExampleLagRotation::Update()
{
    if (cachedTransform == nullptr)
        return;
    Ref<Transform> parent = cachedTransform->get_parent();
    if (!Object::op_Implicit(parent.Get()))
        return;
    current = Quaternion::Slerp(current, parent->get_rotation() * relative, FrameDelta(useRealTime) * speed);
    cachedTransform->set_rotation(current);
}

// Look at ------------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleLookAtTarget, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleLookAtTarget") {}

void PexaExampleLookAtTarget::Update()
{
    if (!Object::op_Implicit(target.Get()))
        return;
    Ref<Transform> own = get_transform();
    const Vector3 direction = target->get_position() - own->get_position();
    if (direction.get_magnitude() <= 0.001f)
        return;
    const float t = Mathf::Clamp01(speed * OrvelEngine::Time::get_deltaTime());
    own->set_rotation(Quaternion::Slerp(own->get_rotation(), Quaternion::LookRotation(direction), t));
}

// Spin ---------------------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleSpin, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleSpin") {}

void PexaExampleSpin::Start()
{
    cachedTransform = get_transform();
    body = GetComponent<OrvelEngine::Rigidbody>();
}

void PexaExampleSpin::Update()
{
    if (!Object::op_Implicit(body.Get()))
        ApplyDelta(FrameDelta(useRealTime));
}

void PexaExampleSpin::FixedUpdate()
{
    if (Object::op_Implicit(body.Get()))
        ApplyDelta(OrvelEngine::Time::get_deltaTime());
}

void PexaExampleSpin::ApplyDelta(float delta)
{
    const Quaternion turn = Quaternion::Euler(rotationsPerSecond * (delta * 360.0f));
    if (Object::op_Implicit(body.Get()))
    {
        body->MoveRotation(body->get_rotation() * turn);
        return;
    }
    if (cachedTransform == nullptr)
        cachedTransform = get_transform();
    cachedTransform->set_rotation(cachedTransform->get_rotation() * turn);
}

// Spin with mouse ----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleSpinWithMouse, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleSpinWithMouse") {}

void PexaExampleSpinWithMouse::OnDrag(Vector2 delta)
{
    // The release after a drag is no click.
    if (UICamera::pointer != nullptr)
        UICamera::pointer->clickPolicy = UICamera::ClickPolicy::Never;
    Ref<Transform> t = Object::op_Implicit(target.Get()) ? target : get_transform();
    t->set_localRotation(Quaternion::Euler(0.0f, -0.5f * delta.x * speed, 0.0f) * t->get_localRotation());
}

// Pan with mouse -----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExamplePanWithMouse, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExamplePanWithMouse") {}

void PexaExamplePanWithMouse::Ctor()
{
    degrees = Vector2(5.0f, 3.0f);
    range = 1.0f;
}

void PexaExamplePanWithMouse::Start()
{
    cachedTransform = get_transform();
    start = cachedTransform->get_localRotation();
}

void PexaExamplePanWithMouse::Update()
{
    if (cachedTransform == nullptr)
        return;
    const float delta = PexaClock::get_deltaTime();
    const Vector3 p = OrvelEngine::Input::get_mousePosition();
    const float hw = static_cast<float>(OrvelEngine::Screen::get_width()) * 0.5f;
    const float hh = static_cast<float>(OrvelEngine::Screen::get_height()) * 0.5f;
    if (range < 0.1f)
        range = 0.1f;
    const float x = Mathf::Clamp((p.x - hw) / hw / range, -1.0f, 1.0f);
    const float y = Mathf::Clamp((p.y - hh) / hh / range, -1.0f, 1.0f);
    panOffset = Vector2::Lerp(panOffset, Vector2(x, y), delta * 5.0f);
    cachedTransform->set_localRotation(start * Quaternion::Euler(-panOffset.y * degrees.y, panOffset.x * degrees.x, 0.0f));
}

// Window auto-yaw ----------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleWindowAutoYaw, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleWindowAutoYaw") {}

void PexaExampleWindowAutoYaw::OnEnable()
{
    cachedTransform = get_transform();
    if (!Object::op_Implicit(uiCamera.Get()))
        uiCamera = PexaTools::CameraSeeingLayer(get_gameObject()->get_layer());
}

void PexaExampleWindowAutoYaw::OnDisable()
{
    if (cachedTransform != nullptr)
        cachedTransform->set_localRotation(Quaternion::get_identity());
}

void PexaExampleWindowAutoYaw::Update()
{
    if (!Object::op_Implicit(uiCamera.Get()) || cachedTransform == nullptr)
        return;
    const Vector3 v = uiCamera->WorldToViewportPoint(cachedTransform->get_position());
    cachedTransform->set_localRotation(Quaternion::Euler(0.0f, (v.x * 2.0f - 1.0f) * yawAmount, 0.0f));
}

// Window drag tilt ---------------------------------------------------------------------------------------------

ORVEL_DEFINE_CLASS(PexaExampleWindowDragTilt, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleWindowDragTilt") {}

void PexaExampleWindowDragTilt::OnEnable()
{
    cachedTransform = get_transform();
    lastPosition = cachedTransform->get_position();
}

void PexaExampleWindowDragTilt::Update()
{
    if (cachedTransform == nullptr)
        return;
    const Vector3 position = cachedTransform->get_position();
    const Vector3 moved = position - lastPosition;
    lastPosition = position;
    angle += moved.x * degrees;
    angle = PexaGeom::SpringBlend(angle, 0.0f, 20.0f, OrvelEngine::Time::get_deltaTime());
    cachedTransform->set_localRotation(Quaternion::Euler(0.0f, 0.0f, -angle));
}
