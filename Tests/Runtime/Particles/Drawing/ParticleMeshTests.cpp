// Mesh particles on the recording device: which meshes a renderer caches, how each particle picks one, what the
// written vertices and indices hold, the chunks of the dynamic buffer, and meshes deleted or changed after load.
#include <cmath>
#include <cstring>

#include "Runtime/Particles/ParticleMeshWriters.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Tests/Runtime/Particles/Drawing/ParticleDrawingTestSupport.h"

using namespace particledrawingtest;

namespace
{
constexpr uint32_t kMeshChoiceSalt = uint32_t(-1135456673);

class ParticleMeshTests : public ParticleDrawingTest
{
protected:
    ParticleSystem* MeshSystem(std::initializer_list<Mesh*> meshes)
    {
        ParticleSystem* system = NewSystem("MeshParticles");
        ParticleSystemRenderer* renderer = RendererOf(system);
        renderer->SetRenderMode(kRenderMesh);
        int slot = 0;
        for (Mesh* mesh : meshes)
            renderer->SetMeshInstanceID(slot++, mesh != nullptr ? mesh->GetInstanceID() : 0);
        renderer->UpdateCachedMeshes();
        return system;
    }
    // A first seed whose mesh draw falls below (or above) one half.
    static uint32_t SeedWithDraw(bool below)
    {
        for (uint32_t seed = 1;; ++seed)
            if ((ParticleRandom01(seed, kMeshChoiceSalt) < 0.5f) == below)
                return seed;
    }
    // A mesh of count vertices on a line and one triangle.
    Mesh* NewLineMesh(uint32_t count)
    {
        Mesh* mesh = NewMesh();
        std::vector<Vector3f> vertices(count);
        for (uint32_t i = 0; i < count; ++i)
            vertices[i] = Vector3f(float(i), 0, 0);
        mesh->SetVertices(vertices.data(), count);
        const uint32_t triangle[3] = {0, 1, 2};
        mesh->SetTriangles(triangle, 3, 0);
        return mesh;
    }
    // The position of written vertex i (stride bytes apart).
    Vector3f WrittenPosition(size_t i, size_t stride)
    {
        Vector3f p;
        std::memcpy(&p, Chunks().vertices.data() + i * stride, sizeof(p));
        return p;
    }
    void DrawMeshes(ParticleSystem* system) { RendererOf(system)->Render(0, m_Binding); }
};
} // namespace

TEST_F(ParticleMeshTests, UsableMeshesArePackedToTheFrontAndOthersLeftOut)
{
    Mesh* first = NewCube(0.5f);
    Mesh* third = NewCube(1.0f);
    Mesh* twoParts = NewCube(1.0f);
    twoParts->SetSubMeshCount(2);
    ParticleSystemRenderer* renderer = RendererOf(MeshSystem({first, nullptr, third, twoParts}));
    EXPECT_EQ(renderer->GetCachedMesh(0), first);
    EXPECT_EQ(renderer->GetCachedMesh(1), third);
    EXPECT_EQ(renderer->GetCachedMesh(2), nullptr);
    EXPECT_EQ(renderer->GetCachedMeshCount(), 2);
    EXPECT_EQ(renderer->GetCachedMeshIndices(0).Size(), 36u);
}

TEST_F(ParticleMeshTests, AnEmptyFirstSlotLeavesNoHoleAndTheParticlesDrawTheMeshesAfterIt)
{
    Mesh* small = NewCube(0.5f);
    Mesh* large = NewCube(1.0f);
    struct Case
    {
        std::vector<Mesh*> slots;
        std::vector<Mesh*> packed;
    };
    const Case cases[] = {
        {{nullptr, small}, {small}},
        {{nullptr, nullptr, nullptr, large}, {large}},
        {{nullptr, large, nullptr, small}, {large, small}},
        {{nullptr, nullptr, nullptr, nullptr}, {}},
    };
    for (const Case& c : cases)
    {
        ParticleSystem* system = NewSystem("MeshParticles");
        ParticleSystemRenderer* renderer = RendererOf(system);
        renderer->SetRenderMode(kRenderMesh);
        for (int slot = 0; slot < 4; ++slot)
            renderer->SetMeshInstanceID(slot, slot < int(c.slots.size()) && c.slots[size_t(slot)] != nullptr
                                                  ? c.slots[size_t(slot)]->GetInstanceID()
                                                  : 0);
        renderer->UpdateCachedMeshes();
        ASSERT_EQ(renderer->GetCachedMeshCount(), int(c.packed.size()));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(renderer->GetCachedMesh(i), i < int(c.packed.size()) ? c.packed[size_t(i)] : nullptr) << i;
        // One particle of each draw half: both land on a packed mesh (36 indices each), none on the empty slot.
        FillParticles(*system, {PlacedParticle{Vector3f(0, 0, 0)}, PlacedParticle{Vector3f(3, 0, 0)}});
        system->GetParticles().randomSeed[0] = SeedWithDraw(true);
        system->GetParticles().randomSeed[1] = SeedWithDraw(false);
        const size_t before = Chunks().drawnIndexCounts.size();
        DrawMeshes(system);
        uint32_t drawn = 0;
        for (size_t i = before; i < Chunks().drawnIndexCounts.size(); ++i)
            drawn += Chunks().drawnIndexCounts[i];
        EXPECT_EQ(drawn, c.packed.empty() ? 0u : 72u) << c.slots.size() << " slots, " << c.packed.size() << " packed";
    }
}

