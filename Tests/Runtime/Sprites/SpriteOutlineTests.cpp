#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Runtime/Sprites/OutlineTracer.h"
#include "Runtime/Sprites/SpriteOutline.h"
#include "Tests/Runtime/Sprites/SpriteTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
std::vector<ColorRGBA32> OutlinePixels(int width, int height, const std::function<bool(int, int)>& opaque,
                                       uint8_t alpha = 255)
{
    std::vector<ColorRGBA32> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y * width + x)] = ColorRGBA32(0, 0, 0, opaque(x, y) ? alpha : 0);
    return pixels;
}

class SpriteOutlineTest : public SpriteFixture
{
protected:
    // The outline of the whole texture through the generation's entry with every output.
    void Generate(Texture2D* texture, const Rectf& rect, bool holes, uint32_t extrude, float detail)
    {
        SpriteOutlineRequest request;
        request.texture = texture;
        request.rect = rect;
        request.alphaThreshold = 200;
        request.holes = holes;
        request.extrude = extrude;
        request.detail = detail;
        SpriteOutlineOutputs outputs;
        outputs.paths = &paths;
        outputs.vertices = &vertices;
        outputs.indices = &indices;
        outputs.meshRect = &meshRect;
        outputs.uvTransform = &uvTransform;
        GenerateSpriteOutline(request, outputs);
    }

    std::vector<std::vector<Vector2f>> paths;
    std::vector<SpriteVertex> vertices;
    std::vector<UInt16> indices;
    Rectf meshRect{-1, -1, -1, -1};
    Vector4f uvTransform;
};
} // namespace

TEST(OutlineTracerTest, AnOpaqueSquareIsGrownAlongItsCornerNormalsAndClampedToItsBounds)
{
    const std::vector<ColorRGBA32> pixels = OutlinePixels(4, 4, [](int, int) { return true; });
    OutlineTracer tracer;
    tracer.Trace(pixels.data(), 4, 4, 200, true, 1, 1, 0.0f, 1.0f);
    ASSERT_EQ(tracer.Paths().size(), 1u);
    const OutlinePath& path = tracer.Paths()[0];
    ASSERT_EQ(path.base.size(), 4u);
    for (const OutlineVertex& v : path.base)
    {
        EXPECT_NEAR(std::fabs(v.x - 2.0f), 2.7071f, 0.001f);
        EXPECT_NEAR(std::fabs(v.y - 2.0f), 2.7071f, 0.001f);
    }
    EXPECT_EQ(path.minX, 0.0f);
    EXPECT_EQ(path.minY, 0.0f);
    EXPECT_EQ(path.maxX, 4.0f);
    EXPECT_EQ(path.maxY, 4.0f);
}

TEST(OutlineTracerTest, APixelIsOpaqueOnlyAboveTheThreshold)
{
    struct Case
    {
        uint8_t alpha;
        int threshold;
        bool opaque;
    };
    for (const Case& c : {Case{200, 200, false}, Case{201, 200, true}, Case{0, 0, false}, Case{255, -1, false}})
    {
        const std::vector<ColorRGBA32> pixels = OutlinePixels(4, 4, [](int, int) { return true; }, c.alpha);
        OutlineTracer tracer;
        std::vector<TracedContour> contours;
        tracer.TraceContours(pixels.data(), 4, 4, c.threshold, 1, contours);
        EXPECT_EQ(!contours.empty(), c.opaque) << int(c.alpha) << " against " << c.threshold;
    }
}

