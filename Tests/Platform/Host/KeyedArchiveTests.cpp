// The keyed-archive form of keychain texts: round trips, the exact bytes of a small archive, and
// damaged or foreign data refused without reading outside it.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Host/KeyedArchive.h"

TEST(KeyedArchive, TextsRoundTripInBothStringForms)
{
    const std::string texts[] = {
        "0A1B2C3D-0000-4000-8000-00000000ABCD",
        "",
        "fourteen chars",
        "fifteen chars!!",
        std::string(300, 'x'),
        "gr\xC3\xBC\xC3\x9F dich \xE2\x82\xAC \xF0\x9F\x90\x9F",  // two-, three- and four-byte forms
    };
    for (const std::string& text : texts)
    {
        const std::string archive = host::ArchiveText(text);
        EXPECT_TRUE(host::LooksLikeArchive(archive));
        std::string back = "unchanged";
        ASSERT_TRUE(host::UnarchiveText(archive, back)) << text;
        EXPECT_EQ(back, text);
    }
}

TEST(KeyedArchive, TheArchiveHasTheArchiversLayout)
{
    const std::string archive = host::ArchiveText("AB");
    EXPECT_EQ(archive.substr(0, 8), "bplist00");
    // The archiver's dictionary of four entries comes first, the text last before the offsets.
    EXPECT_EQ(static_cast<unsigned char>(archive[8]), 0xD4);
    EXPECT_NE(archive.find(std::string("\x52" "AB", 3)), std::string::npos);
    for (const char* name : {"$version", "$archiver", "$top", "$objects", "NSKeyedArchiver", "root", "$null"})
        EXPECT_NE(archive.find(name), std::string::npos) << name;
    // Trailer: one-byte offsets and references, 13 objects, top object 0.
    const std::string trailer = archive.substr(archive.size() - 32);
    EXPECT_EQ(trailer[6], 1);
    EXPECT_EQ(trailer[7], 1);
    EXPECT_EQ(trailer[15], 13);
    EXPECT_EQ(trailer[23], 0);
}

TEST(KeyedArchive, DamagedOrForeignDataIsRefused)
{
    const std::string good = host::ArchiveText("0A1B2C3D-0000-4000-8000-00000000ABCD");
    std::string text;
    EXPECT_FALSE(host::UnarchiveText("plain text", text));
    EXPECT_FALSE(host::UnarchiveText("bplist00", text));
    // Every truncation fails cleanly.
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(host::UnarchiveText(good.substr(0, size), text)) << size;
    // Every single-byte change either fails or still gives a text; none reads outside the data
    // (the address sanitizer watches).
    for (size_t i = 8; i < good.size(); ++i)
        for (unsigned char value : {0x00, 0x0F, 0x5F, 0x6F, 0x7F, 0x80, 0xAF, 0xDF, 0xFF})
        {
            std::string changed = good;
            changed[i] = static_cast<char>(value);
            host::UnarchiveText(changed, text);
        }
    // Another archiver's name, or a null root.
    std::string other = good;
    other.replace(other.find("NSKeyedArchiver"), 15, "XXKeyedArchiver");
    EXPECT_FALSE(host::UnarchiveText(other, text));
    std::string nullRoot = good;
    nullRoot[nullRoot.find(std::string("\x80\x01", 2)) + 1] = 0;  // the root is the null object
    EXPECT_FALSE(host::UnarchiveText(nullRoot, text));
}
