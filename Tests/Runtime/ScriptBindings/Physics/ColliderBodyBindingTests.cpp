// Colliders and bodies from scripts over their bindings: destroyed receivers, materials, enabling,
// bounds, box centre and size, kinematic bodies, and velocity and rotation read through.
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Physics/Physics.h"
#include "ScriptAPI/Physics/Rigidbody.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

using managed::Ref;
namespace Script = OrvelEngine;

namespace physicsbindingtest
{
namespace
{
constexpr float kColliderEndless = std::numeric_limits<float>::infinity();

class ColliderBodyBindingTest : public PhysicsBindingTest
{
protected:
    bool HitsFromAbove(float x, float z)
    {
        return Script::Physics::Raycast(Script::Ray(Script::Vector3(x, 10, z), Script::Vector3(0, -1, 0)));
    }
};

TEST_F(ColliderBodyBindingTest, ADestroyedReceiverRaisesBeforeAnyEffect)
{
    BoxCollider* box = Box("Crate", Vector3f(0, 0, 0), Vector3f(1, 1, 1), true);
    Ref<Script::BoxCollider> collider = Wrapper<Script::BoxCollider>(box);
    Ref<Script::Rigidbody> body = Wrapper<Script::Rigidbody>(BodyOf(*box));
    Script::Object::DestroyImmediate(collider);
    Script::Object::DestroyImmediate(body);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"get_enabled", [&] { collider->get_enabled(); }},
        {"set_enabled", [&] { collider->set_enabled(false); }},
        {"get_attachedRigidbody", [&] { collider->get_attachedRigidbody(); }},
        {"set_isTrigger", [&] { collider->set_isTrigger(true); }},
        {"set_sharedMaterial", [&] { collider->set_sharedMaterial(nullptr); }},
        {"get_bounds", [&] { collider->get_bounds(); }},
        {"get_center", [&] { collider->get_center(); }},
        {"set_center", [&] { collider->set_center(Script::Vector3(1, 1, 1)); }},
        {"get_size", [&] { collider->get_size(); }},
        {"set_size", [&] { collider->set_size(Script::Vector3(2, 2, 2)); }},
        {"get_velocity", [&] { body->get_velocity(); }},
        {"get_rotation", [&] { body->get_rotation(); }},
        {"set_useGravity", [&] { body->set_useGravity(false); }},
        {"set_isKinematic", [&] { body->set_isKinematic(true); }},
        {"AddForce", [&] { body->AddForce(Script::Vector3(0, 1, 0)); }},
        {"AddTorque", [&] { body->AddTorque(Script::Vector3(0, 1, 0), Script::ForceMode::Impulse); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(bindingtest::RaisedText(call), "System.NullReferenceException: ") << name;
}

TEST_F(ColliderBodyBindingTest, SharedMaterialTakesMaterialsOnlyAndNullClearsIt)
{
    BoxCollider* box = Box("Floor", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false);
    Ref<Script::Collider> collider = Wrapper<Script::Collider>(box);
    auto* material = static_cast<PhysicMaterial*>(
        Object::CreateObjectByClassID(PhysicMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    Ref<Script::PhysicMaterial> wrapped = Wrapper<Script::PhysicMaterial>(material);
    collider->set_sharedMaterial(wrapped);
    EXPECT_EQ(box->GetMaterial().GetInstanceID(), material->GetInstanceID());
    collider->set_sharedMaterial(nullptr);
    EXPECT_EQ(box->GetMaterial().GetInstanceID(), 0);

    // An engine object of another class handed over as a material is no material.
    collider->set_sharedMaterial(wrapped);
    Ref<Script::GameObject> notAMaterial = Wrapper<Script::GameObject>(box->GetGameObjectPtr());
    collider->set_sharedMaterial(reinterpret_cast<Script::PhysicMaterial*>(notAMaterial.Get()));
    EXPECT_EQ(box->GetMaterial().GetInstanceID(), 0);
    DeleteObjectImmediately(material);
}

TEST_F(ColliderBodyBindingTest, ADisabledColliderHasNoShapeAndBoundsFollowTheBox)
{
    BoxCollider* box = Box("Floor", Vector3f(1, 2, 3), Vector3f(4, 1, 2), false);
    Ref<Script::BoxCollider> collider = Wrapper<Script::BoxCollider>(box);
    EXPECT_TRUE(collider->get_enabled());
    EXPECT_TRUE(HitsFromAbove(1.0f, 3.0f));
    collider->set_enabled(false);
    EXPECT_FALSE(collider->get_enabled());
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    EXPECT_FALSE(HitsFromAbove(1.0f, 3.0f));
    collider->set_enabled(true);
    EXPECT_TRUE(HitsFromAbove(1.0f, 3.0f));

    const Script::Bounds bounds = collider->get_bounds();
    EXPECT_NEAR(bounds.m_Center.x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Center.y, 2.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Center.z, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.m_Extents.x, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extents.y, 0.5f, 1e-4f);
    EXPECT_NEAR(bounds.m_Extents.z, 1.0f, 1e-4f);

    collider->set_isTrigger(true);
    EXPECT_TRUE(box->GetIsTrigger());
    EXPECT_EQ(collider->get_attachedRigidbody(), nullptr);
}

TEST_F(ColliderBodyBindingTest, BoxSizeAndCentreFromScriptsMoveTheHit)
{
    BoxCollider* box = Box("Floor", Vector3f(0, 0, 0), Vector3f(4, 1, 4), false);
    Ref<Script::BoxCollider> collider = Wrapper<Script::BoxCollider>(box);
    auto distanceFromAbove = [] {
        Script::RaycastHit hit{};
        Script::Physics::Raycast(Script::Vector3(0, 10, 0), Script::Vector3(0, -1, 0), hit, kColliderEndless, -1);
        return hit.get_distance();
    };
    EXPECT_FLOAT_EQ(distanceFromAbove(), 9.5f);
    collider->set_size(Script::Vector3(4, 3, 4));
    EXPECT_FLOAT_EQ(collider->get_size().y, 3.0f);
    EXPECT_NEAR(distanceFromAbove(), 8.5f, 1e-4f);
    collider->set_center(Script::Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(collider->get_center().y, 1.0f);
    EXPECT_NEAR(distanceFromAbove(), 7.5f, 1e-4f);
}

TEST_F(ColliderBodyBindingTest, KinematicBodiesTakeNoForceAndStayPut)
{
    BoxCollider* box = Box("Crate", Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
    Ref<Script::Rigidbody> body = Wrapper<Script::Rigidbody>(BodyOf(*box));
    EXPECT_EQ(Wrapper<Script::Collider>(box)->get_attachedRigidbody().Get(), body.Get());
    body->set_isKinematic(true);
    body->set_useGravity(false);
    body->AddForce(Script::Vector3(0, 1000, 0), Script::ForceMode::VelocityChange);
    body->AddTorque(Script::Vector3(0, 1000, 0), Script::ForceMode::Impulse);
    Step(100);
    const Vector3f at = box->GetGameObjectPtr()->GetTransform()->GetPosition();
    EXPECT_FLOAT_EQ(at.y, 5.0f);
    EXPECT_FLOAT_EQ(body->get_velocity().y, 0.0f);
}

TEST_F(ColliderBodyBindingTest, VelocityAndRotationReadThroughTheBody)
{
    BoxCollider* box = Box("Crate", Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
    box->GetGameObjectPtr()->GetTransform()->SetRotation(Quaternionf(0.0f, 0.70710677f, 0.0f, 0.70710677f));
    Rigidbody* native = BodyOf(*box);
    native->SetPoseFromTransform();
    Ref<Script::Rigidbody> body = Wrapper<Script::Rigidbody>(native);
    body->set_useGravity(false);
    body->AddForce(Script::Vector3(2, 0, 0), Script::ForceMode::VelocityChange);
    Step(1);
    const Script::Vector3 velocity = body->get_velocity();
    const Vector3f expected = native->GetVelocity();
    EXPECT_FLOAT_EQ(velocity.x, expected.x);
    EXPECT_NEAR(velocity.x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(velocity.y, 0.0f);
    const Script::Quaternion rotation = body->get_rotation();
    EXPECT_NEAR(std::fabs(rotation.y), 0.70710677f, 1e-4f);
    EXPECT_NEAR(std::fabs(rotation.w), 0.70710677f, 1e-4f);
    // Gravity back on: the body falls.
    body->set_useGravity(true);
    Step(10);
    EXPECT_LT(body->get_velocity().y, 0.0f);
}
TEST_F(ColliderBodyBindingTest, BodiesMoveAndTurnWhereScriptsSendThem)
{
    for (bool kinematic : {false, true})
    {
        SCOPED_TRACE(kinematic);
        BoxCollider* box = Box("Crate", Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
        Ref<Script::Rigidbody> body = Wrapper<Script::Rigidbody>(BodyOf(*box));
        body->set_useGravity(false);
        body->set_isKinematic(kinematic);
        body->MovePosition(Script::Vector3(3, 4, 5));
        body->MoveRotation(Script::Quaternion(0.0f, 0.70710677f, 0.0f, 0.70710677f));
        Step(1);  // a kinematic body gets there through the step
        const Script::Vector3 at = body->get_position();
        EXPECT_NEAR(at.x, 3.0f, 1e-4f);
        EXPECT_NEAR(at.y, 4.0f, 1e-3f);
        EXPECT_NEAR(at.z, 5.0f, 1e-4f);
        EXPECT_NEAR(std::fabs(body->get_rotation().y), 0.70710677f, 1e-4f);
    }
}
TEST_F(ColliderBodyBindingTest, AScriptSetCentreOfMassStaysWhenTheColliderChanges)
{
    BoxCollider* box = Box("Crate", Vector3f(0, 5, 0), Vector3f(1, 1, 1), true);
    Rigidbody* native = BodyOf(*box);
    Ref<Script::Rigidbody> body = Wrapper<Script::Rigidbody>(native);
    body->set_centerOfMass(Script::Vector3(0.0f, -0.25f, 0.0f));
    EXPECT_FALSE(native->HasAutomaticMassDistribution());
    box->SetCenter(Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_NEAR(native->GetCenterOfMass().y, -0.25f, 1e-5f);
    EXPECT_NEAR(native->GetCenterOfMass().x, 0.0f, 1e-5f);
}
} // namespace
} // namespace physicsbindingtest
