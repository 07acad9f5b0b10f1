// Mesh colliders: exact rays onto triangle meshes, sharing the Mesh's kit meshes while unscaled and baking
// while scaled, convex shapes, the mesh's destruction and the reference kept by the last assignment.
#include <cmath>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsSDK.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using Orvel::GameObject;

namespace
{
constexpr int kCells = 4; // the floor: 4 x 4 cells of two triangles over [0, 4] x [0, 4] at y = 0

class MeshColliderTest : public PhysicsTest
{
protected:
    void TearDown() override
    {
        for (Mesh* mesh : meshes)
            if (mesh != nullptr)
                DeleteObjectImmediately(mesh);
        PhysicsTest::TearDown();
    }

    Mesh& NewMesh(const std::vector<Vector3f>& vertices, const std::vector<uint32_t>& triangles)
    {
        Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        if (!triangles.empty())
            mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
        meshes.push_back(mesh);
        return *mesh;
    }

    // Triangle 2c is (v00, v01, v11) of cell c, triangle 2c + 1 is (v00, v11, v10); both face up.
    Mesh& NewFloor()
    {
        std::vector<Vector3f> vertices;
        std::vector<uint32_t> triangles;
        for (int z = 0; z <= kCells; z++)
            for (int x = 0; x <= kCells; x++)
                vertices.emplace_back(float(x), 0.0f, float(z));
        for (int z = 0; z < kCells; z++)
            for (int x = 0; x < kCells; x++)
            {
                const uint32_t v00 = uint32_t(z * (kCells + 1) + x), v10 = v00 + 1, v01 = v00 + kCells + 1,
                               v11 = v01 + 1;
                for (uint32_t i : {v00, v01, v11, v00, v11, v10})
                    triangles.push_back(i);
            }
        return NewMesh(vertices, triangles);
    }

    // A closed wedge: a ramp rising along +x from (0, 0) to (2, 1), 1 deep.
    Mesh& NewWedge()
    {
        return NewMesh({Vector3f(0, 0, 0), Vector3f(2, 0, 0), Vector3f(2, 1, 0), Vector3f(0, 0, 1), Vector3f(2, 0, 1),
                        Vector3f(2, 1, 1)},
                       {0, 2, 1, 3, 4, 5, 0, 3, 5, 0, 5, 2, 1, 2, 5, 1, 5, 4, 0, 1, 4, 0, 4, 3});
    }

    MeshCollider* NewCollider(Mesh& mesh, const char* name = "Mesh", bool convex = false)
    {
        GameObject* object = NewObject(name);
        MeshCollider* collider = Add<MeshCollider>(*object);
        collider->SetConvex(convex);
        collider->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        return collider;
    }

    physics::SDK& SDK() { return *GetPhysicsSDK(); }

