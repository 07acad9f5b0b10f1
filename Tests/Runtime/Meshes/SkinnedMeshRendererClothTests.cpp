// Skinned cloth on a skinned mesh renderer: the cloth built in a pool scene and linked to the renderer, the
// renderer's skinned vertices as constraints through the physics entry, the particles inside their spheres and
// written back into the skin output, the fade after enabling, the root's velocity terms, a swapped mesh, a cloth
// the layer never made, and the serialized form.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/SkinnedCloth.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Meshes/MeshRenderingTestSupport.h"
#include "Tools/SerializedFileWriter/MeshFixtureSource.h"

using namespace meshrenderingtest;
using Orvel::ClothConstrainCoefficients;
using Orvel::ClothRandom;
using Orvel::SkinnedCloth;

namespace
{
double s_Clock = 100.0;
double TestClock() { return s_Clock; }

// A strip two vertices wide and `rows` high hanging down from y = 0, facing -z: the top row follows bone 0, the
// rest bone 1.
std::string StripText(int rows)
{
    std::string text = "name Strip\n";
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < 2; ++x)
            text += "v " + std::to_string(x) + " " + std::to_string(-y) + " 0\nn 0 0 -1\n" +
                    (y == 0 ? "skin 1 0 0 0 0 0 0 0\n" : "skin 1 0 0 0 1 0 0 0\n");
    for (int y = 0; y + 1 < rows; ++y)
    {
        const int a = 2 * y, b = a + 1, c = a + 2, d = a + 3;
        text += "tri " + std::to_string(a) + " " + std::to_string(c) + " " + std::to_string(b) + "\n";
        text += "tri " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d) + "\n";
    }
    text += "bind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\nbind 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1\n";
    return text;
}

