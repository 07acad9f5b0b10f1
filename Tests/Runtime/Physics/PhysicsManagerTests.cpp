#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Meshes/MeshRenderer.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/FieldRenameRegistry.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"

using namespace physicstest;
using namespace Orvel;

namespace
{
// The manager's body with the fields after the layer matrix replaced.
struct StoredSettings
{
    int32_t solverIterations = 6;
    std::vector<uint32_t> matrix = std::vector<uint32_t>(32, 0xFFFFFFFFu);
};

std::vector<UInt8> ManagerBody(PhysicsManager& manager, const StoredSettings& settings)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(manager, bytes, 0);
    // Layout from the end: iterations, the trigger flag with its padding, the matrix count and rows.
    const size_t matrixStart = bytes.size() - 4 - 32 * 4;
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(matrixStart), bytes.end());
    memcpy(&bytes[matrixStart - 8], &settings.solverIterations, 4);
    const int32_t count = static_cast<int32_t>(settings.matrix.size());
    bytes.insert(bytes.end(), reinterpret_cast<const UInt8*>(&count), reinterpret_cast<const UInt8*>(&count) + 4);
    for (uint32_t row : settings.matrix)
        bytes.insert(bytes.end(), reinterpret_cast<const UInt8*>(&row), reinterpret_cast<const UInt8*>(&row) + 4);
    return bytes;
}
} // namespace

