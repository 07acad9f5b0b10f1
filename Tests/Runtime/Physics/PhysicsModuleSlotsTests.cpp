// The physics module's entries as the rest of the engine reaches them through the module registry: every slot
// that has an operation, called through the interface, does that operation; the skinned-cloth entry does nothing
// until skinned cloth exists.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsHeightField.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using Orvel::GameObject;

namespace
{
IPhysics& Slots()
{
    if (GetIPhysics() == nullptr)
        CreatePhysicsModuleObjects();
    return *GetIPhysics();
}

// A unit cube, closed, as a readable mesh.
Mesh* NewCube()
{
    const std::vector<Vector3f> corners = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f},
                                           {-0.5f, 0.5f, -0.5f},  {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                           {0.5f, 0.5f, 0.5f},    {-0.5f, 0.5f, 0.5f}};
    const std::vector<uint32_t> triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                                             3, 6, 2, 3, 7, 6, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    mesh->SetVertices(corners.data(), uint32_t(corners.size()));
    mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
    return mesh;
}
struct RegisteredCallbacks
{
    int32_t classID;
    ClassCallbackFunction registerClass;
};
std::vector<RegisteredCallbacks> s_Registered;

void RecordCallbacks(int32_t classID, ClassCallbackFunction registerClass, ClassCallbackFunction,
                     ClassCallbackFunction, ClassCallbackFunction)
{
    s_Registered.push_back({classID, registerClass});
}
} // namespace

// Start-up runs the callbacks by class ID, but the module's list keeps this order, so a class that moves or goes
// missing shows here.
TEST_F(PhysicsTest, ThePhysicsClassesRegisterInTheModulesOrderUnderTheirNames)
{
    const std::vector<std::pair<int32_t, std::string>> expected = {
        {54, "Rigidbody"},        {55, "PhysicsManager"},      {56, "Collider"},        {57, "Joint"},
        {59, "HingeJoint"},       {64, "MeshCollider"},        {65, "BoxCollider"},     {75, "ConstantForce"},
        {134, "PhysicMaterial"},  {135, "SphereCollider"},     {136, "CapsuleCollider"}, {138, "FixedJoint"},
        {140, "RaycastCollider"}, {143, "CharacterController"}, {144, "CharacterJoint"}, {145, "SpringJoint"},
        {146, "WheelCollider"},   {153, "ConfigurableJoint"},  {183, "Cloth"},          {160, "InteractiveCloth"},
        {161, "ClothRenderer"},   {163, "SkinnedCloth"}};
    s_Registered.clear();
    RegisterPhysicsClassesWith(&RecordCallbacks);
    ASSERT_EQ(s_Registered.size(), expected.size());
    for (size_t i = 0; i < expected.size(); i++)
    {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(s_Registered[i].classID, expected[i].first);
        ASSERT_NE(s_Registered[i].registerClass, nullptr);
        // Registering again is harmless and proves the callback belongs to the named class.
        s_Registered[i].registerClass();
        EXPECT_EQ(std::string(Object::ClassNameOfID(expected[i].first)), expected[i].second);
    }
}