class SkinnedClothTest : public MeshRecordingTest
{
protected:
    void SetUp() override
    {
        MeshRecordingTest::SetUp();
        // Cloth renderers are skinned by the cloth pass only while playing.
        SetIsScenePlaying(true);
        ClothRandom::Reset();
        m_Time = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Time->Reset();
        m_Time->SetClock(&TestClock);
        SetGlobalManager(kTimeManager, m_Time);
        // Past the first frames, which keep time still or take a default step.
        for (int i = 0; i < 3; ++i)
            Tick(0.02f);
        m_Manager = static_cast<PhysicsManager*>(
            Object::CreateObjectByClassID(PhysicsManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Manager->Reset();
        SetGlobalManager(kPhysicsManager, m_Manager);
        m_Manager->FinishLoad(0);
        if (GetIPhysics() == nullptr)
            CreatePhysicsModuleObjects();
    }
    void TearDown() override
    {
        for (int32_t id : m_ClothIDs)
            if (Object* object = Object::FindLoadedObject(id))
                DeleteObjectImmediately(object);
        MeshRecordingTest::TearDown();
        SetGlobalManager(kPhysicsManager, nullptr);
        SetGlobalManager(kTimeManager, nullptr);
        DeleteObjectImmediately(m_Manager);
        DeleteObjectImmediately(m_Time);
        PhysicsManager::RecreateEmptyScene();
    }
    Mesh* Strip(int rows)
    {
        Mesh* mesh = NewMesh();
        std::string error;
        EXPECT_TRUE(BuildMeshFromText(StripText(rows), *mesh, error)) << error;
        return mesh;
    }
    // A visible renderer of the mesh at (0, 5, 0) with its two bones at its origin, and a skinned cloth beside it.
    SkinnedCloth* Cape(Mesh* mesh, const ClothConstrainCoefficients& top, const ClothConstrainCoefficients& rest)
    {
        Orvel::GameObject* gameObject = NewObject("Cape");
        gameObject->GetTransform()->SetPosition(Vector3f(0, 5, 0));
        renderer = static_cast<SkinnedMeshRenderer*>(Add(*gameObject, SkinnedMeshRenderer::kClassID));
        renderer->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        for (int i = 0; i < 2; ++i)
        {
            Orvel::GameObject* bone = NewObject("Bone");
            bone->GetTransform()->SetParent(gameObject->GetTransform());
            bone->GetTransform()->SetLocalPosition(Vector3f::zero);
            renderer->GetBones().PushBack(PPtr<Orvel::Transform>(bone->GetTransform()->GetInstanceID()));
        }
        Renderer::UpdatePendingRenderers();
        renderer->BecameVisible();
        auto* cloth = static_cast<SkinnedCloth*>(Add(*gameObject, SkinnedCloth::kClassID));
        m_ClothIDs.push_back(cloth->GetInstanceID());
        std::vector<ClothConstrainCoefficients> coefficients;
        for (uint32_t i = 0; i < mesh->GetVertexCount(); ++i)
            coefficients.push_back(i < 2 ? top : rest);
        cloth->SetCoefficients(coefficients);
        cloth->FinishLoad(0);
        return cloth;
    }
    // One frame: the time step, the late update, then the cloth pass (skinning, the pool's step, the write-back).
    void Tick(float delta)
    {
        s_Clock += delta;
        m_Time->Update();
    }
    void Frame(SkinnedCloth& cloth, float delta = 0.02f)
    {
        Tick(delta);
        cloth.LateUpdate();
        m_Manager->UpdateAndFinishCloth();
    }
    Vector3f SkinOutput(uint32_t vertex) const
    {
        Vector3f p;
        memcpy(&p, renderer->GetCPUSkinOutput().Data() + size_t(vertex) * Stride(), sizeof(p));
        return p;
    }
    size_t Stride() const { return renderer->GetCPUSkinOutput().Size() / renderer->GetMesh()->GetVertexCount(); }

    SkinnedMeshRenderer* renderer = nullptr;
    TimeManager* m_Time = nullptr;
    PhysicsManager* m_Manager = nullptr;
    std::vector<int32_t> m_ClothIDs;
};

const ClothConstrainCoefficients kPinned{0.0f, 0.0f, 0.0f, 0.0f};
const ClothConstrainCoefficients kLoose{0.4f, 0.0f, 0.0f, 0.0f};
} // namespace

TEST_F(SkinnedClothTest, TheCapeHangsInsideItsSpheresAndIsWrittenBackIntoTheSkin)
{
    SkinnedCloth* cloth = Cape(Strip(4), kPinned, kLoose);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(renderer->GetCloth(), cloth) << "linked";
    EXPECT_EQ(cloth->GetKitCloth()->getFlags() & physics::kClothDisableCollision, physics::kClothDisableCollision);
    EXPECT_EQ(cloth->GetMeshRemap().size(), 8u);
    EXPECT_TRUE(cloth->GetResetPositions());
    Frame(*cloth);
    EXPECT_FALSE(cloth->GetResetPositions()) << "the first vertex update teleports the cloth";
    EXPECT_TRUE(cloth->HasRegisteredBuffers());
    // A wind from the front blows the free rows back as far as their spheres let them.
    cloth->SetExternalAcceleration(Vector3f(0, 0, 30));
    for (int i = 0; i < 60; ++i)
        Frame(*cloth);
    EXPECT_FLOAT_EQ(cloth->GetFadeLevel(), 1.0f);
    float farthest = 0.0f;
    const std::vector<Vector3f>& constraints = cloth->GetConstrainPositions();
    for (uint32_t i = 0; i < 8; ++i)
    {
        // The skin output is relative to the root (the renderer's own transform) and holds the cloth's particles.
        const Vector3f skinned = SkinOutput(i);
        const Vector3f& simulated = cloth->GetSimulatedPositions()[cloth->GetMeshRemap()[i]];
        EXPECT_NEAR(skinned.x, simulated.x, 1e-5f);
        EXPECT_NEAR(skinned.y, simulated.y, 1e-5f);
        const Vector3f& anchor = constraints[cloth->GetMeshRemap()[i]];
        EXPECT_LE(Magnitude(simulated - anchor), (i < 2 ? 0.0f : 0.4f) + 1e-4f) << "vertex " << i;
        farthest = std::max(farthest, Magnitude(simulated - anchor));
    }
    EXPECT_NEAR(SkinOutput(0).y, 0.0f, 1e-5f) << "the pinned top row stays at its bone";
    EXPECT_GT(farthest, 0.35f) << "the free rows are blown back to the edge of their spheres";
    EXPECT_GT(SkinOutput(7).z, 0.3f);
}

TEST_F(SkinnedClothTest, EnablingFadesTheDistancesInAndMissingCoefficientsTakeTheDefault)
{
    SkinnedCloth* cloth = Cape(Strip(3), kPinned, kLoose);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    Tick(0.02f);
    ASSERT_NEAR(m_Time->GetDeltaTime(), 0.02f, 1e-6f);
    cloth->SetEnabled(false);
    EXPECT_EQ(renderer->GetCloth(), nullptr) << "disabling unlinks the renderer";
    cloth->SetEnabled(true);
    EXPECT_EQ(renderer->GetCloth(), cloth);
    EXPECT_EQ(cloth->GetFadeLevel(), 0.0f);
    EXPECT_TRUE(cloth->GetResetPositions());
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
    for (float level : expected)
    {
        Frame(*cloth);
        EXPECT_NEAR(cloth->GetFadeLevel(), level, 1e-5f);
        const physics::ClothConstrainCoefficients* applied = cloth->GetKitCloth()->getConstrainCoefficients();
        ASSERT_NE(applied, nullptr);
        EXPECT_NEAR(applied[cloth->GetMeshRemap()[4]].maxDistance, 0.4f * level, 1e-5f);
    }

    // Fewer stored coefficients than cloth vertices: the rest take (0.05, 0, 0.5, 0).
    cloth->SetCoefficients({kPinned});
    ASSERT_EQ(cloth->GetCoefficients().size(), 6u);
    const ClothConstrainCoefficients& filled = cloth->GetCoefficients()[5];
    EXPECT_EQ(filled.maxDistance, 0.05f);
    EXPECT_EQ(filled.maxDistanceBias, 0.0f);
    EXPECT_EQ(filled.collisionSphereRadius, 0.5f);
    EXPECT_EQ(filled.collisionSphereDistance, 0.0f);
}

TEST_F(SkinnedClothTest, TheRootsMovementGivesTheVelocityTermsAndThreeDrawsAreTakenEveryUpdate)
{
    SkinnedCloth* cloth = Cape(Strip(2), kPinned, kLoose);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    Orvel::Transform* root = renderer->GetEffectiveRootBone();
    ASSERT_NE(root, nullptr);
    cloth->SetExternalAcceleration(Vector3f(1, 0, 0));

    // Standing still: exactly the external acceleration, and the generator still moves by three draws.
    ClothRandom::Reset();
    Frame(*cloth);
    uint32_t after[4], expected[4];
    ClothRandom::GetState(after);
    ClothRandom::Reset();
    for (int i = 0; i < 3; ++i)
        ClothRandom::Draw();
    ClothRandom::GetState(expected);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(after[i], expected[i]);
    const physics::Vec3 still = cloth->GetKitCloth()->getExternalAcceleration();
    EXPECT_NEAR(still.x, 1.0f * 1.0f, 1e-4f) << "scaled by the pool's step over the frame time, 1 here";
    EXPECT_NEAR(still.y, 0.0f, 1e-6f);

    // Moving at 2 units per second along +y: v = (last - now) / dt = (0, -2, 0); after two frames a = 0, so only
    // v |v| x 0.5 = (0, -2, 0) joins the external acceleration.
    for (int i = 0; i < 3; ++i)
    {
        root->SetPosition(root->GetPosition() + Vector3f(0, 0.04f, 0));
        Tick(0.02f);
        cloth->LateUpdate();
    }
    EXPECT_NEAR(cloth->GetLastRootVelocity().y, -2.0f, 1e-3f);
    const physics::Vec3 moving = cloth->GetKitCloth()->getExternalAcceleration();
    EXPECT_NEAR(moving.x, 1.0f, 1e-3f);
    EXPECT_NEAR(moving.y, -2.0f, 1e-2f);
    EXPECT_NEAR(moving.z, 0.0f, 1e-4f);
}

TEST_F(SkinnedClothTest, ASwappedMeshRebuildsTheClothAtTheNextVertexUpdate)
{
    SkinnedCloth* cloth = Cape(Strip(2), kPinned, kLoose);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNumberOfParticles(), 4u);
    renderer->SetMesh(PPtr<Mesh>(Strip(5)->GetInstanceID()));
    EXPECT_EQ(cloth->GetKitCloth()->getNumberOfParticles(), 4u) << "nothing before the vertex update";
    Frame(*cloth);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNumberOfParticles(), 10u);
    EXPECT_EQ(cloth->GetCoefficients().size(), 10u);
}

