// Loading a cached material: eight 512 x 512 RGBA outputs read back from their cache files (headers checked,
// pixels allocated through the kit's allocator, the folder's list rewritten); beside it the floor, the same
// eight files read whole into fresh buffers with read(2). The ratio of the two is what to read.
#include <benchmark/benchmark.h>

#include "Bench/BenchMain.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Bench/Runtime/ProceduralBenchObjects.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Utilities/FileSystem.h"

namespace
{
constexpr int kCacheOutputs = 8;
constexpr int kCacheEdge = 512;

struct CacheScene
{
    std::string container;
    ProceduralMaterial* material = nullptr;
    std::vector<ProceduralTexture*> textures;
    std::vector<std::string> files;

    CacheScene()
    {
        StartProceduralBenchClasses();
        char pattern[] = "/tmp/orvel-cache-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        container = pattern;
        host::SetContainerPath(container);
        DestroyDownloadCacheManager();
        material = MakeProceduralBenchObject<ProceduralMaterial>();
        material->SetLoadingBehavior(kProceduralLoadingCache);
        ProceduralHash hash;
        hash.bytes[0] = 77;
        material->SetHash(hash);
        for (int i = 0; i < kCacheOutputs; ++i)
        {
            ProceduralTexture* texture = MakeProceduralBenchObject<ProceduralTexture>();
            texture->SetFormatSetting(1);
            texture->SetSubstanceTextureUID(uint64_t(i + 1) << 32 | uint32_t(i + 1));
            texture->FinishLoad(0);
            textures.push_back(texture);
            material->GetTextureReferences().push_back(PPtr<ProceduralTexture>());
            material->GetTextureReferences().back().SetInstanceID(texture->GetInstanceID());
        }
        material->ResolveReferences(false);
        const std::string folder = GetProceduralCacheFolder(*material);
        std::vector<uint8_t> pixels(size_t(kCacheEdge) * kCacheEdge * 4, 0x5A);
        std::vector<std::string> names;
        for (ProceduralTexture* texture : textures)
        {
            SubstanceOutputTexture output = {};
            output.pixels = pixels.data();
            output.width = output.height = kCacheEdge;
            output.mipCount = 1;
            std::string path;
            if (!WriteProceduralCacheFile(*material, path, folder, *texture, output))
                std::abort();
            files.push_back(path);
            names.push_back(path.substr(folder.size() + 1));
        }
        DownloadCacheManager::WriteInfoFileNow(folder, names);
    }
    ~CacheScene()
    {
        DeleteObjectImmediately(material);
        for (ProceduralTexture* texture : textures)
            DeleteObjectImmediately(texture);
        DestroyDownloadCacheManager();
        std::filesystem::remove_all(container);
    }
};

void BM_LoadProceduralCache(benchmark::State& state)
{
    CacheScene scene;
    for (auto _ : state)
    {
        std::set<uint32_t> hits;
        if (!LoadProceduralCache(*scene.material, hits))
            state.SkipWithError("the cache missed");
        benchmark::DoNotOptimize(hits);
    }
    state.SetBytesProcessed(state.iterations() * int64_t(kCacheOutputs) * kCacheEdge * kCacheEdge * 4);
}
BENCHMARK(BM_LoadProceduralCache)->UseRealTime();

// The floor: the same files opened and read whole into fresh buffers.
void BM_ReadCacheFilesBare(benchmark::State& state)
{
    CacheScene scene;
    for (auto _ : state)
        for (const std::string& file : scene.files)
        {
            const int fd = open(file.c_str(), O_RDONLY);
            const size_t size = size_t(GetFileLength(file));
            void* buffer = std::malloc(size);
            if (fd < 0 || buffer == nullptr || read(fd, buffer, size) != static_cast<ssize_t>(size))
                state.SkipWithError("a file could not be read");
            benchmark::DoNotOptimize(buffer);
            std::free(buffer);
            close(fd);
        }
    state.SetBytesProcessed(state.iterations() * int64_t(kCacheOutputs) * kCacheEdge * kCacheEdge * 4);
}
BENCHMARK(BM_ReadCacheFilesBare)->UseRealTime();
} // namespace

ORVEL_BENCHMARK_MAIN();
