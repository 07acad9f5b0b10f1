// Batch building: depths from overlaps and materials, the sort, merging into batches, chunks of at most
// 65535 vertices, the written vertices (tint, alpha, whole quads) and nested canvases' placeholders.
#include <algorithm>
#include <map>
#include <vector>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasBatchBuilder.h"
#include "Tests/Runtime/UI/UITestSupport.h"

using namespace uitest;
using Orvel::GameObject;

namespace
{
struct EntrySpec
{
    Rectf rect;
    int32_t material;
    int32_t texture;
    int32_t vertexCount;
};

// Entries over one shared block of white vertices (positions from the rectangle, repeated).
struct EntryFixture
{
    explicit EntryFixture(const std::vector<EntrySpec>& specs)
    {
        size_t total = 0;
        for (const EntrySpec& spec : specs)
            total = std::max<size_t>(total, size_t(spec.vertexCount));
        vertices.resize(std::max<size_t>(total, 4));
        for (size_t i = 0; i < specs.size(); i++)
        {
            CanvasDrawEntry entry;
            entry.rect = specs[i].rect;
            entry.material = specs[i].material;
            entry.texture = specs[i].texture;
            entry.vertices = vertices.data();
            entry.vertexCount = specs[i].vertexCount;
            entry.orderIndex = int32_t(i);
            entries.push_back(entry);
        }
    }
    std::vector<int32_t> Depths() const
    {
        std::vector<int32_t> depths(entries.size());
        ComputeCanvasBatchDepths(entries.data(), entries.size(), depths.data());
        return depths;
    }
    std::vector<UIVertex> vertices;
    std::vector<CanvasDrawEntry> entries;
};

size_t CountBatches(const std::map<int32_t, CanvasBatchChunk>& chunks)
{
    size_t count = 0;
    for (const auto& chunk : chunks)
        count += chunk.second.GetBatchCount();
    return count;
}
} // namespace

class CanvasBatchTest : public UITest
{
protected:
    void TearDown() override
    {
        chunks.clear();
        UITest::TearDown();
    }
    std::map<int32_t, CanvasBatchChunk> chunks;
};

TEST_F(CanvasBatchTest, DepthsAndBatchesOfTheDocumentedLayouts)
{
    const Rectf left(0, 0, 10, 10), right(20, 0, 10, 10), over(5, 5, 10, 10), far(100, 100, 10, 10);
    struct Case
    {
        const char* layout;
        std::vector<EntrySpec> entries;
        std::vector<int32_t> depths;
        size_t batches;
    };
    const Case cases[] = {
        {"two images side by side", {{left, 1, 7, 4}, {right, 1, 7, 4}}, {0, 0}, 1},
        {"a text over an image and an image over the text",
         {{left, 1, 7, 4}, {over, 2, 8, 4}, {left, 1, 7, 4}}, {0, 1, 2}, 3},
        {"A, B, A' apart", {{left, 1, 7, 4}, {right, 2, 8, 4}, {far, 1, 7, 4}}, {0, 0, 0}, 2},
        {"a mask, two children and its unmask", {{left, 5, 0, 4}, {left, 1, 7, 4}, {left, 1, 7, 4}, {left, 6, 0, 4}},
         {0, 1, 1, 2}, 3},
        {"entries without vertices or material draw nothing", {{left, 0, 7, 4}, {left, 1, 7, 0}, {left, 1, 7, 4}}, {-1, -1, 0}, 1},
        {"touching rectangles overlap", {{left, 1, 7, 4}, {Rectf(10, 0, 10, 10), 2, 7, 4}}, {0, 1}, 2},
    };
    for (const Case& c : cases)
    {
        EntryFixture fixture(c.entries);
        EXPECT_EQ(fixture.Depths(), c.depths) << c.layout;
        BuildCanvasBatchChunks(fixture.entries.data(), fixture.entries.size(), chunks, 1.0f);
        EXPECT_EQ(CountBatches(chunks), c.batches) << c.layout;
        chunks.clear();
    }
}

TEST_F(CanvasBatchTest, DepthsSkipBlocksOfSixteenOnlyWhenTheirUnionMisses)
{
    // Sixteen apart entries of another material, then one over the first of them: it still lands above it.
    std::vector<EntrySpec> specs;
    for (int i = 0; i < 16; i++)
        specs.push_back({Rectf(float(i) * 20.0f, 0, 10, 10), 2, 0, 4});
    specs.push_back({Rectf(1, 1, 2, 2), 1, 0, 4});
    specs.push_back({Rectf(1000, 1000, 2, 2), 1, 0, 4});
    EntryFixture fixture(specs);
    const std::vector<int32_t> depths = fixture.Depths();
    EXPECT_EQ(depths[16], 1);
    EXPECT_EQ(depths[17], 0);
}

