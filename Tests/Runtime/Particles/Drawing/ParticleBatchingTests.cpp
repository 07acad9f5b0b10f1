// Particle renderers on the recording device: how queued renderers are grouped into draws, chunks of one large
// system, the mesh mode kept out of batching, a refused lock, and a renderer without a system.
#include "Tests/Runtime/Particles/Drawing/ParticleDrawingTestSupport.h"

using namespace particledrawingtest;

namespace
{
class ParticleBatchingTests : public ParticleDrawingTest
{
protected:
    // Renderers with these particle counts, queued in order.
    std::vector<DrawBatchEntry> Queue(const std::vector<size_t>& counts)
    {
        std::vector<DrawBatchEntry> entries;
        for (size_t count : counts)
        {
            ParticleSystem* system = NewSystem("Batched");
            FillParticles(*system, Row(count));
            entries.push_back(Entry(RendererOf(system)));
        }
        return entries;
    }
    std::vector<uint32_t> DrawnParticles()
    {
        std::vector<uint32_t> particles;
        for (uint32_t vertices : m_Device.GetRecordingDynamicBuffer().drawnVertexCounts)
            particles.push_back(vertices / 4);
        return particles;
    }
};
} // namespace

TEST_F(ParticleBatchingTests, QueuedRenderersAreGroupedBelowTheBatchLimit)
{
    struct Case
    {
        std::vector<size_t> queued;
        std::vector<uint32_t> drawn;
    };
    const Case cases[] = {
        {{3000, 3000, 100}, {3000, 3100}},
        // The large one goes alone, in chunks of its own.
        {{100, 6000, 100}, {100, 5333, 667, 100}},
        {{5333, 1}, {5333, 1}},
    };
    for (const Case& c : cases)
    {
        Chunks().drawnVertexCounts.clear();
        const std::vector<DrawBatchEntry> entries = Queue(c.queued);
        ParticleSystemRenderer::PrepareBatch(entries.data(), int(entries.size()), m_Binding);
        EXPECT_EQ(DrawnParticles(), c.drawn) << c.queued.size();
        EXPECT_EQ(Chunks().kind, int(kPrimitiveQuads));
        EXPECT_EQ(Chunks().mask, kParticleQuadChannels);
    }
}

TEST_F(ParticleBatchingTests, ABatchOfTwoCountsItsRenderersAndRestoresTheView)
{
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    m_Device.SetViewMatrix(view.GetPtr());
    const GfxDeviceStats before = m_Device.GetLiveStats();
    const std::vector<DrawBatchEntry> entries = Queue({10, 20});
    ParticleSystemRenderer::PrepareBatch(entries.data(), 2, m_Binding);
    EXPECT_EQ(m_Device.GetLiveStats().batches, before.batches + 1);
    EXPECT_EQ(m_Device.GetLiveStats().batchedDrawCalls, before.batchedDrawCalls + 2);
    EXPECT_EQ(m_Device.GetLiveStats().batchedVertices, before.batchedVertices + 120);
    Matrix4x4f after;
    after.CopyFrom(m_Device.GetViewMatrix());
    EXPECT_TRUE(CompareApproximately(after, view, 1e-6f));
}

TEST_F(ParticleBatchingTests, ALargeSystemDrawnAloneIsCutIntoChunks)
{
    ParticleSystem* system = NewSystem("Large");
    FillParticles(*system, Row(12000));
    RendererOf(system)->Render(0, m_Binding);
    EXPECT_EQ(DrawnParticles(), (std::vector<uint32_t>{5333, 5333, 1334}));
}

TEST_F(ParticleBatchingTests, AMeshModeRendererIsNeverQueued)
{
    ParticleSystem* system = NewSystem("Meshes");
    ParticleSystemRenderer* renderer = RendererOf(system);
    DrawBatcher batcher;
    Matrix4x4f identity;
    identity.SetIdentity();
    batcher.Add(renderer, 0, m_Binding, identity, 0);
    EXPECT_EQ(batcher.GetQueuedCount(), 1);
    batcher.Flush();
    renderer->SetRenderMode(kRenderMesh);
    batcher.Add(renderer, 0, m_Binding, identity, 0);
    EXPECT_EQ(batcher.GetQueuedCount(), 0);
}

TEST_F(ParticleBatchingTests, ARefusedLockSkipsThatBatchOnly)
{
    const std::vector<DrawBatchEntry> entries = Queue({10, 20});
    Chunks().refuseChunks = true;
    ParticleSystemRenderer::PrepareBatch(entries.data(), 2, m_Binding);
    static_cast<ParticleSystemRenderer*>(entries[0].renderer)->Render(0, m_Binding);
    EXPECT_EQ(Chunks().drawnChunks, 0);
    Chunks().refuseChunks = false;
    ParticleSystemRenderer::PrepareBatch(entries.data(), 2, m_Binding);
    EXPECT_EQ(DrawnParticles(), (std::vector<uint32_t>{30}));
}

TEST_F(ParticleBatchingTests, ARendererWithoutASystemIsNotRenderableAndDrawsNothing)
{
    Orvel::GameObject* gameObject = NewObject("Lonely");
    auto* renderer = static_cast<ParticleSystemRenderer*>(Add(*gameObject, ParticleSystemRenderer::kClassID));
    Renderer::UpdatePendingRenderers();
    renderer->UpdateRenderer();
    EXPECT_EQ(renderer->GetSceneHandle(), -1);
    renderer->Render(0, m_Binding);
    const DrawBatchEntry entries[2] = {Entry(renderer), Entry(renderer)};
    ParticleSystemRenderer::PrepareBatch(entries, 2, m_Binding);
    EXPECT_EQ(Chunks().drawnChunks, 0);

    ParticleSystem* system = NewSystem("WithSystem");
    Renderer::UpdatePendingRenderers();
    EXPECT_NE(RendererOf(system)->GetSceneHandle(), -1);
}
