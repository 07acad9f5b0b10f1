// Mesh colliders from scripts: the mesh as assigned read back, convex and smoothing switches, the triangle a ray
// hits, and a destroyed receiver raising first.
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/Physics/Physics.h"
#include "Tests/Runtime/ScriptBindings/Physics/PhysicsBindingTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

using managed::Ref;
namespace Script = OrvelEngine;

namespace physicsbindingtest
{
namespace
{
class MeshColliderBindingTest : public PhysicsBindingTest
{
protected:
    void TearDown() override
    {
        if (mesh != nullptr)
            DeleteObjectImmediately(mesh);
        PhysicsBindingTest::TearDown();
    }

    // Two triangles over [0, 2] x [0, 2] at y = 0: triangle 0 where z > x, triangle 1 where z < x; and a
    // collider on an object without a mesh yet.
    MeshCollider* NewCollider()
    {
        mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        const Vector3f corners[] = {Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(0, 0, 2), Vector3f(2, 0, 2)};
        const uint32_t triangles[] = {0, 2, 3, 0, 3, 1};
        mesh->SetVertices(corners, 4);
        mesh->SetTriangles(triangles, 6, 0);
        Orvel::GameObject* gameObject = NewGameObject("Floor", true);
        gameObject->GetTransform()->Reset();
        auto* collider = static_cast<MeshCollider*>(
            Object::CreateObjectByClassID(MeshCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        collider->Reset();
        gameObject->AttachComponent(*collider);
        return collider;
    }

    Mesh* mesh = nullptr;
};

TEST_F(MeshColliderBindingTest, ScriptsAssignTheMeshAndTheRayNamesTheTriangleItHits)
{
    MeshCollider* native = NewCollider();
    Ref<Script::MeshCollider> collider = Wrapper<Script::MeshCollider>(native);
    EXPECT_EQ(collider->get_sharedMesh().Get(), nullptr);
    collider->set_sharedMesh(Wrapper<Script::Mesh>(mesh).Get());
    EXPECT_EQ(collider->get_sharedMesh().Get(), Wrapper<Script::Mesh>(mesh).Get());
    ASSERT_NE(native->GetShapeIfExists(), nullptr);

    struct Case
    {
        float x, z;
        int32_t triangle;
    } cases[] = {{0.5f, 1.5f, 0}, {1.5f, 0.5f, 1}};
    for (const Case& c : cases)
    {
        Script::RaycastHit hit{};
        ASSERT_TRUE(Script::Physics::Raycast(Script::Vector3(c.x, 5, c.z), Script::Vector3(0, -1, 0), hit, 10.0f,
                                             Script::Physics::DefaultRaycastLayers));
        EXPECT_EQ(hit.get_triangleIndex(), c.triangle);
        EXPECT_EQ(hit.get_collider(), collider.Get());
    }

    collider->set_smoothSphereCollisions(true);
    collider->set_convex(true);
    EXPECT_TRUE(collider->get_convex());
    EXPECT_TRUE(collider->get_smoothSphereCollisions());
    EXPECT_TRUE(native->GetConvex());
    collider->set_sharedMesh(nullptr);
    EXPECT_EQ(native->GetShapeIfExists(), nullptr);
}

TEST_F(MeshColliderBindingTest, ADestroyedReceiverRaisesBeforeAnyEffect)
{
    Ref<Script::MeshCollider> collider = Wrapper<Script::MeshCollider>(NewCollider());
    Script::Object::DestroyImmediate(collider);
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"get_sharedMesh", [&] { collider->get_sharedMesh(); }},
        {"set_sharedMesh", [&] { collider->set_sharedMesh(nullptr); }},
        {"get_convex", [&] { collider->get_convex(); }},
        {"set_convex", [&] { collider->set_convex(true); }},
        {"get_smoothSphereCollisions", [&] { collider->get_smoothSphereCollisions(); }},
        {"set_smoothSphereCollisions", [&] { collider->set_smoothSphereCollisions(true); }},
    };
    for (const auto& [name, call] : calls)
        EXPECT_EQ(bindingtest::RaisedText(call), "System.NullReferenceException: ") << name;
}
} // namespace
} // namespace physicsbindingtest
