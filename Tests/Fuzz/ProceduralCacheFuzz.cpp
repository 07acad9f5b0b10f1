// libFuzzer target over the generated-texture cache: the bytes split into a cache file and a folder's "__info"
// list, written into a scratch container, then read back for a material of one 4 x 4 texture (the file directly
// and through the whole load). A file is taken only when its header fits the file and the texture's chain; the
// entry of a miss is never left holding a pointer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Tests/Fuzz/FuzzDeviceLog.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
void FuzzWrite(const std::string& path, const uint8_t* data, size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb"))
    {
        if (size != 0)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    static RecordingGfxDevice device;
    SetGfxDevice(&device);
    char pattern[] = "/tmp/orvel-cache-fuzz-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        std::abort();
    host::SetContainerPath(pattern);
    DestroyDownloadCacheManager();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ClearDeviceLogAtEnd clearDeviceLog;
    // The first two bytes: the cache file's share of the rest.
    const size_t split = size >= 2 ? std::min<size_t>(size - 2, size_t(data[0]) | size_t(data[1]) << 8) : 0;
    const uint8_t* file = size >= 2 ? data + 2 : data;
    const uint8_t* info = file + split;
    const size_t infoSize = size >= 2 ? size - 2 - split : 0;

    auto* texture = static_cast<ProceduralTexture*>(
        Object::CreateObjectByClassID(ProceduralTexture::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    texture->Reset();
    texture->SetFormatSetting(1);
    texture->SetSubstanceTextureUID(uint64_t(3) << 32 | 3);
    texture->FinishLoad(0);
    auto* material = static_cast<ProceduralMaterial*>(
        Object::CreateObjectByClassID(ProceduralMaterial::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    material->Reset();
    material->SetLoadingBehavior(4);
    ProceduralHash hash;
    hash.bytes[0] = 9;
    material->SetHash(hash);
    material->GetTextureReferences().assign(1, PPtr<ProceduralTexture>());
    material->GetTextureReferences()[0].SetInstanceID(texture->GetInstanceID());
    material->ResolveReferences(false);

    const std::string folder = GetProceduralCacheFolder(*material);
    FuzzWrite(folder + "/3.cache", file, split);
    FuzzWrite(folder + "/__info", info, infoSize);

    SubstanceResults results;
    std::string path;
    const bool read = ReadProceduralCacheFile(*material, path, results, folder, *texture);
    if (read != (results.count(texture) != 0) || (read && results[texture].pixels == nullptr))
        std::abort();
    for (auto& [target, output] : results)
        FreeSubstancePixels(output.pixels);
    std::set<uint32_t> hits;
    LoadProceduralCache(*material, hits);

    DeleteFileOrDirectory(folder);
    DeleteObjectImmediately(material);
    DeleteObjectImmediately(texture);
    return 0;
}
