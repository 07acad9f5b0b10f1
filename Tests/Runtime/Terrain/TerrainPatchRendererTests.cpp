// One camera's patch renderer of a terrain: level selection by the projected error, the one-level rule across
// patches and neighbouring terrains, stitch masks, submission to the camera and lazily filled patch buffers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/IntermediateRenderers.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Terrain/TerrainPatchRenderer.h"
#include "Tests/Runtime/Terrain/TerrainRenderingTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

using namespace terraintest;

namespace
{
typedef TerrainTest TerrainPatchRendererTest;

int16_t PatchBumpy(int x, int z) { return static_cast<int16_t>(((x * 37 + z * 91) % 50) * 200); }

// Counts the buffers it makes.
class CountingDevice : public RecordingGfxDevice
{
public:
    VBO* NewVertexBuffer() override
    {
        ++created;
        return RecordingGfxDevice::NewVertexBuffer();
    }
    int created = 0;
};

int CountDrawnAt(TerrainPatchRenderer& renderer, int level)
{
    int count = 0;
    for (const QuadTreeNode& node : renderer.GetNodes())
        if (node.state == QuadTreeNode::kDrawn && node.level == level)
            count++;
    return count;
}

int CountDrawn(TerrainPatchRenderer& renderer)
{
    int count = 0;
    for (const QuadTreeNode& node : renderer.GetNodes())
        count += node.state == QuadTreeNode::kDrawn ? 1 : 0;
    return count;
}

class PatchFixture : public TerrainPatchRendererTest
{
protected:
    // Cameras read their pixel height from the window.
    void SetUp() override
    {
        TerrainPatchRendererTest::SetUp();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 640, 480));
    }

    TerrainData* BumpyTerrain(int levels)
    {
        TerrainData* data = NewTerrain();
        FillHeights(data->GetHeightmap(), levels, Vector3f(1, 20, 1), &PatchBumpy);
        return data;
    }
};
} // namespace

TEST_F(PatchFixture, TheLevelsFollowTheMaximumLODThePixelErrorAndTheCamera)
{
    TerrainData* data = BumpyTerrain(2);
    Camera* camera = NewTerrainCamera(Vector3f(32, 500, -400), false);
    {
        TerrainPatchRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), -1);
        ASSERT_EQ(renderer.GetNodes().size(), 16u + 4u + 1u);
        // A maximum LOD above the levels: only the top node.
        renderer.SelectLevels(*camera, 9, 5.0f, 1000.0f);
        EXPECT_EQ(renderer.GetMaximumLevel(), 2);
        EXPECT_EQ(CountDrawn(renderer), 1);
        EXPECT_EQ(renderer.GetTopNode()->state, QuadTreeNode::kDrawn);
        // LOD 0 and pixel error 0: level 0 everywhere.
        renderer.SelectLevels(*camera, 0, 0.0f, 1000.0f);
        EXPECT_EQ(CountDrawnAt(renderer, 0), 16);
        EXPECT_EQ(CountDrawn(renderer), 16);
        // A negative LOD counts as 0.
        renderer.SelectLevels(*camera, -3, 1e9f, 1000.0f);
        EXPECT_EQ(renderer.GetMaximumLevel(), 0);
        // With a huge pixel error the top node is enough, unless its error is +infinity.
        renderer.GetTopNode()->error = std::numeric_limits<float>::infinity();
        renderer.SelectLevels(*camera, 1, 1e9f, 1000.0f);
        EXPECT_EQ(renderer.GetTopNode()->state, QuadTreeNode::kSplit);
        EXPECT_EQ(CountDrawnAt(renderer, 1), 4);
    }
    // A camera inside a node of a level terrain (error 0) splits just the nodes around it.
    TerrainData* flat = NewTerrain();
    MakeFlat(*flat, 2);
    Camera* inside = NewTerrainCamera(Vector3f(8, 0, 8), false);
    TerrainPatchRenderer renderer(flat->GetInstanceID(), Vector3f(0, 0, 0), -1);
    renderer.SelectLevels(*inside, 0, 5.0f, 1000.0f);
    EXPECT_EQ(renderer.GetTopNode()->state, QuadTreeNode::kSplit);
    EXPECT_EQ(CountDrawnAt(renderer, 0), 4); // the corner node's children
    EXPECT_EQ(CountDrawnAt(renderer, 1), 3);
    // Non-finite camera positions select without fault.
    Camera* lost = NewTerrainCamera(Vector3f(std::numeric_limits<float>::quiet_NaN(), 0, 0), false);
    renderer.SelectLevels(*lost, 0, 5.0f, 1000.0f);
    EXPECT_GE(CountDrawn(renderer), 1);
}

