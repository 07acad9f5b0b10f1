// The generated-texture cache on real files under a scratch container: the folder named by the hash, what
// behaviours and changed inputs leave alone, files written, read back without computing, refreshed, and bad
// files or a full cache dropped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "Platform/Host/HostSettings.h"
#include "Runtime/Streaming/DownloadCache.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Tests/Runtime/Substance/SubstanceTestSupport.h"

namespace
{
class ProceduralCacheTest : public SubstanceFixture
{
protected:
    void SetUp() override
    {
        SubstanceFixture::SetUp();
        char pattern[] = "/tmp/orvel-procedural-cache-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Container = pattern;
        m_PreviousContainer = host::ContainerPath();
        host::SetContainerPath(m_Container);
        DestroyDownloadCacheManager();
        m_Hash.bytes[0] = 1;
        m_Hash.bytes[2] = 255;
    }
    void TearDown() override
    {
        SubstanceFixture::TearDown();
        DestroyDownloadCacheManager();
        host::SetContainerPath(m_PreviousContainer);
        std::filesystem::remove_all(m_Container);
    }
    // A cached material of a 4 x 4 output with a full mip chain.
    ProceduralMaterial* MakeCached(int32_t behavior = 4, uint32_t flags = 0)
    {
        if (m_Package == nullptr)
        {
            substancekit::Package package;
            substancekit::PackageOutput output = SubstanceTestOutput(3, substancekit::kPatternGradient, 4, 1);
            output.levels = 0;
            package.graphs.push_back({"Small", {output}, {}});
            m_Package = Make<SubstanceArchive>();
            m_Package->SetPackageData(substancekit::WritePackage(package));
        }
        // The hash is in place before the load queues the material.
        ProceduralMaterial* material = Make<ProceduralMaterial>();
        material->SetName("Small");
        material->SetPrototypeName("Small");
        material->SetLoadingBehavior(behavior);
        material->SetFlags(flags);
        material->SetHash(m_Hash);
        material->SetPackageInstanceID(m_Package->GetInstanceID());
        ProceduralTexture* texture = Make<ProceduralTexture>();
        texture->SetFormatSetting(1);
        texture->SetAlphaSourceIsGrayscale(false);
        texture->SetSubstanceTextureUID(uint64_t(3) << 32 | 3);
        texture->SetMaterialInstanceID(material->GetInstanceID());
        texture->FinishLoad(0);
        material->GetTextureReferences().push_back(PPtr<ProceduralTexture>());
        material->GetTextureReferences().back().SetInstanceID(texture->GetInstanceID());
        material->FinishLoad(0);
        return material;
    }
    std::string Folder() const
    {
        return GetCacheRoot() + "/Shared/10255" + std::string(13, '0');
    }
    std::string File() const { return Folder() + "/3.cache"; }
    static uint32_t Computed(const ProceduralMaterial& material)
    {
        return substancekit::HandleGetComputedCount(material.GetSubstanceHandle());
    }

    std::string m_Container;
    std::string m_PreviousContainer;
    ProceduralHash m_Hash;
    SubstanceArchive* m_Package = nullptr;
};

TEST_F(ProceduralCacheTest, TheFolderIsTheHashInDecimalsUnderTheDownloadCache)
{
    ProceduralMaterial* material = MakeCached(1);
    const std::string folder = GetProceduralCacheFolder(*material);
    EXPECT_EQ(folder.substr(folder.size() - 18), "10255" + std::string(13, '0'));
    EXPECT_TRUE(DirectoryExists(folder));
}

TEST_F(ProceduralCacheTest, OtherBehavioursAndChangedInputsLeaveTheCacheAlone)
{
    for (const auto& [behavior, flags] : {std::pair<int32_t, uint32_t>{1, 0}, {4, kProceduralInputsChanged}})
    {
        MakeCached(behavior, flags);
        GenerateAll();
        EXPECT_FALSE(FileExists(File())) << behavior;
        EXPECT_FALSE(DirectoryExists(Folder())) << behavior;
    }
}

TEST_F(ProceduralCacheTest, AComputedTextureIsWrittenAndTheNextLoadReadsItWithoutComputing)
{
    ProceduralMaterial* first = MakeCached();
    GenerateAll();
    ASSERT_GT(Computed(*first), 0u);
    // 4 x 4 RGBA32 with three levels: 64 + 16 + 4 bytes after the 20-byte header.
    EXPECT_EQ(GetFileLength(File()), 104);
    std::vector<std::string> names;
    int64_t time = 0;
    ASSERT_TRUE(DownloadCacheManager::ReadInfoFile(Folder(), &time, &names));
    EXPECT_EQ(names, std::vector<std::string>{"3.cache"});
    EXPECT_TRUE(first->HasFlag(kProceduralCacheWritten));
    const std::vector<uint8_t> computed = m_Device.uploads.back().bytes;

    DownloadCacheManager::WriteInfoFile(Folder(), names, 1000);
    ProceduralMaterial* second = MakeCached();
    GenerateAll();
    EXPECT_EQ(Computed(*second), 0u) << "every texture came from the cache";
    EXPECT_EQ(m_Device.uploads.back().bytes, computed);
    ASSERT_TRUE(DownloadCacheManager::ReadInfoFile(Folder(), &time, &names));
    EXPECT_GT(time, 1000) << "the folder's time is refreshed";
}

TEST_F(ProceduralCacheTest, BadFilesAreDeletedAndTheirTexturesComputed)
{
    MakeCached();
    GenerateAll();
    std::vector<uint8_t> good(104);
    {
        std::FILE* file = std::fopen(File().c_str(), "rb");
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(std::fread(good.data(), 1, good.size(), file), good.size());
        std::fclose(file);
    }
    struct Case
    {
        const char* what;
        size_t keep;         // bytes of the good file kept
        size_t patchAt;      // a byte changed, or 0
        uint8_t patch;
    };
    const Case cases[] = {
        {"shorter than its header says", 50, 0, 0},
        {"a byte count the record's chain does not need", 104, 16, 83},
        {"an empty record", 104, 8, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(c.keep));
        if (c.patchAt != 0)
        {
            bytes[c.patchAt] = c.patch;
            if (c.patchAt == 8)
                bytes[9] = 0;
        }
        std::FILE* file = std::fopen(File().c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        ProceduralMaterial* material = MakeCached();
        GenerateAll();
        EXPECT_GT(Computed(*material), 0u) << c.what;
        EXPECT_EQ(GetFileLength(File()), 104) << c.what << ": written again";
    }
}

TEST_F(ProceduralCacheTest, AFullCacheDropsTheFileFromTheList)
{
    GetDownloadCacheManager().OpenCache("Shared", 10);
    ProceduralMaterial* material = MakeCached();
    GenerateAll();
    EXPECT_GT(Computed(*material), 0u);
    EXPECT_FALSE(FileExists(File()));
    EXPECT_FALSE(DirectoryExists(Folder())) << "a folder whose list is empty goes";
    EXPECT_FALSE(material->HasFlag(kProceduralCacheWritten));
}
} // namespace
