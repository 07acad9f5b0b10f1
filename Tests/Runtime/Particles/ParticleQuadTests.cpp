// The quad generators on hand-made particles and parameters, identity view: corners, rotation, the stretched
// quad's length and width, the axis-aligned quad's size, the texture sheet cells and the size limit.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRenderParams.h"

namespace
{
constexpr float kHalfPi = 1.5707964f;

class ParticleQuadTests : public testing::Test
{
protected:
    // One particle at position with size (colour white), moving at velocity, turned by rotation.
    void SetUp() override
    {
        buffer.SetParticleCount(1);
        Place(Vector3f(0, 0, -5), Vector3f(0, 0, 0), 0.0f, 2.0f);
        m.SetIdentity();
        params.maxSizeConst = 1000.0f;
        params.xAxis = Vector3f(-1, 0, 0);
        params.yAxis = Vector3f(0, 0, 1);
        params.normalBend = 0.0f;
        params.baseNormal = Vector3f(0, 0, 1);
    }
    void Place(const Vector3f& position, const Vector3f& velocity, float rotation, float size)
    {
        buffer.position[0] = position;
        buffer.velocity[0] = velocity;
        buffer.animatedVelocity[0] = Vector3f(0, 0, 0);
        buffer.rotation[0] = rotation;
        buffer.size[0] = size;
        colors[0] = 0xFFFFFFFFu;
        sizes[0] = size;
        data.colors = colors;
        data.sizes = sizes;
        data.sheetIndices = sheet;
        data.count = 1;
    }
    std::vector<ParticleQuadVertex> Write(void (*writer)(ParticleQuadVertex*, const ParticleRenderParams&,
                                                         const ParticleStretchSettings&, const ParticleBuffer&,
                                                         const ParticleRenderData&, size_t, size_t, const Matrix4x4f&,
                                                         const Matrix4x4f&))
    {
        std::vector<ParticleQuadVertex> quad(4);
        writer(quad.data(), params, stretch, buffer, data, 0, 1, m, m);
        return quad;
    }
    static void ExpectAt(const ParticleQuadVertex& v, float x, float y, float z)
    {
        EXPECT_NEAR(v.position.x, x, 1e-4f);
        EXPECT_NEAR(v.position.y, y, 1e-4f);
        EXPECT_NEAR(v.position.z, z, 1e-4f);
    }
    static float Distance(const ParticleQuadVertex& a, const ParticleQuadVertex& b)
    {
        return Magnitude(a.position - b.position);
    }

    ParticleBuffer buffer;
    uint32_t colors[1] = {};
    float sizes[1] = {};
    float sheet[1] = {};
    ParticleRenderData data;
    ParticleRenderParams params;
    ParticleStretchSettings stretch;
    Matrix4x4f m;
};
} // namespace

