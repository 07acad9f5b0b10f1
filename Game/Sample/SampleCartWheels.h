#pragma once
// The physics corner's cart: each frame its four wheel looks (the cart's children, in the order of its wheel
// colliders) follow their wheels' poses, down the suspension to the floor and turned as far as the wheel rolled.
// Each look keeps its offset out along the axle, so it shows beside the body.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Physics/WheelCollider.h"

class SampleCartWheels : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleCartWheels)
public:
    ORVEL_DECLARE_FIELD(m_AxleOffset, float); // how far out along the axle each look sits from its wheel
    ORVEL_DECLARE_FIELD_WITH(m_Wheels, (.Private()), managed::Ref<managed::Array<OrvelEngine::WheelCollider>>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
};