TEST_F(PhysicsTest, EveryPhysicsModuleSlotReachesItsOperation)
{
    IPhysics& physics = Slots();
    // 2 velocity, 3 gravity.
    GameObject* object = NewObject("Body", Vector3f(0.0f, 3.0f, 0.0f));
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetVelocity(Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(physics.GetRigidBodyVelocity(*body).z, 3.0f);
    manager->SetGravity(Vector3f(0.0f, -4.0f, 0.0f));
    EXPECT_EQ(physics.GetGravity().y, -4.0f);

    // 7 capsule height, 9 collider material.
    GameObject* capsuleObject = NewObject("Capsule", Vector3f(5.0f, 0.0f, 0.0f));
    CapsuleCollider* capsule = Add<CapsuleCollider>(*capsuleObject);
    physics.SetCapsuleColliderHeight(*capsule, 3.5f);
    EXPECT_EQ(capsule->GetHeight(), 3.5f);
    PhysicMaterial* material = NewAsset<PhysicMaterial>();
    capsule->SetMaterial(PPtr<PhysicMaterial>(material->GetInstanceID()));
    EXPECT_EQ(physics.GetColliderMaterialInstanceID(*capsule), material->GetInstanceID());

    // 8: no contact, no script collision.
    EXPECT_EQ(physics.ConvertContactToScripting(nullptr), nullptr);

    // 11 cook, 13 cook to a new stream, 4 a kit mesh from it, 5 and 6 its release, 12 from the mesh, 14 delete.
    Mesh* cube = NewCube();
    Matrix4x4f identity;
    identity.SetIdentity();
    MemoryStream cooked;
    EXPECT_TRUE(physics.CookMesh(*cube, false, identity, 0, cooked));
    EXPECT_GT(cooked.GetLength(), 0u);
    for (const bool convex : {false, true})
    {
        MemoryStream* stream = physics.CookMeshToNewStream(*cube, convex);
        ASSERT_NE(stream, nullptr);
        EXPECT_GT(stream->GetLength(), 0u);
        void* const kitMeshes[2] = {physics.CreateKitMeshFromStream(convex, *stream),
                                    physics.CreateKitMeshFromMesh(*cube, convex, identity, 0)};
        physics.DeleteMemoryStream(stream);
        for (void* kitMesh : kitMeshes)
        {
            EXPECT_NE(kitMesh, nullptr) << convex;
            if (convex)
                physics.ReleaseKitConvexMesh(kitMesh);
            else
                physics.ReleaseKitTriangleMesh(kitMesh);
        }
    }
    physics.DeleteMemoryStream(nullptr);

    // 16 a height field from a description, 15 its release; a refused description gives none.
    std::vector<uint32_t> samples(4, 0);
    physics::HeightFieldDesc desc;
    desc.nbRows = 2;
    desc.nbColumns = 2;
    desc.samples = samples.data();
    void* field = physics.CreateHeightField(&desc);
    EXPECT_NE(field, nullptr);
    physics.ReleaseHeightField(field);
    physics::HeightFieldDesc refused;
    EXPECT_EQ(physics.CreateHeightField(&refused), nullptr);
    EXPECT_EQ(physics.CreateHeightField(nullptr), nullptr);
    physics.ReleaseHeightField(nullptr);

    // 17: a null cloth is skipped (the skinned cloth tests drive a real one).
    const Vector3f vertex(0.0f, 0.0f, 0.0f);
    physics.SetSkinnedClothVertices(nullptr, &vertex, nullptr, nullptr, 12);
    DeleteObjectImmediately(cube);
}

// Without the module objects (before start-up and after shut-down) both getters answer null; made again, the ray
// entry takes an infinite distance as the largest one and reaches a box a million units away.
TEST_F(PhysicsTest, TheModuleGettersAreNullWithoutTheModuleAndItsRayReachesAnyDistance)
{
    DestroyPhysicsModuleObjects();
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetIRaycast(), nullptr);
    CreatePhysicsModuleObjects();
    ASSERT_NE(GetIPhysics(), nullptr);
    ASSERT_NE(GetIRaycast(), nullptr);
    Add<BoxCollider>(*NewObject("Far", Vector3f(0.0f, 0.0f, 1.0e6f)));
    ModuleRaycastHit hit{};
    ASSERT_TRUE(GetIRaycast()->Raycast(Ray(Vector3f::zero, Vector3f(0.0f, 0.0f, 1.0f)), -1, hit, INFINITY));
    EXPECT_FLOAT_EQ(hit.point[2], 1.0e6f - 0.5f);
    EXPECT_FALSE(GetIRaycast()->Raycast(Ray(Vector3f::zero, Vector3f(0.0f, 0.0f, 1.0f)), -1, hit, 1000.0f));
}