TEST_F(SkinnedClothTest, WithoutALayerClothTheVertexUpdateRegistersNothingAndTheSkinStaysAsSkinned)
{
    // No physics manager: no pool scene, so the layer cloth is never made, yet the renderer is linked.
    SetGlobalManager(kPhysicsManager, nullptr);
    SkinnedCloth* cloth = Cape(Strip(3), kPinned, kLoose);
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(renderer->GetCloth(), cloth);
    std::vector<SkinnedMeshRenderer*> skinned;
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(0, &skinned);
    EXPECT_FALSE(cloth->HasRegisteredBuffers());
    cloth->WriteBack();
    EXPECT_NEAR(SkinOutput(5).y, -2.0f, 1e-5f);
    // A stride too small for a position is refused as well.
    SetGlobalManager(kPhysicsManager, m_Manager);
    cloth->CreateCloth();
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    GetIPhysics()->SetSkinnedClothVertices(cloth, reinterpret_cast<const Vector3f*>(renderer->GetCPUSkinOutput().Data()),
                                           nullptr, nullptr, 4);
    EXPECT_FALSE(cloth->HasRegisteredBuffers());
    cloth->ReleaseCloth();
    EXPECT_EQ(renderer->GetCloth(), nullptr) << "releasing clears the link";
}

