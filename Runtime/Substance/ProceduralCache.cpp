// The generated-texture cache: one download-cache folder per material, named by its hash, with one file per
// generated texture (its output record, the byte count and every level) listed in the folder's "__info".
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Platform/Host/PlatformQueries.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Substance/ProceduralMaterial.h"
#include "Runtime/Substance/ProceduralTexture.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
constexpr size_t kCacheHeaderBytes = 20;

bool CacheBehaviour(const ProceduralMaterial& material)
{
    const int32_t behavior = material.GetLoadingBehavior();
    return behavior == kProceduralLoadingCache || behavior == kProceduralLoadingDoNothingAndCache;
}

std::string CacheFileName(const ProceduralTexture& texture)
{
    char name[32];
    std::snprintf(name, sizeof name, "%u.cache", static_cast<unsigned>(texture.GetSubstanceTextureUID() >> 32));
    return name;
}

void CacheDropName(std::vector<std::string>& names, const std::string& name)
{
    std::erase(names, name);
}

struct CacheFile
{
    explicit CacheFile(const std::string& path, const char* mode) : file(std::fopen(path.c_str(), mode)) {}
    ~CacheFile()
    {
        if (file != nullptr)
            std::fclose(file);
    }
    CacheFile(const CacheFile&) = delete;
    CacheFile& operator=(const CacheFile&) = delete;
    bool Read(void* bytes, size_t count) { return file != nullptr && std::fread(bytes, 1, count, file) == count; }
    bool Write(const void* bytes, size_t count) { return file != nullptr && std::fwrite(bytes, 1, count, file) == count; }
    bool Close()
    {
        const bool ok = file != nullptr && std::fclose(file) == 0;
        file = nullptr;
        return ok;
    }
    std::FILE* file;
};
} // namespace

uint64_t ProceduralCacheDataSize(const SubstanceOutputTexture& record, int32_t textureFormat)
{
    if (record.width == 0 || record.height == 0 || !IsValidTextureFormat(static_cast<TextureFormat>(textureFormat)))
        return 0;
    const int full = CalculateMipCount(record.width, record.height, 1);
    const int levels = record.mipCount == 0 ? full : record.mipCount;
    if (levels > full)
        return 0;
    uint64_t total = 0;
    for (int level = 0; level < levels; ++level)
        total += ImageByteSize64(std::max(record.width >> level, 1), std::max(record.height >> level, 1),
                                 static_cast<TextureFormat>(textureFormat));
    return total;
}

std::string GetProceduralCacheFolder(const ProceduralMaterial& material)
{
    std::string name;
    for (uint8_t byte : material.GetHash().bytes)
        name += std::to_string(static_cast<unsigned>(byte));
    return GetDownloadCacheManager().GetCurrentCache().GetPath(name, true);
}

bool ReadProceduralCacheFile(ProceduralMaterial&, std::string& path, SubstanceResults& results, const std::string& folder,
                             ProceduralTexture& texture)
{
    path = JoinPath(folder, CacheFileName(texture));
    const int64_t length = GetFileLength(path);
    CacheFile file(path, "rb");
    SubstanceOutputTexture record = {};
    uint32_t size = 0;
    // The header is checked against the file and the texture before anything is allocated for it.
    if (length < static_cast<int64_t>(kCacheHeaderBytes) || !file.Read(&record, sizeof record) || !file.Read(&size, 4) ||
        static_cast<uint64_t>(length) != uint64_t(size) + kCacheHeaderBytes || record.width > Texture2D::kMaxTextureEdge ||
        record.height > Texture2D::kMaxTextureEdge || size == 0 ||
        ProceduralCacheDataSize(record, texture.GetDeviceFormat()) != size)
        return false;
    void* pixels = AllocateSubstancePixels(size);
    if (pixels == nullptr || !file.Read(pixels, size))
    {
        FreeSubstancePixels(pixels);
        return false;
    }
    // The pointer on disk means nothing: the entry holds the one just allocated.
    record.pixels = pixels;
    SubstanceOutputTexture& entry = results[&texture];
    FreeSubstancePixels(entry.pixels);
    entry = record;
    return true;
}

