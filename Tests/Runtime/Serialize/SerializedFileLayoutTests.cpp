// Hand-assembled files, one per layout (version, byte order, type-tree marker), read byte for byte as
// the format lays them out. The other serialized-file tests build their bytes with the fixture writer,
// so a misreading shared by writer and reader would pass them; these bytes come from no writer.
//
// Every file holds one text asset (local ID 1, class and type 49) named "notes" with the text "text",
// and from version 5 on one external reference "shared.assets" of type 3 with the GUID words
// 0x01020304, 0, 0, 0xA0B0C0D0 (version 4: the path name only). Bodies are little-endian in every file.
#include <cstdlib>

#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

namespace
{
// Version 9, little-endian, no type tree: the metadata follows the header; the body starts at the data
// offset (104, after two bytes of padding).
const UInt8 kVersion9Little[] = {
    // header (big-endian): metadata size 82, file size 124, version 9, data offset 104
    0x00, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x68,
    0x00, 0x00, 0x00, 0x00, // endianness 0 (little), three reserved bytes
    // metadata (little-endian) at 20
    0x31, 0x2E, 0x36, 0x2E, 0x30, 0x00, // version text "1.6.0"
    0x09, 0x00, 0x00, 0x00,             // build target 9
    0x00, 0x00, 0x00, 0x00,             // type-tree marker 0
    0x00, 0x00, 0x00, 0x00,             // long-identifier flag 0
    0x01, 0x00, 0x00, 0x00,             // object count 1
    0x01, 0x00, 0x00, 0x00,             //   local ID 1
    0x00, 0x00, 0x00, 0x00,             //   byte start 0 (after the data offset)
    0x14, 0x00, 0x00, 0x00,             //   byte size 20
    0x31, 0x00, 0x00, 0x00,             //   type ID 49
    0x31, 0x00, 0x00, 0x00,             //   class ID 49 (u16), destroyed 0 (u16)
    0x01, 0x00, 0x00, 0x00,             // reference count 1
    0x00,                               //   leading text ""
    0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xC0, 0xB0, 0xA0, // GUID
    0x03, 0x00, 0x00, 0x00,             //   type 3
    's', 'h', 'a', 'r', 'e', 'd', '.', 'a', 's', 's', 'e', 't', 's', 0x00, // path name
    0x00,                               // trailing text ""
    0x00, 0x00,                         // padding to the data offset
    // body at 104: "notes" (length, 5 bytes, 3 padding), "text" (length, 4 bytes)
    0x05, 0x00, 0x00, 0x00, 'n', 'o', 't', 'e', 's', 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 't', 'e', 'x', 't'};

// The same content big-endian: every metadata word swapped, the class ID and destroyed marker each as
// their own 16-bit value. The header is big-endian in every file.
const UInt8 kVersion9Big[] = {
    0x00, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x68,
    0x01, 0x00, 0x00, 0x00, // endianness 1 (big)
    0x31, 0x2E, 0x36, 0x2E, 0x30, 0x00, // version text "1.6.0"
    0x00, 0x00, 0x00, 0x09,             // build target 9
    0x00, 0x00, 0x00, 0x00,             // type-tree marker 0
    0x00, 0x00, 0x00, 0x00,             // long-identifier flag 0
    0x00, 0x00, 0x00, 0x01,             // object count 1
    0x00, 0x00, 0x00, 0x01,             //   local ID 1
    0x00, 0x00, 0x00, 0x00,             //   byte start 0
    0x00, 0x00, 0x00, 0x14,             //   byte size 20
    0x00, 0x00, 0x00, 0x31,             //   type ID 49
    0x00, 0x31, 0x00, 0x00,             //   class ID 49, destroyed 0
    0x00, 0x00, 0x00, 0x01,             // reference count 1
    0x00,                               //   leading text ""
    0x01, 0x02, 0x03, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xA0, 0xB0, 0xC0, 0xD0, // GUID
    0x00, 0x00, 0x00, 0x03,             //   type 3
    's', 'h', 'a', 'r', 'e', 'd', '.', 'a', 's', 's', 'e', 't', 's', 0x00,
    0x00,                               // trailing text ""
    0x00, 0x00,                         // padding
    0x05, 0x00, 0x00, 0x00, 'n', 'o', 't', 'e', 's', 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 't', 'e', 'x', 't'};

// Version 9 with a type-tree marker: the error is logged, the version check is off (the version text is
// another engine's) and the rest reads as without it.
const UInt8 kVersion9TypeTree[] = {
    0x00, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00, 0x7C, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x68,
    0x00, 0x00, 0x00, 0x00,
    0x39, 0x2E, 0x39, 0x2E, 0x39, 0x00, // version text "9.9.9"
    0x09, 0x00, 0x00, 0x00,             // build target 9
    0x01, 0x00, 0x00, 0x00,             // type-tree marker 1
    0x00, 0x00, 0x00, 0x00,             // long-identifier flag 0
    0x01, 0x00, 0x00, 0x00,             // object count 1
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00,
    0x31, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00,             // reference count 1
    0x00,
    0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xC0, 0xB0, 0xA0,
    0x03, 0x00, 0x00, 0x00,
    's', 'h', 'a', 'r', 'e', 'd', '.', 'a', 's', 's', 'e', 't', 's', 0x00,
    0x00,
    0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 'n', 'o', 't', 'e', 's', 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 't', 'e', 'x', 't'};

// Version 8: the body follows the header; the endianness byte and the metadata end the file; byte starts
// are absolute and the data offset field is ignored (here 0x40).
const UInt8 kVersion8Little[] = {
    // header: metadata size 83 (with the endianness byte), file size 123, version 8, data offset 0x40
    0x00, 0x00, 0x00, 0x53, 0x00, 0x00, 0x00, 0x7B, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x40,
    0x00, 0x00, 0x00, 0x00,
    // body at 20
    0x05, 0x00, 0x00, 0x00, 'n', 'o', 't', 'e', 's', 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 't', 'e', 'x', 't',
    0x00,                               // endianness 0, at file size - metadata size = 40
    0x31, 0x2E, 0x36, 0x2E, 0x30, 0x00, // version text "1.6.0"
    0x09, 0x00, 0x00, 0x00,             // build target 9
    0x00, 0x00, 0x00, 0x00,             // type-tree marker 0
    0x00, 0x00, 0x00, 0x00,             // long-identifier flag 0
    0x01, 0x00, 0x00, 0x00,             // object count 1
    0x01, 0x00, 0x00, 0x00,             //   local ID 1
    0x14, 0x00, 0x00, 0x00,             //   byte start 20 (absolute)
    0x14, 0x00, 0x00, 0x00,             //   byte size 20
    0x31, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00,             // reference count 1
    0x00,
    0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xC0, 0xB0, 0xA0,
    0x03, 0x00, 0x00, 0x00,
    's', 'h', 'a', 'r', 'e', 'd', '.', 'a', 's', 's', 'e', 't', 's', 0x00,
    0x00};

// Version 4: no version text, build target or long-identifier flag; references are path names only and
// there is no trailing text. Without a version text only a built-in resource file passes the version check.
const UInt8 kVersion4Little[] = {
    // header: metadata size 47, file size 87, version 4, data offset 0
    0x00, 0x00, 0x00, 0x2F, 0x00, 0x00, 0x00, 0x57, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00,
    0x05, 0x00, 0x00, 0x00, 'n', 'o', 't', 'e', 's', 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 't', 'e', 'x', 't',
    0x00,                   // endianness 0, at 40
    0x00, 0x00, 0x00, 0x00, // type-tree marker 0
    0x01, 0x00, 0x00, 0x00, // object count 1
    0x01, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00,
    0x31, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, // reference count 1
    's', 'h', 'a', 'r', 'e', 'd', '.', 'a', 's', 's', 'e', 't', 's', 0x00};

// Version 9 with the body at 102, not a multiple of 4 (no padding after the metadata). The padding after
// "notes" is counted from the body's start, so "text" still follows three bytes of padding.
const UInt8 kVersion9Unaligned[] = {
    // header: metadata size 82, file size 122, version 9, data offset 102
    0x00, 0x00, 0x00, 0x52, 0x00, 0x00, 0x00, 0x7A, 0x00, 0x00, 0x00, 0x09, 0x00, 0x00, 0x00, 0x66,
    0x00, 0x00, 0x00, 0x00,
    0x31, 0x2E, 0x36, 0x2E, 0x30, 0x00, 0x09, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x31, 0x00, 0x00, 0x00,
    0x31, 0x00, 0x00, 0x00,
    0x01, 0x00, 0x00, 0x00,
    0x00,
    0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xC0, 0xB0, 0xA0,
    0x03, 0x00, 0x00, 0x00,
    's', 'h', 'a', 'r', 'e', 'd', '.', 'a', 's', 's', 'e', 't', 's', 0x00,
    0x00,
    // body at 102
    0x05, 0x00, 0x00, 0x00, 'n', 'o', 't', 'e', 's', 0x00, 0x00, 0x00,
    0x04, 0x00, 0x00, 0x00, 't', 'e', 'x', 't'};

struct Layout
{
    const char* name;
    const UInt8* bytes;
    size_t size;
    UInt32 bodyStart;   // absolute
    bool guids;         // version 5 and later
    bool readsBody;     // little-endian bodies are read; a big-endian file's objects keep their defaults
    const char* logged; // an expected error, or null for none
    UInt32 openFlags = 0;
};

const Layout kLayouts[] = {
    {"version 9, little-endian", kVersion9Little, sizeof(kVersion9Little), 104, true, true, nullptr},
    {"version 9, big-endian", kVersion9Big, sizeof(kVersion9Big), 104, true, false, nullptr},
    {"version 9, type-tree marker", kVersion9TypeTree, sizeof(kVersion9TypeTree), 104, true, true,
     "Serialized file contains typetrees but the target can't use them. Will ignore typetrees."},
    {"version 8, metadata at the end", kVersion8Little, sizeof(kVersion8Little), 20, true, true, nullptr},
    {"version 4, no GUIDs", kVersion4Little, sizeof(kVersion4Little), 20, false, true, nullptr, kBuiltinResourceFile},
    {"version 9, body at an offset not a multiple of 4", kVersion9Unaligned, sizeof(kVersion9Unaligned), 102, true,
     true, nullptr},
};
} // namespace

