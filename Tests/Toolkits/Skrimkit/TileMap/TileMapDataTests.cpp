// The tile map's stored data: the raw tile value and its flags, the settings asset's default layer and tile
// records, the chunked layers with their cells, and the corner colours shared across chunk borders.
#include "Tests/Toolkits/Skrimkit/TileMap/TileMapTestSupport.h"
#include "Toolkits/Skrimkit/TileMap/skrimTileMapBuilder.h"

namespace tilemapdatatests
{
using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::Vector2;
using OrvelEngine::Vector3;
using Skrimkit::skrimTileColorChannel;
using Skrimkit::skrimTileFlags;
using Skrimkit::skrimTileLayer;
using Skrimkit::skrimTileMapBuilder;
using Skrimkit::skrimTileMapData;
using skrimtest::VectorNear;

constexpr int32_t kFlipX = int32_t(skrimTileFlags::FlipX), kFlipY = int32_t(skrimTileFlags::FlipY);
constexpr int32_t kRot90 = int32_t(skrimTileFlags::Rot90);

using TileDataTest = tilemaptest::TileMapTest;

TEST_F(TileDataTest, RawValuesCarryTheIdAndFlagsAndEmptyCellsTakeNoFlag)
{
    const int32_t raw = 7 | kFlipX | kRot90;
    EXPECT_EQ(skrimTileMapBuilder::GetTileFromRawTile(raw), 7);
    EXPECT_TRUE(skrimTileMapBuilder::IsRawTileFlagSet(raw, kFlipX));
    EXPECT_TRUE(skrimTileMapBuilder::IsRawTileFlagSet(raw, kRot90));
    EXPECT_FALSE(skrimTileMapBuilder::IsRawTileFlagSet(raw, kFlipY));

    int32_t empty = -1;
    EXPECT_EQ(skrimTileMapBuilder::GetTileFromRawTile(empty), -1);
    EXPECT_FALSE(skrimTileMapBuilder::IsRawTileFlagSet(empty, kFlipX));
    skrimTileMapBuilder::SetRawTileFlag(empty, kFlipY, true);
    skrimTileMapBuilder::InvertRawTileFlag(empty, kFlipX);
    EXPECT_EQ(empty, -1);

    int32_t three = 3;
    skrimTileMapBuilder::SetRawTileFlag(three, kFlipY, true);
    EXPECT_EQ(three, 3 | kFlipY);
    skrimTileMapBuilder::InvertRawTileFlag(three, kFlipY);
    EXPECT_EQ(three, 3);
}

TEST_F(TileDataTest, FlagsTurnAndMirrorPointsAboutTheTileCentre)
{
    Ref<skrimTileMapData> data = NewData();
    data->tileOrigin = Vector3(0, 0, 0);
    Ref<Skrimkit::skrimTileMap> map = NewMap(data.Get(), nullptr);
    for (int32_t flags = 0; flags < 8; ++flags)
        EXPECT_TRUE(VectorNear(skrimTileMapBuilder::ApplySpriteVertexTileFlags(map.Get(), flags & 1, flags & 2, flags & 4,
                                                                               Vector3(0.5f, 0.5f, 3.0f)),
                               Vector3(0.5f, 0.5f, 3.0f)))
            << flags;
    struct Case
    {
        bool flipX, flipY, rot90;
        Vector2 expected;
    } const cases[] = {
        {false, false, true, Vector2(0.5f, 0.0f)},
        {true, false, false, Vector2(0.0f, 0.5f)},
        {false, true, false, Vector2(1.0f, 0.5f)},
        {true, true, true, Vector2(0.5f, 1.0f)},  // turned first, then both mirrors
    };
    for (const Case& c : cases)
        EXPECT_TRUE(VectorNear(skrimTileMapBuilder::ApplySpriteVertexTileFlags(map.Get(), c.flipX, c.flipY, c.rot90, Vector2(1.0f, 0.5f)),
                               c.expected))
            << c.flipX << c.flipY << c.rot90;
}

TEST_F(TileDataTest, DataWithoutLayersHasTheDefaultLayerAndTileInfoStopsAtItsEnds)
{
    Ref<skrimTileMapData> data = NewData();
    EXPECT_EQ(data->get_NumLayers(), 1);
    Ref<managed::Array<Skrimkit::skrimTileLayerInfo>> layers = data->get_Layers();
    EXPECT_EQ((*layers)[0]->hash, int32_t(0x70D32B98));
    EXPECT_EQ((*layers)[0]->z, 0.0f);
    EXPECT_EQ((*layers)[0]->name->ToUtf8(), skrimTileMapData::DefaultLayerName()->ToUtf8());

    data->ResizeTileInfo(3);
    ASSERT_EQ(data->tileInfo->get_Length(), 3);
    Ref<Skrimkit::skrimTileInfo> first = data->GetTileInfoForSprite(0);
    ASSERT_NE(first, nullptr);
    first->userValue1 = 9;
    data->ResizeTileInfo(5);
    EXPECT_EQ(data->GetTileInfoForSprite(0), first);
    EXPECT_NE(data->GetTileInfoForSprite(4), nullptr);
    EXPECT_EQ(data->GetTileInfoForSprite(-1), nullptr);
    EXPECT_EQ(data->GetTileInfoForSprite(5), nullptr);
    float x = 1, y = 1;
    data->GetTileOffset(x, y);
    EXPECT_EQ(x, 0.0f);
    data->tileType = Skrimkit::skrimTileType::Isometric;
    data->GetTileOffset(x, y);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(TileDataTest, LayersCutIntoChunksThatHoldCellsOnlyOnceWritten)
{
    struct Size
    {
        int32_t w, h, columns, rows;
    } const sizes[] = {{128, 128, 4, 4}, {100, 70, 4, 3}, {32, 1, 1, 1}};
    for (const Size& s : sizes)
    {
        Ref<skrimTileLayer> layer = managed::New<skrimTileLayer>(1, s.w, s.h, 32, 32);
        EXPECT_EQ(layer->numColumns, s.columns);
        EXPECT_EQ(layer->numRows, s.rows);
        EXPECT_EQ(layer->spriteChannel->chunks->get_Length(), s.columns * s.rows);
    }
    Ref<skrimTileLayer> layer = managed::New<skrimTileLayer>(1, 128, 128, 32, 32);
    EXPECT_EQ(layer->GetTile(40, 40), -1);
    EXPECT_EQ(layer->get_NumActiveChunks(), 0);
    layer->SetTile(40, 40, -1);
    Ref<Skrimkit::skrimTileSpriteChunk> chunk = layer->GetChunk(1, 1);
    EXPECT_FALSE(chunk->IsEmpty());
    EXPECT_TRUE(chunk->dirty);
    EXPECT_EQ(layer->get_NumActiveChunks(), 1);
    layer->Optimize();
    EXPECT_TRUE(chunk->IsEmpty());

    layer->SetRawTile(5, 5, 3 | kFlipX);
    layer->SetTile(5, 5, 9);
    EXPECT_EQ(layer->GetTile(5, 5), 9);
    EXPECT_EQ(layer->GetTileFlags(5, 5), kFlipX);
    layer->SetTileFlags(6, 5, kFlipY);
    EXPECT_EQ(layer->GetRawTile(6, 5), -1);
    layer->ClearTile(5, 5);
    EXPECT_EQ(layer->GetRawTile(5, 5), -1);
    EXPECT_EQ(layer->GetTileFlags(5, 5), 0);
}

TEST_F(TileDataTest, CellsOutsideTheMapAreRefusedWithOneErrorEach)
{
    Ref<skrimTileLayer> layer = managed::New<skrimTileLayer>(1, 40, 40, 32, 32);
    // (40, 0) would land in chunk (1, 0), (-1, 5) in the cell before (0, 5), (32, -1) inside chunk (1, 0).
    const int32_t cells[][2] = {{40, 0}, {-1, 5}, {32, -1}, {0, 64}};
    for (const auto& c : cells)
    {
        const size_t before = log.Count("lies outside the 40 x 40 map");
        layer->SetTile(c[0], c[1], 4);
        EXPECT_EQ(log.Count("lies outside the 40 x 40 map"), before + 1) << c[0] << "," << c[1];
        EXPECT_EQ(layer->GetTile(c[0], c[1]), -1);
    }
    EXPECT_EQ(layer->get_NumActiveChunks(), 0);
    EXPECT_EQ(layer->GetTile(39, 5), -1);
}

TEST_F(TileDataTest, StoredLayersOfBadSizesAreReportedAndNeverIndexed)
{
    Ref<skrimTileLayer> zero = managed::New<skrimTileLayer>(1, 10, 10, 0, 32);
    EXPECT_EQ(log.Count("cannot be cut into chunks"), 1u);
    EXPECT_TRUE(zero->IsEmpty());
    EXPECT_EQ(zero->GetTile(1, 1), -1);

    Ref<skrimTileLayer> layer = managed::New<skrimTileLayer>(1, 64, 32, 32, 32);
    (*layer->spriteChannel->chunks)[1]->spriteIds = managed::Array<int32_t>::New(5);  // short stored chunk
    EXPECT_EQ(layer->GetTile(40, 3), -1);
    layer->SetTile(40, 3, 2);
    EXPECT_GE(log.Count("A tile map chunk holds 5 cells"), 1u);
    layer->SetTile(3, 3, 2);
    EXPECT_EQ(layer->GetTile(3, 3), 2);  // the other chunk still works

    layer->numColumns = 3;  // a table that no longer matches
    EXPECT_EQ(layer->GetTile(3, 3), -1);
    EXPECT_GE(log.Count("has a chunk table of 2 entries"), 1u);
}

// A broken table is checked once, not on every cell, and stays reported once however often it is read; a table
// that is mended or replaced is checked again.
TEST_F(TileDataTest, ABrokenChunkTableIsReportedOnceAndCheckedAgainOnlyWhenItChanges)
{
    Ref<skrimTileLayer> layer = managed::New<skrimTileLayer>(1, 64, 32, 32, 32);
    layer->SetTile(3, 3, 2);
    layer->SetTile(40, 3, 5);
    layer->numColumns = 3;
    for (int32_t i = 0; i < 50; ++i)
    {
        EXPECT_EQ(layer->GetTile(3, 3), -1);
        layer->SetTile(40, 3, 7);
    }
    EXPECT_EQ(log.Count("has a chunk table of 2 entries"), 1u);
    EXPECT_EQ(layer->get_NumActiveChunks(), 0);
    layer->numColumns = 2;
    EXPECT_EQ(layer->GetTile(3, 3), 2);
    EXPECT_EQ(layer->GetTile(40, 3), 5);
    (*layer->spriteChannel->chunks)[0]->spriteIds = managed::Array<int32_t>::New(5);
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(layer->GetTile(3, 3), -1);
    EXPECT_EQ(log.Count("A tile map chunk holds 5 cells"), 1u);
    EXPECT_EQ(log.Count("has a chunk table of"), 1u);
    layer->Init(1, 64, 32, 32, 32);  // a new table: checked, and good
    EXPECT_EQ(layer->GetTile(40, 3), -1);
    EXPECT_EQ(layer->get_NumActiveChunks(), 0);

    Ref<skrimTileColorChannel> channel = managed::New<skrimTileColorChannel>(64, 64, 32, 32);
    channel->SetColor(3, 3, Color::get_red());
    channel->numRows = 5;
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(channel->GetColor(3, 3), Color::get_white());
    EXPECT_EQ(log.Count("colour channel has 4 chunks"), 1u);
    channel->numRows = 2;
    EXPECT_EQ(channel->GetColor(3, 3), Color::get_red());
    channel->GetChunk(0, 0)->colors = managed::Array<OrvelEngine::Color32>::New(7);
    for (int32_t i = 0; i < 50; ++i)
        EXPECT_EQ(channel->GetColor(3, 3), Color::get_white());
    EXPECT_EQ(log.Count("colour chunk holds 7 corners"), 1u);
}

TEST_F(TileDataTest, CornerColoursOnChunkBordersAreWrittenIntoEveryChunkThatTouchesThem)
{
    Ref<skrimTileColorChannel> channel = managed::New<skrimTileColorChannel>(64, 64, 32, 32);
    EXPECT_TRUE(channel->IsEmpty());
    EXPECT_EQ(channel->GetColor(3, 3), Color::get_white());
    channel->SetColor(32, 0, Color::get_red());
    EXPECT_EQ(channel->get_NumActiveChunks(), 2);
    EXPECT_EQ(Color((*channel->GetChunk(0, 0)->colors)[32]), Color::get_red());
    EXPECT_EQ(Color((*channel->GetChunk(1, 0)->colors)[0]), Color::get_red());
    EXPECT_TRUE(channel->GetChunk(1, 0)->dirty);

    channel->SetColor(32, 32, Color::get_blue());
    EXPECT_EQ(channel->get_NumActiveChunks(), 4);
    for (int32_t cy = 0; cy < 2; ++cy)
        for (int32_t cx = 0; cx < 2; ++cx)
        {
            Ref<Skrimkit::skrimTileColorChunk> chunk = channel->GetChunk(cx, cy);
            const int32_t offset = 32 + 33 * (32 - 32 * cy) - 32 * cx;
            EXPECT_EQ(Color((*chunk->colors)[offset]), Color::get_blue()) << cx << "," << cy;
        }
    EXPECT_EQ(channel->GetColor(32, 32), Color::get_blue());
    EXPECT_EQ(channel->GetColor(64, 64), Color::get_white());

    channel->SetColor(65, 3, Color::get_red());
    EXPECT_EQ(log.Count("lies outside the map"), 1u);

    channel->Clear(Color::get_red());
    EXPECT_EQ(channel->get_NumActiveChunks(), 0);
    EXPECT_EQ(channel->GetColor(32, 32), Color::get_red());
    EXPECT_EQ(channel->GetColor(0, 0), Color::get_red());
}
} // namespace tilemapdatatests
