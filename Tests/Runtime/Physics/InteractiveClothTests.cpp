// Interactive cloth: buffers from the mesh (weld, remap, capacities, normals), the setters and their errors, the
// shared random generator, sleep while disabled or suspended, tearing into the render data, attachments, the
// serialized form, and a hammock holding a box.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/Cloth.h"
#include "Runtime/Physics/ClothRenderer.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Physics/PhysicsKit.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Runtime/Physics/PhysicsTestSupport.h"
#include "Tools/SampleBundle/SamplePhysicsObjects.h"

using namespace physicstest;
using Orvel::ClothRandom;
using Orvel::GameObject;
using Orvel::InteractiveCloth;

namespace
{
struct GridOptions
{
    bool normals = true;
    bool colors = false;
    bool tangents = false;
};

class InteractiveClothTest : public PhysicsTest
{
protected:
    void SetUp() override
    {
        PhysicsTest::SetUp();
        ClothRandom::Reset();
    }
    void TearDown() override
    {
        DeleteAllOfClassCloth();
        for (Mesh* mesh : meshes)
            DeleteObjectImmediately(mesh);
        PhysicsTest::TearDown();
    }
    void DeleteAllOfClassCloth()
    {
        std::vector<Object*> cloths;
        Object::ListObjectsOfClass(Orvel::Cloth::kClassID, &cloths, false);
        for (Object* cloth : cloths)
            DeleteObjectImmediately(cloth);
    }

