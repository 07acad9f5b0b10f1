#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "Platform/Managed/AppDomain.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Metadata.h"
#include "Platform/Managed/Threads.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/String.h"

namespace fs = std::filesystem;

namespace
{
class RuntimeStart : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Folder = fs::temp_directory_path() / ("managed-start-" + std::to_string(::getpid()));
        fs::create_directories(m_Folder / "Metadata");
        const char* args[] = {""};
        managed::SetCommandLine(1, args);
        managed::SetFolders(m_Folder.c_str(), m_Folder.c_str());
        managed::SetLogHook([](int, const char*) {});
    }
    void TearDown() override
    {
        managed::ShutdownRuntime();
        managed::SetLogHook(nullptr);
        fs::remove_all(m_Folder);
    }
    std::string MetadataPath() const { return (m_Folder / "Metadata" / "global-metadata.dat").string(); }

    fs::path m_Folder;
};
} // namespace

TEST_F(RuntimeStart, StartsWithMatchingMetadataAndAttachesTheMainThread)
{
    ASSERT_TRUE(managed::WriteMetadataFile(MetadataPath()));
    managed::Domain* domain = managed::InitializeRuntime("VELMAR Root Domain");
    ASSERT_NE(domain, nullptr);
    EXPECT_STREQ(domain->name, "VELMAR Root Domain");
    EXPECT_EQ(managed::GetDomain(), domain);
    EXPECT_TRUE(managed::IsThreadAttached());
    EXPECT_TRUE(managed::IsMainThread());
    EXPECT_EQ(managed::GetCommandLineCount(), 1);
    EXPECT_STREQ(managed::GetDataFolder(), m_Folder.c_str());

    // The script side subscribes to the domain's unhandled-exception event.
    static int seen = 0;
    System::AppDomain* current = System::AppDomain::get_CurrentDomain();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->get_FriendlyName()->ToUtf8(), "VELMAR Root Domain");
    current->add_UnhandledException(System::AppDomain::UnhandledExceptionEventHandler::Create(
        [](System::Object*, System::UnhandledExceptionEventArgs* args) {
            seen += args->get_ExceptionObject() != nullptr ? 1 : 0;
        }).Borrow());
    managed::SetLogHook([](int, const char*) {});
    managed::ReportUnhandledException(managed::CreateException(System::InvalidOperationException::Class(), "late").Borrow());
    EXPECT_EQ(seen, 1);
    managed::ShutdownRuntime();
    EXPECT_FALSE(managed::IsThreadAttached());
}

TEST_F(RuntimeStart, MissingMetadataFailsTheStart)
{
    EXPECT_EQ(managed::CheckMetadataFile(MetadataPath()), managed::MetadataCheck::kMissing);
    EXPECT_EQ(managed::InitializeRuntime("VELMAR Root Domain"), nullptr);
    EXPECT_FALSE(managed::IsRuntimeInitialized());
}

TEST_F(RuntimeStart, MismatchedOrDamagedMetadataFailsTheStart)
{
    ASSERT_TRUE(managed::WriteMetadataFile(MetadataPath()));
    std::fstream file(MetadataPath(), std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    // A changed byte breaks the file's own hash: damaged.
    std::string flipped = bytes;
    flipped[bytes.size() / 2] ^= 0x20;
    std::ofstream(MetadataPath(), std::ios::binary | std::ios::trunc) << flipped;
    EXPECT_EQ(managed::CheckMetadataFile(MetadataPath()), managed::MetadataCheck::kCorrupt);
    EXPECT_EQ(managed::InitializeRuntime("VELMAR Root Domain"), nullptr);

    std::string reason;
    EXPECT_EQ(managed::CheckMetadataFile(MetadataPath(), reason), managed::MetadataCheck::kCorrupt);
    EXPECT_EQ(reason, "its names do not give the hash stored in it");

    // Each damage with its reason.
    const std::pair<std::string, std::string> truncated[] = {
        {bytes.substr(0, 3), "no metadata signature at offset 0"},
        {bytes.substr(0, 20), "truncated: its header needs 28 bytes, the file has 20"},
        {bytes.substr(0, bytes.size() - 1), " runs past the end of the file"},
    };
    for (const auto& [damaged, why] : truncated)
    {
        std::ofstream(MetadataPath(), std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_EQ(managed::CheckMetadataFile(MetadataPath(), reason), managed::MetadataCheck::kCorrupt);
        EXPECT_NE(reason.find(why), std::string::npos) << reason;
    }
    // A sound file written for another build of the program (one more literal here): mismatch.
    std::ofstream(MetadataPath(), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(managed::CheckMetadataFile(MetadataPath()), managed::MetadataCheck::kOk);
    managed::RegisterLiteral("a literal this build added after the file was written");
    EXPECT_EQ(managed::CheckMetadataFile(MetadataPath(), reason), managed::MetadataCheck::kMismatch);
    EXPECT_EQ(reason, "it was written for another build of the program");
    EXPECT_EQ(managed::InitializeRuntime("VELMAR Root Domain"), nullptr);

    // A hostile count far beyond the file's bytes is refused before anything is allocated.
    std::string hostile = bytes;
    hostile[16] = hostile[17] = hostile[18] = hostile[19] = char(0xff);
    std::ofstream(MetadataPath(), std::ios::binary | std::ios::trunc) << hostile;
    EXPECT_EQ(managed::CheckMetadataFile(MetadataPath()), managed::MetadataCheck::kCorrupt);
}
