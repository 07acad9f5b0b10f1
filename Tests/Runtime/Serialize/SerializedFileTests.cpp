// The serialized-file container: header and metadata parse, hostile files, and reading one object.
#include <cstdlib>

#include "Runtime/Serialize/FileCacherRead.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

class SerializedFileTest : public PersistentManagerTest
{
};

namespace
{
const char kCorrupted[] = "because it is corrupted.";

// Downloaded data in 102400-byte blocks, the file starting at a base offset inside it.
struct DownloadedData
{
    explicit DownloadedData(const std::vector<uint8_t>& file, size_t baseOffset = 0) : bytes(baseOffset, 0xEE)
    {
        bytes.insert(bytes.end(), file.begin(), file.end());
        for (size_t i = 0; i < bytes.size(); i += SerializedFile::kMemoryBlockSize)
            blocks.push_back(&bytes[i]);
        if (blocks.empty())
            blocks.push_back(nullptr);
    }
    std::vector<UInt8> bytes;
    std::vector<UInt8*> blocks;
};

bool OpenBytes(SerializedFile& file, const std::vector<uint8_t>& bytes, UInt32 flags = 0)
{
    static std::vector<DownloadedData> kept; // the blocks must outlive the open file
    kept.emplace_back(bytes);
    return file.OpenFromMemory(kept.back().blocks.data(), kept.back().bytes.size(), 0, flags);
}

bool OpenPath(SerializedFile& file, const std::string& path)
{
    return file.OpenFromPath(path, ResourceImageGroup(), SerializedFile::kFileBlockSize, 2, 0, 0);
}

SerializedFileWriter TwoObjectWriter(UInt32 version, bool bigEndian, bool longIDs)
{
    SerializedFileWriter writer;
    writer.version = version;
    writer.bigEndian = bigEndian;
    writer.longIDs = longIDs;
    writer.AddObject(1, 49, TextAssetBody("first", "hello"));
    FixtureObject& second = writer.AddObject(0x100000007ll, 1012, TextAssetBody("second", ""));
    second.typeID = 1012;
    second.destroyed = 1;
    FixtureExternal& external = writer.AddExternal("library/shared.assets");
    external.guid[0] = 0x01020304;
    external.guid[3] = 0xA0B0C0D0;
    external.type = 3;
    writer.AddExternal("level1");
    return writer;
}

int CountErrors(LogCapture& log)
{
    int errors = 0;
    for (const LogCapture::Line& line : log.Lines())
        errors += line.level == ConsoleLevelError;
    return errors;
}
} // namespace

TEST_F(SerializedFileTest, HeaderRejectionsAreSilent)
{
    struct Case
    {
        const char* what;
        std::function<void(SerializedFileWriter&)> change;
    };
    const Case cases[] = {
        {"19-byte source", [](SerializedFileWriter& w) { w.corruption.truncateTo = 19; }},
        {"version 1", [](SerializedFileWriter& w) { w.version = 1; }},
        {"version 10", [](SerializedFileWriter& w) { w.version = 10; }},
        {"metadata size all ones", [](SerializedFileWriter& w) { w.corruption.metadataSize = 0xFFFFFFFFu; }},
        {"file size beyond the source",
         [](SerializedFileWriter& w) { w.corruption.truncateTo = w.Build().size() - 1; }},
        {"data offset past the file", [](SerializedFileWriter& w) { w.corruption.dataOffset = 0x7FFFFFF0u; }},
        {"metadata and header larger than the file",
         [](SerializedFileWriter& w) { w.corruption.metadataSize = 0x10000u; }},
        {"endianness 2", [](SerializedFileWriter& w) { w.corruption.endianness = 2; }},
        {"old layout, metadata size 0",
         [](SerializedFileWriter& w) {
             w.version = 8;
             w.corruption.metadataSize = 0;
         }},
        {"old layout, metadata larger than the file",
         [](SerializedFileWriter& w) {
             w.version = 8;
             w.corruption.metadataSize = 0x7FFFFFFFu;
         }},
    };
    for (const Case& c : cases)
    {
        SerializedFileWriter writer = TwoObjectWriter(9, false, false);
        c.change(writer);
        LogCapture log;
        SerializedFile file;
        EXPECT_FALSE(OpenBytes(file, writer.Build())) << c.what;
        EXPECT_EQ(log.Text(), "") << c.what;
    }
}