    Mesh& NewMesh(const std::vector<Vector3f>& vertices, const std::vector<uint32_t>& triangles,
                  const std::vector<Vector2f>& uvs, const GridOptions& options = {})
    {
        Mesh* mesh = static_cast<Mesh*>(Object::CreateObjectByClassID(Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
        mesh->SetVertices(vertices.data(), uint32_t(vertices.size()));
        if (options.normals)
        {
            const std::vector<Vector3f> up(vertices.size(), Vector3f(0.0f, 1.0f, 0.0f));
            mesh->SetNormals(up.data(), uint32_t(up.size()));
        }
        if (!uvs.empty())
            mesh->SetUV(0, uvs.data(), uint32_t(uvs.size()));
        if (options.colors)
        {
            std::vector<ColorRGBA32> colors;
            for (size_t i = 0; i < vertices.size(); i++)
                colors.emplace_back(uint8_t(i), uint8_t(2 * i), 7, 255);
            mesh->SetColors32(colors.data(), uint32_t(colors.size()));
        }
        if (options.tangents)
        {
            std::vector<Vector4f> tangents;
            for (size_t i = 0; i < vertices.size(); i++)
                tangents.emplace_back(2.0f, 0.0f, 0.0f, i % 2 == 0 ? 1.0f : -1.0f);
            mesh->SetTangents(tangents.data(), uint32_t(tangents.size()));
        }
        mesh->SetTriangles(triangles.data(), uint32_t(triangles.size()), 0);
        meshes.push_back(mesh);
        return *mesh;
    }

    // An n x n grid in the xz plane, side length size, centred on its origin; uv = the grid position.
    Mesh& NewGrid(int n, float size, const GridOptions& options = {})
    {
        std::vector<Vector3f> vertices;
        std::vector<Vector2f> uvs;
        std::vector<uint32_t> triangles;
        for (int z = 0; z < n; z++)
            for (int x = 0; x < n; x++)
            {
                const float u = float(x) / float(n - 1), v = float(z) / float(n - 1);
                vertices.emplace_back(size * (u - 0.5f), 0.0f, size * (v - 0.5f));
                uvs.emplace_back(u, v);
            }
        for (int z = 0; z + 1 < n; z++)
            for (int x = 0; x + 1 < n; x++)
            {
                const uint32_t a = uint32_t(z * n + x), b = a + 1, c = a + uint32_t(n), d = c + 1;
                for (uint32_t i : {a, c, b, b, c, d})
                    triangles.push_back(i);
            }
        return NewMesh(vertices, triangles, uvs, options);
    }

    InteractiveCloth* NewCloth(Mesh& mesh, const Vector3f& position, float tearFactor = 0.0f)
    {
        GameObject* object = NewObject("Cloth", position);
        InteractiveCloth* cloth = Add<InteractiveCloth>(*object);
        cloth->SetThickness(0.05f);
        cloth->SetTearFactor(tearFactor);
        cloth->SetMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        cloth->FinishLoad(0);
        return cloth;
    }

    BoxCollider* NewPost(const Vector3f& position, const Vector3f& size)
    {
        GameObject* post = NewObject("Post", position);
        BoxCollider* box = Add<BoxCollider>(*post);
        box->SetSize(size);
        return box;
    }

    float Lowest(const InteractiveCloth& cloth) const
    {
        float lowest = 1e9f;
        for (uint32_t v = 0; v < cloth.GetVertexCount(); v++)
            lowest = std::min(lowest, cloth.GetSimulatedPositions()[v].y);
        return lowest;
    }

    std::vector<Mesh*> meshes;
};

TEST_F(InteractiveClothTest, TearFactorDecidesTheBuffersAndRebuildsOnlyWhenTearabilityChanges)
{
    Mesh& grid = NewGrid(4, 1.0f);
    InteractiveCloth* plain = NewCloth(grid, Vector3f(0, 5, 0));
    ASSERT_NE(plain->GetKitCloth(), nullptr);
    EXPECT_EQ(plain->GetVertexCount(), 16u);
    EXPECT_EQ(plain->GetSimulatedPositions().size(), 16u);
    EXPECT_TRUE(plain->GetParentIndices().empty());
    EXPECT_FALSE(plain->GetKitCloth()->getFlags() & physics::kClothTearable);

    InteractiveCloth* tearing = NewCloth(grid, Vector3f(3, 5, 0), 0.5f);
    ASSERT_NE(tearing->GetKitCloth(), nullptr);
    EXPECT_TRUE(tearing->GetKitCloth()->getFlags() & physics::kClothTearable);
    EXPECT_FLOAT_EQ(tearing->GetKitCloth()->getTearFactor(), 1.5f);
    EXPECT_EQ(tearing->GetSimulatedPositions().size(), 32u);
    EXPECT_EQ(tearing->GetParentIndices().size(), 32u);

    // 0 -> 1 builds the cloth again with room to tear; 1 -> 2 only sets the layer's factor.
    plain->SetTearFactor(1.0f);
    ASSERT_NE(plain->GetKitCloth(), nullptr);
    EXPECT_TRUE(plain->GetKitCloth()->getFlags() & physics::kClothTearable);
    EXPECT_EQ(plain->GetSimulatedPositions().size(), 32u);
    physics::Cloth* live = plain->GetKitCloth();
    plain->SetTearFactor(2.0f);
    EXPECT_EQ(plain->GetKitCloth(), live);
    EXPECT_FLOAT_EQ(live->getTearFactor(), 3.0f);
}

TEST_F(InteractiveClothTest, SettersCorrectOutOfRangeValuesWithTheirErrors)
{
    Mesh& grid = NewGrid(4, 1.0f);
    InteractiveCloth* cloth = NewCloth(grid, Vector3f(0, 5, 0));
    struct Case
    {
        void (InteractiveCloth::*set)(float);
        float (InteractiveCloth::*get)() const;
        float value, stored;
        const char* error;
    };
    const Case cases[] = {
        {&InteractiveCloth::SetStretchingStiffness, &InteractiveCloth::GetStretchingStiffness, 0.0f, 0.0f,
         "value must be greater than 0"},
        {&InteractiveCloth::SetStretchingStiffness, &InteractiveCloth::GetStretchingStiffness, 1.5f, 1.0f,
         "value must be smaller than or equal to 1"},
        {&InteractiveCloth::SetBendingStiffness, &InteractiveCloth::GetBendingStiffness, -0.5f, 0.0f,
         "value must be greater than or equal to 0"},
        {&InteractiveCloth::SetThickness, &InteractiveCloth::GetThickness, 0.0f, 0.0f, "value must be greater than 0"},
        {&InteractiveCloth::SetFriction, &InteractiveCloth::GetFriction, 2.0f, 1.0f,
         "value must be smaller than or equal to 1"},
        {&InteractiveCloth::SetPressure, &InteractiveCloth::GetPressure, -1.0f, 0.0f,
         "value must be greater than or equal to 0"},
        {&InteractiveCloth::SetAttachmentResponse, &InteractiveCloth::GetAttachmentResponse, 0.25f, 0.25f, nullptr},
    };
    for (const Case& c : cases)
    {
        messages.clear();
        (cloth->*c.set)(c.value);
        EXPECT_EQ((cloth->*c.get)(), c.stored) << c.value;
        if (c.error != nullptr)
            EXPECT_TRUE(Logged(c.error)) << c.error;
        else
            EXPECT_TRUE(messages.empty());
    }
    // Nothing divides by a stored 0: the live cloth keeps its last positive stretching and thickness.
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->SetStretchingStiffness(0.0f);
    EXPECT_EQ(cloth->GetKitCloth()->getStretchingStiffness(), 1.0f);
    EXPECT_GT(cloth->GetKitCloth()->getThickness(), 0.0f);
    // A density of 0 makes no cloth: one error, then none.
    messages.clear();
    cloth->SetDensity(0.0f);
    EXPECT_EQ(cloth->GetKitCloth(), nullptr);
    EXPECT_TRUE(Logged("value must be greater than 0"));
    EXPECT_EQ(messages.size(), 2u) << "the setter's error and the refused description";
}

TEST_F(InteractiveClothTest, WeldingDropsTheRemapUnlessASeamNeedsIt)
{
    // A quad whose two triangles share their corners: four vertices, rendered from the simulation buffers.
    const std::vector<Vector3f> corners = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 1}};
    Mesh& quad = NewMesh(corners, {0, 1, 2, 2, 1, 3}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    InteractiveCloth* shared = NewCloth(quad, Vector3f(0, 3, 0));
    EXPECT_EQ(shared->GetVertexCount(), 4u);
    EXPECT_FALSE(shared->RendersThroughRemap());
    EXPECT_EQ(shared->GetRenderPositions(), shared->GetSimulatedPositions().data());
    EXPECT_NEAR(shared->GetRenderPositions()[3].y, 3.0f, 1e-6f) << "in world space";

    // The same quad with its triangles' own corners and a uv seam along the diagonal: welded to 4, drawn as 6.
    const std::vector<Vector3f> split = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    Mesh& seam = NewMesh(split, {0, 1, 2, 3, 4, 5}, {{0, 0}, {0, 1}, {1, 0}, {0.5f, 0}, {0, 0.5f}, {1, 1}});
    InteractiveCloth* seamed = NewCloth(seam, Vector3f(3, 3, 0));
    EXPECT_EQ(seamed->GetVertexCount(), 4u);
    EXPECT_TRUE(seamed->RendersThroughRemap());
    EXPECT_EQ(seamed->GetRenderVertexCount(), 6u);
    EXPECT_EQ(seamed->GetRenderIndices()[3], 3u);
    EXPECT_NEAR(seamed->GetRenderPositions()[3].x, 4.0f, 1e-6f);
    EXPECT_NEAR(seamed->GetUV0()[3].x, 0.5f, 1e-6f);

    // Without normals: the warning, zero normals, and still a cloth.
    GridOptions bare;
    bare.normals = false;
    messages.clear();
    InteractiveCloth* flat = NewCloth(NewGrid(3, 1.0f, bare), Vector3f(6, 3, 0));
    EXPECT_TRUE(Logged("Cloth simulation requires normals!"));
    EXPECT_NE(flat->GetKitCloth(), nullptr);
}

TEST_F(InteractiveClothTest, TheSharedGeneratorStartsFromSeedOneAndAgainAfterALevelLoad)
{
    uint32_t state[4];
    ClothRandom::GetState(state);
    EXPECT_EQ(state[0], 1u);
    EXPECT_EQ(state[1], 0x6C078966u);
    EXPECT_EQ(state[2], 0x714ACB3Fu);
    EXPECT_EQ(state[3], 0xDBFFE6DCu);
    // The first draw by hand: t = x ^ (x << 11); w' = w ^ (w >> 19) ^ t ^ (t >> 8).
    const uint32_t t = 1u ^ (1u << 11);
    const uint32_t first = 0xDBFFE6DCu ^ (0xDBFFE6DCu >> 19) ^ t ^ (t >> 8);
    EXPECT_EQ(ClothRandom::Draw(), first);
    const uint32_t second = ClothRandom::Draw();
    GetGlobalCallbacks()[kDidLoadLevelCallbacks].Invoke();
    EXPECT_EQ(ClothRandom::Draw(), first);
    EXPECT_EQ(ClothRandom::Draw(), second);
}

TEST_F(InteractiveClothTest, RandomAccelerationSpreadsAroundTheExternalOne)
{
    InteractiveCloth* cloth = NewCloth(NewGrid(3, 1.0f), Vector3f(0, 5, 0));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    cloth->SetExternalAcceleration(Vector3f(1.0f, 2.0f, -3.0f));
    for (int i = 0; i < 3; i++)
    {
        cloth->FixedUpdate();
        const physics::Vec3 a = cloth->GetKitCloth()->getExternalAcceleration();
        EXPECT_EQ(a.x, 1.0f);
        EXPECT_EQ(a.y, 2.0f);
        EXPECT_EQ(a.z, -3.0f);
    }
    cloth->SetRandomAcceleration(Vector3f(4.0f, 0.0f, 0.0f));
    ClothRandom::Reset();
    const uint32_t draw = ClothRandom::Draw();
    ClothRandom::Reset();
    cloth->FixedUpdate();
    const float u = float(draw & 0x7FFFFFu) / 8388608.0f;
    EXPECT_FLOAT_EQ(cloth->GetKitCloth()->getExternalAcceleration().x, 1.0f + 4.0f * (1.0f - 2.0f * u));
}

TEST_F(InteractiveClothTest, ALevelLoadKeepsTheSceneOfAClothThatStays)
{
    // The cloth alone in the scene (no actors): the scene a level load would make anew stays, and the cloth steps on.
    InteractiveCloth* cloth = NewCloth(NewGrid(3, 1.0f), Vector3f(0, 5, 0));
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    physics::Scene* scene = GetDynamicsScene();
    PhysicsManager::RecreateEmptyScene();
    EXPECT_EQ(GetDynamicsScene(), scene);
    Step(5);
    EXPECT_LT(cloth->GetSimulatedPositions()[0].y, 5.0f);
}

TEST_F(InteractiveClothTest, ADisabledAndSuspendedClothSleepsUntilBothAreUndone)
{
    InteractiveCloth* cloth = NewCloth(NewGrid(3, 1.0f), Vector3f(0, 5, 0));
    physics::Cloth* kit = cloth->GetKitCloth();
    ASSERT_NE(kit, nullptr);
    cloth->SetSuspended(true);
    EXPECT_TRUE(kit->isSleeping());
    EXPECT_TRUE(kit->getFlags() & physics::kClothStatic);
    EXPECT_TRUE(kit->getFlags() & physics::kClothDisableCollision);
    cloth->SetEnabled(false);
    cloth->SetEnabled(true);
    EXPECT_TRUE(kit->isSleeping()) << "the renderer still holds it";
    EXPECT_EQ(cloth->GetSuspendCount(), 1);
    cloth->SetSuspended(false);
    EXPECT_FALSE(kit->isSleeping());
    EXPECT_FALSE(kit->getFlags() & physics::kClothStatic);
    EXPECT_FALSE(kit->getFlags() & physics::kClothDisableCollision);
    const float start = cloth->GetSimulatedPositions()[0].y;
    Step(10);
    EXPECT_LT(cloth->GetSimulatedPositions()[0].y, start) << "falls again";

    // A cloth loaded disabled sleeps; enabled, it wakes (its count is not taken twice).
    GameObject* object = NewObject("Loaded Off", Vector3f(3, 5, 0));
    InteractiveCloth* off = Add<InteractiveCloth>(*object);
    off->SetEnabledFlag(false);
    off->SetMesh(PPtr<Mesh>(NewGrid(3, 1.0f).GetInstanceID()));
    off->FinishLoad(0);
    ASSERT_NE(off->GetKitCloth(), nullptr);
    EXPECT_TRUE(off->GetKitCloth()->isSleeping());
    off->SetEnabled(true);
    EXPECT_EQ(off->GetSuspendCount(), 0);
    EXPECT_FALSE(off->GetKitCloth()->isSleeping());
}

TEST_F(InteractiveClothTest, DensityChangesBuildTheClothAgainAndAttachmentsMakeTheirShapes)
{
    BoxCollider* post = NewPost(Vector3f(-0.5f, 5.0f, 0.0f), Vector3f(0.2f, 0.2f, 1.2f));
    post->Cleanup();
    ASSERT_EQ(post->GetShapeIfExists(), nullptr);
    GameObject* object = NewObject("Cloth", Vector3f(0, 5, 0));
    InteractiveCloth* cloth = Add<InteractiveCloth>(*object);
    cloth->SetThickness(0.05f);
    cloth->AttachToCollider(PPtr<Collider>(post->GetInstanceID()), false, false);
    cloth->SetMesh(PPtr<Mesh>(NewGrid(4, 1.0f).GetInstanceID()));
    cloth->FinishLoad(0);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_NE(post->GetShapeIfExists(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachments(), 4u);
    cloth->SetDensity(2.0f);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getDensity(), 2.0f);
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachments(), 4u) << "attached again";
    Step(25);
    EXPECT_GT(cloth->GetSimulatedPositions()[0].y, 4.8f) << "the attached edge hangs on";
}

TEST_F(InteractiveClothTest, ATornClothKeepsPressureOffAndItsNewVerticesTakeTheirParentsLooks)
{
    GridOptions looks;
    looks.colors = true;
    looks.tangents = true;
    for (const bool seam : {false, true})
    {
        SCOPED_TRACE(seam ? "with a remap" : "without a remap");
        Mesh* mesh = &NewGrid(6, 1.0f, looks);
        if (seam)
        {
            // Every vertex twice, the second half of the faces on the copies, the copies' uvs shifted.
            std::vector<Vector3f> vertices(36);
            mesh->GetVertices(vertices.data());
            std::vector<Vector2f> uvs(36);
            mesh->GetUV(0, uvs.data());
            std::vector<uint32_t> triangles;
            mesh->GetTriangles(triangles);
            for (int i = 0; i < 36; i++)
            {
                vertices.push_back(vertices[size_t(i)]);
                uvs.push_back(Vector2f(uvs[size_t(i)].x + 2.0f, uvs[size_t(i)].y));
            }
            for (size_t j = triangles.size() / 2; j < triangles.size(); j++)
                triangles[j] += 36;
            mesh = &NewMesh(vertices, triangles, uvs, looks);
        }
        NewPost(Vector3f(0.0f, 5.0f, -0.5f), Vector3f(1.2f, 0.2f, 0.2f));
        GameObject* object = NewObject("Cloth", Vector3f(0, 5, 0));
        InteractiveCloth* cloth = Add<InteractiveCloth>(*object);
        cloth->SetThickness(0.05f);
        cloth->SetTearFactor(0.05f);
        cloth->SetPressure(1.0f);
        std::vector<Object*> posts;
        Object::ListObjectsOfClass(BoxCollider::kClassID, &posts, false);
        for (Object* post : posts)
            cloth->AttachToCollider(PPtr<Collider>(post->GetInstanceID()), false, false);
        cloth->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
        cloth->FinishLoad(0);
        ASSERT_NE(cloth->GetKitCloth(), nullptr);
        EXPECT_EQ(cloth->RendersThroughRemap(), seam);
        cloth->SetExternalAcceleration(Vector3f(0.0f, -400.0f, 300.0f));
        const uint32_t renderBefore = cloth->GetRenderVertexCount();
        for (int i = 0; i < 60 && !cloth->IsTorn(); i++)
        {
            cloth->FixedUpdate();
            manager->FixedUpdate();
        }
        ASSERT_TRUE(cloth->IsTorn());
        EXPECT_FALSE(cloth->GetKitCloth()->getFlags() & physics::kClothPressure);
        cloth->SetPressure(2.0f);
        EXPECT_EQ(cloth->GetPressure(), 2.0f);
        EXPECT_FALSE(cloth->GetKitCloth()->getFlags() & physics::kClothPressure) << "off once torn";

        cloth->UpdateRenderData();
        const uint32_t added = cloth->GetVertexCount() - 36;
        ASSERT_GT(added, 0u);
        EXPECT_EQ(cloth->GetRenderVertexCount(), renderBefore + added);
        for (uint32_t k = 0; k < added; k++)
        {
            const uint32_t vertex = 36 + k, render = renderBefore + k;
            const uint16_t parent = cloth->GetParentIndices()[vertex];
            ASSERT_LT(parent, vertex);
            // Without a remap the parent's own render vertex; with one, the first render vertex welded into it,
            // which in this mesh has the parent's number too.
            const uint32_t from = parent;
            EXPECT_EQ(cloth->GetUV0()[render].x, cloth->GetUV0()[from].x) << k;
            EXPECT_EQ(cloth->GetColors()[render].GetUInt32(), cloth->GetColors()[from].GetUInt32()) << k;
            EXPECT_EQ(cloth->GetTangents()[render].w, cloth->GetTangents()[from].w) << k;
            EXPECT_EQ(cloth->GetRenderPositions()[render].y, cloth->GetSimulatedPositions()[vertex].y);
        }
        // Every render face names a render vertex of its simulation face's vertex.
        for (uint32_t j = 0; j < cloth->GetRenderIndexCount(); j++)
            ASSERT_LT(cloth->GetRenderIndices()[j], cloth->GetRenderVertexCount());
        DeleteObjectImmediately(cloth);
        for (Object* post : posts)
            DeleteObjectImmediately(post);
    }
}

// The sample's hammock, by its own numbers, over the floor at 0: after 3 s of fixed steps the box rests on the cloth
// and no particle has reached the floor.
TEST_F(InteractiveClothTest, TheSamplesHammockHoldsItsBoxAboveTheFloor)
{
    namespace sample = samplephysics;
    GameObject* floor = NewObject("Floor", Vector3f(0.0f, -0.5f, 0.0f));
    Add<BoxCollider>(*floor)->SetSize(Vector3f(20.0f, 1.0f, 20.0f));
    const float half = sample::kHammockWidth * 0.5f;
    const Vector3f postSize(0.2f, sample::kHammockPostHeight, sample::kHammockWidth * 1.2f);
    BoxCollider* left = NewPost(Vector3f(-half, sample::kHammockPostHeight * 0.5f, 0.0f), postSize);
    BoxCollider* right = NewPost(Vector3f(half, sample::kHammockPostHeight * 0.5f, 0.0f), postSize);
    GameObject* object = NewObject("Hammock", Vector3f(0.0f, sample::kHammockHeight, 0.0f));
    InteractiveCloth* cloth = Add<InteractiveCloth>(*object);
    cloth->SetThickness(0.05f);
    cloth->SetCollisionResponse(sample::kHammockResponse);
    cloth->AttachToCollider(PPtr<Collider>(left->GetInstanceID()), false, false);
    cloth->AttachToCollider(PPtr<Collider>(right->GetInstanceID()), false, false);
    cloth->SetMesh(PPtr<Mesh>(NewGrid(sample::kHammockGrid, sample::kHammockWidth).GetInstanceID()));
    cloth->FinishLoad(0);
    ASSERT_NE(cloth->GetKitCloth(), nullptr);
    EXPECT_EQ(cloth->GetKitCloth()->getNbAttachments(), 2u * sample::kHammockGrid);
    GameObject* boxObject = NewObject("Box", Vector3f(0.0f, sample::kHammockBoxStartHeight, 0.0f));
    Add<Rigidbody>(*boxObject);
    const float size = sample::kHammockBoxSize;
    Add<BoxCollider>(*boxObject)->SetSize(Vector3f(size, size, size));
    float lowest = 1e9f;
    for (int i = 0; i < 150; i++)
    {
        cloth->FixedUpdate();
        manager->FixedUpdate();
        lowest = std::min(lowest, Lowest(*cloth));
    }
    const float boxY = boxObject->GetTransform()->GetPosition().y;
    EXPECT_GT(boxY, 0.3f) << "held above the floor";
    EXPECT_LT(boxY, sample::kHammockBoxStartHeight - 0.1f) << "after falling onto the cloth";
    EXPECT_GT(lowest, 0.0f);
    EXPECT_LT(lowest, boxY - size * 0.5f) << "the cloth is under the box";
}

TEST_F(InteractiveClothTest, ClothAndRendererWriteReadWriteByteEqualAndABadAttachmentCountReadsNone)
{
    BoxCollider* post = NewPost(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    InteractiveCloth* cloth = static_cast<InteractiveCloth*>(
        Object::CreateObjectByClassID(InteractiveCloth::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    cloth->Reset();
    cloth->SetDamping(0.25f);
    cloth->SetRandomAcceleration(Vector3f(1, 2, 3));
    cloth->SetTearFactor(0.75f);
    cloth->AttachToCollider(PPtr<Collider>(post->GetInstanceID()), true, false);
    cloth->AttachToCollider(PPtr<Collider>(post->GetInstanceID()), false, true);
    std::vector<UInt8> bytes, again;
    WriteObjectToMemory(*cloth, bytes, 0);
    InteractiveCloth* copy = static_cast<InteractiveCloth*>(
        Object::CreateObjectByClassID(InteractiveCloth::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*copy, bytes, 0);
    WriteObjectToMemory(*copy, again, 0);
    EXPECT_EQ(bytes, again);
    ASSERT_EQ(copy->GetAttachedColliders().size(), 2u);
    EXPECT_TRUE(copy->GetAttachedColliders()[0].m_TwoWayInteraction);
    EXPECT_TRUE(copy->GetAttachedColliders()[1].m_Tearable);
    EXPECT_EQ(copy->GetTearFactor(), 0.75f);
    // The array is last: its count, then two 10-byte entries.
    ASSERT_GE(bytes.size(), 24u);
    const size_t countAt = bytes.size() - 24;
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + countAt, 4);
    ASSERT_EQ(count, 2);
    count = 0x7FFFFFFF;
    std::memcpy(bytes.data() + countAt, &count, 4);
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_TRUE(copy->GetAttachedColliders().empty());
    DeleteObjectImmediately(cloth);
    DeleteObjectImmediately(copy);

    // The cloth renderer: the renderer part, then its pause flag.
    ClothRenderer* renderer = static_cast<ClothRenderer*>(
        Object::CreateObjectByClassID(ClothRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    renderer->Reset();
    EXPECT_TRUE(renderer->GetPauseWhenNotVisible());
    renderer->SetPauseWhenNotVisible(false);
    bytes.clear();
    again.clear();
    WriteObjectToMemory(*renderer, bytes, 0);
    ClothRenderer* rendererCopy = static_cast<ClothRenderer*>(
        Object::CreateObjectByClassID(ClothRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*rendererCopy, bytes, 0);
    WriteObjectToMemory(*rendererCopy, again, 0);
    EXPECT_EQ(bytes, again);
    EXPECT_FALSE(rendererCopy->GetPauseWhenNotVisible());
    DeleteObjectImmediately(renderer);
    DeleteObjectImmediately(rendererCopy);
}
} // namespace
