// Packing 64 ARGB32 textures into an atlas against the copy floor: memcpy of their pixels, row by row, into an
// atlas-sized buffer at the same places.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Image/TextureAtlas.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Textures/Texture2D.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
constexpr int kTextureCount = 64;
constexpr int kSide = 64;

struct AtlasEnvironment
{
    RecordingGfxDevice device;
    std::vector<Texture2D*> textures;
    Texture2D* atlas = nullptr;

    AtlasEnvironment()
    {
        RunInitializeCallbacks();
        RegisterAllClasses();
        InitializeAllClasses();
        CallInitializeClassCallbacks();
        CallPostInitializeClassCallbacks();
        SetGfxDevice(&device);
        GetDeviceCapabilities().maxTextureSize = 2048;
        for (int i = 0; i < kTextureCount; ++i)
        {
            Texture2D* texture = static_cast<Texture2D*>(
                Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
            texture->InitTexture(kSide, kSide, kTexFormatARGB32);
            std::memset(texture->GetRawImageData(), i * 3, size_t(texture->GetCompleteImageSize()));
            textures.push_back(texture);
        }
        atlas = static_cast<Texture2D*>(
            Object::CreateObjectByClassID(Texture2D::kClassID, 0, kMemTexture, kCreateObjectDefault));
    }
};

AtlasEnvironment& Environment()
{
    static AtlasEnvironment environment;
    return environment;
}

void BM_PackTextureAtlas(benchmark::State& state)
{
    AtlasEnvironment& env = Environment();
    std::vector<Rectf> rects(kTextureCount);
    for (auto _ : state)
    {
        PackTextureAtlas(env.atlas, 2048, kTextureCount, env.textures.data(), rects.data(), 0, false, false);
        benchmark::DoNotOptimize(env.atlas->GetRawImageData());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextureCount * kSide * kSide * 4);
}
BENCHMARK(BM_PackTextureAtlas)->Unit(benchmark::kMicrosecond);

void BM_CopyFloor(benchmark::State& state)
{
    AtlasEnvironment& env = Environment();
    const int atlasSide = 512;  // 64 textures of 64 x 64 fill 512 x 512
    std::vector<uint8_t> atlas(size_t(atlasSide) * atlasSide * 4);
    for (auto _ : state)
    {
        for (int i = 0; i < kTextureCount; ++i)
        {
            const int x = (i % 8) * kSide, y = (i / 8) * kSide;
            const uint8_t* source = env.textures[size_t(i)]->GetRawImageData();
            for (int row = 0; row < kSide; ++row)
                std::memcpy(&atlas[(size_t(y + row) * atlasSide + size_t(x)) * 4], source + size_t(row) * kSide * 4,
                            size_t(kSide) * 4);
        }
        benchmark::DoNotOptimize(atlas.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextureCount * kSide * kSide * 4);
}
BENCHMARK(BM_CopyFloor)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
