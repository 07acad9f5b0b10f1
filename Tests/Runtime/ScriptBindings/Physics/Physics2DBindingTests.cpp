// The 2D physics script side over its bindings on real Box2D: hit records as scripts see them, the 3D ray
// against the 2D depths, forces and torques, the attached body, materials, and the box, edge and polygon
// shapes that scripts set, with destroyed receivers raising before any effect.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/CircleCollider2D.h"
#include "Runtime/Physics2D/EdgeCollider2D.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Physics2D/PolygonCollider2D.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/Object.h"
#include "ScriptAPI/Physics/Physics2D.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
using Orvel::GameObject;
using Orvel::Transform;
namespace Script = OrvelEngine;

constexpr float kEndless = std::numeric_limits<float>::infinity();

class Physics2DBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        settings = static_cast<Physics2DSettings*>(
            ::Object::CreateObjectByClassID(Physics2DSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        settings->Reset();
        SetGlobalManager(kPhysics2DSettings, settings);
        settings->FinishLoad(0);
    }

    void TearDown() override
    {
        ScriptComponentTest::TearDown();
        SetGlobalManager(kPhysics2DSettings, nullptr);
        DeleteObjectImmediately(settings);
        Physics2DManager::RecreateEmptyWorld();
    }

    template <class T>
    T* Add(GameObject& gameObject)
    {
        auto* component =
            static_cast<T*>(::Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        component->Reset();
        gameObject.AttachComponent(*component);
        return component;
    }

    GameObject* Object2D(const char* name, const Vector3f& position, Transform* parent = nullptr)
    {
        GameObject* gameObject = NewGameObject(name, true);
        gameObject->GetTransform()->Reset();
        if (parent != nullptr)
            gameObject->GetTransform()->SetParent(parent, Transform::kNoSpecialTreatment);
        gameObject->GetTransform()->SetPosition(position);
        return gameObject;
    }

    template <class T>
    static Ref<T> Wrapper(::Object* object)
    {
        return Ref<T>(reinterpret_cast<T*>(ScriptingWrapperFor(object)));
    }

    static void Step(int count)
    {
        for (int i = 0; i < count; i++)
            GetPlayerLoopHooks().physics2DFixedUpdate();
    }

    Physics2DSettings* settings = nullptr;
};

TEST_F(Physics2DBindingTest, AMissIsAZeroedRecordAndAHitNamesTheBodysTransform)
{
    const Script::RaycastHit2D miss =
        Script::Physics2D::Raycast(Script::Vector2(0, 10), Script::Vector2(0, -1), 20.0f, -1);
    EXPECT_EQ(miss.get_collider(), nullptr);
    EXPECT_EQ(miss.get_point().x, 0.0f);
    EXPECT_EQ(miss.get_point().y, 0.0f);
    EXPECT_EQ(miss.get_normal().y, 0.0f);
    EXPECT_EQ(miss.get_fraction(), 0.0f);
    EXPECT_EQ(miss.get_rigidbody(), nullptr);
    EXPECT_EQ(miss.get_transform(), nullptr);

    // A child's collider hangs on its parent's body: the hit's transform is the body's, not the collider's.
    GameObject* parent = Object2D("Body", Vector3f(0, 0, 0));
    Rigidbody2D* body = Add<Rigidbody2D>(*parent);
    GameObject* child = Object2D("Shape", Vector3f(0, 1, 0), parent->GetTransform());
    Add<BoxCollider2D>(*child);
    GameObject* ground = Object2D("Ground", Vector3f(0, -3, 0));
    Add<BoxCollider2D>(*ground);
    const Script::RaycastHit2D hit =
        Script::Physics2D::Raycast(Script::Vector2(0, 10), Script::Vector2(0, -2), 20.0f, -1);
    ASSERT_NE(hit.get_collider(), nullptr);
    EXPECT_EQ(hit.get_collider()->get_gameObject()->get_name()->ToUtf8(), "Shape");
    EXPECT_NEAR(hit.get_point().y, 1.5f, 1e-4f);
    EXPECT_NEAR(hit.get_normal().y, 1.0f, 1e-5f);
    EXPECT_NEAR(hit.get_fraction(), 8.5f / 20.0f, 1e-4f);
    EXPECT_EQ(hit.get_rigidbody().Get(), Wrapper<Script::Rigidbody2D>(body).Get());
    EXPECT_EQ(hit.get_transform().Get(), Wrapper<Script::Transform>(parent->GetTransform()).Get());

    // From below onto the static ground: no body, the collider's own transform; the endless ray's fraction reads
    // as the distance.
    const Script::RaycastHit2D onStatic =
        Script::Physics2D::Raycast(Script::Vector2(0.2f, -10), Script::Vector2(0, 1), kEndless, -1);
    ASSERT_NE(onStatic.get_collider(), nullptr);
    EXPECT_EQ(onStatic.get_rigidbody(), nullptr);
    EXPECT_EQ(onStatic.get_transform().Get(), Wrapper<Script::Transform>(ground->GetTransform()).Get());
    EXPECT_NEAR(onStatic.get_fraction(), 6.5f, 1e-3f);
}

TEST_F(Physics2DBindingTest, RaycastAllListsEveryColliderNearestFirstAndAnEmptyArrayForNone)
{
    for (int i = 0; i < 3; i++)
        Add<BoxCollider2D>(*Object2D(("Box " + std::to_string(i)).c_str(), Vector3f(0, float(2 * i), 0)));
    Ref<managed::Array<Script::RaycastHit2D>> all =
        Script::Physics2D::RaycastAll(Script::Vector2(0, 10), Script::Vector2(0, -1), 20.0f, -1);
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->get_Length(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ((*all)[i].get_collider()->get_gameObject()->get_name()->ToUtf8(), "Box " + std::to_string(2 - i));
    Ref<managed::Array<Script::RaycastHit2D>> none =
        Script::Physics2D::RaycastAll(Script::Vector2(9, 10), Script::Vector2(0, -1), 20.0f, -1);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->get_Length(), 0);
}

TEST_F(Physics2DBindingTest, ARayIntersectionFillsOnlyTheSlotsItHasNearestDepthFirst)
{
    for (int i = 0; i < 5; i++)
        Add<BoxCollider2D>(*Object2D(("Layer " + std::to_string(i)).c_str(), Vector3f(0, 0, float(4 - i))));
    Ref<managed::Array<Script::RaycastHit2D>> results = managed::Array<Script::RaycastHit2D>::New(3);
    const Script::Ray ray(Script::Vector3(0.1f, 0.1f, -10.0f), Script::Vector3(0, 0, 1));
    Ref<managed::Array<Script::RaycastHit2D>> two = managed::Array<Script::RaycastHit2D>::New(2);
    EXPECT_EQ(Script::Physics2D::GetRayIntersectionNonAlloc(ray, two.Get(), kEndless, -1), 2);
    EXPECT_EQ((*two)[0].get_collider()->get_gameObject()->get_name()->ToUtf8(), "Layer 4");
    EXPECT_EQ((*two)[1].get_collider()->get_gameObject()->get_name()->ToUtf8(), "Layer 3");
    EXPECT_NEAR((*two)[1].get_fraction(), 11.0f, 1e-4f);

    // No collider is on layer 3: nothing is written.
    EXPECT_EQ(Script::Physics2D::GetRayIntersectionNonAlloc(ray, results.Get(), kEndless, 1 << 3), 0);
    EXPECT_EQ((*results)[0].get_collider(), nullptr);
    EXPECT_EQ(Script::Physics2D::GetRayIntersectionNonAlloc(ray, nullptr, kEndless, -1), 0);
    Ref<Script::Collider2D> found = Script::Physics2D::OverlapPoint(Script::Vector2(0.1f, 0.1f), -1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->get_gameObject()->get_name()->ToUtf8(), "Layer 4");
}

TEST_F(Physics2DBindingTest, ForcesAndTorquesFromScriptsMoveTheBodyByTheirMode)
{
    settings->SetGravity(Vector2f(0, 0));
    GameObject* a = Object2D("A", Vector3f(0, 0, 0));
    Rigidbody2D* bodyA = Add<Rigidbody2D>(*a);
    Add<BoxCollider2D>(*a);
    GameObject* b = Object2D("B", Vector3f(5, 0, 0));
    Rigidbody2D* bodyB = Add<Rigidbody2D>(*b);
    Add<BoxCollider2D>(*b);
    bodyA->SetMass(4.0f);
    bodyB->SetMass(4.0f);
    Ref<Script::Rigidbody2D> scriptA = Wrapper<Script::Rigidbody2D>(bodyA);
    Ref<Script::Rigidbody2D> scriptB = Wrapper<Script::Rigidbody2D>(bodyB);
    // An impulse of (2, 0) on mass 4 is a velocity change of 0.5 at once.
    scriptA->AddForce(Script::Vector2(2, 0), Script::ForceMode2D::Impulse);
    EXPECT_NEAR(bodyA->GetVelocity().x, 0.5f, 1e-5f);
    scriptA->AddTorque(5.0f);
    scriptB->AddTorque(5.0f, Script::ForceMode2D::Force);
    Step(1);
    EXPECT_NE(bodyA->GetAngularVelocity(), 0.0f);
    EXPECT_FLOAT_EQ(bodyA->GetAngularVelocity(), bodyB->GetAngularVelocity());
}

TEST_F(Physics2DBindingTest, ScriptsSetBoxSizesMaterialsAndTheAttachedBody)
{
    GameObject* crate = Object2D("Crate", Vector3f(0, 0, 0));
    BoxCollider2D* box = Add<BoxCollider2D>(*crate);
    Ref<Script::BoxCollider2D> collider = Wrapper<Script::BoxCollider2D>(box);
    EXPECT_EQ(collider->get_attachedRigidbody(), nullptr);
    Rigidbody2D* body = Add<Rigidbody2D>(*crate);
    EXPECT_EQ(collider->get_attachedRigidbody().Get(), Wrapper<Script::Rigidbody2D>(body).Get());

    collider->set_size(Script::Vector2(0, 5));
    EXPECT_EQ(box->GetSize(), Vector2f(1e-4f, 5.0f));
    collider->set_center(Script::Vector2(1, 2));
    EXPECT_EQ(box->GetCenter(), Vector2f(1, 2));

    auto* material = static_cast<PhysicsMaterial2D*>(
        ::Object::CreateObjectByClassID(PhysicsMaterial2D::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    collider->set_sharedMaterial(Wrapper<Script::PhysicsMaterial2D>(material).Get());
    EXPECT_EQ(box->GetMaterial().GetInstanceID(), material->GetInstanceID());
    collider->set_sharedMaterial(nullptr);
    EXPECT_EQ(box->GetMaterial().GetInstanceID(), 0);
    DeleteObjectImmediately(material);
}

TEST_F(Physics2DBindingTest, EdgePointsBelowTwoAreRefusedWithAnErrorAndPolygonPointsReplaceEveryPath)
{
    EdgeCollider2D* edge = Add<EdgeCollider2D>(*Object2D("Edge", Vector3f(0, 0, 0)));
    Ref<Script::EdgeCollider2D> scriptEdge = Wrapper<Script::EdgeCollider2D>(edge);
    const std::vector<Vector2f> before = edge->GetPoints();
    Ref<managed::Array<Script::Vector2>> one = managed::Array<Script::Vector2>::New(1);
    (*one)[0] = Script::Vector2(3, 3);
    scriptEdge->set_points(one.Get());
    scriptEdge->set_points(nullptr);
    EXPECT_EQ(log.Count("Invalid points assigned to 2D edge collider."), 2u);
    EXPECT_EQ(edge->GetPoints(), before);
    Ref<managed::Array<Script::Vector2>> three = managed::Array<Script::Vector2>::New(3);
    (*three)[0] = Script::Vector2(-1, 0);
    (*three)[1] = Script::Vector2(0, 1);
    (*three)[2] = Script::Vector2(1, 0);
    scriptEdge->set_points(three.Get());
    EXPECT_EQ(edge->GetPoints().size(), 3u);
    EXPECT_EQ(edge->GetFixtures().size(), 2u);

    PolygonCollider2D* polygon = Add<PolygonCollider2D>(*Object2D("Polygon", Vector3f(10, 0, 0)));
    polygon->SetPathCount(3);
    Ref<Script::PolygonCollider2D> scriptPolygon = Wrapper<Script::PolygonCollider2D>(polygon);
    scriptPolygon->set_points(three.Get());
    ASSERT_EQ(polygon->GetPaths().GetPathCount(), 1u);
    EXPECT_EQ(polygon->GetPaths().GetPath(0).size(), 3u);
    EXPECT_EQ(polygon->GetFixtures().size(), 1u);
    scriptPolygon->set_points(nullptr);
    ASSERT_EQ(polygon->GetPaths().GetPathCount(), 1u);
    EXPECT_TRUE(polygon->GetPaths().GetPath(0).empty());
    EXPECT_TRUE(polygon->GetFixtures().empty());
}

TEST_F(Physics2DBindingTest, ADestroyedReceiverRaisesBeforeAnyEffect)
{
    GameObject* crate = Object2D("Crate", Vector3f(0, 0, 0));
    Ref<Script::BoxCollider2D> box = Wrapper<Script::BoxCollider2D>(Add<BoxCollider2D>(*crate));
    Ref<Script::Rigidbody2D> body = Wrapper<Script::Rigidbody2D>(Add<Rigidbody2D>(*crate));
    Ref<Script::EdgeCollider2D> edge = Wrapper<Script::EdgeCollider2D>(Add<EdgeCollider2D>(*Object2D("E", Vector3f(0, 0, 0))));
    Ref<Script::PolygonCollider2D> polygon =
        Wrapper<Script::PolygonCollider2D>(Add<PolygonCollider2D>(*Object2D("P", Vector3f(0, 0, 0))));
    for (Script::Object* each : std::initializer_list<Script::Object*>{box.Get(), body.Get(), edge.Get(), polygon.Get()})
        Script::Object::DestroyImmediate(each, false);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"get_attachedRigidbody", [&] { box->get_attachedRigidbody(); }},
        {"set_sharedMaterial", [&] { box->set_sharedMaterial(nullptr); }},
        {"set_center", [&] { box->set_center(Script::Vector2(1, 1)); }},
        {"set_size", [&] { box->set_size(Script::Vector2(2, 2)); }},
        {"AddForce", [&] { body->AddForce(Script::Vector2(0, 1)); }},
        {"AddTorque", [&] { body->AddTorque(1.0f); }},
        {"edge set_points", [&] { edge->set_points(nullptr); }},
        {"polygon set_points", [&] { polygon->set_points(nullptr); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(bindingtest::RaisedText(call), "System.NullReferenceException: ") << name;
    EXPECT_EQ(log.Count("Invalid points assigned to 2D edge collider."), 0u);
}
} // namespace
