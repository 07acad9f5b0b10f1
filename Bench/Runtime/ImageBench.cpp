// The image library's conversions, bilinear scaling and ETC2 decoding, each beside the same work done
// by memcpy, the pixman library or the OpenGL ES driver, so the ratio between the two is what to read.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <GLES3/gl3.h>
#include <cstring>
#include <pixman.h>
#include <random>
#include <vector>

#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Tests/Support/EglTestContext.h"

namespace
{
constexpr int kSize = 1024;

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes)
        b = static_cast<uint8_t>(random());
    return bytes;
}

struct Conversion
{
    TextureFormat source, destination;
    pixman_format_code_t pixmanSource, pixmanDestination;
};

const Conversion kRGBA32ToBGRA32 = {kTexFormatRGBA32, kTexFormatBGRA32, PIXMAN_a8b8g8r8, PIXMAN_a8r8g8b8};
const Conversion kARGB4444ToRGBA32 = {kTexFormatARGB4444, kTexFormatRGBA32, PIXMAN_a4r4g4b4, PIXMAN_a8b8g8r8};

void ConvertWithBlitter(benchmark::State& state, const Conversion& c)
{
    std::vector<uint8_t> src = RandomBytes(static_cast<size_t>(kSize) * kSize * BytesPerPixelOfFormat(c.source), 1);
    std::vector<uint8_t> dst(static_cast<size_t>(kSize) * kSize * BytesPerPixelOfFormat(c.destination));
    const ImageRef from(kSize, kSize, kSize * BytesPerPixelOfFormat(c.source), GetPixelFormatDescriptor(c.source),
                        src.data());
    const ImageRef to(kSize, kSize, kSize * BytesPerPixelOfFormat(c.destination),
                      GetPixelFormatDescriptor(c.destination), dst.data());
    for (auto _ : state)
    {
        BlitImageRef(to, from, kBlitNoScale);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

void ConvertWithPixman(benchmark::State& state, const Conversion& c)
{
    std::vector<uint8_t> src = RandomBytes(static_cast<size_t>(kSize) * kSize * BytesPerPixelOfFormat(c.source), 1);
    std::vector<uint8_t> dst(static_cast<size_t>(kSize) * kSize * BytesPerPixelOfFormat(c.destination));
    pixman_image_t* from = pixman_image_create_bits(
        c.pixmanSource, kSize, kSize, reinterpret_cast<uint32_t*>(src.data()), kSize * BytesPerPixelOfFormat(c.source));
    pixman_image_t* to =
        pixman_image_create_bits(c.pixmanDestination, kSize, kSize, reinterpret_cast<uint32_t*>(dst.data()),
                                 kSize * BytesPerPixelOfFormat(c.destination));
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kSize, kSize);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

// The floor: copying the destination's bytes without converting them.
void CopyWithMemcpy(benchmark::State& state, const Conversion& c)
{
    const size_t bytes = static_cast<size_t>(kSize) * kSize * BytesPerPixelOfFormat(c.destination);
    std::vector<uint8_t> src = RandomBytes(bytes, 1);
    std::vector<uint8_t> dst(bytes);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}

BENCHMARK_CAPTURE(ConvertWithBlitter, RGBA32ToBGRA32, kRGBA32ToBGRA32);
BENCHMARK_CAPTURE(ConvertWithPixman, RGBA32ToBGRA32, kRGBA32ToBGRA32);
BENCHMARK_CAPTURE(CopyWithMemcpy, RGBA32ToBGRA32, kRGBA32ToBGRA32);
BENCHMARK_CAPTURE(ConvertWithBlitter, ARGB4444ToRGBA32, kARGB4444ToRGBA32);
BENCHMARK_CAPTURE(ConvertWithPixman, ARGB4444ToRGBA32, kARGB4444ToRGBA32);
BENCHMARK_CAPTURE(CopyWithMemcpy, ARGB4444ToRGBA32, kARGB4444ToRGBA32);

// ---- bilinear 1024x1024 -> 512x512 of the 8-8-8-8 layout ----

void BM_Bilinear1024To512_Blitter(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomBytes(static_cast<size_t>(kSize) * kSize * 4, 2);
    std::vector<uint8_t> dst(static_cast<size_t>(kSize / 2) * (kSize / 2) * 4);
    const PixelFormatDescriptor& format = GetPixelFormatDescriptor(kTexFormatBGRA32);
    const ImageRef from(kSize, kSize, kSize * 4, format, src.data());
    const ImageRef to(kSize / 2, kSize / 2, kSize * 2, format, dst.data());
    for (auto _ : state)
    {
        BlitImageRef(to, from, kBlitBilinear);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * (kSize / 2) * (kSize / 2));
}
BENCHMARK(BM_Bilinear1024To512_Blitter);

void BM_Bilinear1024To512_Pixman(benchmark::State& state)
{
    std::vector<uint8_t> src = RandomBytes(static_cast<size_t>(kSize) * kSize * 4, 2);
    std::vector<uint8_t> dst(static_cast<size_t>(kSize / 2) * (kSize / 2) * 4);
    pixman_image_t* from =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize, kSize, reinterpret_cast<uint32_t*>(src.data()), kSize * 4);
    pixman_image_t* to = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSize / 2, kSize / 2,
                                                  reinterpret_cast<uint32_t*>(dst.data()), kSize * 2);
    pixman_transform_t transform;
    pixman_transform_init_scale(&transform, pixman_double_to_fixed(2.0), pixman_double_to_fixed(2.0));
    pixman_image_set_transform(from, &transform);
    pixman_image_set_filter(from, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(from, PIXMAN_REPEAT_PAD);
    for (auto _ : state)
    {
        pixman_image_composite32(PIXMAN_OP_SRC, from, nullptr, to, 0, 0, 0, 0, 0, 0, kSize / 2, kSize / 2);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(from);
    pixman_image_unref(to);
    state.SetItemsProcessed(state.iterations() * (kSize / 2) * (kSize / 2));
}
BENCHMARK(BM_Bilinear1024To512_Pixman);

// ---- ETC2 1024x1024 ----

std::vector<uint8_t> ETC2Blocks()
{
    std::vector<uint8_t> data = RandomBytes(static_cast<size_t>(kSize / 4) * (kSize / 4) * 8, 3);
    for (size_t i = 0; i < data.size(); i += 16)
        data[i + 3] |= 0x02; // half the blocks differential, so every mode comes up
    return data;
}

void BM_ETC2Decode1024_Decoder(benchmark::State& state)
{
    const std::vector<uint8_t> blocks = ETC2Blocks();
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize) * kSize * 4);
    for (auto _ : state)
    {
        DecompressTextureBlocks(kTexFormatETC2_RGB8, kSize, kSize, blocks.data(), blocks.size(), kSize, kSize,
                                rgba.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_ETC2Decode1024_Decoder);

// The driver's upload of the same blocks: a software driver decodes them while it takes them in.
void BM_ETC2Decode1024_DriverUpload(benchmark::State& state)
{
    EglTestContext context(3);
    if (!context.IsValid())
    {
        state.SkipWithError(("no OpenGL ES 3.0 context: " + context.GetError()).c_str());
        return;
    }
    const std::vector<uint8_t> blocks = ETC2Blocks();
    GLuint texture;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    for (auto _ : state)
    {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB8_ETC2, kSize, kSize, 0,
                               static_cast<GLsizei>(blocks.size()), blocks.data());
        glFinish();
    }
    glDeleteTextures(1, &texture);
    state.SetItemsProcessed(state.iterations() * kSize * kSize);
}
BENCHMARK(BM_ETC2Decode1024_DriverUpload);
} // namespace

ORVEL_BENCHMARK_MAIN()
