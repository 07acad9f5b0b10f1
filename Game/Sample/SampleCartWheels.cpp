#include "Game/Sample/SampleCartWheels.h"

#include "ScriptAPI/Transform.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleCartWheels, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleCartWheels") {}

void SampleCartWheels::Start() { m_Wheels = GetComponents<WheelCollider>(); }

void SampleCartWheels::LateUpdate()
{
    if (m_Wheels == nullptr)
        return;
    Ref<Transform> cart = get_transform();
    const int32_t looks = cart->get_childCount();
    const Quaternion unturn = Quaternion::Inverse(cart->get_rotation());
    for (int32_t i = 0; i < m_Wheels->get_Length() && i < looks; i++)
    {
        WheelCollider* wheel = (*m_Wheels)[i].Get();
        if (!Object::op_Implicit(wheel))
            continue;
        Vector3 position{};
        Quaternion rotation{};
        wheel->GetWorldPose(position, rotation);
        Vector3 local = cart->InverseTransformPoint(position);
        local.x += local.x < 0.0f ? -m_AxleOffset : m_AxleOffset;
        Ref<Transform> look = cart->GetChild(i);
        look->set_localPosition(local);
        look->set_localRotation(unturn * rotation);
    }
}