TEST_F(CanvasBatchTest, ChunksHoldAtMost65535VerticesAndAnOversizedOneDrawsNothing)
{
    {
        EntryFixture fixture({{Rectf(0, 0, 1, 1), 1, 0, 40000}, {Rectf(5, 5, 1, 1), 2, 0, 30000}});
        BuildCanvasBatchChunks(fixture.entries.data(), fixture.entries.size(), chunks, 1.0f);
        ASSERT_EQ(chunks.size(), 2u);
        EXPECT_EQ(chunks.at(0).GetBatchCount(), 1u);
        EXPECT_EQ(chunks.at(1).GetBatchCount(), 1u);
        EXPECT_EQ(chunks.at(0).GetMesh()->GetVertexCount(), 40000u);
        EXPECT_EQ(chunks.at(1).GetMesh()->GetVertexCount(), 30000u);
        chunks.clear();
    }
    EntryFixture fixture({{Rectf(0, 0, 1, 1), 1, 0, 4}, {Rectf(5, 5, 1, 1), 2, 0, 70000}});
    BuildCanvasBatchChunks(fixture.entries.data(), fixture.entries.size(), chunks, 1.0f);
    EXPECT_TRUE(Logged("Canvas element contains more than 65535 vertices. This is not supported"));
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks.at(0).GetMesh()->GetVertexCount(), 4u);
    EXPECT_EQ(chunks.at(0).GetMesh()->GetSubMeshCount(), 1u);
    EXPECT_EQ(chunks.at(1).GetMesh()->GetVertexCount(), 0u);
}

TEST_F(CanvasBatchTest, ARendererOfSixVerticesGivesItsWholeQuadOnly)
{
    EntryFixture fixture({{Rectf(0, 0, 1, 1), 1, 0, 6}, {Rectf(5, 5, 1, 1), 1, 0, 4}});
    BuildCanvasBatchChunks(fixture.entries.data(), fixture.entries.size(), chunks, 1.0f);
    Mesh* mesh = chunks.at(0).GetMesh();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetVertexCount(), 8u);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    EXPECT_EQ(triangles.size(), 12u);
    for (uint32_t index : triangles)
        EXPECT_LT(index, mesh->GetVertexCount());
}

TEST_F(CanvasBatchTest, TheCanvasAlphaIsClampedAndQuantized)
{
    struct Case
    {
        float alpha, quantized;
    };
    const Case cases[] = {{1.0f, 1.0f}, {0.5f, 128.0f / 255.0f}, {1.01f, 1.0f}, {-0.2f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(QuantizeCanvasAlpha(c.alpha), c.quantized) << c.alpha;
}

TEST_F(CanvasBatchTest, ANestedCanvasIsNumberedAtItsPlaceholderBetweenItsParentsImages)
{
    Canvas* canvas = NewCanvas("Canvas", nullptr, kCanvasScreenSpaceOverlay);
    Orvel::Transform* top = canvas->GetGameObjectPtr()->GetTransform();
    Orvel::Material* material = NewUIMaterial();
    GameObject* first = NewObject("First", top);
    CanvasRenderer* before = NewQuadRenderer(*first, Rectf(0, 0, 10, 10), material);
    Canvas* nested = NewCanvas("Nested", top, kCanvasScreenSpaceOverlay);
    GameObject* inner = NewObject("Inner", nested->GetGameObjectPtr()->GetTransform());
    CanvasRenderer* inside = NewQuadRenderer(*inner, Rectf(0, 0, 10, 10), material);
    GameObject* last = NewObject("Last", top);
    CanvasRenderer* after = NewQuadRenderer(*last, Rectf(0, 0, 10, 10), material);
    Canvas::UpdateBatches(*canvas);
    Canvas::UpdateBatches(*nested);
    const std::vector<CanvasDrawEntry>& entries = canvas->GetBatchData().entries;
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[0].nestedPlaceholder);
    EXPECT_TRUE(entries[1].nestedPlaceholder);
    EXPECT_FALSE(entries[2].nestedPlaceholder);
    EXPECT_LT(before->GetAbsoluteDepth(), inside->GetAbsoluteDepth());
    EXPECT_LT(inside->GetAbsoluteDepth(), after->GetAbsoluteDepth());
    // The placeholder is a batch of its own that stands for the nested canvas.
    const CanvasBatchChunk& chunk = canvas->GetBatchData().chunks.at(0);
    EXPECT_EQ(std::count(chunk.placeholders.begin(), chunk.placeholders.end(), true), 1);
}
