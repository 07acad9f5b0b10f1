// Blend-shape skinning through the threaded device client: the record holds the mesh's blend tables, so the
// worker's job reads them after the mesh changed or destroyed them, and the frame equals the direct device's.
#include <algorithm>
#include <utility>

#include "Runtime/Meshes/SkinningJob.h"
#include "Tests/Runtime/GfxDevice/Threaded/SkinnedQuadFrame.h"
#include "Tests/Runtime/Meshes/MeshTestSupport.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
class BlendShapeSkinningThreadedTest : public MeshTest
{
protected:
    // One channel that lifts the quad's four vertices a whole frame right and up at full weight.
    Mesh* LiftingMesh()
    {
        Mesh* mesh = NewMesh();
        BlendShapeData& shapes = mesh->GetBlendShapeData();
        for (uint32_t v = 0; v < 4; ++v)
            shapes.vertices.push_back(BlendShapeVertex{Vector3f(1, 1, 0), {}, {}, v});
        shapes.shapes.push_back(MeshBlendShape{0, 4, false, false});
        shapes.fullWeights.push_back(100.0f);
        shapes.channels.push_back(MeshBlendShapeChannel{"Lift", 0, 0, 1});
        return mesh;
    }
    void Destroy(Mesh* mesh)
    {
        m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), mesh));
        DeleteObjectImmediately(mesh);
    }
    // The lifted quad; once skinning has ended the mesh's deltas are cleared and the mesh destroyed.
    std::vector<uint8_t> LiftedFrame(GfxDevice& device, bool& queued)
    {
        Mesh* mesh = LiftingMesh();
        return DrawSkinnedQuad(
            device, queued,
            [mesh](SkinningJobInfo& record) {
                record.weightCount = 1;
                EXPECT_TRUE(SkinningJobInfo::Allocate(record));
                record.weights[0] = 100.0f;
                record.blendData = mesh->GetSharedBlendShapeData();
            },
            [this, mesh] {
                mesh->GetBlendShapeData().vertices.clear();
                Destroy(mesh);
            });
    }
};
} // namespace

TEST_F(BlendShapeSkinningThreadedTest, TheWorkersJobReadsTheHeldTablesAndTheFrameEqualsTheDirectDevice)
{
    SkinnedQuadFrames frames;
    const auto draw = [this](GfxDevice& device, bool& queued) { return LiftedFrame(device, queued); };
    if (!DrawOnEachDevice(&SkinningJob::Run, draw, frames))
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
    EXPECT_EQ(SkinnedQuadPixel(frames.direct, 24, 24), 0xFF8000FFu) << "the quad, lifted into the upper right quarter";
    EXPECT_EQ(SkinnedQuadPixel(frames.direct, 8, 8) & 0xFFFFFF00u, 0u) << "where it was authored";
    ExpectTheClientsFramesEqualTheDirectOne(frames);
}

// Only tables a record holds are copied by an edit; the record keeps reading the old ones, even past the
// mesh, until it is released.
TEST_F(BlendShapeSkinningThreadedTest, AnEditCopiesTheTablesOnlyWhileARecordHoldsThem)
{
    Mesh* mesh = LiftingMesh();
    SharedBlendShapeData* first = mesh->GetSharedBlendShapeData();
    mesh->GetBlendShapeData().fullWeights[0] = 50.0f;
    EXPECT_EQ(mesh->GetSharedBlendShapeData(), first) << "nobody else held them";

    SkinningJobInfo record;
    record.weightCount = 1;
    ASSERT_TRUE(SkinningJobInfo::Allocate(record));
    record.weights[0] = 100.0f;
    record.blendData = first;
    EXPECT_FALSE(record.holdsBlendData) << "a record the caller fills borrows";
    ASSERT_TRUE(SkinningJobInfo::OwnInputs(record));
    EXPECT_TRUE(record.holdsBlendData);
    EXPECT_EQ(record.blendData, first);

    mesh->GetBlendShapeData().fullWeights[0] = 25.0f;
    EXPECT_NE(mesh->GetSharedBlendShapeData(), first);
    EXPECT_EQ(std::as_const(*mesh).GetBlendShapeData().fullWeights[0], 25.0f);
    Destroy(mesh);
    EXPECT_EQ(record.blendData->GetTables()->fullWeights[0], 50.0f);
    EXPECT_EQ(record.blendData->GetTables()->channels.at(0).name, "Lift");

    SkinningJobInfo::Release(record);
    EXPECT_EQ(record.blendData, nullptr);
    EXPECT_FALSE(record.holdsBlendData);
}