TEST_F(ParticleMeshTests, AStripMeshIsCachedAsItsTriangleList)
{
    Mesh* strip = NewLineMesh(5);
    const uint32_t indices[6] = {0, 1, 2, 3, 3, 4}; // two triangles, then degenerate ones
    strip->SetTriangles(indices, 6, 0, kTopologyTriangleStrip);
    ParticleSystemRenderer* renderer = RendererOf(MeshSystem({strip}));
    const DynamicArray<uint16_t>& list = renderer->GetCachedMeshIndices(0);
    ASSERT_EQ(list.Size(), 6u);
    EXPECT_EQ(list[0], 0);
    EXPECT_EQ(list[3], 2); // the second triangle's winding turned: 2, 1, 3
    EXPECT_EQ(list[4], 1);
    EXPECT_EQ(list[5], 3);
}

TEST_F(ParticleMeshTests, EachParticleDrawsItsMeshPlacedTurnedScaledAndTinted)
{
    Mesh* cube = NewCube(1.0f);
    ParticleSystem* system = MeshSystem({cube});
    PlacedParticle a{Vector3f(10, 0, 0), 2.0f, 0xFF2040C0u, 1.5707964f};
    PlacedParticle b{Vector3f(0, 5, 0), 1.0f, 0x80FFFFFFu};
    FillParticles(*system, {a, b});
    system->EnsureAxisOfRotation();
    system->GetParticles().axisOfRotation[0] = Vector3f(0, 0, 0); // turns about (0, 1, 0)
    DrawMeshes(system);
    ASSERT_EQ(Chunks().drawnChunks, 1);
    EXPECT_EQ(Chunks().committedVertices, 48u);
    EXPECT_EQ(Chunks().committedIndices, 72u);
    EXPECT_EQ(Chunks().mask, 0x0Du);
    EXPECT_EQ(Chunks().kind, int(kPrimitiveTriangles));
    // 24-byte vertices: the cube's first vertex (-1, -1, -1) turned a quarter about y, doubled, moved.
    const Vector3f p = WrittenPosition(0, 24);
    EXPECT_NEAR(p.x, 10.0f - 2.0f, 1e-4f);
    EXPECT_NEAR(p.y, -2.0f, 1e-4f);
    EXPECT_NEAR(p.z, 2.0f, 1e-4f);
    uint32_t color = 0;
    std::memcpy(&color, Chunks().vertices.data() + 12, 4);
    EXPECT_EQ(color, 0xFF2040C0u); // a mesh without colours leaves the particle's
    EXPECT_EQ(Chunks().indices[36], Chunks().indices[0] + 24);
    const Vector3f q = WrittenPosition(24, 24);
    EXPECT_NEAR(q.y, 4.0f, 1e-4f);
}

TEST_F(ParticleMeshTests, NormalsFollowTheShaderAndTangentsBringThem)
{
    EXPECT_EQ(GetMeshParticleNormalTangentMask(0x0D), 0u);
    EXPECT_EQ(GetMeshParticleNormalTangentMask(0x0F), 2u);
    EXPECT_EQ(GetMeshParticleNormalTangentMask(0x2D), 0x22u);
    ParticleSystem* system = MeshSystem({NewCube(1.0f)});
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, 0)}});
    m_Binding.sourceMask = 0x0F;
    DrawMeshes(system);
    EXPECT_EQ(Chunks().mask, 0x0Fu);
    ASSERT_EQ(Chunks().vertices.size(), 24u * 36u + 1u);
    float normal[3] = {1, 1, 1};
    std::memcpy(normal, Chunks().vertices.data() + 12, sizeof(normal));
    EXPECT_EQ(normal[0], 0.0f); // a mesh without normals draws zero normals
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], 0.0f);
    m_Binding.sourceMask = 0x2D;
    DrawMeshes(system);
    EXPECT_EQ(Chunks().mask, 0x2Fu);
    EXPECT_EQ(Chunks().vertices.size(), 24u * 52u + 1u);
}

TEST_F(ParticleMeshTests, TheSeedChoosesTheMeshForLife)
{
    ParticleSystem* system = MeshSystem({NewCube(1.0f), NewLineMesh(3)});
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, 0), 1.0f, 0xFFFFFFFFu, 0.0f, Vector3f(), SeedWithDraw(false)},
                            PlacedParticle{Vector3f(0, 0, 0), 1.0f, 0xFFFFFFFFu, 0.0f, Vector3f(), SeedWithDraw(true)}});
    DrawMeshes(system);
    EXPECT_EQ(Chunks().committedVertices, 3u + 24u);
    EXPECT_EQ(Chunks().committedIndices, 3u + 36u);
}

TEST_F(ParticleMeshTests, AChunkEndsBeforeItsVerticesPassSixteenBitIndices)
{
    ParticleSystem* system = MeshSystem({NewLineMesh(1000)});
    FillParticles(*system, Row(66, 0.0f));
    DrawMeshes(system);
    EXPECT_EQ(Chunks().drawnVertexCounts, (std::vector<uint32_t>{65000, 1000}));
}

TEST_F(ParticleMeshTests, ADeletedOrShrunkMeshStopsTheMeshPath)
{
    Mesh* cube = NewCube(1.0f);
    ParticleSystem* system = MeshSystem({cube});
    FillParticles(*system, {PlacedParticle{Vector3f(0, 0, 0)}});
    // Fewer vertices than the indices copied at load reach: the copy is not used.
    const Vector3f few[3] = {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)};
    const uint32_t triangle[3] = {0, 1, 2};
    cube->SetTriangles(triangle, 3, 0);
    cube->SetVertices(few, 3);
    ASSERT_EQ(cube->GetVertexCount(), 3u);
    DrawMeshes(system);
    EXPECT_EQ(Chunks().drawnChunks, 0);
    DeleteObjectImmediately(cube);
    EXPECT_EQ(RendererOf(system)->GetCachedMesh(0), nullptr);
    DrawMeshes(system);
    EXPECT_EQ(Chunks().drawnChunks, 0);
}