TEST_F(SkinnedClothTest, WritesReadsAndWritesByteEqualAndACountBeyondTheBytesReadsNone)
{
    auto* cloth = static_cast<SkinnedCloth*>(
        Object::CreateObjectByClassID(SkinnedCloth::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_ClothIDs.push_back(cloth->GetInstanceID());
    cloth->Reset();
    EXPECT_EQ(cloth->GetWorldVelocityScale(), 0.5f);
    EXPECT_EQ(cloth->GetWorldAccelerationScale(), 1.0f);
    cloth->SetWorldVelocityScale(0.25f);
    cloth->SetCoefficients({kLoose, ClothConstrainCoefficients{0.1f, 0.2f, 0.3f, 0.4f}});
    std::vector<UInt8> bytes, again;
    WriteObjectToMemory(*cloth, bytes, 0);
    auto* copy = static_cast<SkinnedCloth*>(
        Object::CreateObjectByClassID(SkinnedCloth::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    m_ClothIDs.push_back(copy->GetInstanceID());
    ReadObjectFromMemory(*copy, bytes, 0);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(bytes, again);
    ASSERT_EQ(copy->GetCoefficients().size(), 2u);
    EXPECT_EQ(copy->GetCoefficients()[1].collisionSphereDistance, 0.4f);
    EXPECT_EQ(copy->GetWorldVelocityScale(), 0.25f);
    // The vector is last: its count, then two 16-byte entries.
    const size_t countAt = bytes.size() - 36;
    int32_t count = 0;
    memcpy(&count, bytes.data() + countAt, 4);
    ASSERT_EQ(count, 2);
    count = 0x10000000;
    memcpy(bytes.data() + countAt, &count, 4);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(copy->GetCoefficients().empty());
}
