#pragma once
// Reactions that tween a target on hover and press: its local position (offset), rotation or scale. Each
// captures the target's rest value at start and returns to it when the pointer leaves or it is disabled.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class PexaButtonOffset : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonOffset)
public:
    ORVEL_DECLARE_FIELD(motionTarget, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(hoverOffset, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(pressedOffset, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(motionDuration, float);
    ORVEL_DECLARE_FIELD(restPosition, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(started, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
};

class PexaButtonRotation : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonRotation)
public:
    ORVEL_DECLARE_FIELD(motionTarget, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(hoverAngles, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(pressedAngles, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(motionDuration, float);
    ORVEL_DECLARE_FIELD(restRotation, OrvelEngine::Quaternion);
    ORVEL_DECLARE_FIELD(started, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
};

class PexaButtonScale : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonScale)
public:
    ORVEL_DECLARE_FIELD(motionTarget, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(hoverScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(pressedScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(motionDuration, float);
    ORVEL_DECLARE_FIELD(restScale, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(started, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnEnable, void());
    ORVEL_DECLARE_METHOD(OnDisable, void());
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
};
