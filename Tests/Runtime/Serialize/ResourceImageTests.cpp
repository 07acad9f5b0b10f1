// Resource images beside a serialized file, and reads of arrays stored in them.
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Tests/Runtime/Serialize/PersistentTestSupport.h"

using namespace serializetests;

class ResourceImageTest : public PersistentManagerTest
{
};

TEST_F(ResourceImageTest, ResourceImagesBesideAFileAreLoadedByKind)
{
    SerializedFileWriter writer;
    writer.AddObject(1, 49, TextAssetBody("a", ""));
    WriteFile("sharedassets0.assets", writer);
    ResourceFileWriter whole;
    const float vertices[] = {1.0f, 2.0f, 3.0f, 4.0f};
    whole.Add("header", 6);
    const uint32_t offset = whole.Add(vertices, sizeof(vertices));
    WriteBytes("sharedassets0.assets.resG", whole.Bytes());
    ResourceFileWriter streamed;
    streamed.Add(std::vector<uint8_t>(5000, 7).data(), 5000);
    WriteBytes("sharedassets0.assets.resS", streamed.Bytes());

    SerializedFile* file = Manager().GetSerializedFile("sharedassets0.assets");
    ASSERT_NE(file, nullptr);
    const ResourceImageGroup& images = file->GetResourceImages();
    ASSERT_NE(images.images[kResourceImageKind0], nullptr);
    EXPECT_EQ(images.images[kResourceImageKind1], nullptr); // no ".res" file
    ASSERT_NE(images.images[kStreamingResourceImage], nullptr);
    EXPECT_EQ(images.images[kResourceImageKind0]->size, whole.Bytes().size());
    EXPECT_EQ(memcmp(images.images[kResourceImageKind0]->data + offset, vertices, sizeof(vertices)), 0);
    // A streamed image keeps its path and length, not its bytes.
    EXPECT_EQ(images.images[kStreamingResourceImage]->data, nullptr);
    EXPECT_EQ(images.images[kStreamingResourceImage]->size, 5000u);
    EXPECT_EQ(images.images[kStreamingResourceImage]->path, m_Folder / "sharedassets0.assets.resS");

    // Arrays stored in an image: (count, offset) pairs, checked against the image in 64 bits.
    struct Case
    {
        int32_t count;
        uint32_t offset;
        bool inside;
    };
    const Case cases[] = {
        {4, offset, true},
        {5, offset, false},          // one element past the end
        {4, 0xFFFFFFF0u, false},     // an offset that wraps when the size is added in 32 bits
        {0x7FFFFFFF, offset, false}, // a size past 32 bits
        {-1, 0, false},
    };
    for (const Case& c : cases)
    {
        std::vector<UInt8> body = ObjectBodyWriter().Int32(c.count).UInt32Value(c.offset).Bytes();
        MemoryCacheReader source(body);
        BinaryReadTransfer transfer;
        transfer.GetCacheReader().InitRead(source, 0, body.size());
        transfer.GetCacheReader().SetResourceImageGroup(images);
        transfer.GetCacheReader().ActivateResourceImage(kResourceImageKind0);
        std::vector<float> array;
        LogCapture log;
        transfer.Transfer(array, "m_Vertices");
        if (c.inside)
        {
            ASSERT_NE(transfer.GetResourceImageArrayData(), nullptr);
            EXPECT_EQ(memcmp(transfer.GetResourceImageArrayData(), vertices, sizeof(vertices)), 0);
        }
        else
        {
            EXPECT_EQ(transfer.GetResourceImageArrayData(), nullptr) << c.count << " " << c.offset;
            EXPECT_NE(log.Text(), "");
        }
    }

    // Streamed data is described by (size, offset) inside the streamed image.
    for (uint32_t size : {5000u, 5001u})
    {
        std::vector<UInt8> body = ObjectBodyWriter().UInt32Value(size).UInt32Value(0).Bytes();
        MemoryCacheReader source(body);
        CacheReader reader;
        reader.InitRead(source, 0, body.size());
        reader.SetResourceImageGroup(images);
        reader.ActivateResourceImage(kStreamingResourceImage);
        StreamingInfo info;
        LogCapture log;
        EXPECT_EQ(reader.GetStreamingInfo(info), size == 5000u);
        if (size == 5000u)
        {
            EXPECT_EQ(info.path, m_Folder / "sharedassets0.assets.resS");
        }
    }
}
