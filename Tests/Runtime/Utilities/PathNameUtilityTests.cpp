#include <gtest/gtest.h>

#include <functional>

#include "Runtime/Utilities/PathNameUtility.h"

TEST(PathNameUtility, JoinPathUsesExactlyOneSeparator)
{
    struct Case
    {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"a/", "/b", "a/b"}, {"a", "b", "a/b"}, {"", "b", "b"},    {"a", "", "a"},
        {"a/", "b", "a/b"},  {"a", "/b", "a/b"}, {"/", "/", "/"},  {"", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPath(c.a, c.b), c.joined) << c.a << " + " << c.b;
}

TEST(PathNameUtility, ExtensionsAndComponentsLookOnlyAtTheLastComponent)
{
    struct Case
    {
        const char* path;
        const char* extension;
        const char* stripped;
        const char* last;
        const char* parent;
    };
    const Case cases[] = {
        {"dir.d/file", "", "dir.d/file", "file", "dir.d"},
        {"a/b.tar.gz", "gz", "a/b.tar", "b.tar.gz", "a"},
        {"name.", "", "name", "name.", ""},
        {"plain", "", "plain", "plain", ""},
        {"/root/", "", "/root/", "", "/root"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(PathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(StripPathExtension(c.path), c.stripped) << c.path;
        EXPECT_EQ(LastPathComponent(c.path), c.last) << c.path;
        EXPECT_EQ(DeleteLastPathComponent(c.path), c.parent) << c.path;
    }
    EXPECT_EQ(AddPathExtension("a/b", "txt"), "a/b.txt");
    EXPECT_EQ(AddPathExtension("a/b", ""), "a/b");
}

TEST(PathNameUtility, SplitStringDropsEmptyPieces)
{
    EXPECT_EQ(SplitString("//a//b/", '/'), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(SplitString("///", '/').empty());
    const char text[] = "x,y,z";
    EXPECT_EQ(SplitString(text, 3, ','), (std::vector<std::string>{"x", "y"})); // only the first 3 bytes
}

TEST(PathNameUtility, ResolvePathNameNormalises)
{
    struct Case
    {
        const char* path;
        bool relative;
        const char* resolved;
    };
    const Case cases[] = {
        {"a/./b/../c", false, "a/c"},
        {"/x//y/", false, "/x/y/"},
        {"C:\\dir\\f", false, "/dir/f"},
        {"../a", true, "a"},
        {"../a", false, "../a"},
        {"../../a", false, "../../a"},
        {"/x/y", true, "x/y"},
        {"a/..", false, ""},
        {"/", false, ""},
        {"", false, ""},
        {"//server/share/dir/f", false, "/dir/f"},
        {"//?/UNC/server/share/dir", false, "/dir"},
        {"//?/C:/dir/f", false, "/dir/f"},
        {"//./device/x", false, "/x"},
        // A ".." with nothing left to remove never climbs out.
        {"a/../../b", false, "b"},
        {"a/../../b", true, "b"},
        {"/../a", false, "/a"},
        {"../a/../../b", false, "../b"},
        {"a/b/../../../../c/", true, "c/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePathName(c.path, c.relative), c.resolved) << c.path << (c.relative ? " (relative)" : "");
}

TEST(PathNameUtility, ResolvePathNameWithRelativeSetNeverLeavesTheRoot)
{
    // Every path of up to five components from this alphabet stays inside: no "..", no leading '/'.
    const char* const components[] = {"a", "..", ".", "", "b\\..\\.."};
    std::function<void(const std::string&, int)> check = [&](const std::string& path, int depth) {
        const std::string resolved = ResolvePathName(path, true);
        const std::vector<std::string> parts = SplitString(resolved, '/');
        for (const std::string& part : parts)
            ASSERT_NE(part, "..") << path << " -> " << resolved;
        ASSERT_TRUE(resolved.empty() || resolved[0] != '/') << path << " -> " << resolved;
        if (depth == 5)
            return;
        for (const char* component : components)
            check(path.empty() ? component : path + "/" + component, depth + 1);
    };
    check("", 0);
}