TEST_F(SerializedFileTest, DataOffsetEqualToTheFileSizeIsAnEmptyDataArea)
{
    SerializedFileWriter writer;
    std::vector<uint8_t> bytes = writer.Build();
    ASSERT_EQ(bytes.size() % 16, 0u);
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    writer.corruption.dataOffset = size;
    SerializedFile atEnd;
    EXPECT_TRUE(OpenBytes(atEnd, writer.Build()));

    writer.corruption.dataOffset = size + 1;
    SerializedFile pastEnd;
    EXPECT_FALSE(OpenBytes(pastEnd, writer.Build()));
}

TEST_F(SerializedFileTest, EveryVersionAndByteOrderGivesTheSameTables)
{
    struct Case
    {
        UInt32 version;
        bool bigEndian;
        bool longIDs;
    };
    const Case cases[] = {{0, false, false}, {2, false, false}, {3, true, false}, {4, false, false},
                          {5, true, false},  {6, false, false}, {7, false, true}, {7, true, true},
                          {8, true, false},  {9, false, false}, {9, true, false}, {9, true, true}};
    for (const Case& c : cases)
    {
        const std::string what = "version " + std::to_string(c.version) + (c.bigEndian ? " big" : " little") +
                                 (c.longIDs ? " long IDs" : "");
        SerializedFileWriter writer = TwoObjectWriter(c.version, c.bigEndian, c.longIDs);
        SerializedFileLayout layout;
        const std::vector<uint8_t> bytes = writer.Build(&layout);
        LogCapture log;
        SerializedFile file;
        // Files before version 7 carry no version text, so only built-in resource files with objects pass.
        const UInt32 flags = c.version < 7 ? UInt32(kBuiltinResourceFile) : 0u;
        ASSERT_TRUE(OpenBytes(file, bytes, flags)) << what << "\n" << log.Text();
        EXPECT_EQ(file.IsBigEndian(), c.bigEndian) << what;

        const std::vector<ObjectEntry>& table = file.GetObjectTable();
        ASSERT_EQ(table.size(), 2u) << what;
        EXPECT_EQ(table[0].localID, 1) << what;
        EXPECT_EQ(table[0].byteStart, layout.bodyStarts[0]) << what; // absolute, whatever the layout
        EXPECT_EQ(table[0].byteSize, writer.objects[0].body.size()) << what;
        EXPECT_EQ(table[0].classID, 49) << what;
        EXPECT_EQ(table[0].destroyed, 0) << what;
        // 8-byte IDs keep their low 32 bits; 4-byte IDs are the value as written.
        EXPECT_EQ(table[1].localID, 7) << what;
        EXPECT_EQ(table[1].classID, 1011) << what; // 1012 reads as 1011, class and type alike
        EXPECT_EQ(table[1].typeID, 1011u) << what;
        EXPECT_EQ(table[1].destroyed, 1) << what;
        EXPECT_TRUE(file.HasDestroyedObjects()) << what;
        EXPECT_EQ(file.GetBuildTarget(), c.version >= 8 ? 9 : -2) << what;

        ASSERT_EQ(file.GetExternalReferenceCount(), 2u) << what;
        EXPECT_EQ(file.GetExternalReference(0).pathName, "library/shared.assets") << what;
        EXPECT_EQ(file.GetExternalReference(1).pathName, "level1") << what;
        const bool hasGUID = c.version >= 5; // older files hold path names only
        EXPECT_EQ(file.GetExternalReference(0).guid[0], hasGUID ? 0x01020304u : 0u) << what;
        EXPECT_EQ(file.GetExternalReference(0).guid[3], hasGUID ? 0xA0B0C0D0u : 0u) << what;
        EXPECT_EQ(file.GetExternalReference(0).type, hasGUID ? 3 : 0) << what;
        EXPECT_EQ(CountErrors(log), 0) << what << "\n" << log.Text();
    }
}