TEST(OutlineTracerTest, ASquareWithAHoleTracesAnOuterAndAnInnerContour)
{
    const std::vector<ColorRGBA32> pixels = OutlinePixels(20, 20, SpriteFixture::SquareWithHole(2, 17, 6, 13));
    OutlineTracer tracer;
    std::vector<TracedContour> contours;
    tracer.TraceContours(pixels.data(), 20, 20, 200, 1, contours);
    ASSERT_EQ(contours.size(), 2u);
    EXPECT_EQ(contours[0].kind, kOutlineOuter);
    EXPECT_EQ(contours[0].points.size(), 68u);
    EXPECT_EQ(contours[0].area, 322.0f);
    EXPECT_EQ(contours[1].kind, kOutlineHole);
    EXPECT_EQ(contours[1].points.size(), 16u);
    EXPECT_EQ(contours[1].area, 16.0f);

    struct Case
    {
        bool holes;
        float tolerance;
        size_t paths;
    };
    for (const Case& c : {Case{true, 0.0f, 2}, Case{false, 0.0f, 1}, Case{true, -1.0f, 1}})
    {
        OutlineTracer again;
        again.Trace(pixels.data(), 20, 20, 200, c.holes, 1, 1, c.tolerance, 1.0f);
        EXPECT_EQ(again.Paths().size(), c.paths) << c.holes << " " << c.tolerance;
    }
}

TEST(OutlineTracerTest, HolesShrinkByTheGrowthAndSmallOnesAreLost)
{
    struct Case
    {
        int side;
        bool kept;
        float area;
    };
    for (const Case& c : {Case{5, false, 0.0f}, Case{6, true, 4.0f}})
    {
        const std::vector<ColorRGBA32> pixels =
            OutlinePixels(20, 20, SpriteFixture::SquareWithHole(2, 17, 6, 6 + c.side - 1));
        OutlineTracer tracer;
        std::vector<TracedContour> contours;
        tracer.TraceContours(pixels.data(), 20, 20, 200, 1, contours);
        ASSERT_EQ(contours.size(), c.kept ? 2u : 1u) << c.side;
        if (c.kept)
            EXPECT_EQ(contours[1].area, c.area);
    }
}

TEST_F(SpriteOutlineTest, ExtrudeZeroActsAsOneAndLargeExtrudesStopAtThirtyTwo)
{
    Texture2D* texture = MakeTexture(80, 80, [](int x, int y) { return x == 40 && y == 40; });
    struct Case
    {
        uint32_t extrude, sameAs;
    };
    for (const Case& c : {Case{0, 1}, Case{40, 32}})
    {
        Generate(texture, Rectf(0, 0, 80, 80), true, c.extrude, 1.0f);
        const Rectf grown = meshRect;
        Generate(texture, Rectf(0, 0, 80, 80), true, c.sameAs, 1.0f);
        EXPECT_EQ(grown, meshRect) << c.extrude;
    }
    EXPECT_GT(meshRect.width, 60.0f);
}

TEST_F(SpriteOutlineTest, PathsAreInLocalUnitsWithOuterPathsCounterClockwiseAndHolesClockwise)
{
    Texture2D* full = MakeTexture(64, 64, Everywhere());
    Generate(full, Rectf(0, 0, 64, 64), true, 0, 1.0f);
    ASSERT_EQ(paths.size(), 1u);
    const auto corner = std::find_if(paths[0].begin(), paths[0].end(), [](const Vector2f& p) {
        return std::fabs(p.x + 0.32f) < 1e-6f && std::fabs(p.y + 0.32f) < 1e-6f;
    });
    EXPECT_NE(corner, paths[0].end());
    EXPECT_EQ(uvTransform, Vector4f(100, 32, 100, 32));

    Texture2D* ring = MakeTexture(20, 20, SquareWithHole(2, 17, 6, 13));
    Generate(ring, Rectf(0, 0, 20, 20), true, 0, 1.0f);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_GT(SignedArea2(paths[0]), 0.0f);
    EXPECT_LT(SignedArea2(paths[1]), 0.0f);
    // The grown outline's bounds, in corner units: the 16 x 16 square grown by 1 and then by 1 along the normals.
    EXPECT_GT(meshRect.x, 0.0f);
    EXPECT_LT(meshRect.x, 1.0f);
    EXPECT_GT(meshRect.width, 18.0f);
    EXPECT_LE(meshRect.x + meshRect.width, 20.0f);
}