class SerializedFileLayoutTest : public PersistentManagerTest
{
};

TEST_F(SerializedFileLayoutTest, HandAssembledFilesReadAsTheFormatLaysThemOut)
{
    int32_t instanceID = 900100;
    for (const Layout& layout : kLayouts)
    {
        SCOPED_TRACE(layout.name);
        // From disk, so that the body is read through the file's own blocks.
        const std::string path = m_Folder / WriteBytes("layout.assets", std::vector<uint8_t>(layout.bytes, layout.bytes + layout.size));
        LogCapture log;
        SerializedFile file;
        ASSERT_TRUE(file.OpenFromPath(path, ResourceImageGroup(), SerializedFile::kFileBlockSize, 2, layout.openFlags, 0)) << log.Text();
        if (layout.logged != nullptr)
            EXPECT_TRUE(log.Contains(layout.logged)) << log.Text();
        else
            EXPECT_EQ(log.Text(), "");

        ASSERT_EQ(file.GetObjectTable().size(), 1u);
        const ObjectEntry& entry = file.GetObjectTable()[0];
        EXPECT_EQ(entry.localID, 1);
        EXPECT_EQ(entry.byteStart, layout.bodyStart);
        EXPECT_EQ(entry.byteSize, 20u);
        EXPECT_EQ(entry.typeID, 49u);
        EXPECT_EQ(entry.classID, 49);
        EXPECT_EQ(entry.destroyed, 0);

        ASSERT_EQ(file.GetExternalReferenceCount(), 1u);
        const ExternalReference& external = file.GetExternalReference(0);
        EXPECT_EQ(external.pathName, "shared.assets");
        if (layout.guids)
        {
            EXPECT_EQ(external.type, 3);
            EXPECT_EQ(external.guid[0], 0x01020304u);
            EXPECT_EQ(external.guid[1], 0u);
            EXPECT_EQ(external.guid[2], 0u);
            EXPECT_EQ(external.guid[3], 0xA0B0C0D0u);
        }
        else
        {
            EXPECT_EQ(external.type, 0);
            EXPECT_EQ(external.guid[0], 0u);
        }

        Object* object = nullptr;
        file.ReadObject(1, instanceID, kCreateObjectDefault, true, object);
        instanceID += 2;
        ASSERT_NE(object, nullptr);
        TextAsset* text = static_cast<TextAsset*>(object);
        if (layout.readsBody)
        {
            EXPECT_STREQ(text->GetName(), "notes");
            EXPECT_EQ(text->GetScript(), "text");
        }
        else
            EXPECT_EQ(text->GetScript(), "");
        EXPECT_FALSE(log.Contains("Mismatched serialization")) << log.Text();
        DeleteObjectImmediately(object);
    }
}
