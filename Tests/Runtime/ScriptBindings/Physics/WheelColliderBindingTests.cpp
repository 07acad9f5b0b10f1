// Wheel colliders from scripts over their bindings: a wheel under a body resting on a floor reports the floor's
// wrapper, its push and its pose; a wheel in the air leaves the hit empty; a destroyed wheel raises first.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Physics/WheelCollider.h"
#include "Runtime/Scene/GameObject.h"
#include "ScriptAPI/Physics/WheelCollider.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

using managed::Ref;
namespace Script = OrvelEngine;

namespace physicsbindingtest
{
namespace
{
class WheelColliderBindingTest : public PhysicsBindingTest
{
protected:
    // A wheel of radius 0.3 and travel 0.2 whose suspension starts 0.3 below the body's centre, at x and z.
    WheelCollider* WheelUnder(BoxCollider& body, float x = 0.0f, float z = 0.0f)
    {
        auto* wheel = static_cast<WheelCollider*>(
            Object::CreateObjectByClassID(WheelCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        wheel->Reset();
        body.GetGameObjectPtr()->AttachComponent(*wheel);
        wheel->SetCenter(Vector3f(x, -0.3f, z));
        wheel->SetRadius(0.3f);
        wheel->SetSuspensionDistance(0.2f);
        Orvel::JointSpring spring;
        spring.spring = 200.0f;
        spring.damper = 10.0f;
        wheel->SetSuspensionSpring(spring);
        wheel->FinishLoad(0);
        return wheel;
    }
};

TEST_F(WheelColliderBindingTest, AWheelOnTheFloorReportsTheFloorItsPushAndItsPose)
{
    BoxCollider* floor = Box("Floor", Vector3f(0, -0.5f, 0), Vector3f(10, 1, 10), false);
    // Where it rests: each wheel a radius above the floor, its suspension nearly all out.
    BoxCollider* cart = Box("Cart", Vector3f(0, 0.8f, 0), Vector3f(0.4f, 0.2f, 0.4f), true);
    // Four wheels at its corners keep it level.
    Ref<Script::WheelCollider> wheel = Wrapper<Script::WheelCollider>(WheelUnder(*cart, -0.15f, -0.15f));
    WheelUnder(*cart, 0.15f, -0.15f);
    WheelUnder(*cart, -0.15f, 0.15f);
    WheelUnder(*cart, 0.15f, 0.15f);
    ASSERT_NE(wheel, nullptr);
    EXPECT_FLOAT_EQ(wheel->get_radius(), 0.3f);
    EXPECT_FLOAT_EQ(wheel->get_suspensionDistance(), 0.2f);
    EXPECT_FLOAT_EQ(wheel->get_center().y, -0.3f);
    Step(100);
    EXPECT_TRUE(wheel->get_isGrounded());
    Script::WheelHit hit{};
    ASSERT_TRUE(wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.get_collider(), Wrapper<Script::Collider>(floor).Get());
    EXPECT_NEAR(hit.get_point().y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.get_normal().y, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.get_forwardDir().z, 1.0f, 1e-3f);
    EXPECT_NEAR(hit.get_sidewaysDir().x, 1.0f, 1e-3f);
    EXPECT_GT(hit.get_force(), 0.0f);
    EXPECT_NEAR(wheel->get_rpm(), 0.0f, 1.0f);
    Script::Vector3 position{};
    Script::Quaternion rotation{};
    wheel->GetWorldPose(position, rotation);
    EXPECT_NEAR(position.y, 0.3f, 0.01f) << "its centre a radius above the floor";

    // Lifted high, the wheel meets nothing: the hit is left empty, its old collider cleared.
    cart->GetGameObjectPtr()->GetTransform()->SetPosition(Vector3f(0, 20, 0));
    Step(1);
    EXPECT_FALSE(wheel->get_isGrounded());
    EXPECT_FALSE(wheel->GetGroundHit(hit));
    EXPECT_EQ(hit.get_collider(), nullptr);
}

TEST_F(WheelColliderBindingTest, ADestroyedWheelRaisesBeforeAnyEffect)
{
    BoxCollider* cart = Box("Cart", Vector3f(0, 1, 0), Vector3f(0.4f, 0.2f, 0.4f), true);
    Ref<Script::WheelCollider> wheel = Wrapper<Script::WheelCollider>(WheelUnder(*cart));
    Script::Object::DestroyImmediate(wheel);
    Script::WheelHit hit{};
    Script::Vector3 position{};
    Script::Quaternion rotation{};
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"get_radius", [&] { wheel->get_radius(); }},
        {"get_suspensionDistance", [&] { wheel->get_suspensionDistance(); }},
        {"get_center", [&] { wheel->get_center(); }},
        {"get_isGrounded", [&] { wheel->get_isGrounded(); }},
        {"get_rpm", [&] { wheel->get_rpm(); }},
        {"GetGroundHit", [&] { wheel->GetGroundHit(hit); }},
        {"GetWorldPose", [&] { wheel->GetWorldPose(position, rotation); }},
    };
    for (const auto& call : calls)
        EXPECT_EQ(bindingtest::RaisedText(call.second), "System.NullReferenceException: ") << call.first;
}
} // namespace
} // namespace physicsbindingtest
