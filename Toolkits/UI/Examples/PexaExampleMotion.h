#pragma once
// Example scripts that move or turn their own object: trailing the parent's motion, turning towards a target,
// spinning (in the physics step when a rigid body carries the object), turning or panning with the mouse, and
// two window effects (a yaw by the place on screen and a tilt that follows horizontal movement).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "ScriptAPI/Transform.h"

class PexaExampleLagPosition : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleLagPosition)
public:
    ORVEL_DECLARE_FIELD(speed, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(offset, (.Private().NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(current, (.Private().NotSerialized()), OrvelEngine::Vector3);

    void Ctor() { speed = OrvelEngine::Vector3(10.0f, 10.0f, 10.0f); }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class PexaExampleLagRotation : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleLagRotation)
public:
    ORVEL_DECLARE_FIELD(speed, float);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(relative, (.Private().NotSerialized()), OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD_WITH(current, (.Private().NotSerialized()), OrvelEngine::Quaternion);

    void Ctor() { speed = 10.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class PexaExampleLookAtTarget : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleLookAtTarget)
public:
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(speed, float);

    void Ctor() { speed = 8.0f; }
    ORVEL_DECLARE_METHOD(Update, void());
};

class PexaExampleSpin : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleSpin)
public:
    ORVEL_DECLARE_FIELD(rotationsPerSecond, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(useRealTime, bool);
    ORVEL_DECLARE_FIELD_WITH(body, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Rigidbody>);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor() { rotationsPerSecond = OrvelEngine::Vector3(0.0f, 0.1f, 0.0f); }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(FixedUpdate, void());
    ORVEL_DECLARE_METHOD(ApplyDelta, void(float delta));
};

class PexaExampleSpinWithMouse : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleSpinWithMouse)
public:
    ORVEL_DECLARE_FIELD(target, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(speed, float);

    void Ctor() { speed = 1.0f; }
    ORVEL_DECLARE_METHOD(OnDrag, void(OrvelEngine::Vector2 delta));
};

class PexaExamplePanWithMouse : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExamplePanWithMouse)
public:
    ORVEL_DECLARE_FIELD(degrees, OrvelEngine::Vector2);
    ORVEL_DECLARE_FIELD(range, float);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(start, (.Private().NotSerialized()), OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD_WITH(panOffset, (.Private().NotSerialized()), OrvelEngine::Vector2);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class PexaExampleWindowAutoYaw : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleWindowAutoYaw)
public:
    ORVEL_DECLARE_FIELD(uiCamera, managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD(yawAmount, float);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    void Ctor() { yawAmount = 20.0f; }
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(Update, void());
};

class PexaExampleWindowDragTilt : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaExampleWindowDragTilt)
public:
    ORVEL_DECLARE_FIELD(degrees, float);
    ORVEL_DECLARE_FIELD_WITH(cachedTransform, (.Private().NotSerialized()), managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(lastPosition, (.Private().NotSerialized()), OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD_WITH(angle, (.Private().NotSerialized()), float);

    void Ctor() { degrees = 30.0f; }
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(Update, void());
    float get_angle() const { return angle; }
};