TEST_F(ParticleQuadTests, ABillboardAtRotationZeroSpansItsSizeFromTopLeftClockwise)
{
    const std::vector<ParticleQuadVertex> q = Write(&WriteBillboardQuads);
    ExpectAt(q[0], -1, 1, -5);
    ExpectAt(q[1], 1, 1, -5);
    ExpectAt(q[2], 1, -1, -5);
    ExpectAt(q[3], -1, -1, -5);
    const float corners[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(q[k].uv[0], corners[k][0]) << k;
        EXPECT_FLOAT_EQ(q[k].uv[1], corners[k][1]) << k;
        EXPECT_EQ(q[k].color, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(q[k].nextFrame[2], 0.0f);
    }
}

TEST_F(ParticleQuadTests, ARotatedBillboardTurnsItsCornersOntoTheAxes)
{
    Place(Vector3f(0, 0, -5), Vector3f(0, 0, 0), kHalfPi / 2.0f, 2.0f);
    const std::vector<ParticleQuadVertex> q = Write(&WriteBillboardQuads);
    const float r = std::sqrt(2.0f);
    ExpectAt(q[0], 0, r, -5);
    ExpectAt(q[1], r, 0, -5);
    ExpectAt(q[2], 0, -r, -5);
    ExpectAt(q[3], -r, 0, -5);
}

TEST_F(ParticleQuadTests, TheSizeLimitCapsTheQuadAndGrowsWithDepth)
{
    params.maxSizeConst = 0.0f;
    params.maxSizeSlope = -0.1f; // 0.5 at depth 5, 1 at depth 10
    std::vector<ParticleQuadVertex> q = Write(&WriteBillboardQuads);
    EXPECT_NEAR(Distance(q[0], q[1]), 0.5f, 1e-5f);
    Place(Vector3f(0, 0, -10), Vector3f(0, 0, 0), 0.0f, 2.0f);
    q = Write(&WriteBillboardQuads);
    EXPECT_NEAR(Distance(q[0], q[1]), 1.0f, 1e-5f);
}

TEST_F(ParticleQuadTests, AHorizontalQuadIsTheRootOfTwoSmallerThanABillboard)
{
    params.xAxis = Vector3f(1, 0, 0);
    params.yAxis = Vector3f(0, 1, 0);
    const std::vector<ParticleQuadVertex> q = Write(&WriteAxisAlignedQuads);
    EXPECT_NEAR(Distance(q[0], q[1]), 2.0f / std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(Distance(q[1], q[2]), 2.0f / std::sqrt(2.0f), 1e-5f);
    ExpectAt(q[0], 0.70710677f, 0.70710677f, -5);
}

TEST_F(ParticleQuadTests, AStretchedParticleReachesBackBySpeedAndSize)
{
    stretch.velocityScale = 0.5f;
    stretch.lengthScale = 2.0f;
    Place(Vector3f(0, 0, -5), Vector3f(0, 3, 0), 0.0f, 1.0f);
    const std::vector<ParticleQuadVertex> q = Write(&WriteStretchedQuads);
    // 0.5 x 3 + 2 x 1 = 3.5 behind the head, width 2h = 1.
    ExpectAt(q[0], 0.5f, 0, -5);
    ExpectAt(q[1], 0.5f, -3.5f, -5);
    ExpectAt(q[2], -0.5f, -3.5f, -5);
    ExpectAt(q[3], -0.5f, 0, -5);
    EXPECT_FLOAT_EQ(q[0].uv[0], 0.0f); // the head carries uLeft
    EXPECT_FLOAT_EQ(q[1].uv[0], 1.0f);
}

TEST_F(ParticleQuadTests, AStretchedParticleAtRestIsASquareWithItsHeadAtULeft)
{
    stretch.lengthScale = 1.0f;
    const std::vector<ParticleQuadVertex> q = Write(&WriteStretchedQuads);
    EXPECT_NEAR(Distance(q[0], q[3]), 2.0f, 1e-5f);
    EXPECT_NEAR(Distance(q[0], q[1]), 2.0f, 1e-5f);
    ExpectAt(q[0], 1, 0, -5);
    ExpectAt(q[3], -1, 0, -5);
    EXPECT_FLOAT_EQ(q[0].uv[0], 0.0f);
    EXPECT_FLOAT_EQ(q[3].uv[0], 0.0f);
}

TEST_F(ParticleQuadTests, AStretchedParticleComingStraightAtTheCameraHasNoWidth)
{
    Place(Vector3f(0, 0, -5), Vector3f(0, 0, 4), 0.0f, 1.0f);
    const std::vector<ParticleQuadVertex> q = Write(&WriteStretchedQuads);
    EXPECT_NEAR(Distance(q[0], q[3]), 0.0f, 1e-5f);
    EXPECT_NEAR(Distance(q[1], q[2]), 0.0f, 1e-5f);
}

TEST_F(ParticleQuadTests, ACameraMovingWithTheParticleLeavesOnlyTheLengthPart)
{
    stretch.velocityScale = 1.0f;
    stretch.lengthScale = 2.0f;
    stretch.cameraVelocityScale = 1.0f;
    params.cameraVelocityView = Vector3f(0, 3, 0);
    Place(Vector3f(0, 0, -5), Vector3f(0, 3, 0), 0.0f, 1.0f);
    const std::vector<ParticleQuadVertex> q = Write(&WriteStretchedQuads);
    EXPECT_NEAR(Distance(q[0], q[1]), 2.0f, 1e-5f);
}

TEST_F(ParticleQuadTests, ASheetPositionPicksTheCurrentAndNextCellsWithTheBlend)
{
    params.hasSheetFrames = true;
    params.tilesX = 4;
    params.tilesY = 2;
    params.totalFrames = 8;
    params.invTilesX = 0.25f;
    params.invTilesY = 0.5f;
    sheet[0] = 0.4f; // frame 3.2
    const std::vector<ParticleQuadVertex> q = Write(&WriteBillboardQuads);
    // Frame 3: column 3, row 0 (top); frame 4: column 0, row 1.
    EXPECT_FLOAT_EQ(q[0].uv[0], 0.75f);
    EXPECT_FLOAT_EQ(q[0].uv[1], 1.0f);
    EXPECT_FLOAT_EQ(q[2].uv[0], 1.0f);
    EXPECT_FLOAT_EQ(q[2].uv[1], 0.5f);
    EXPECT_FLOAT_EQ(q[0].nextFrame[0], 0.0f);
    EXPECT_FLOAT_EQ(q[0].nextFrame[1], 0.5f);
    EXPECT_FLOAT_EQ(q[2].nextFrame[0], 0.25f);
    EXPECT_FLOAT_EQ(q[2].nextFrame[1], 0.0f);
    EXPECT_NEAR(q[0].nextFrame[2], 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(q[0].nextFrame[3], 0.0f);
    // A negative or NaN position stays on the first frame.
    for (float bad : {-0.5f, std::nanf("")})
    {
        sheet[0] = bad;
        const std::vector<ParticleQuadVertex> first = Write(&WriteBillboardQuads);
        EXPECT_FLOAT_EQ(first[0].uv[0], 0.0f);
        EXPECT_FLOAT_EQ(first[0].nextFrame[2], 0.0f);
    }
}

TEST_F(ParticleQuadTests, AnUnknownRenderModeWritesNothing)
{
    std::vector<ParticleQuadVertex> quad(4);
    quad[0].color = 7;
    WriteQuadsForMode(9, quad.data(), params, stretch, buffer, data, 0, 1, m, m);
    EXPECT_EQ(quad[0].color, 7u);
}