    std::vector<Mesh*> meshes;
};

TEST_F(MeshColliderTest, ARayOntoAMeshFloorHitsItsTriangleAtTheExactPointWithItsBarycentrics)
{
    Mesh& floor = NewFloor();
    MeshCollider* collider = NewCollider(floor);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    struct Case
    {
        float x, z;
        uint32_t triangle;
    } cases[] = {{0.25f, 0.75f, 0}, {0.75f, 0.25f, 1}, {2.2f, 3.7f, 2 * (3 * kCells + 2)},
                 {3.9f, 0.1f, 2 * 3 + 1}};
    for (const Case& c : cases)
    {
        RaycastHit hit;
        ASSERT_TRUE(manager->Raycast(Ray(Vector3f(c.x, 5.0f, c.z), Vector3f(0, -1, 0)), hit, INFINITY, -1));
        EXPECT_EQ(hit.faceID, c.triangle) << c.x << ", " << c.z;
        EXPECT_NEAR(hit.point.x, c.x, 1e-4f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.z, 1e-4f);
        EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
        // The barycentrics give the point back from the triangle's corners.
        const float cellX = std::floor(c.x), cellZ = std::floor(c.z);
        const bool first = (c.triangle & 1u) == 0;
        const Vector3f a(cellX, 0, cellZ), b = first ? Vector3f(cellX, 0, cellZ + 1) : Vector3f(cellX + 1, 0, cellZ + 1),
                                           d = first ? Vector3f(cellX + 1, 0, cellZ + 1) : Vector3f(cellX + 1, 0, cellZ);
        const Vector3f back = a * (1.0f - hit.u - hit.v) + b * hit.u + d * hit.v;
        EXPECT_NEAR(back.x, c.x, 1e-4f);
        EXPECT_NEAR(back.z, c.z, 1e-4f);
    }
}

TEST_F(MeshColliderTest, UnscaledCollidersShareOneKitMeshAndAScaledOneBakesItsOwnUntilItsScaleIsOneAgain)
{
    Mesh& floor = NewFloor();
    const int32_t before = SDK().getNbTriangleMeshes();
    MeshCollider* first = NewCollider(floor, "First");
    MeshCollider* second = NewCollider(floor, "Second");
    ASSERT_TRUE(first->GetShapeIfExists() != nullptr && second->GetShapeIfExists() != nullptr);
    EXPECT_TRUE(first->UsesSharedKitMesh() && second->UsesSharedKitMesh());
    EXPECT_EQ(first->GetShapeIfExists()->getTriangleMesh(), second->GetShapeIfExists()->getTriangleMesh());
    EXPECT_EQ(SDK().getNbTriangleMeshes(), before + 1);

    DeleteObjectImmediately(first->GetGameObjectPtr());
    EXPECT_EQ(SDK().getNbTriangleMeshes(), before + 1);
    EXPECT_EQ(second->GetShapeIfExists()->getTriangleMesh(), floor.GetCollisionTriangleMesh());

    second->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_FALSE(second->UsesSharedKitMesh());
    EXPECT_EQ(SDK().getNbTriangleMeshes(), before + 2);
    RaycastHit hit;
    ASSERT_TRUE(manager->Raycast(Ray(Vector3f(7.2f, 5.0f, 7.8f), Vector3f(0, -1, 0)), hit, INFINITY, -1));
    EXPECT_EQ(hit.faceID, uint32_t(2 * (3 * kCells + 3)));

    second->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_TRUE(second->UsesSharedKitMesh());
    EXPECT_EQ(SDK().getNbTriangleMeshes(), before + 1);
    EXPECT_FALSE(manager->Raycast(Ray(Vector3f(7.2f, 5.0f, 7.8f), Vector3f(0, -1, 0)), hit, INFINITY, -1));
}

TEST_F(MeshColliderTest, ConvexToggleStaleDataAndARigidbodyChangeTakeTheirKitMeshes)
{
    Mesh& floor = NewWedge();
    MeshCollider* collider = NewCollider(floor);
    collider->SetConvex(true);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetShapeIfExists()->getType(), physics::kConvexShape);
    EXPECT_EQ(collider->GetShapeIfExists()->getConvexMesh(), floor.GetCollisionConvexMesh());
    collider->SetSmoothSphereCollisions(true);
    EXPECT_EQ(collider->GetShapeIfExists()->getMeshFlags(), uint32_t(physics::kSmoothSphereCollisions));

    // A body added to the object re-poses the shape from the same kit mesh: nothing is cooked again.
    const int32_t convexBefore = SDK().getNbConvexMeshes();
    Rigidbody* body = Add<Rigidbody>(*collider->GetGameObjectPtr());
    body->SetIsKinematic(true);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetRigidbody(), body);
    EXPECT_EQ(collider->GetShapeIfExists()->getConvexMesh(), floor.GetCollisionConvexMesh());
    EXPECT_EQ(SDK().getNbConvexMeshes(), convexBefore);

    // Changed vertices mark the shared meshes stale: the next rebuild bakes from the current data.
    const Vector3f raised[] = {Vector3f(0, 1, 0), Vector3f(2, 1, 0), Vector3f(2, 2, 0),
                               Vector3f(0, 1, 1), Vector3f(2, 1, 1), Vector3f(2, 2, 1)};
    floor.SetVertices(raised, 6);
    ASSERT_TRUE(floor.IsCollisionDataStale());
    collider->SetConvex(false);
    EXPECT_FALSE(collider->UsesSharedKitMesh());
    EXPECT_NEAR(collider->GetShapeIfExists()->getTriangleMesh()->getMin().y, 1.0f, 1e-6f);
}

