// 2D texture uploads and picture decoding against their floors: one bare copy of the bytes for the direct
// upload, libpng's simplified reader for PNG, and the turbo JPEG decompressor for JPEG.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>
#include <turbojpeg.h>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/Image.h"
#include "Runtime/Image/PNGEncoding.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/ImageFileDecoding.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tests/Runtime/Textures/PictureTestSupport.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
const int kEdge = 1024;

// A device whose 2D upload copies the bytes once, as a driver would.
class CopyingDevice : public RecordingGfxDevice
{
public:
    void UploadTexture2D(TextureID, int, const uint8_t* data, int dataSize, int, int, int, int, uint32_t, int, int,
                         int) override
    {
        if (sink.size() < static_cast<size_t>(dataSize))
            sink.resize(static_cast<size_t>(dataSize));
        memcpy(sink.data(), data, static_cast<size_t>(dataSize));
        benchmark::DoNotOptimize(sink.data());
    }
    void SetSamplerParams(TextureID, int, int, int, int, bool, int) override {}
    std::vector<uint8_t> sink;
};

struct Environment
{
    CopyingDevice device;
    std::vector<uint8_t> png, jpeg;

    Environment()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        SetGfxDevice(&device);

        // A picture with some structure, so both codecs have real work.
        Image picture(kEdge, kEdge, kTexFormatRGB24);
        for (int y = 0; y < kEdge; ++y)
            for (int x = 0; x < kEdge; ++x)
            {
                uint8_t* pixel = picture.GetRowPtr(y) + x * 3;
                pixel[0] = static_cast<uint8_t>(x ^ y);
                pixel[1] = static_cast<uint8_t>(x * 3 + y);
                pixel[2] = static_cast<uint8_t>((x * y) >> 4);
            }
        Image rgba(kEdge, kEdge, kTexFormatRGBA32);
        rgba.BlitImage(picture);
        DynamicArray<uint8_t> encoded;
        EncodeImageToPNG(rgba, encoded);
        png.assign(encoded.begin(), encoded.end());

        std::vector<uint8_t> topDown;
        topDown.reserve(static_cast<size_t>(kEdge) * kEdge * 3);
        for (int y = 0; y < kEdge; ++y)
            topDown.insert(topDown.end(), picture.GetRowPtr(y), picture.GetRowPtr(y) + kEdge * 3);
        jpeg = MakeJPEG(kEdge, kEdge, 3, topDown);
    }
};

Environment& Env()
{
    static Environment environment;
    return environment;
}

Texture2D* NewTexture()
{
    return static_cast<Texture2D*>(
        Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
}

void BM_UploadTexture2D_Direct(benchmark::State& state)
{
    Env();
    Texture2D* texture = NewTexture();
    texture->InitTexture(kEdge, kEdge, kTexFormatRGBA32);
    for (auto _ : state)
        texture->UploadTexture(false);
    state.SetBytesProcessed(state.iterations() * kEdge * kEdge * 4);
    DeleteObjectImmediately(texture);
}
BENCHMARK(BM_UploadTexture2D_Direct);

void BM_BareCopy(benchmark::State& state)
{
    Env();
    std::vector<uint8_t> source(kEdge * kEdge * 4, 7), destination(kEdge * kEdge * 4);
    for (auto _ : state)
    {
        memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
    }
    state.SetBytesProcessed(state.iterations() * kEdge * kEdge * 4);
}
BENCHMARK(BM_BareCopy);

// 1000 x 600 with mip maps on a device with restricted non-power-of-two support: a scaled and a padded copy
// of every level, both uploaded.
void BM_UploadTexture2D_ScaledAndPadded(benchmark::State& state)
{
    Env();
    GetDeviceCapabilities().npotTextures = 1;
    Texture2D* texture = NewTexture();
    texture->InitTexture(1000, 600, kTexFormatRGBA32, Texture2D::kMipMapOption);
    for (auto _ : state)
        texture->UploadTexture(false);
    state.SetBytesProcessed(state.iterations() * 1000 * 600 * 4);
    DeleteObjectImmediately(texture);
    GetDeviceCapabilities().npotTextures = 0;
}
BENCHMARK(BM_UploadTexture2D_ScaledAndPadded);

void BM_DecodePNG_Engine(benchmark::State& state)
{
    const std::vector<uint8_t>& file = Env().png;
    Texture2D* texture = NewTexture();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodePNGIntoTexture(*texture, file.data(), file.size()));
    state.SetBytesProcessed(state.iterations() * kEdge * kEdge * 4);
    DeleteObjectImmediately(texture);
}
BENCHMARK(BM_DecodePNG_Engine);

void BM_DecodePNG_Simplified(benchmark::State& state)
{
    const std::vector<uint8_t>& file = Env().png;
    std::vector<uint8_t> pixels(kEdge * kEdge * 4);
    for (auto _ : state)
    {
        png_image image;
        memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        image.format = PNG_FORMAT_ARGB;
        png_image_finish_read(&image, nullptr, pixels.data(), -static_cast<png_int_32>(kEdge * 4), nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetBytesProcessed(state.iterations() * kEdge * kEdge * 4);
}
BENCHMARK(BM_DecodePNG_Simplified);

void BM_DecodeJPEG_Engine(benchmark::State& state)
{
    const std::vector<uint8_t>& file = Env().jpeg;
    Texture2D* texture = NewTexture();
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeJPEGIntoTexture(*texture, file.data(), file.size()));
    state.SetBytesProcessed(state.iterations() * kEdge * kEdge * 3);
    DeleteObjectImmediately(texture);
}
BENCHMARK(BM_DecodeJPEG_Engine);

void BM_DecodeJPEG_Turbo(benchmark::State& state)
{
    const std::vector<uint8_t>& file = Env().jpeg;
    std::vector<uint8_t> pixels(kEdge * kEdge * 3);
    tjhandle handle = tjInitDecompress();
    for (auto _ : state)
    {
        tjDecompress2(handle, file.data(), static_cast<unsigned long>(file.size()), pixels.data(), kEdge, 0, kEdge,
                      TJPF_RGB, TJFLAG_BOTTOMUP);
        benchmark::DoNotOptimize(pixels.data());
    }
    tjDestroy(handle);
    state.SetBytesProcessed(state.iterations() * kEdge * kEdge * 3);
}
BENCHMARK(BM_DecodeJPEG_Turbo);
} // namespace

BENCHMARK_MAIN();
