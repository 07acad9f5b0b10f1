// A CPU-skinned mesh through the device client reads back the same bytes as on the OpenGL ES 3.0 device
// directly, on Mesa: the skinning job runs on the job scheduler into the buffer's dynamic stream (threaded, the
// worker's job group into the real buffer, over the record's own copy of the mesh), then the mesh is drawn.
#include <gtest/gtest.h>

#include "Tests/Runtime/GfxDevice/Threaded/SkinnedQuadFrame.h"
#include "Tests/Runtime/GfxDevice/Threaded/TranslatingSkinJob.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
// Half a frame right and up: the quad lands in the middle.
void OneBoneHalfAFrameUp(SkinningJobInfo& record)
{
    record.bonesPerVertex = 1;
    record.boneCount = 1;
    EXPECT_TRUE(SkinningJobInfo::Allocate(record));
    for (int i = 0; i < 16; ++i)
        record.matrices[i] = i % 5 == 0 ? 1.0f : 0.0f;
    record.matrices[12] = record.matrices[13] = 0.5f;
}
} // namespace

TEST(SkinnedMeshMesaTest, CpuSkinnedMeshThroughTheClientEqualsTheDirectDeviceByteForByte)
{
    SkinnedQuadFrames frames;
    const auto draw = [](GfxDevice& device, bool& queued) {
        return DrawSkinnedQuad(device, queued, OneBoneHalfAFrameUp);
    };
    if (!DrawOnEachDevice(&TranslateByTheOneBone, draw, frames))
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES 3.0 context on this machine";
    EXPECT_EQ(SkinnedQuadPixel(frames.direct, 16, 16), 0xFF8000FFu) << "the skinned mesh, moved to the middle";
    EXPECT_EQ(SkinnedQuadPixel(frames.direct, 4, 4) & 0xFFFFFF00u, 0u) << "where its bind pose was";
    ExpectTheClientsFramesEqualTheDirectOne(frames);
}