bool WriteProceduralCacheFile(ProceduralMaterial&, std::string& path, const std::string& folder, ProceduralTexture& texture,
                              const SubstanceOutputTexture& output)
{
    path = JoinPath(folder, CacheFileName(texture));
    const int32_t state = texture.GetContentState();
    if (FileExists(path) && (state == ProceduralTexture::kContentBaked || state == ProceduralTexture::kContentGenerated))
        return true;
    const uint64_t size = ProceduralCacheDataSize(output, texture.GetDeviceFormat());
    if (size == 0 || size > UINT32_MAX || output.pixels == nullptr)
        return false;
    if (!GetDownloadCacheManager().GetCurrentCache().MakeRoom(size + kCacheHeaderBytes))
        return false;
    CacheFile file(path, "wb");
    const uint32_t count = static_cast<uint32_t>(size);
    bool ok = file.Write(&output, sizeof output) && file.Write(&count, 4) && file.Write(output.pixels, count);
    ok = file.Close() && ok;
    // Marking may be refused by the file system (ENOTSUP): the file is kept all the same.
    ExcludeFromBackup(path.c_str());
    return ok;
}

bool LoadProceduralCache(ProceduralMaterial& material, std::set<uint32_t>& cacheHits)
{
    if (!CacheBehaviour(material) || material.HasFlag(kProceduralInputsChanged))
        return false;
    const std::string folder = GetProceduralCacheFolder(material);
    std::vector<std::string> names;
    if (folder.empty() || !DownloadCacheManager::ReadInfoFile(folder, nullptr, &names) || names.empty())
        return false;
    SubstanceResults results;
    bool all = true;
    for (ProceduralTexture* texture : material.GetResolvedTextures())
    {
        if (texture == nullptr)
            continue;
        std::string path;
        if (ReadProceduralCacheFile(material, path, results, folder, *texture))
            cacheHits.insert(static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32));
        else
        {
            DeleteFileOrDirectory(path);
            CacheDropName(names, CacheFileName(*texture));
            all = false;
        }
    }
    // Loaded textures reach the main thread as computed ones do; without a job nobody would take them.
    SubstanceSystem* system = GetSubstanceSystem();
    if (system == nullptr || !system->SetCurrentJobResults(results))
        for (auto& [texture, output] : results)
            FreeSubstancePixels(output.pixels);
    if (names.empty())
    {
        DeleteFileOrDirectory(folder);
        return false;
    }
    const int64_t now = CurrentCacheTime();
    DownloadCacheManager::WriteInfoFile(folder, names, now);
    GetDownloadCacheManager().GetCurrentCache().TouchEntry(folder, now);
    return all;
}

void SaveProceduralCache(ProceduralMaterial& material, const SubstanceResults& results, const std::set<uint32_t>& cacheHits)
{
    if (!CacheBehaviour(material) || material.HasFlag(kProceduralCacheWritten) || material.HasFlag(kProceduralInputsChanged))
        return;
    const std::string folder = GetProceduralCacheFolder(material);
    if (folder.empty())
        return;
    std::vector<std::string> names;
    DownloadCacheManager::ReadInfoFile(folder, nullptr, &names);
    for (const auto& [texture, output] : results)
    {
        if (texture == nullptr || cacheHits.count(static_cast<uint32_t>(texture->GetSubstanceTextureUID() >> 32)) != 0)
            continue;
        std::string path;
        const std::string name = CacheFileName(*texture);
        if (!WriteProceduralCacheFile(material, path, folder, *texture, output))
        {
            DeleteFileOrDirectory(path);
            CacheDropName(names, name);
        }
        else if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    if (names.empty())
    {
        DeleteFileOrDirectory(folder);
        return;
    }
    DownloadCacheManager::WriteInfoFileNow(folder, names);
    material.SetFlag(kProceduralCacheWritten);
}