TEST_F(SerializedFileTest, CorruptedMetadataIsReportedOnce)
{
    struct Case
    {
        const char* what;
        UInt32 version;
        std::function<void(SerializedFileWriter&)> change;
    };
    const Case cases[] = {
        {"body past the end of the file", 9,
         [](SerializedFileWriter& w) { w.corruption.byteSize[1] = static_cast<uint32_t>(w.objects[1].body.size()) + 64; }},
        {"old layout: body into the metadata", 8,
         [](SerializedFileWriter& w) { w.corruption.byteSize[1] = static_cast<uint32_t>(w.objects[1].body.size()) + 9; }},
        {"byte start that overflows with the data offset", 9,
         [](SerializedFileWriter& w) { w.corruption.byteStart[0] = 0xFFFFFFF0u; }},
        {"negative byte size", 9, [](SerializedFileWriter& w) { w.corruption.byteSize[0] = 0x80000000u; }},
        {"object count beyond the block", 9, [](SerializedFileWriter& w) { w.corruption.objectCount = 0x7FFFFFFF; }},
        {"negative object count", 9, [](SerializedFileWriter& w) { w.corruption.objectCount = 0xFFFFFFFFu; }},
        {"reference count beyond the block", 9,
         [](SerializedFileWriter& w) { w.corruption.referenceCount = 1000000; }},
        {"negative reference count", 9, [](SerializedFileWriter& w) { w.corruption.referenceCount = 0x80000000u; }},
        {"metadata ending inside the table", 9,
         [](SerializedFileWriter& w) { w.corruption.metadataSize = 40; }},
        {"table out of order", 9, [](SerializedFileWriter& w) { std::swap(w.objects[0], w.objects[1]); }},
        {"duplicate local IDs", 9, [](SerializedFileWriter& w) { w.objects[1].localID = 1; }},
    };
    for (const Case& c : cases)
    {
        SerializedFileWriter writer = TwoObjectWriter(c.version, false, false);
        writer.objects[1].localID = 7;
        c.change(writer);
        LogCapture log;
        SerializedFile file;
        EXPECT_FALSE(OpenBytes(file, writer.Build())) << c.what;
        EXPECT_EQ(CountErrors(log), 1) << c.what << "\n" << log.Text();
        EXPECT_TRUE(log.Contains("Failed to read file 'none' because it is corrupted.")) << c.what << log.Text();
        EXPECT_TRUE(file.GetObjectTable().empty()) << c.what;
    }
}

TEST_F(SerializedFileTest, BodyEndingExactlyAtTheBoundIsAcceptedOneBytePastIsNot)
{
    for (UInt32 version : {8u, 9u})
    {
        SerializedFileWriter writer;
        writer.version = version;
        writer.AddObject(1, 49, TextAssetBody("a", "b")).alignment = 4;
        SerializedFileLayout layout;
        const std::vector<uint8_t> exact = writer.Build(&layout);
        // The bound is the file size from version 9 on, the start of the metadata before.
        const uint64_t bound = version >= 9 ? exact.size() : layout.metadataStart - 1;
        const uint64_t stored = version >= 9 ? layout.bodyStarts[0] - layout.dataOffset : layout.bodyStarts[0];
        writer.corruption.byteSize[0] = static_cast<uint32_t>(bound - layout.bodyStarts[0]);
        SerializedFile atBound;
        EXPECT_TRUE(OpenBytes(atBound, writer.Build())) << version;

        writer.corruption.byteStart[0] = static_cast<uint32_t>(stored + 1);
        LogCapture log;
        SerializedFile pastBound;
        EXPECT_FALSE(OpenBytes(pastBound, writer.Build())) << version;
        EXPECT_TRUE(log.Contains(kCorrupted)) << version;
    }
}

TEST_F(SerializedFileTest, BuildTargetTypeTreesAndVersionText)
{
    {
        SerializedFileWriter writer = TwoObjectWriter(9, false, false);
        writer.buildTarget = 13;
        LogCapture log;
        SerializedFile file;
        EXPECT_FALSE(OpenBytes(file, writer.Build()));
        EXPECT_TRUE(log.Contains("The file can not be loaded because it was created for another build target that "
                                 "is not compatible with this platform.\nPlease make sure to build asset bundles "
                                 "using the build target platform that it is used by.\nFile's Build target is: 13\n"));
        EXPECT_TRUE(log.Contains(kCorrupted));
    }
    {
        // A marker is reported but does not stop the parse; it turns the version check off.
        SerializedFileWriter writer = TwoObjectWriter(9, false, false);
        writer.typeTreeMarker = 1;
        writer.versionText = "9.9.9";
        LogCapture log;
        SerializedFile file;
        EXPECT_TRUE(OpenBytes(file, writer.Build()));
        EXPECT_TRUE(log.Contains("Serialized file contains typetrees but the target can't use them. Will ignore "
                                 "typetrees."));
    }
    struct Case
    {
        const char* text;
        bool withObjects;
        UInt32 flags;
        bool accepted;
    };
    const Case cases[] = {
        {"anything before\n1", true, 0, true},     {"3.1.4f2\n2", true, 0, false},
        {kOrvelVersionText, true, 0, true},        {"0.9.0", true, 0, false},
        {"0.9.0", false, 0, true},                 {"0.9.0", true, kBuiltinResourceFile, true},
    };
    {
        SerializedFileWriter writer;
        writer.version = 6;
        writer.AddObject(1, 49, TextAssetBody("a", ""));
        LogCapture log;
        SerializedFile file;
        EXPECT_FALSE(OpenBytes(file, writer.Build()));
        EXPECT_TRUE(log.Contains("Actual version: .")) << log.Text();
    }
    for (const Case& c : cases)
    {
        SerializedFileWriter writer;
        writer.versionText = c.text;
        if (c.withObjects)
            writer.AddObject(1, 49, TextAssetBody("a", ""));
        LogCapture log;
        SerializedFile file;
        EXPECT_EQ(OpenBytes(file, writer.Build(), c.flags), c.accepted) << c.text;
        if (!c.accepted)
        {
            EXPECT_TRUE(log.Contains(std::string("Invalid serialized file version. File: \"none\". Expected version: ") +
                                     kOrvelVersionText + ". Actual version: " + c.text + "."))
                << log.Text();
        }
    }
}