TEST_F(PhysicsTest, SimulatedPosesAreWrittenBackParentsFirst)
{
    GameObject* parent = NewObject("Parent", Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody* parentBody = Add<Rigidbody>(*parent);
    Add<BoxCollider>(*parent);
    GameObject* child = NewObject("Child", Vector3f(0.0f, 12.0f, 0.0f), parent->GetTransform());
    Rigidbody* childBody = Add<Rigidbody>(*child);
    Add<BoxCollider>(*child);
    EXPECT_EQ(manager->GetDepthBucket(0).next, &parentBody->GetDepthNode());
    EXPECT_EQ(manager->GetDepthBucket(1).next, &childBody->GetDepthNode());
    Step(10);
    // Both fall freely; the child's world pose was written after its parent moved it.
    EXPECT_NEAR(child->GetTransform()->GetPosition().y, childBody->GetPosition().y, 1e-4f);
    EXPECT_NEAR(parent->GetTransform()->GetPosition().y, parentBody->GetPosition().y, 1e-4f);
    EXPECT_LT(parent->GetTransform()->GetPosition().y, 9.9f);
}

// A body whose object has only itself and colliders hearing transform changes is written back without the
// message; with another listener (a renderer) the message still goes out. Either way the transform is marked
// changed and its cached matrix follows the body.
TEST_F(PhysicsTest, WrittenBackPosesReachOtherListenersAndTheCachedMatrix)
{
    for (const bool withRenderer : {false, true})
    {
        SCOPED_TRACE(withRenderer ? "with a renderer" : "colliders only");
        GameObject* object = NewObject("Falling", Vector3f(withRenderer ? 10.0f : 0.0f, 5.0f, 0.0f));
        Rigidbody* body = Add<Rigidbody>(*object);
        Add<BoxCollider>(*object);
        MeshRenderer* renderer = withRenderer ? Add<MeshRenderer>(*object) : nullptr;
        Transform* transform = object->GetTransform();
        Step(1);
        EXPECT_TRUE(transform->WantsChangeMessage());
        (void)transform->GetLocalToWorldMatrix();
        transform->SetHasChanged(false);
        if (renderer != nullptr)
        {
            (void)renderer->GetWorldAABB();
            ASSERT_FALSE(renderer->IsTransformDirty());
        }
        Step(1);
        EXPECT_TRUE(transform->GetHasChanged());
        EXPECT_FLOAT_EQ(transform->GetLocalToWorldMatrix().GetPosition().y, body->GetPosition().y);
        EXPECT_LT(transform->GetPosition().y, 5.0f);
        if (renderer != nullptr)
            EXPECT_TRUE(renderer->IsTransformDirty());
    }
}

TEST_F(PhysicsTest, TooDeepHierarchiesLogTheOrderingErrorAndShareTheLastBucket)
{
    RigidbodyListNode first, second;
    manager->SetRigidbodyDepth(63, first);
    manager->SetRigidbodyDepth(80, second);
    EXPECT_TRUE(Logged("Too deep hierarchy to perform rigidbody ordering"));
    EXPECT_EQ(manager->GetDepthBucket(63).next, &first);
    EXPECT_EQ(first.next, &second);
    first.Unlink();
    second.Unlink();
}

TEST_F(PhysicsTest, InterpolationClampsItsFractionAndExtrapolationDoesNot)
{
    GameObject* interpolated = NewObject("Interpolated", Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody* a = Add<Rigidbody>(*interpolated);
    Add<BoxCollider>(*interpolated);
    a->SetUseGravity(false);
    a->SetInterpolation(1);
    GameObject* extrapolated = NewObject("Extrapolated", Vector3f(5.0f, 10.0f, 0.0f));
    Rigidbody* b = Add<Rigidbody>(*extrapolated);
    Add<BoxCollider>(*extrapolated);
    b->SetUseGravity(false);
    b->SetInterpolation(2);
    ASSERT_NE(a->GetInterpolationRecord(), nullptr);
    EXPECT_EQ(a->GetInterpolationRecord()->skip, 1); // not interpolated before its first fixed step
    a->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    b->SetVelocity(Vector3f(1.0f, 0.0f, 0.0f));
    // Two frames settle the clock; then a frame of 0.1 s with no fixed step.
    for (int frame = 0; frame < 2; frame++)
    {
        FakeNow() += 0.0;
        time->Update();
        while (time->AdvanceFixedStep())
            Step(1);
    }
    Step(1);
    EXPECT_EQ(a->GetInterpolationRecord()->skip, 0);
    FakeNow() += 0.1;
    time->Update();
    manager->Update();
    const float d = static_cast<float>(time->GetDynamicTime().m_CurFrameTime - time->GetFixedTime().m_CurFrameTime);
    ASSERT_GT(d, time->GetFixedDeltaTime());
    EXPECT_NEAR(interpolated->GetTransform()->GetPosition().x, a->GetPosition().x, 1e-4f); // t clamped to 1
    EXPECT_NEAR(extrapolated->GetTransform()->GetPosition().x, b->GetPosition().x + d, 1e-3f);
}

TEST_F(PhysicsTest, SmallStepFindsContactsWithoutMovingBodies)
{
    GameObject* falling = NewObject("Falling", Vector3f(0.0f, 10.0f, 0.0f));
    Rigidbody* body = Add<Rigidbody>(*falling);
    Add<BoxCollider>(*falling);
    manager->SimulateSmallStep();
    manager->SimulateSmallStep();
    EXPECT_FLOAT_EQ(body->GetPosition().y, 10.0f);
}

TEST_F(PhysicsTest, StoredSettingsAreClampedAndTheLayerMatrixIsPaddedTo32Rows)
{
    struct Case
    {
        int32_t stored, expected;
    };
    for (const Case& c : {Case{0, 1}, Case{500, 100}, Case{12, 12}})
    {
        StoredSettings settings;
        settings.solverIterations = c.stored;
        settings.matrix = {0xFFFFFFFFu, 0xFFFFFFFFu, 0x20u};
        ReadObjectFromMemory(*manager, ManagerBody(*manager, settings), 0);
        EXPECT_EQ(manager->GetSolverIterationCount(), c.expected);
        EXPECT_EQ(manager->GetLayerCollisionRow(2), 0x20u);
        EXPECT_EQ(manager->GetLayerCollisionRow(31), 0xFFFFFFFFu);
    }
    StoredSettings extra;
    extra.matrix.assign(40, 0u);
    ReadObjectFromMemory(*manager, ManagerBody(*manager, extra), 0);
    EXPECT_EQ(manager->GetLayerCollisionRow(31), 0u);
    // Older data names the bounce threshold (and a material's bounciness) with their old spellings.
    const OldFieldNames* bounce = GetFieldRenames("PhysicsManager", "m_BounceThreshold");
    ASSERT_NE(bounce, nullptr);
    EXPECT_EQ(bounce->count("m_BounceTreshold"), 1u);
    const OldFieldNames* bounciness = GetFieldRenames("PhysicMaterial", "bounciness");
    ASSERT_NE(bounciness, nullptr);
    EXPECT_EQ(bounciness->count("bouncyness"), 1u);
}

TEST_F(PhysicsTest, KitParametersLiveInTheKitAndWriteDefaultsWithoutIt)
{
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*manager, bytes, 0);
    float stored;
    memcpy(&stored, &bytes[bytes.size() - 4 - 32 * 4 - 8 - 4], 4);
    EXPECT_FLOAT_EQ(stored, 0.01f); // the contact offset the manager sets
    PhysicsManager::CleanupModule();
    WriteObjectToMemory(*manager, bytes, 0);
    memcpy(&stored, &bytes[bytes.size() - 4 - 32 * 4 - 8 - 4], 4);
    EXPECT_FLOAT_EQ(stored, 1.0f);
    PhysicsManager::InitializeModule();
    EXPECT_NE(GetDynamicsScene(), nullptr);
}

TEST_F(PhysicsTest, LayerPairsTakeTheUpperTriangleOfTheMatrix)
{
    for (int layer = 0; layer < 32; layer++)
        manager->SetLayerCollisionRow(layer, 0xFFFFFFFFu);
    manager->SetLayerCollisionRow(5, ~(1u << 2));
    manager->SetLayerCollisionRow(2, 0xFFFFFFFFu);
    EXPECT_TRUE(GetDynamicsScene()->getGroupCollisionFlag(2, 5));
    manager->SetLayerCollisionRow(2, ~(1u << 5));
    EXPECT_FALSE(GetDynamicsScene()->getGroupCollisionFlag(5, 2));
}

TEST_F(PhysicsTest, NonFiniteGravityIsRefusedAndThePreviousKept)
{
    manager->SetGravity(Vector3f(0.0f, -3.0f, 0.0f));
    manager->SetGravity(Vector3f(0.0f, INFINITY, 0.0f));
    EXPECT_TRUE(Logged("Gravity must be finite"));
    EXPECT_FLOAT_EQ(manager->GetGravity().y, -3.0f);
    EXPECT_FLOAT_EQ(GetDynamicsScene()->getGravity().y, -3.0f);
}

TEST_F(PhysicsTest, LevelLoadedIntoAnEmptyWorldRecreatesTheSceneAndKeepsMaterialsUsable)
{
    PhysicMaterial* material = NewAsset<PhysicMaterial>();
    material->dynamicFriction = 0.7f;
    material->FinishLoad(0);
    physics::Scene* before = GetDynamicsScene();
    PhysicsManager::RecreateEmptyScene();
    EXPECT_NE(GetDynamicsScene(), before);
    ASSERT_NE(material->GetKitMaterial(), nullptr);
    EXPECT_FLOAT_EQ(GetDynamicsScene()->getMaterialFromIndex(material->GetMaterialIndex())->GetDesc().dynamicFriction,
                    0.7f);
    GameObject* floor = NewObject("Floor");
    BoxCollider* box = Add<BoxCollider>(*floor);
    box->SetMaterial(material);
    EXPECT_EQ(box->GetShapeIfExists()->getMaterial(), material->GetMaterialIndex());
    // A world with actors is left alone.
    const physics::Scene* current = GetDynamicsScene();
    PhysicsManager::RecreateEmptyScene();
    EXPECT_EQ(GetDynamicsScene(), current);
}

TEST_F(PhysicsTest, FallingBoxRestsOnTheFloorThroughFixedSteps)
{
    GameObject* floor = NewObject("Floor");
    floor->GetTransform()->SetLocalScale(Vector3f(10.0f, 1.0f, 10.0f));
    Add<BoxCollider>(*floor);
    GameObject* crate = NewObject("Crate", Vector3f(0.0f, 4.0f, 0.0f));
    Add<Rigidbody>(*crate);
    Add<BoxCollider>(*crate);
    Step(100);
    EXPECT_NEAR(crate->GetTransform()->GetPosition().y, 1.0f, 0.02f);
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndBodiesWithoutGravityFloat)
{
    GameObject* object = NewObject("Kinematic", Vector3f(0.0f, 5.0f, 0.0f));
    Rigidbody* body = Add<Rigidbody>(*object);
    Add<BoxCollider>(*object);
    body->SetIsKinematic(true);
    body->AddForce(Vector3f(100.0f, 0.0f, 0.0f), 1);
    Step(10);
    EXPECT_FLOAT_EQ(body->GetPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(body->GetVelocity().x, 0.0f);
    body->SetIsKinematic(false);
    body->SetUseGravity(false);
    Step(10);
    EXPECT_NEAR(body->GetPosition().y, 5.0f, 1e-4f);
    body->AddForce(Vector3f(1.0f, 0.0f, 0.0f), 2);
    Step(1);
    EXPECT_NEAR(body->GetVelocity().x, 1.0f, 1e-4f);
}

namespace
{
class PlainAllocator : public physics::Allocator
{
public:
    void* malloc(size_t size) override { return std::aligned_alloc(16, (size + 15) / 16 * 16); }
    void free(void* memory) override { std::free(memory); }
};
} // namespace

TEST_F(PhysicsTest, WhenTheSdkCannotBeMadeEveryStepThatNeedsItReturnsAtOnce)
{
    PhysicsManager::CleanupModule();
    static PlainAllocator allocator;
    physics::SDK* blocker = physics::SDK::Create(&allocator, nullptr); // the one SDK of the process
    PhysicsManager::InitializeModule();
    EXPECT_TRUE(Logged("Couldn't load physics"));
    EXPECT_EQ(GetDynamicsScene(), nullptr);
    manager->FixedUpdate();
    manager->Update();
    manager->SimulateSmallStep();
    GameObject* object = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*object);
    BoxCollider* box = Add<BoxCollider>(*object);
    EXPECT_EQ(body->GetActor(), nullptr);
    EXPECT_EQ(box->GetShapeIfExists(), nullptr);
    RaycastHit hit;
    EXPECT_FALSE(manager->Raycast(Ray(Vector3f(0, 5, 0), Vector3f(0, -1, 0)), hit, INFINITY, -1));
    PhysicMaterial* material = NewAsset<PhysicMaterial>();
    material->FinishLoad(0);
    EXPECT_EQ(material->GetKitMaterial(), nullptr);
    blocker->release();
    PhysicsManager::CleanupModule();
    PhysicsManager::InitializeModule();
    ASSERT_NE(GetDynamicsScene(), nullptr);
}

TEST_F(PhysicsTest, AScaleChangeUpdatesTheBodysMassBeforeTheNewDimensions)
{
    GameObject* parent = NewObject("Body");
    Rigidbody* body = Add<Rigidbody>(*parent);
    GameObject* child = NewObject("Child", Vector3f::zero, parent->GetTransform());
    BoxCollider* box = Add<BoxCollider>(*child);
    physics::BodyDesc before;
    body->GetActor()->saveBodyToDesc(before);
    EXPECT_NEAR(before.massSpaceInertia.x, 1.0f / 6.0f, 1e-4f); // a unit box of 1 kg
    child->GetTransform()->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_FLOAT_EQ(box->GetShapeIfExists()->getDimensions().x, 1.0f);
    physics::BodyDesc after;
    body->GetActor()->saveBodyToDesc(after);
    // The mass distribution was computed while the shape still had its old size.
    EXPECT_NEAR(after.massSpaceInertia.x, 1.0f / 6.0f, 1e-4f);
}