TEST_F(PatchFixture, NeighboursStayWithinOneLevelAcrossTheSeamAndTheFinerSideIsStitched)
{
    // PatchBumpy in the west, level in the east: near the seam the west refines, the east stays coarse.
    TerrainData* data = BumpyTerrain(3);
    TerrainData* level = NewTerrain();
    MakeFlat(*level, 3);
    Camera* camera = NewTerrainCamera(Vector3f(126, 12, 64), false);
    TerrainPatchRenderer west(data->GetInstanceID(), Vector3f(0, 0, 0), -1);
    TerrainPatchRenderer east(level->GetInstanceID(), Vector3f(128, 0, 0), -1);
    auto checkSeam = [&](bool linked) {
        west.SetNeighbors(nullptr, nullptr, linked ? &east : nullptr, nullptr);
        east.SetNeighbors(linked ? &west : nullptr, nullptr, nullptr, nullptr);
        west.SelectLevels(*camera, 0, 3.0f, 1000.0f);
        east.SelectLevels(*camera, 0, 3.0f, 1000.0f);
        west.EnforceNeighbourLevels();
        east.EnforceNeighbourLevels();
        int worst = 0;
        for (QuadTreeNode& a : west.GetNodes())
        {
            if (a.state != QuadTreeNode::kDrawn || (a.x + 1) << a.level != 8)
                continue;
            for (QuadTreeNode& b : east.GetNodes())
            {
                if (b.state != QuadTreeNode::kDrawn || b.x != 0)
                    continue;
                const int a0 = a.z << a.level, a1 = (a.z + 1) << a.level;
                const int b0 = b.z << b.level, b1 = (b.z + 1) << b.level;
                if (a1 <= b0 || b1 <= a0)
                    continue;
                worst = std::max(worst, std::abs(a.level - b.level));
                if (linked && a.level < b.level)
                    EXPECT_EQ(west.ComputeEdgeMask(a) & 2u, 0u) << a.z << " " << a.level;
                if (linked && b.level < a.level)
                    EXPECT_EQ(east.ComputeEdgeMask(b) & 1u, 0u) << b.z << " " << b.level;
                if (!linked)
                {
                    EXPECT_NE(west.ComputeEdgeMask(a) & 2u, 0u);
                    EXPECT_NE(east.ComputeEdgeMask(b) & 1u, 0u);
                }
            }
        }
        return worst;
    };
    EXPECT_GT(checkSeam(false), 1); // the control: left alone the two sides drift apart
    EXPECT_LE(checkSeam(true), 1);
}

TEST_F(PatchFixture, ANeighbourWithOtherPatchCountsAnswersOnlyInsideItsOwnRange)
{
    TerrainData* big = BumpyTerrain(3);
    TerrainData* small = BumpyTerrain(1);
    TerrainPatchRenderer west(big->GetInstanceID(), Vector3f(0, 0, 0), -1);
    TerrainPatchRenderer east(small->GetInstanceID(), Vector3f(128, 0, 0), -1);
    west.SetNeighbors(nullptr, nullptr, &east, nullptr);
    TerrainPatchRenderer* owner = nullptr;
    EXPECT_NE(west.FindNode(8, 1, 0, &owner), nullptr);
    EXPECT_EQ(owner, &east);
    EXPECT_EQ(west.FindNode(8, 5, 0, &owner), nullptr);
    EXPECT_EQ(owner, nullptr);
    EXPECT_EQ(west.FindNode(8, 0, 3, nullptr), nullptr); // the small one has no level 3
    EXPECT_EQ(west.FindNode(-1, 0, 0, nullptr), nullptr); // no left neighbour
    Camera* camera = NewTerrainCamera(Vector3f(127, 5, 3), false);
    west.SelectLevels(*camera, 0, 1.0f, 1000.0f);
    east.SelectLevels(*camera, 0, 1.0f, 1000.0f);
    west.EnforceNeighbourLevels();
}

TEST_F(PatchFixture, DrawnPatchesAreSubmittedUploadedOnFirstDrawAndRecycledWithoutNewBuffers)
{
    CountingDevice device;
    SetGfxDevice(&device);
    TerrainData* data = BumpyTerrain(2);
    Camera* camera = NewTerrainCamera(Vector3f(10, 40, 10), false);
    {
        TerrainPatchRenderer renderer(data->GetInstanceID(), Vector3f(0, 0, 0), -1);
        auto frame = [&](const Vector3f& at) {
            camera->GetGameObjectPtr()->GetTransform()->SetPosition(at);
            renderer.SelectLevels(*camera, 0, 4.0f, 1e9f);
            renderer.EnforceNeighbourLevels();
            renderer.Render(camera, 0, true, nullptr);
            IntermediateRenderers& list = camera->GetIntermediateRenderers();
            const int count = list.GetCount();
            VertexChannelBinding channels{};
            for (int i = 0; i < count; ++i)
                list.GetEntries()[i].renderer->Render(0, channels);
            list.Clear();
            return count;
        };
        const int first = frame(Vector3f(10, 40, 10));
        EXPECT_EQ(first, CountDrawn(renderer)); // one material: the first pass
        const int made = device.created;
        EXPECT_EQ(made, first);
        // Orbiting: after one round the free list covers every frame.
        for (int round = 0; round < 2; ++round)
            for (int step = 0; step < 12; ++step)
            {
                const float angle = float(step) * 0.5235988f;
                frame(Vector3f(32 + 40 * std::cos(angle), 40, 32 + 40 * std::sin(angle)));
                if (round == 0 && step == 11)
                    device.created = 0;
            }
        EXPECT_EQ(device.created, 0);
        // Released device buffers come back on the next draw, each drawn patch filled again.
        renderer.ReleaseGpuResources();
        EXPECT_EQ(renderer.GetFreeBufferCount(), 0u);
        device.created = 0;
        const int again = frame(Vector3f(32 + 40, 40, 32));
        EXPECT_EQ(device.created, again);
    }
    SetGfxDevice(nullptr);
}