TEST_F(SerializedFileTest, ReadingObjectsFromAFile)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 49, TextAssetBody("notes", "text"));
    writer.AddObject(2, 49, TextAssetBody("gone", "")).destroyed = 1;
    // The script body is 4 bytes longer than the class reads.
    writer.AddObject(3, 114, ObjectBodyWriter().Raw(MonoBehaviourBody(0, 5, {}).data(), 20).Int32(0).Bytes());
    writer.AddObject(4, 28, ObjectBodyWriter().Raw(Texture2DBody("t", 2, 2).data(), Texture2DBody("t", 2, 2).size())
                                .Int32(0)
                                .Bytes());
    writer.AddObject(5, 27, {}); // abstract: no factory
    writer.AddObject(6, 200, {}); // not registered
    const std::string path = m_Folder / WriteFile("objects.assets", writer);

    SerializedFile file;
    ASSERT_TRUE(OpenPath(file, path));
    LogCapture log;

    Object* object = nullptr;
    file.ReadObject(1, 900002, kCreateObjectDefault, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(Object::FindLoadedObject(900002), object);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(static_cast<TextAsset*>(object)->GetScript(), "text");
    EXPECT_STREQ(object->GetName(), "notes");

    // Reading into the existing object (a reload) makes no new one.
    static_cast<TextAsset*>(object)->SetScript("changed");
    Object* same = object;
    file.ReadObject(1, 900002, kCreateObjectDefault, true, same);
    EXPECT_EQ(same, object);
    EXPECT_EQ(static_cast<TextAsset*>(object)->GetScript(), "text");

    Object* destroyed = nullptr;
    file.ReadObject(2, 900004, kCreateObjectDefault, true, destroyed);
    Object* missing = nullptr;
    file.ReadObject(99, 900006, kCreateObjectDefault, true, missing);
    EXPECT_EQ(destroyed, nullptr);
    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(log.Text(), "");

    Object* script = nullptr;
    file.ReadObject(3, 900008, kCreateObjectFromNonMainThread, false, script);
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(Object::FindLoadedObject(900008), nullptr); // left for integration
    EXPECT_TRUE(log.Contains("A script behaviour has a different serialization layout when loading. (Read 20 bytes but "
                             "expected 24 bytes)\nDid you #ifdef ORVEL_EDITOR a section of your serialized properties "
                             "in any of your scripts?"))
        << log.Text();
    DestroyObjectMemory(script);

    Object* texture = nullptr;
    file.ReadObject(4, 900010, kCreateObjectDefault, true, texture);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(static_cast<Texture2D*>(texture)->m_Width, 2);
    EXPECT_TRUE(log.Contains("Mismatched serialization in the builtin class 'Texture2D'. (Read 24 bytes but expected 28 "
                             "bytes)"))
        << log.Text();

    Object* abstract = nullptr;
    file.ReadObject(5, 900012, kCreateObjectDefault, true, abstract);
    EXPECT_EQ(abstract, nullptr);
    EXPECT_TRUE(log.Contains("Could not produce class with ID 27"));

    std::vector<SInt32> ids;
    file.GetAllFileIDs(ids);
    EXPECT_EQ(ids, (std::vector<SInt32>{1, 3, 4}));
    EXPECT_EQ(file.GetClassIDOfObject(4), 28);
    EXPECT_EQ(file.GetClassIDOfObject(42), -1);
    EXPECT_EQ(file.GetHighestLocalID(), 6);

    // A known row is marked; an unknown ID gets a destroyed placeholder at its sorted place.
    EXPECT_TRUE(file.MarkObjectDestroyed(4));
    EXPECT_FALSE(file.IsAvailable(4));
    EXPECT_FALSE(file.MarkObjectDestroyed(0));
    EXPECT_EQ(file.GetObjectTable().front().localID, 0);
    EXPECT_FALSE(file.IsAvailable(0));

    SerializedFile empty;
    SerializedFileWriter none;
    ASSERT_TRUE(OpenBytes(empty, none.Build()));
    EXPECT_EQ(empty.GetHighestLocalID(), 0);
}

