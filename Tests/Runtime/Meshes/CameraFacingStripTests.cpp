// The camera-facing strip builder: a side view of a unit line is a width-1 quad, a line pointing at the camera
// collapses, widths and colours run by point index, the five-colour table blends its neighbours, and the bounds
// grow by the points alone.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Meshes/CameraFacingStrip.h"

namespace
{
struct StripRun
{
    std::vector<StripVertex> vertices;
    StripBounds bounds{{100, 100, 100}, {-100, -100, -100}};
};

StripRun BuildStrip(LineParameters parameters, const std::vector<Vector3f>& points)
{
    StripRun run;
    run.vertices.resize(points.size() * 2);
    parameters.output = run.vertices.data();
    parameters.bounds = &run.bounds;
    BuildCameraFacingStrip(parameters, points.data(), int(points.size()));
    return run;
}

// Camera space of a camera at (5, 0, 0.5) looking back along -x: world z runs along camera x, depth 5 - world x.
Matrix4x4f SideView()
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 0, m.Get(0, 2) = 1, m.Get(0, 3) = -0.5f;
    m.Get(2, 0) = -1, m.Get(2, 2) = 0, m.Get(2, 3) = 5;
    return m;
}
} // namespace

TEST(CameraFacingStrip, AUnitLineSeenFromTheSideIsAWidthOneQuadFacingTheCamera)
{
    LineParameters parameters;
    parameters.matrix = SideView();
    const StripRun run = BuildStrip(parameters, {Vector3f(0, 0, 0), Vector3f(0, 0, 1)});
    ASSERT_EQ(run.vertices.size(), 4u);
    const float expected[4][5] = {{-0.5f, 0.5f, 5, 0, 1}, {-0.5f, -0.5f, 5, 0, 0}, {0.5f, 0.5f, 5, 1, 1},
                                  {0.5f, -0.5f, 5, 1, 0}};
    for (int i = 0; i < 4; ++i)
    {
        const StripVertex& v = run.vertices[size_t(i)];
        EXPECT_FLOAT_EQ(v.x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v.y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v.z, expected[i][2]) << i;
        EXPECT_EQ(v.u, expected[i][3]) << i;
        EXPECT_EQ(v.v, expected[i][4]) << i;
    }
    // The bounds hold the untransformed points, not the width.
    EXPECT_EQ(run.bounds.min[2], 0.0f);
    EXPECT_EQ(run.bounds.max[2], 1.0f);
    EXPECT_EQ(run.bounds.min[1], 0.0f);
    EXPECT_EQ(run.bounds.max[1], 0.0f);
}

TEST(CameraFacingStrip, ALinePointingAtTheCameraHasNoWidth)
{
    const StripRun run = BuildStrip(LineParameters(), {Vector3f(0, 0, 5), Vector3f(0, 0, 9), Vector3f(0, 0, 12)});
    for (size_t i = 0; i < run.vertices.size(); i += 2)
    {
        EXPECT_EQ(run.vertices[i].x, run.vertices[i + 1].x) << i;
        EXPECT_EQ(run.vertices[i].y, run.vertices[i + 1].y) << i;
    }
}

// Uneven spacing: the half width and the colour follow the point index, not the length along the line.
TEST(CameraFacingStrip, WidthsAndColoursRunByPointIndex)
{
    LineParameters parameters;
    parameters.matrix.SetTranslate(Vector3f(0, 0, 5));
    parameters.startWidth = 2.0f;
    parameters.endWidth = 0.0f;
    parameters.m_StartColor = ColorRGBA32(255, 0, 0, 255);
    parameters.m_EndColor = ColorRGBA32(0, 0, 255, 255);
    const StripRun run = BuildStrip(parameters, {Vector3f(0, 0, 0), Vector3f(0.1f, 0, 0), Vector3f(3, 0, 0)});
    const float halfWidths[3] = {1.0f, 0.5f, 0.0f};
    const ColorRGBA32 colors[3] = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(128, 0, 128, 255),
                                   ColorRGBA32(0, 0, 255, 255)};
    for (int i = 0; i < 3; ++i)
    {
        const StripVertex& a = run.vertices[size_t(2 * i)];
        const StripVertex& b = run.vertices[size_t(2 * i + 1)];
        EXPECT_NEAR((a.y - b.y) * 0.5f, halfWidths[i], 1e-5f) << i;
        EXPECT_EQ(a.color, colors[i].GetUInt32()) << i;
        EXPECT_EQ(b.color, colors[i].GetUInt32()) << i;
        EXPECT_FLOAT_EQ(a.u, i * 0.5f);
    }
    // Equal colours give one colour all along.
    parameters.m_EndColor = parameters.m_StartColor;
    for (const StripVertex& v : BuildStrip(parameters, {Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(2, 0, 0)}).vertices)
        EXPECT_EQ(v.color, parameters.m_StartColor.GetUInt32());
}

TEST(CameraFacingStrip, TheColourTableBlendsNeighbouringEntries)
{
    const uint32_t white = 0xFFFFFFFFu, clear = 0x00FFFFFFu;
    const uint32_t table[5] = {white, white, white, white, clear};
    EXPECT_EQ(SampleColorTable(table, 0), white);
    EXPECT_EQ(SampleColorTable(table, 2u << 16), white);
    EXPECT_EQ(SampleColorTable(table, 262143), clear);
    // Halfway between entries 3 and 4 the alpha is about half; red, green and blue stay.
    const ColorRGBA32 half = ColorRGBA32::FromUInt32(SampleColorTable(table, (3u << 16) | (128u << 8)));
    EXPECT_EQ(half.r, 255);
    EXPECT_EQ(half.g, 255);
    EXPECT_EQ(half.b, 255);
    EXPECT_NEAR(half.a, 128, 1);
    const uint32_t ramp[5] = {ColorRGBA32(0, 0, 0, 0).GetUInt32(), ColorRGBA32(64, 0, 0, 0).GetUInt32(),
                              ColorRGBA32(128, 0, 0, 0).GetUInt32(), ColorRGBA32(192, 0, 0, 0).GetUInt32(),
                              ColorRGBA32(255, 0, 0, 0).GetUInt32()};
    EXPECT_EQ(ColorRGBA32::FromUInt32(SampleColorTable(ramp, (1u << 16) | (128u << 8))).r, 96);
}
