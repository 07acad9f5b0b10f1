#include <gtest/gtest.h>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Tests/Runtime/Utilities/TemporaryBaseDirectory.h"

using FileUtilitiesTest = TemporaryBaseDirectory;

TEST_F(FileUtilitiesTest, MakeAbsolutePathJoinsRelativePathsToTheBaseDirectory)
{
    SetBaseDirectory("/data/base");
    EXPECT_EQ(MakeAbsolutePath(""), "/data/base");
    EXPECT_EQ(MakeAbsolutePath("/abs/file"), "/abs/file");
    EXPECT_EQ(MakeAbsolutePath("rel/file"), "/data/base/rel/file");
    ClearBaseDirectory();
    EXPECT_EQ(MakeAbsolutePath("rel/file"), "rel/file");
}

TEST_F(FileUtilitiesTest, ReadFileIntoBufferNeedsEnoughBytes)
{
    m_Folder.WriteFile("ten", "0123456789");
    char buffer[11] = {};
    EXPECT_FALSE(ReadFileIntoBuffer("ten", buffer, 11));
    EXPECT_TRUE(ReadFileIntoBuffer("ten", buffer, 4));
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_FALSE(ReadFileIntoBuffer("missing", buffer, 1));
    EXPECT_EQ(OpenFileWithMode("ten", 4), nullptr);
}

TEST_F(FileUtilitiesTest, ReadStringFromFileReadsTheWholeFile)
{
    const std::string contents("line one\n\0binary\xFF", 17);
    m_Folder.WriteFile("whole", contents);
    std::string text = "old";
    EXPECT_TRUE(ReadStringFromFile(&text, "whole"));
    EXPECT_EQ(text, contents);

    m_Folder.WriteFile("empty", "");
    EXPECT_TRUE(ReadStringFromFile(&text, "empty"));
    EXPECT_EQ(text, "");

    text = "old";
    EXPECT_FALSE(ReadStringFromFile(&text, "missing"));
    // A folder opens but cannot be read: the string is emptied.
    m_Folder.WriteFile("folder/inside", "x");
    EXPECT_FALSE(ReadStringFromFile(&text, "folder"));
    EXPECT_EQ(text, "");
}

TEST_F(FileUtilitiesTest, WriteBufferToFileReportsEveryFailure)
{
    EXPECT_TRUE(WriteBufferToFile("payload", 7, "out"));
    EXPECT_EQ(TemporaryFolder::ReadFile(m_Folder / "out"), "payload");
    EXPECT_TRUE(WriteBufferToFile("new", 3, "out"));
    EXPECT_EQ(TemporaryFolder::ReadFile(m_Folder / "out"), "new");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(WriteBufferToFile("x", 1, "no/such/folder/out"));
    testing::internal::GetCapturedStdout();
    // The device accepts the open and the buffered write but fails when the data is pushed out.
    EXPECT_FALSE(WriteBufferToFile("x", 1, "/dev/full"));
}
