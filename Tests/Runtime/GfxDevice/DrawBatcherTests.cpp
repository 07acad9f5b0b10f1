// The batching queue on the recording device: what is queued, what is drawn at once, when the queue goes to
// its kind's drawer, and the drawer table the renderer modules fill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Tests/Runtime/GfxDevice/DrawBatcherTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// The drawer calls of a test: kind and entry count of each.
std::vector<std::string> s_DrawerCalls;

void RecordMeshDrawer(const DrawBatchEntry*, int count, const VertexChannelBinding&)
{
    s_DrawerCalls.push_back("mesh " + std::to_string(count));
}
void RecordSpriteDrawer(const DrawBatchEntry*, int count, const VertexChannelBinding&)
{
    s_DrawerCalls.push_back("sprite " + std::to_string(count));
}
int TestRenderModeOf(const BaseRenderer& renderer) { return static_cast<const BatchTestRenderer&>(renderer).renderMode; }

class TexGenDevice : public RecordingGfxDevice
{
public:
    bool AnyTexGenNeedsPosition() override { return position; }
    bool AnyTexGenNeedsNormal() override { return normal; }
    bool position = false, normal = false;
};

class DrawBatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_DrawerCalls.clear();
        SetGfxDevice(&m_Device);
        m_Binding.Bind(kShaderChannelVertex, 1);
        DrawBatcher::SetParticleRenderModeQuery(&TestRenderModeOf);
    }
    void TearDown() override
    {
        DrawBatcher::SetParticleRenderModeQuery(nullptr);
        SetGfxDevice(nullptr);
    }
    Matrix4x4f Translation(float x)
    {
        Matrix4x4f m;
        m.SetIdentity();
        m.GetPtr()[12] = x;
        return m;
    }

    TexGenDevice m_Device;
    VertexChannelBinding m_Binding;
    ScopedBatchDrawer m_Meshes{kRendererMesh, &RecordMeshDrawer};
    ScopedBatchDrawer m_Sprites{kRendererSprite, &RecordSpriteDrawer};
};
} // namespace

TEST_F(DrawBatcherTest, OneQueuedEntryIsDrawnAloneWithItsMatrix)
{
    DrawBatcher batcher;
    BatchTestRenderer mesh(kRendererMesh);
    batcher.Add(&mesh, 2, m_Binding, Translation(5), 4);
    EXPECT_EQ(mesh.draws, 0);
    batcher.Flush();
    EXPECT_EQ(mesh.draws, 1);
    EXPECT_TRUE(s_DrawerCalls.empty());
    EXPECT_EQ(m_Device.GetWorldMatrix()[12], 5.0f);
    EXPECT_EQ(m_Device.CountOf("SetWorldMatrix"), 1);
    EXPECT_EQ(batcher.GetQueuedCount(), 0);
}

TEST_F(DrawBatcherTest, DrawsThatCannotBatchAreDrawnAtOnce)
{
    VertexChannelBinding noPosition;
    noPosition.Bind(kShaderChannelNormal, 3);
    struct Case
    {
        const char* name;
        RendererKind kind;
        bool withoutPosition, texGenPosition, texGenNormal;
        int renderMode;
    };
    const Case cases[] = {
        {"binding without position", kRendererMesh, true, false, false, 0},
        {"texgen from position", kRendererMesh, false, true, false, 0},
        {"texgen from normal", kRendererSprite, false, false, true, 0},
        {"particles in mode 4", kRendererParticleSystem, false, false, false, 4},
        {"a kind never batched", kRendererSkinnedMesh, false, false, false, 0},
    };
    for (const Case& c : cases)
    {
        m_Device.position = c.texGenPosition;
        m_Device.normal = c.texGenNormal;
        DrawBatcher batcher;
        BatchTestRenderer renderer(c.kind);
        renderer.renderMode = c.renderMode;
        batcher.Add(&renderer, 0, c.withoutPosition ? noPosition : m_Binding, Translation(0), 0);
        EXPECT_EQ(renderer.draws, 1) << c.name;
        EXPECT_EQ(batcher.GetQueuedCount(), 0) << c.name;
    }
    // Particles in another mode wait in the queue.
    m_Device.position = m_Device.normal = false;
    DrawBatcher batcher;
    BatchTestRenderer particles(kRendererParticleSystem);
    particles.renderMode = 1;
    batcher.Add(&particles, 0, m_Binding, Translation(0), 0);
    EXPECT_EQ(batcher.GetQueuedCount(), 1);
}

TEST_F(DrawBatcherTest, ANewKindOrBindingHandsTheQueueToItsDrawerFirst)
{
    DrawBatcher batcher;
    BatchTestRenderer mesh(kRendererMesh), sprite(kRendererSprite);
    for (int i = 0; i < 3; ++i)
        batcher.Add(&mesh, i, m_Binding, Translation(0), 0);
    EXPECT_TRUE(s_DrawerCalls.empty());
    batcher.Add(&sprite, 0, m_Binding, Translation(0), 0);
    EXPECT_EQ(s_DrawerCalls, std::vector<std::string>{"mesh 3"});
    batcher.Add(&sprite, 0, m_Binding, Translation(0), 0);
    VertexChannelBinding other = m_Binding;
    batcher.Add(&sprite, 0, other, Translation(0), 0);
    EXPECT_EQ(s_DrawerCalls, (std::vector<std::string>{"mesh 3", "sprite 2"}));
    batcher.Flush();
    EXPECT_EQ(sprite.draws, 1); // the last one, alone
    EXPECT_EQ(mesh.draws, 0);
}

TEST_F(DrawBatcherTest, AKindWithoutDrawerIsDrawnEntryByEntry)
{
    ScopedBatchDrawer none(kRendererMesh, nullptr);
    DrawBatcher batcher;
    std::vector<int> subsets;
    BatchTestRenderer mesh(kRendererMesh, [&](int subset) { subsets.push_back(subset); });
    batcher.Add(&mesh, 7, m_Binding, Translation(1), 0);
    batcher.Add(&mesh, 8, m_Binding, Translation(2), 0);
    batcher.Flush();
    EXPECT_EQ(subsets, (std::vector<int>{7, 8}));
    EXPECT_EQ(m_Device.GetWorldMatrix()[12], 2.0f);
}

TEST_F(DrawBatcherTest, TheQueueDoublesAndKeepsItsCapacity)
{
    DrawBatcher batcher;
    EXPECT_EQ(batcher.GetCapacity(), size_t(DrawBatcher::kInitialCapacity));
    BatchTestRenderer mesh(kRendererMesh);
    for (int i = 0; i < 200; ++i)
        batcher.Add(&mesh, 0, m_Binding, Translation(0), 0);
    EXPECT_EQ(batcher.GetCapacity(), size_t(2 * DrawBatcher::kInitialCapacity));
    batcher.Flush();
    EXPECT_EQ(s_DrawerCalls, std::vector<std::string>{"mesh 200"});
    EXPECT_EQ(batcher.GetCapacity(), size_t(2 * DrawBatcher::kInitialCapacity));
}

TEST(DrawBatcherTable, TheParticleDrawerIsInTheTableFromStartUp)
{
    EXPECT_NE(DrawBatcher::GetDrawer(kRendererParticleSystem), nullptr);
}