TEST_F(SerializedFileTest, BuiltinResourceObjectsAreHiddenAndBigEndianBodiesKeepDefaults)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 49, TextAssetBody("builtin", "x"));
    SerializedFile builtin;
    ASSERT_TRUE(OpenBytes(builtin, writer.Build(), kBuiltinResourceFile));
    Object* object = nullptr;
    builtin.ReadObject(1, 900020, kCreateObjectDefault, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetHideFlags(), 0xFu);
    EXPECT_EQ(static_cast<TextAsset*>(object)->GetScript(), "x");

    writer.bigEndian = true;
    SerializedFile bigEndian;
    ASSERT_TRUE(OpenBytes(bigEndian, writer.Build()));
    Object* defaults = nullptr;
    LogCapture log;
    bigEndian.ReadObject(1, 900022, kCreateObjectDefault, true, defaults);
    ASSERT_NE(defaults, nullptr);
    EXPECT_EQ(static_cast<TextAsset*>(defaults)->GetScript(), "");
    EXPECT_EQ(log.Text(), "");
}

TEST_F(SerializedFileTest, CachesValueAcrossBlocksAndMissingFile)
{
    // A text whose bytes straddle the first 7168-byte block boundary of the file: 4 bytes before it, 6 after.
    SerializedFileWriter writer;
    writer.AddObject(1, 49, {});
    writer.AddObject(2, 49, TextAssetBody("s", "ABCDEFGHIJ")).alignment = 4;
    SerializedFileLayout layout;
    for (size_t padding = 6900; padding < 7200; ++padding)
    {
        writer.objects[0].body = TextAssetBody("pad", std::string(padding, 'p'));
        writer.Build(&layout);
        if (layout.bodyStarts[1] + 12 == 7164)
            break;
    }
    ASSERT_EQ(layout.bodyStarts[1] + 12, 7164u);
    const std::string path = m_Folder / WriteFile("straddle.assets", writer);

    SerializedFile file;
    ASSERT_TRUE(OpenPath(file, path));
    Object* object = nullptr;
    LogCapture log;
    file.ReadObject(2, 900030, kCreateObjectDefault, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<TextAsset*>(object)->GetScript(), "ABCDEFGHIJ");
    EXPECT_EQ(log.Text(), "");
    // The two blocks of the read stay within the cache's limit of 2.
    EXPECT_LE(static_cast<FileCacherRead*>(file.GetCacheReader())->GetCachedBlockCount(), 2u);

    SerializedFile missing;
    EXPECT_FALSE(OpenPath(missing, m_Folder / "nothing.assets"));
    EXPECT_TRUE(log.Contains("Could not open file " + (m_Folder / "nothing.assets") + " for read"));
}

TEST_F(SerializedFileTest, DownloadedFileAtABaseOffsetAcrossBlocks)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 49, TextAssetBody("big", std::string(150000, 'b')));
    writer.AddObject(2, 49, TextAssetBody("after", "tail"));
    DownloadedData data(writer.Build(), 100000);
    SerializedFile file;
    ASSERT_TRUE(file.OpenFromMemory(data.blocks.data(), data.bytes.size(), 100000, 0));
    EXPECT_TRUE(file.IsMemoryBacked());
    Object* object = nullptr;
    file.ReadObject(2, 900040, kCreateObjectDefault, true, object);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(static_cast<TextAsset*>(object)->GetScript(), "tail");
}

TEST_F(SerializedFileTest, WriterProgramWritesAReadableFile)
{
    const std::string path = m_Folder / "program.assets";
    const std::string command = std::string(ORVEL_SERIALIZED_FILE_WRITER) + " " + path +
                                " --version 8 --big-endian --object 3:49 --object 9:28 --external other.assets";
    ASSERT_EQ(std::system(command.c_str()), 0);
    SerializedFile file;
    ASSERT_TRUE(OpenPath(file, path));
    ASSERT_EQ(file.GetObjectTable().size(), 2u);
    EXPECT_EQ(file.GetObjectTable()[1].localID, 9);
    EXPECT_EQ(file.GetObjectTable()[1].classID, 28);
    EXPECT_TRUE(file.IsBigEndian());
    ASSERT_EQ(file.GetExternalReferenceCount(), 1u);
    EXPECT_EQ(file.GetExternalReference(0).pathName, "other.assets");
}
