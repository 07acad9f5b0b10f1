#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Runtime/Utilities/TemporaryBaseDirectory.h"

using FileTest = TemporaryBaseDirectory;

TEST_F(FileTest, OpenModes)
{
    struct Case
    {
        int mode;
        bool fileExists;
        bool opens;
        int64_t position;
        const char* contentsAfterWrite; // what the file holds after writing "XY" (null: nothing written)
    };
    const Case cases[] = {
        {kReadPermission, true, true, 0, nullptr},
        {kReadPermission, false, false, 0, nullptr},
        {kWritePermission, true, true, 0, "XY"},
        {kWritePermission, false, true, 0, "XY"},
        {kReadWritePermission, true, true, 0, "XYcdefghij"},
        {kReadWritePermission, false, false, 0, nullptr},
        {kAppendPermission, true, true, 10, "abcdefghijXY"},
        {kAppendPermission, false, true, 0, "XY"},
        {4, true, false, 0, nullptr},
        {-1, true, false, 0, nullptr},
    };
    for (const Case& c : cases)
    {
        std::filesystem::remove(m_Folder / "f");
        if (c.fileExists)
            m_Folder.WriteFile("f", "abcdefghij");
        File file;
        testing::internal::CaptureStdout();
        const bool opened = file.Open("f", c.mode);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_EQ(opened, c.opens) << "mode " << c.mode << (c.fileExists ? " on a file" : " on nothing");
        EXPECT_EQ(log.find("Failed to open file at path: f") != std::string::npos, !c.opens) << log;
        if (!opened)
            continue;
        EXPECT_EQ(file.GetPosition(), c.position) << "mode " << c.mode;
        EXPECT_EQ(file.GetPath(), "f");
        if (c.contentsAfterWrite != nullptr)
        {
            EXPECT_TRUE(file.Write("XY", 2));
            EXPECT_EQ(file.GetPosition(), c.position + 2);
        }
        EXPECT_TRUE(file.Close());
        EXPECT_EQ(file.GetPath(), "");
        if (c.contentsAfterWrite != nullptr)
        {
            EXPECT_EQ(TemporaryFolder::ReadFile(m_Folder / "f"), c.contentsAfterWrite) << "mode " << c.mode;
        }
    }
}

TEST_F(FileTest, FailedOpensRetryAndLogAsAsked)
{
    File file;
    testing::internal::CaptureStdout();
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.Open("missing", kReadPermission, kRetryOnOpenFail));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_GE(seconds, 0.75); // five attempts, 0.2 seconds apart
    EXPECT_NE(log.find("Failed to open file at path: missing"), std::string::npos);
    EXPECT_NE(log.find("Line: 294"), std::string::npos);

    testing::internal::CaptureStdout();
    EXPECT_FALSE(file.Open("missing", kReadPermission, kSilentReturnOnOpenFail | kRetryOnOpenFail));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(FileTest, ReadsTrackThePosition)
{
    m_Folder.WriteFile("ten", "0123456789");
    File file;
    ASSERT_TRUE(file.Open("ten", kReadPermission));
    char buffer[20] = {};
    EXPECT_EQ(file.Read(0, buffer, 20), 10u); // a short read at the end is not a failure
    EXPECT_EQ(file.GetPosition(), 10);
    EXPECT_EQ(file.Read(3, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_EQ(file.ReadAtCurrent(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "78");
    EXPECT_EQ(file.GetPosition(), 9);
    EXPECT_EQ(file.Read(-5, buffer, 2), 0u);
    EXPECT_EQ(file.GetPosition(), -1);
    EXPECT_EQ(file.Read(1, buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '1');
    EXPECT_EQ(file.GetPosition(), 2);
    // Writing to a read-only stream fails and leaves the position alone.
    EXPECT_FALSE(file.Write("x", 1));
    EXPECT_EQ(file.GetPosition(), 2);
}

TEST_F(FileTest, TransfersWithoutAStreamAreLogged)
{
    File file;
    char buffer[4];
    struct Case
    {
        std::function<bool()> transfer;
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        {[&] { return file.ReadAtCurrent(buffer, 4) != 0; }, "Reading failed because the file was not opened", "Line: 349"},
        {[&] { return file.Read(0, buffer, 4) != 0; }, "Reading failed because the file was not opened", "Line: 391"},
        {[&] { return file.Write("x", 1); }, "Writing failed because the file was not opened", "Line: 423"},
        {[&] { return file.WriteAt(0, "x", 1); }, "Writing failed because the file was not opened", "Line: 465"},
    };
    for (const Case& c : cases)
    {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(c.transfer());
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_NE(log.find(c.message), std::string::npos) << c.line;
        EXPECT_NE(log.find(c.line), std::string::npos) << log;
    }
    EXPECT_TRUE(file.Close());
}

TEST_F(FileTest, MixedReadsAndWritesLandWhereTheyShould)
{
    m_Folder.WriteFile("rw", "abcdefghij");
    File file;
    ASSERT_TRUE(file.Open("rw", kReadWritePermission));
    char buffer[3];
    EXPECT_EQ(file.ReadAtCurrent(buffer, 3), 3u);
    EXPECT_TRUE(file.Write("XY", 2));
    EXPECT_EQ(file.ReadAtCurrent(buffer, 2), 2u);
    EXPECT_EQ(std::string(buffer, 2), "fg");
    EXPECT_TRUE(file.WriteAt(0, "Z", 1));
    EXPECT_EQ(file.GetPosition(), 1);
    file.Close();
    EXPECT_EQ(TemporaryFolder::ReadFile(m_Folder / "rw"), "ZbcXYfghij");
}

TEST_F(FileTest, PositionsBeyondFourGigabytes)
{
    const int64_t offset = (int64_t(5) << 30) + 7;
    File file;
    ASSERT_TRUE(file.Open("sparse", kWritePermission));
    ASSERT_TRUE(file.WriteAt(offset, "end", 3));
    EXPECT_EQ(file.GetPosition(), offset + 3);
    file.Close();
    ASSERT_TRUE(file.Open("sparse", kReadPermission));
    char buffer[3] = {};
    EXPECT_EQ(file.Read(offset, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "end");
    EXPECT_EQ(file.GetPosition(), offset + 3);
}

TEST_F(FileTest, DestroyingAnOpenRecordKeepsItsWrites)
{
    {
        File file;
        ASSERT_TRUE(file.Open("kept", kWritePermission));
        ASSERT_TRUE(file.Write("buffered", 8));
    }
    EXPECT_EQ(TemporaryFolder::ReadFile(m_Folder / "kept"), "buffered");
}
