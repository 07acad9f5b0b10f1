#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "Runtime/Utilities/BaseDirectory.h"
#include "Runtime/Utilities/FileSystem.h"
#include "Tests/Runtime/Utilities/TemporaryBaseDirectory.h"

using FileSystemTest = TemporaryBaseDirectory;

TEST_F(FileSystemTest, ListFolderSkipsIgnoredNames)
{
    const char* const names[] = {".hidden", "CVS", "cvs", "backup~", "x.TMP", "a.tmp", "tmp", "x.tmp2", "b", "A"};
    for (const char* name : names)
        m_Folder.WriteFile(std::string("list/") + name, "");
    std::filesystem::create_directory(m_Folder / "list/sub");

    std::set<std::string> paths;
    ASSERT_TRUE(ListFolder("list", paths));
    // The folder is joined as passed and the set is ordered byte-wise.
    EXPECT_EQ(paths, (std::set<std::string>{"list/A", "list/b", "list/sub", "list/tmp", "list/x.tmp2"}));
    EXPECT_EQ(*paths.begin(), "list/A");

    struct Case
    {
        const char* name;
        bool ignored;
    };
    const Case cases[] = {{"", true},     {".x", true},   {"Cvs", true},  {"cvsx", false}, {"a~", true},
                          {".TmP", true}, {"tmp", false}, {"x.tmp2", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsIgnoredFileName(c.name), c.ignored) << c.name;

    EXPECT_FALSE(ListFolder("missing", paths));
}

TEST_F(FileSystemTest, QueriesTellFilesFromFolders)
{
    m_Folder.WriteFile("file", "12345");
    std::filesystem::create_directory(m_Folder / "dir");
    EXPECT_TRUE(FileExists("file"));
    EXPECT_FALSE(FileExists("dir"));
    EXPECT_TRUE(DirectoryExists("dir"));
    EXPECT_FALSE(DirectoryExists("file"));
    EXPECT_FALSE(FileExists("missing"));
    EXPECT_EQ(GetFileLength("file"), 5);
    EXPECT_EQ(GetFileLength("missing"), 0);

    EXPECT_TRUE(RenameFile(m_Folder / "file", m_Folder / "dir/moved"));
    EXPECT_TRUE(FileExists("dir/moved"));
    EXPECT_FALSE(RenameFile(m_Folder / "file", m_Folder / "again"));
}

TEST_F(FileSystemTest, IsPathInUseSeesLocksAndDoesNotFollowLinks)
{
    const std::string locked = m_Folder.WriteFile("folder/deeper/locked", "x");
    m_Folder.WriteFile("folder/free", "y");
    // A link back up would make a walk that follows links loop forever.
    std::filesystem::create_directory_symlink(m_Folder / "folder", m_Folder / "folder/deeper/loop");
    EXPECT_FALSE(IsPathInUse("folder"));

    const int holder = open(locked.c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    EXPECT_TRUE(IsPathInUse("folder"));
    EXPECT_TRUE(IsPathInUse("folder/deeper/locked"));
    EXPECT_FALSE(IsPathInUse("folder/free"));
    // Links are skipped: a folder holding only a link to the locked file is not in use.
    std::filesystem::create_directory(m_Folder / "links");
    std::filesystem::create_symlink(locked, m_Folder / "links/to-locked");
    EXPECT_FALSE(IsPathInUse("links"));
    close(holder);
    EXPECT_FALSE(IsPathInUse("folder"));
    EXPECT_FALSE(IsPathInUse("missing"));
}

TEST_F(FileSystemTest, CreatingFolders)
{
    const std::string file = m_Folder.WriteFile("taken", "keep me");
    EXPECT_FALSE(CreateDirectory("taken"));
    EXPECT_EQ(TemporaryFolder::ReadFile(file), "keep me");
    EXPECT_TRUE(CreateDirectory("fresh"));
    EXPECT_TRUE(CreateDirectory("fresh"));

    std::filesystem::create_directory(m_Folder / "a");
    EXPECT_TRUE(CreateDirectoryRecursive("a/b/c"));
    EXPECT_TRUE(DirectoryExists("a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive(m_Folder / "x/y/z/"));
    EXPECT_TRUE(DirectoryExists("x/y/z"));
    EXPECT_FALSE(CreateDirectoryRecursive("taken/below"));
    EXPECT_FALSE(CreateDirectoryRecursive("a/b/c/../../../taken"));
}

TEST_F(FileSystemTest, DeletingStaysWithinWhatWasNamed)
{
    const std::string outside = m_Folder.WriteFile("outside/precious", "data");
    m_Folder.WriteFile("tree/a/b/file", "x");
    m_Folder.WriteFile("tree/top", "y");
    std::filesystem::create_directory_symlink(m_Folder / "outside", m_Folder / "tree/a/link");

    EXPECT_TRUE(DeleteFileOrDirectory("tree"));
    EXPECT_FALSE(std::filesystem::exists(m_Folder / "tree"));
    EXPECT_EQ(TemporaryFolder::ReadFile(outside), "data"); // the link went, not what it pointed to

    // An empty path would name the base directory itself.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(DeleteFileOrDirectory(""));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("empty path"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(outside));

    EXPECT_FALSE(DeleteFileOrDirectory("missing"));
    EXPECT_TRUE(DeleteFileOrDirectory(outside));
    EXPECT_FALSE(std::filesystem::exists(outside));
}