TEST_F(MeshColliderTest, DestroyingTheMeshReleasesTheShapesFirstAndKeepsTheReference)
{
    Mesh& floor = NewFloor();
    MeshCollider* unscaled = NewCollider(floor, "Unscaled");
    MeshCollider* scaled = NewCollider(floor, "Scaled");
    scaled->GetGameObjectPtr()->GetTransform()->SetLocalScale(Vector3f(3, 1, 3));
    const int32_t id = floor.GetInstanceID();
    const int32_t before = SDK().getNbTriangleMeshes();
    ASSERT_EQ(before, 2);
    DeleteObjectImmediately(&floor);
    meshes.back() = nullptr;
    EXPECT_EQ(unscaled->GetShapeIfExists(), nullptr);
    EXPECT_EQ(scaled->GetShapeIfExists(), nullptr);
    EXPECT_EQ(SDK().getNbTriangleMeshes(), 0);
    EXPECT_EQ(unscaled->GetSharedMesh().GetInstanceID(), id);
    EXPECT_EQ(scaled->GetBuiltFromMeshID(), id);
}

TEST_F(MeshColliderTest, EmptyMeshesMakeNoShapeSilentlyAndUnreadableOnesSayWhy)
{
    Mesh& empty = NewMesh({}, {});
    MeshCollider* collider = NewCollider(empty, "Empty");
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetBuiltFromMeshID(), empty.GetInstanceID());
    EXPECT_TRUE(messages.empty());

    Mesh& unreadable = NewFloor();
    unreadable.FormatVertices(unreadable.GetVertexCount(), 1u << kShaderChannelNormal); // no positions left
    collider = NewCollider(unreadable, "Unreadable");
    EXPECT_EQ(collider->GetShapeIfExists(), nullptr);
    EXPECT_TRUE(Logged("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"));
}

TEST_F(MeshColliderTest, TheLastAssignedMeshIsKeptEvenWhenItIsTheOneTheShapeCameFrom)
{
    Mesh& a = NewFloor();
    Mesh& b = NewFloor();
    MeshCollider* collider = NewCollider(a);
    physics::Shape* shape = collider->GetShapeIfExists();
    ASSERT_NE(shape, nullptr);
    collider->GetGameObjectPtr()->SetActive(false);
    collider->SetSharedMesh(PPtr<Mesh>(b.GetInstanceID()));
    EXPECT_EQ(collider->GetSharedMesh().GetInstanceID(), b.GetInstanceID());
    collider->GetGameObjectPtr()->SetActive(true);
    collider->GetGameObjectPtr()->SetActive(false);
    collider->SetSharedMesh(PPtr<Mesh>(a.GetInstanceID()));
    collider->GetGameObjectPtr()->SetActive(true);
    EXPECT_EQ(collider->GetSharedMesh().GetInstanceID(), a.GetInstanceID());
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetShapeIfExists()->getTriangleMesh(), a.GetCollisionTriangleMesh());

    // The module's mesh query answers the reference.
    CreatePhysicsModuleObjects();
    EXPECT_EQ(GetIPhysics()->GetMeshColliderSharedMeshInstanceID(*collider), a.GetInstanceID());
}

TEST_F(MeshColliderTest, LoadedFormsRoundTripAndADisagreeingConvexFlagRebuildsTheShape)
{
    Mesh& floor = NewWedge();
    MeshCollider* collider = NewCollider(floor);
    collider->SetSmoothSphereCollisions(true);
    std::vector<UInt8> bytes, again;
    WriteObjectToMemory(*collider, bytes, 0);
    MeshCollider* copy =
        static_cast<MeshCollider*>(Object::CreateObjectByClassID(MeshCollider::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*copy, bytes, 0);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(bytes, again);
    EXPECT_TRUE(copy->GetSmoothSphereCollisions());
    EXPECT_EQ(copy->GetSharedMesh().GetInstanceID(), floor.GetInstanceID());
    DeleteObjectImmediately(copy);

    // Data loaded over a live collider with m_Convex set: finishing the load makes the shape convex.
    collider->SetSmoothSphereCollisions(false);
    collider->SetConvex(true);
    std::vector<UInt8> convexBytes;
    WriteObjectToMemory(*collider, convexBytes, 0);
    collider->SetConvex(false);
    ASSERT_EQ(collider->GetShapeIfExists()->getType(), physics::kTriangleMeshShape);
    ReadObjectFromMemory(*collider, convexBytes, 0);
    collider->FinishLoad(0);
    ASSERT_NE(collider->GetShapeIfExists(), nullptr);
    EXPECT_EQ(collider->GetShapeIfExists()->getType(), physics::kConvexShape);
}
} // namespace
