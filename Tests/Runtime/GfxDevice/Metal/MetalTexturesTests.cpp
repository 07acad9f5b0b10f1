// The Metal device's textures: the level walk of an upload, records from their pages, re-made when their shape
// changes, rectangle updates, and shared samplers.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"
#include "Runtime/GfxDevice/Metal/MetalTextures.h"
#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/PixelFormatDescriptor.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace metaltexturestest
{
TEST(MetalTextureLevels, SkippedLevelsAndLevelsPastTheData)
{
    struct Case
    {
        const char* name;
        int width, height, format, mips, skip;
        uint64_t dataSize;
        bool whole;
        size_t levels;
        int firstWidth;
    };
    const uint64_t full2048 = FullMipChainByteSize(2048, 2048, kTexFormatRGBA32);
    const Case cases[] = {
        {"all twelve, two skipped", 2048, 2048, kTexFormatRGBA32, 12, 2, full2048, true, 10, 512},
        {"one level short", 2048, 2048, kTexFormatRGBA32, 12, 0, full2048 - 1, false, 11, 2048},
        {"skips stop above 8 pixels", 32, 32, kTexFormatAlpha8, 6, 4, 1365, true, 4, 8},
        {"a skip past a small chain skips nothing", 4, 4, kTexFormatAlpha8, 3, 9, 21, true, 3, 4},
        {"levels above 4096 are skipped", 8192, 16, kTexFormatAlpha8, 2, 0, 8192 * 16 + 4096 * 8, true, 1, 4096},
        {"8192 x 8192, one level: 1 x 1", 8192, 8192, kTexFormatRGBA32, 1, 0, 8192ull * 8192 * 4, true, 1, 1},
        {"levels past 1 x 1 do not exist", 4, 4, kTexFormatAlpha8, 1 << 26, 0, 1u << 31, true, 3, 4},
        {"nothing given", 4, 4, kTexFormatRGBA32, 1, 0, 0, false, 0, 0},
        {"no such format", 4, 4, 99, 1, 0, 1000, false, 0, 0},
        {"wider than a Metal texture", 32768, 4, kTexFormatRGBA32, 1, 0, 1u << 31, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<MetalTextureLevel> levels;
        std::string reason;
        EXPECT_EQ(WalkMetalTextureLevels(c.width, c.height, c.format, c.mips, c.skip, c.dataSize, levels, reason), c.whole)
            << c.name;
        ASSERT_EQ(levels.size(), c.levels) << c.name;
        EXPECT_EQ(reason.empty(), c.whole) << c.name;
        if (!levels.empty())
        {
            EXPECT_EQ(levels[0].width, c.firstWidth) << c.name;
            EXPECT_LE(uint64_t(levels.back().offset) + levels.back().bytes, c.dataSize) << c.name;
        }
    }
}

TEST(MetalTexturesTest, RecordsAreRemadeForANewShapeAndSamplersAreShared)
{
    metal::Device device;
    MetalTextures textures(device);
    std::vector<uint8_t> pixels(8 * 8 * 4, 0x40);
    textures.Upload2D(7, pixels.data(), int(pixels.size()), 4, 4, kTexFormatRGBA32, 1, 0);
    const MetalTextures::Record* record = textures.Find(7);
    ASSERT_NE(record, nullptr);
    const metal::Texture* first = record->texture.get();
    EXPECT_EQ(first->GetPixelFormat(), metal::kPixelFormatRGBA8Unorm);
    textures.Upload2D(7, pixels.data(), int(pixels.size()), 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(textures.Find(7)->texture.get(), first); // the same shape: written in place
    ExternalAllocationRegistry& registry = GetMemoryManager().GetExternalAllocations();
    ExternalAllocationRegistry::Entry entry;
    ASSERT_TRUE(registry.Find(first, &entry));
    EXPECT_EQ(entry.size, 4u * 4 * 4);
    textures.Upload2D(7, pixels.data(), int(pixels.size()), 8, 8, kTexFormatRGBA32, 1, 0);
    EXPECT_NE(textures.Find(7)->texture.get(), first);
    EXPECT_EQ(textures.Find(7)->texture->GetWidth(), 8u);
    EXPECT_FALSE(registry.Find(first, &entry)); // the old texture left the registry with the re-made one
    ASSERT_TRUE(registry.Find(textures.Find(7)->texture.get(), &entry));
    EXPECT_EQ(entry.size, 8u * 8 * 4);
    textures.Upload2D(8, pixels.data(), 16, 4, 4, kTexFormatAlpha8, 1, 0);
    EXPECT_EQ(textures.Find(8)->texture->GetPixelFormat(), metal::kPixelFormatA8Unorm);
    // RGB24 is stored as RGBA8, converted as the image blitter converts it.
    std::vector<uint8_t> rgb(4 * 4 * 3);
    for (size_t i = 0; i < rgb.size(); ++i)
        rgb[i] = uint8_t(i * 13);
    textures.Upload2D(9, rgb.data(), 48, 4, 4, kTexFormatRGB24, 1, 0);
    EXPECT_EQ(textures.Find(9)->texture->GetPixelFormat(), metal::kPixelFormatRGBA8Unorm);
    std::vector<uint8_t> blitted(4 * 4 * 4);
    BlitImageRef(ImageRef(4, 4, 16, GetPixelFormatDescriptor(kTexFormatRGBA32), blitted.data()),
                 ImageRef(4, 4, 12, GetPixelFormatDescriptor(kTexFormatRGB24), rgb.data()), kBlitNoScale);
    const std::vector<metal::Texture::PendingUpload> converted = textures.Find(9)->texture->TakePendingUploads();
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0].rgba, blitted);

    // Wider than the largest texture, with no smaller level: one white texel.
    const std::vector<uint8_t> wide(8192, 0);
    textures.Upload2D(11, wide.data(), int(wide.size()), 8192, 1, kTexFormatAlpha8, 1, 0);
    ASSERT_NE(textures.Find(11), nullptr);
    EXPECT_EQ(textures.Find(11)->texture->GetWidth(), 1u);
    EXPECT_EQ(textures.Find(11)->texture->GetPixelFormat(), metal::kPixelFormatRGBA8Unorm);
    const std::vector<metal::Texture::PendingUpload> texel = textures.Find(11)->texture->TakePendingUploads();
    ASSERT_EQ(texel.size(), 1u);
    EXPECT_EQ(texel[0].rgba, (std::vector<uint8_t>{255, 255, 255, 255}));

    LogCapture log;
    textures.Upload2D(10, pixels.data(), 10, 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(textures.Find(10), nullptr);
    EXPECT_NE(log.Text().find("Metal: texture 10: level 0"), std::string::npos) << log.Text();

    textures.SetSampler(7, 1, 0, 1, false);
    textures.SetSampler(8, 1, 0, 1, false);
    EXPECT_EQ(textures.SamplerFor(*textures.Find(7)), textures.SamplerFor(*textures.Find(8)));
    EXPECT_EQ(textures.SamplerFor(*textures.Find(7))->GetLabel(), "Sampler_flt1_wrap0");
    textures.SetSampler(9, 0, 1, 1, false);
    EXPECT_EQ(textures.SamplerFor(*textures.Find(9))->GetLabel(), "Sampler_flt0_wrap1");
    // The mip flag takes part in the key only.
    textures.SetSampler(9, 0, 1, 1, true);
    EXPECT_EQ(textures.SamplerFor(*textures.Find(9))->GetLabel(), "Sampler_flt0_wrap1");
    EXPECT_EQ(textures.GetSamplerCount(), 3u);
    // Settings of an id without a record make none.
    textures.SetSampler(77, 1, 1, 1, false);
    EXPECT_EQ(textures.Find(77), nullptr);
    const metal::Texture* seventh = textures.Find(7)->texture.get();
    textures.Forget(7);
    EXPECT_EQ(textures.Find(7), nullptr);
    EXPECT_FALSE(registry.Find(seventh, &entry));
}

// RGB24 rows reach the layer as the same pixels with an opaque alpha, at widths around the sixteen and eight
// pixels the conversion takes at a time, and on each level of a mip chain (the levels share one conversion buffer). The
// source holds exactly the level bytes, so a read past a row's end shows under the address checker.
TEST(MetalTexturesTest, RGB24UploadsKeepEveryPixelAtEveryWidth)
{
    metal::Device device;
    MetalTextures textures(device);
    uint32_t id = 40;
    for (int width : {1, 3, 7, 8, 9, 16, 17, 23, 24, 31, 40})
    {
        SCOPED_TRACE(width);
        const int height = 3;
        std::vector<uint8_t> rgb(size_t(width) * height * 3);
        for (size_t i = 0; i < rgb.size(); ++i)
            rgb[i] = uint8_t(i * 29 + 5);
        textures.Upload2D(++id, rgb.data(), int(rgb.size()), width, height, kTexFormatRGB24, 1, 0);
        const std::vector<metal::Texture::PendingUpload> uploads = textures.Find(id)->texture->TakePendingUploads();
        ASSERT_EQ(uploads.size(), 1u);
        std::vector<uint8_t> expected;
        for (size_t i = 0; i < rgb.size(); i += 3)
            expected.insert(expected.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
        EXPECT_EQ(uploads[0].rgba, expected);
    }
    // Two levels, 18 x 2 then 9 x 1.
    std::vector<uint8_t> chain((18 * 2 + 9) * 3);
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i] = uint8_t(255 - i * 7);
    textures.Upload2D(++id, chain.data(), int(chain.size()), 18, 2, kTexFormatRGB24, 2, 0);
    const std::vector<metal::Texture::PendingUpload> levels = textures.Find(id)->texture->TakePendingUploads();
    ASSERT_EQ(levels.size(), 2u);
    std::vector<uint8_t> expected[2];
    for (size_t i = 0; i < chain.size(); i += 3)
        expected[i < 18 * 2 * 3 ? 0 : 1].insert(expected[i < 18 * 2 * 3 ? 0 : 1].end(),
                                                 {chain[i], chain[i + 1], chain[i + 2], 255});
    EXPECT_EQ(levels[0].level, 0u);
    EXPECT_EQ(levels[0].rgba, expected[0]);
    EXPECT_EQ(levels[1].level, 1u);
    EXPECT_EQ(levels[1].rgba, expected[1]);
    // The layer takes RGBA8 rows with padding between them as the rows alone.
    metal::Texture& texture = *textures.Find(id)->texture;
    const uint8_t padded[2 * 12] = {1, 2, 3, 4, 5, 6, 7, 8, 99, 99, 99, 99, 9, 10, 11, 12, 13, 14, 15, 16, 99, 99, 99, 99};
    ASSERT_TRUE(texture.ReplaceRegion(metal::Region{1, 0, 2, 2, 0}, 0, padded, 12));
    const std::vector<metal::Texture::PendingUpload> rows = texture.TakePendingUploads();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].rgba, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST(MetalTextureRecordPool, ThreeHundredRecordsTakeTwoPagesAndFreedRecordsAreReused)
{
    MetalTextureRecordPool pool;
    std::vector<MetalTextureRecord*> records;
    for (int i = 0; i < 300; ++i)
        records.push_back(pool.Take());
    EXPECT_EQ(pool.GetPageCount(), 2u);
    EXPECT_EQ(pool.GetFreeCount(), size_t(2 * MetalTextureRecordPool::kRecordsPerPage - 300));
    // The page last used serves while it has room; then the first page with a freed record.
    records[10]->filter = 2;
    pool.Give(records[10]);
    pool.Give(records[299]);
    EXPECT_EQ(pool.Take(), records[299]);
    for (int i = 300; i < 2 * MetalTextureRecordPool::kRecordsPerPage; ++i)
        records.push_back(pool.Take());
    MetalTextureRecord* reused = pool.Take();
    EXPECT_EQ(reused, records[10]);
    EXPECT_EQ(reused->filter, 0); // zero settings
    EXPECT_EQ(pool.GetPageCount(), 2u);
    pool.Take();
    EXPECT_EQ(pool.GetPageCount(), 3u);
    pool.Give(nullptr);
    MetalTextureRecord stray;
    pool.Give(&stray); // not the pool's: ignored
    EXPECT_EQ(pool.GetFreeCount(), size_t(3 * MetalTextureRecordPool::kRecordsPerPage - 2 * MetalTextureRecordPool::kRecordsPerPage - 1));
}

// A rectangle update writes level 0 unconverted; what lies outside it, or is shorter than its rows, is refused
// and the texture keeps its rows.
TEST(MetalTexturesTest, RectangleUpdatesWriteLevelZeroAndRefuseWhatDoesNotFit)
{
    metal::Device device;
    MetalTextures textures(device);
    std::vector<uint8_t> alpha(8 * 8, 0);
    textures.Upload2D(1, alpha.data(), int(alpha.size()), 8, 8, kTexFormatAlpha8, 1, 0);
    std::vector<uint8_t> rgb(4 * 4 * 3, 0);
    textures.Upload2D(2, rgb.data(), int(rgb.size()), 4, 4, kTexFormatRGB24, 1, 0);
    for (uint32_t id : {1u, 2u})
        textures.Find(id)->texture->TakePendingUploads();
    const std::vector<uint8_t> glyph(4 * 2, 0x80);
    struct Case
    {
        const char* name;
        uint32_t id;
        int dataSize, x, y, width, height, format;
        bool written;
    };
    const Case cases[] = {
        {"inside level 0", 1, 8, 4, 6, 4, 2, kTexFormatAlpha8, true},
        {"past the right edge", 1, 8, 5, 6, 4, 2, kTexFormatAlpha8, false},
        {"past the top", 1, 8, 4, 7, 4, 2, kTexFormatAlpha8, false},
        {"a negative origin", 1, 8, -1, 0, 4, 2, kTexFormatAlpha8, false},
        {"fewer bytes than its rows", 1, 7, 0, 0, 4, 2, kTexFormatAlpha8, false},
        {"another format", 1, 8, 0, 0, 2, 1, kTexFormatRGBA32, false},
        {"no texture for the id", 3, 8, 0, 0, 4, 2, kTexFormatAlpha8, false},
        // Stored as RGBA8, its rectangle bytes are not converted: three-byte rows are no rows of the texture.
        {"a converted texture's own format", 2, 8, 0, 0, 2, 1, kTexFormatRGB24, false},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_EQ(textures.UploadRect(c.id, glyph.data(), c.dataSize, c.x, c.y, c.width, c.height, c.format), c.written)
            << c.name;
        const MetalTextures::Record* record = textures.Find(c.id);
        const size_t uploads = record != nullptr ? record->texture->TakePendingUploads().size() : 0;
        EXPECT_EQ(uploads, c.written ? 1u : 0u) << c.name;
        EXPECT_EQ(log.Contains("rectangle update"), !c.written && record != nullptr) << c.name << log.Text();
    }
}
} // namespace metaltexturestest

namespace metaltexturestest
{
// PVRTC and ETC2 levels reach the layer decoded to RGBA8, as the image library decodes them.
TEST(MetalTexturesTest, CompressedLevelsAreDecodedBeforeTheLayerTakesThem)
{
    metal::Device device;
    MetalTextures textures(device);
    uint32_t id = 20;
    for (TextureFormat format : {kTexFormatPVRTC_RGBA4, kTexFormatETC2_RGB8, kTexFormatETC2_RGBA8})
    {
        const size_t bytes = size_t(ImageByteSize64(8, 8, format));
        std::vector<uint8_t> blocks(bytes);
        for (size_t i = 0; i < bytes; ++i)
            blocks[i] = uint8_t(i * 37 + 11);
        textures.Upload2D(++id, blocks.data(), int(bytes), 8, 8, format, 1, 0);
        const MetalTextures::Record* record = textures.Find(id);
        ASSERT_NE(record, nullptr) << format;
        EXPECT_EQ(record->texture->GetPixelFormat(), metal::kPixelFormatRGBA8Unorm) << format;
        std::vector<uint8_t> expected(8 * 8 * 4);
        ASSERT_TRUE(DecompressTextureBlocks(format, 8, 8, blocks.data(), bytes, 8, 8, expected.data())) << format;
        const std::vector<metal::Texture::PendingUpload> uploads = record->texture->TakePendingUploads();
        ASSERT_EQ(uploads.size(), 1u) << format;
        EXPECT_EQ(uploads[0].rgba, expected) << format;
    }
}
} // namespace metaltexturestest

namespace metaltexturestest
{
TEST(MetalTextureLevels, CubeFacesKeepTheLevelsDownToTheSmallestEdgeInsideTheirBytes)
{
    const uint32_t pvrtcFace = uint32_t(FullMipChainByteSize(256, 256, kTexFormatPVRTC_RGB4));
    const uint32_t rgbaFace = 4 * 4 * 4 + 2 * 2 * 4 + 4;
    struct Case
    {
        const char* name;
        int size, format, mips, faceBytes;
        uint64_t dataSize;
        bool whole;
        size_t levels; // of all faces
    };
    const Case cases[] = {
        {"4-bit PVRTC, 9 levels: the four below 16 pixels dropped", 256, kTexFormatPVRTC_RGB4, 9, int(pvrtcFace),
         6ull * pvrtcFace, true, 6 * 5},
        {"fewer levels than the small chain: one", 256, kTexFormatPVRTC_RGB4, 3, int(pvrtcFace), 6ull * pvrtcFace, true, 6},
        {"RGBA32, the whole chain", 4, kTexFormatRGBA32, 3, int(rgbaFace), 6ull * rgbaFace, true, 18},
        {"the last face short", 4, kTexFormatRGBA32, 3, int(rgbaFace), 6ull * rgbaFace - 1, false, 17},
        {"levels past their face's bytes", 4, kTexFormatRGBA32, 3, int(rgbaFace) - 4, 6ull * rgbaFace, false, 2},
        {"no bytes a face", 4, kTexFormatRGBA32, 1, 0, 1000, false, 0},
        {"larger than a Metal texture", 32768, kTexFormatRGBA32, 1, 1 << 30, 1ull << 40, false, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<MetalTextureLevel> levels;
        std::string reason;
        EXPECT_EQ(WalkMetalCubeLevels(c.size, c.format, c.mips, c.faceBytes, c.dataSize, levels, reason), c.whole) << c.name;
        EXPECT_EQ(levels.size(), c.levels) << c.name;
        EXPECT_EQ(reason.empty(), c.whole) << c.name;
        for (const MetalTextureLevel& level : levels)
        {
            EXPECT_LE(uint64_t(level.offset) + level.bytes, std::min<uint64_t>(uint64_t(level.face + 1) * uint64_t(c.faceBytes), c.dataSize))
                << c.name;
            EXPECT_EQ(level.width, std::max(c.size >> level.level, 1)) << c.name;
        }
    }
}

TEST(MetalTexturesTest, ACubeUploadWritesEveryFaceOfOneCubeTexture)
{
    metal::Device device;
    MetalTextures textures(device);
    const int faceBytes = 4 * 4 * 4 + 2 * 2 * 4 + 4;
    std::vector<uint8_t> faces(6 * size_t(faceBytes));
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = uint8_t(i / size_t(faceBytes) * 40); // each face its own grey
    textures.UploadCube(3, faces.data(), int(faces.size()), faceBytes, 4, kTexFormatRGBA32, 3);
    const MetalTextures::Record* record = textures.Find(3);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->texture->GetDescriptor().textureType, metal::kTextureTypeCube);
    EXPECT_EQ(record->texture->GetDescriptor().mipmapLevelCount, 3u);
    const std::vector<metal::Texture::PendingUpload> uploads = record->texture->TakePendingUploads();
    ASSERT_EQ(uploads.size(), 18u);
    for (const metal::Texture::PendingUpload& upload : uploads)
        EXPECT_EQ(upload.rgba[0], uint8_t(upload.slice * 40)) << upload.slice << " " << upload.level;
    // A 2D upload under the same id makes a 2D texture again.
    textures.Upload2D(3, faces.data(), 64, 4, 4, kTexFormatRGBA32, 1, 0);
    EXPECT_EQ(textures.Find(3)->texture->GetDescriptor().textureType, metal::kTextureType2D);
    LogCapture log;
    textures.UploadCube(4, faces.data(), faceBytes * 5, faceBytes, 4, kTexFormatRGBA32, 3);
    EXPECT_TRUE(log.Contains("Metal: cube texture 4: face 5 level 0")) << log.Text();
    ASSERT_NE(textures.Find(4), nullptr);
    EXPECT_EQ(textures.Find(4)->texture->TakePendingUploads().size(), 15u);
}
TEST(MetalTextureLevels, VolumeLevelsAreWholeInsideTheDataWithEverySlice)
{
    // 4 x 4 x 16 Alpha8 (the dither mask) is 256 bytes; its chain 256 + 2 x 2 x 8 + 1 x 1 x 4 + 2 + 1.
    const uint64_t chain = 256 + 32 + 4 + 2 + 1;
    struct Case
    {
        const char* name;
        int width, height, depth, format, mips;
        uint64_t dataSize;
        bool whole;
        size_t levels;
        int firstDepth;
    };
    const Case cases[] = {
        {"one level", 4, 4, 16, kTexFormatAlpha8, 1, 256, true, 1, 16},
        {"the chain down to 1 x 1 x 1", 4, 4, 16, kTexFormatAlpha8, 5, chain, true, 5, 16},
        {"more levels than the chain has", 4, 4, 16, kTexFormatAlpha8, 40, chain, true, 5, 16},
        {"the last slice of level 0 short", 4, 4, 16, kTexFormatAlpha8, 1, 255, false, 0, 0},
        {"level 2 short: two levels", 4, 4, 16, kTexFormatAlpha8, 5, 256 + 32 + 3, false, 2, 16},
        {"levels deeper than 2048 skipped", 1, 1, 4096, kTexFormatAlpha8, 2, 4096 + 2048, true, 1, 2048},
        {"every level too deep: one texel", 1, 1, 4096, kTexFormatAlpha8, 1, 4096, true, 1, 1},
        {"no depth", 4, 4, 0, kTexFormatAlpha8, 1, 1000, false, 0, 0},
        {"compressed", 4, 4, 4, kTexFormatETC2_RGB8, 1, 1000, false, 0, 0},
        {"no such format", 4, 4, 4, 99, 1, 1000, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<MetalTextureLevel> levels;
        std::string reason;
        EXPECT_EQ(WalkMetalVolumeLevels(c.width, c.height, c.depth, c.format, c.mips, c.dataSize, levels, reason), c.whole)
            << c.name;
        EXPECT_EQ(reason.empty(), c.whole) << c.name;
        ASSERT_EQ(levels.size(), c.levels) << c.name;
        if (levels.empty())
            continue;
        EXPECT_EQ(levels[0].depth, c.firstDepth) << c.name;
        for (const MetalTextureLevel& level : levels)
            EXPECT_LE(uint64_t(level.offset) + level.bytes, c.dataSize) << c.name;
    }
}

TEST(MetalTexturesTest, AVolumeUploadWritesEachSliceOfEachLevelAtItsDepth)
{
    metal::Device device;
    MetalTextures textures(device);
    // 2 x 2 x 4 RGB24, two levels: each slice its own grey.
    std::vector<uint8_t> bytes;
    for (int z = 0; z < 4; ++z)
        bytes.insert(bytes.end(), 2 * 2 * 3, uint8_t(z * 50));
    for (int z = 0; z < 2; ++z)
        bytes.insert(bytes.end(), 3, uint8_t(200 + z * 10));
    textures.Upload3D(5, bytes.data(), int(bytes.size()), 2, 2, 4, kTexFormatRGB24, 2);
    const MetalTextures::Record* record = textures.Find(5);
    ASSERT_NE(record, nullptr);
    const metal::Texture* first = record->texture.get();
    EXPECT_EQ(first->GetDescriptor().textureType, metal::kTextureType3D);
    EXPECT_EQ(first->GetDescriptor().depth, 4u);
    EXPECT_EQ(first->GetDescriptor().mipmapLevelCount, 2u);
    ExternalAllocationRegistry::Entry entry;
    ASSERT_TRUE(GetMemoryManager().GetExternalAllocations().Find(first, &entry));
    EXPECT_EQ(entry.size, size_t(2 * 2 * 4 * 4 * 1.33));
    std::vector<metal::Texture::PendingUpload> uploads = record->texture->TakePendingUploads();
    ASSERT_EQ(uploads.size(), 6u);
    for (size_t i = 0; i < uploads.size(); ++i)
    {
        const metal::Texture::PendingUpload& upload = uploads[i];
        const uint32_t z = i < 4 ? uint32_t(i) : uint32_t(i - 4);
        EXPECT_EQ(upload.level, i < 4 ? 0u : 1u) << i;
        EXPECT_EQ(upload.region.z, z) << i;
        EXPECT_EQ(upload.rgba.size(), i < 4 ? 16u : 4u) << i;
        EXPECT_EQ(upload.rgba[0], i < 4 ? uint8_t(z * 50) : uint8_t(200 + z * 10)) << i;
        EXPECT_EQ(upload.rgba[3], 255) << i;
    }
    // The same shape is written in place; another depth makes the texture again.
    textures.Upload3D(5, bytes.data(), int(bytes.size()), 2, 2, 4, kTexFormatRGB24, 2);
    EXPECT_EQ(textures.Find(5)->texture.get(), first);
    textures.Upload3D(5, bytes.data(), int(bytes.size()), 2, 2, 2, kTexFormatRGB24, 1);
    EXPECT_NE(textures.Find(5)->texture.get(), first);
    EXPECT_EQ(textures.Find(5)->texture->GetDescriptor().depth, 2u);

    // A short last level: the levels before it, and one error naming the texture.
    LogCapture log;
    textures.Upload3D(6, bytes.data(), int(bytes.size()) - 1, 2, 2, 4, kTexFormatRGB24, 2);
    EXPECT_TRUE(log.Contains("Metal: 3D texture 6: level 1")) << log.Text();
    ASSERT_NE(textures.Find(6), nullptr);
    EXPECT_EQ(textures.Find(6)->texture->GetDescriptor().mipmapLevelCount, 1u);
    EXPECT_EQ(textures.Find(6)->texture->TakePendingUploads().size(), 4u);
    textures.Upload3D(7, nullptr, 100, 2, 2, 4, kTexFormatRGB24, 1);
    EXPECT_EQ(textures.Find(7), nullptr);
    EXPECT_TRUE(log.Contains("Metal: 3D texture 7: no data")) << log.Text();
}
} // namespace metaltexturestest
