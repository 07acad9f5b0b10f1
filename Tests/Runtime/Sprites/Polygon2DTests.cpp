#include <gtest/gtest.h>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Sprites/Polygon2D.h"
#include "Tests/Runtime/Sprites/SpriteTestSupport.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
class Polygon2DTest : public SpriteFixture
{
};
} // namespace

TEST(Polygon2DPathsTest, AFreshContainerHoldsTheSquareInOrder)
{
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetPath(0), (Polygon2D::Path{Vector2f(-1, -1), Vector2f(-1, 1), Vector2f(1, 1), Vector2f(1, -1)}));
    polygon.SetPoints(nullptr, 0);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_TRUE(polygon.GetPath(0).empty());
    polygon.SetPathCount(3);
    EXPECT_EQ(polygon.GetPathCount(), 3u);
    const Vector2f line[2] = {Vector2f(1, 2), Vector2f(3, 4)};
    polygon.SetPoints(line, 2);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetPath(0).size(), 2u);
}

TEST(Polygon2DPathsTest, SetPathCreatesTheFirstPathAndRefusesOtherIndicesOutsideTheList)
{
    Polygon2D polygon;
    polygon.SetPathCount(0);
    const Polygon2D::Path triangle{Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    polygon.SetPath(0, triangle);
    ASSERT_EQ(polygon.GetPathCount(), 1u);
    EXPECT_EQ(polygon.GetPath(0), triangle);
    for (int index : {1, -1})
    {
        LogCapture log;
        polygon.SetPath(index, Polygon2D::Path{});
        EXPECT_TRUE(log.Contains("Failed setting path. Index is out of bounds.")) << index;
        EXPECT_EQ(polygon.GetPathCount(), 1u);
        EXPECT_EQ(polygon.GetPath(0), triangle);
    }
    polygon.SetPathCount(3);
    EXPECT_EQ(polygon.GetPath(0), triangle);
    EXPECT_TRUE(polygon.GetPath(2).empty());
}

TEST(Polygon2DPathsTest, StoredPathsAreReadAndHostileCountsRefused)
{
    struct Case
    {
        std::vector<int32_t> words;
        size_t paths;
    };
    const int32_t one = 0x3F800000;
    for (const Case& c : {Case{{1, 2, one, one, 0, 0}, 1}, Case{{0x7FFFFFFF, 2}, 0}, Case{{1, 0x7FFFFFFF, 0}, 1}})
    {
        std::vector<uint8_t> bytes(c.words.size() * 4);
        std::memcpy(bytes.data(), c.words.data(), bytes.size());
        MemoryCacheReader source(bytes);
        BinaryReadTransfer transfer;
        transfer.GetCacheReader().InitRead(source, 0, bytes.size());
        Polygon2D polygon;
        polygon.Transfer(transfer);
        EXPECT_EQ(polygon.GetPathCount(), c.paths);
    }
}

TEST_F(Polygon2DTest, GenerateFromSpriteShiftsTheOutlineByTheOffset)
{
    Texture2D* texture = MakeTexture(16, 16, Everywhere());
    Sprite* sprite = MakeSprite(texture, Rectf(0, 0, 16, 16));
    Polygon2D plain, shifted;
    plain.GenerateFromSprite(*sprite, Vector2f(0, 0), 200, true, 0.25f);
    shifted.GenerateFromSprite(*sprite, Vector2f(0.5f, 0), 200, true, 0.25f);
    ASSERT_EQ(plain.GetPathCount(), 1u);
    ASSERT_EQ(shifted.GetPathCount(), 1u);
    ASSERT_EQ(plain.GetPath(0).size(), shifted.GetPath(0).size());
    for (size_t i = 0; i < plain.GetPath(0).size(); ++i)
    {
        EXPECT_EQ(shifted.GetPath(0)[i].x, plain.GetPath(0)[i].x + 0.5f);
        EXPECT_EQ(shifted.GetPath(0)[i].y, plain.GetPath(0)[i].y);
    }
    sprite->GetRenderData().texture = nullptr;
    plain.GenerateFromSprite(*sprite, Vector2f(0, 0), 200, true, 0.25f);
    EXPECT_EQ(plain.GetPathCount(), 0u);
}