TEST_F(SpriteOutlineTest, TheMeshReversesTheTessellatorsTrianglesAndCoversTheOpaqueArea)
{
    Texture2D* ring = MakeTexture(20, 20, SquareWithHole(2, 17, 6, 13));
    Generate(ring, Rectf(0, 0, 20, 20), true, 0, 1.0f);
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(indices.size() % 3, 0u);

    std::vector<ColorRGBA32> pixels = OutlinePixels(20, 20, SquareWithHole(2, 17, 6, 13));
    OutlineTracer tracer;
    tracer.Trace(pixels.data(), 20, 20, 200, true, 1, 1, 0.0f, 1.0f);
    std::vector<Vector2f> points;
    std::vector<int32_t> triangles;
    ASSERT_TRUE(tracer.Triangulate(points, triangles));
    ASSERT_EQ(triangles.size(), indices.size());
    ASSERT_EQ(points.size(), vertices.size());
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(indices[i], triangles[triangles.size() - 1 - i]);

    // The triangles' area is the outline's: the outer path's less the hole's (in square pixels).
    float area = 0.0f;
    for (size_t t = 0; t < indices.size(); t += 3)
    {
        const Vector3f& a = vertices[indices[t]].pos;
        const Vector3f& b = vertices[indices[t + 1]].pos;
        const Vector3f& c = vertices[indices[t + 2]].pos;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    EXPECT_NEAR(area * 100 * 100, SignedArea2(paths[0]) / 2 * 10000 + SignedArea2(paths[1]) / 2 * 10000, 0.5f);
}

TEST_F(SpriteOutlineTest, ATransparentRectangleGivesNoPathsAndLeavesTheMeshAsItWas)
{
    Texture2D* clear = MakeTexture(16, 8, [](int, int) { return false; });
    vertices.resize(3);
    indices = {0, 1, 2};
    paths.resize(2);
    Generate(clear, Rectf(0, 0, 16, 8), true, 0, 1.0f);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(vertices.size(), 3u);
    EXPECT_EQ(indices.size(), 3u);
    EXPECT_EQ(meshRect, Rectf(0, 0, 16, 8));
}

TEST_F(SpriteOutlineTest, RectanglesOutsideTheTextureAreCutAtItsEdges)
{
    Texture2D* full = MakeTexture(8, 8, Everywhere());
    Generate(full, Rectf(-4, -4, 8, 8), true, 0, 1.0f);
    EXPECT_EQ(meshRect, Rectf(0, 0, 4, 4));
    meshRect = Rectf(-1, -1, -1, -1);
    for (const Rectf& empty : {Rectf(-20, 0, 8, 8), Rectf(2, 2, 0, 4), Rectf(8, 0, 4, 4), Rectf(NAN, 0, 4, 4)})
    {
        paths.clear();
        Generate(full, empty, true, 0, 1.0f);
        EXPECT_EQ(meshRect, Rectf(-1, -1, -1, -1));
    }
}

TEST_F(SpriteOutlineTest, CompressedTexturesAreReadAtTheirPaddedSize)
{
    // A 2 x 2 PVRTC texture decodes at 8 x 8: the read buffer must hold that.
    Texture2D* texture = Make<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatPVRTC_RGBA4));
    std::memset(texture->GetRawImageData(), 0xFF, size_t(texture->GetCompleteImageSize()));
    int w = 0, h = 0;
    texture->GetPixels32Size(0, w, h);
    EXPECT_GT(w * h, 4);
    Generate(texture, Rectf(0, 0, 2, 2), true, 0, 1.0f);
    EXPECT_EQ(meshRect.x, 0.0f);
}

TEST_F(SpriteOutlineTest, UnreadableTexturesAreReportedAndNothingIsTouched)
{
    Texture2D* texture = MakeTexture(8, 8, Everywhere());
    texture->SetIsReadable(false);
    texture->FinishLoad(0);  // uploads and drops the pixels
    LogCapture log;
    paths.resize(1);
    Generate(texture, Rectf(0, 0, 8, 8), true, 0, 1.0f);
    EXPECT_TRUE(log.Contains("Sprite outline generation failed - could not read texture pixel data. Did you forget to "
                             "make the texture readable?"));
    EXPECT_EQ(paths.size(), 1u);
    EXPECT_EQ(meshRect, Rectf(-1, -1, -1, -1));
    Generate(nullptr, Rectf(0, 0, 8, 8), true, 0, 1.0f);
    EXPECT_EQ(paths.size(), 1u);
}
