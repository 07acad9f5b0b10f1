// Vertex data: layouts, re-layout with conversion, and the stored form read as hostile data.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Utilities/LogCapture.h"

namespace
{
constexpr uint32_t kVDPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kVDNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kVDColor = 1u << kShaderChannelColor;
constexpr uint32_t kVDUV = 1u << kShaderChannelTexCoord0;

float VertexDataFloat(const VertexData& data, int channel, uint32_t vertex, int component)
{
    uint32_t stride = 0;
    const uint8_t* p = data.GetChannelData(channel, stride);
    float value;
    std::memcpy(&value, p + size_t(vertex) * stride + size_t(component) * 4, 4);
    return value;
}

void VertexDataPut(VertexData& data, int channel, uint32_t vertex, const void* bytes, size_t size)
{
    uint32_t stride = 0;
    uint8_t* p = data.GetChannelData(channel, stride);
    std::memcpy(p + size_t(vertex) * stride, bytes, size);
}

// Stored form of a vertex data record, field by field.
struct VertexDataStored
{
    std::vector<uint8_t> bytes;
    template <class T>
    void Put(T value)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void Channel(uint8_t stream, uint8_t format, uint8_t dimension)
    {
        Put<uint8_t>(stream);
        Put<uint8_t>(0);
        Put<uint8_t>(format);
        Put<uint8_t>(dimension);
    }
    void Stream(uint32_t mask, uint8_t stride = 0)
    {
        Put<uint32_t>(mask);
        Put<uint32_t>(0xFFFF); // stored offsets are never trusted
        Put<uint8_t>(stride);
        Put<uint8_t>(0);
        Put<uint16_t>(0);
    }
    void Data(const std::vector<uint8_t>& data)
    {
        Put<int32_t>(int32_t(data.size()));
        bytes.insert(bytes.end(), data.begin(), data.end());
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
    }
};

void VertexDataRead(VertexData& data, const std::vector<uint8_t>& bytes)
{
    MemoryCacheReader source(bytes);
    BinaryReadTransfer reader;
    reader.GetCacheReader().InitRead(source, 0, bytes.size());
    data.TransferRead(reader, "Crate", 0);
    reader.GetCacheReader().End();
}
} // namespace

TEST(VertexData, LayoutsFollowTheMaskTheStreamsAndTheFormats)
{
    struct Case
    {
        uint32_t mask, count;
        const StreamLayout* layout;
        uint32_t stream0Stride, stream1Offset, stream1Stride, dataSize;
    } cases[] = {
        {kVDPosition | kVDNormal | kVDUV, 5, &SingleStreamLayout, 32, 0, 0, 5 * 32},
        {kVDPosition | kVDNormal | kVDColor, 3, &DeformableStreamLayout, 24, 80, 4, 92},
        {0, 7, &SingleStreamLayout, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        VertexData data;
        data.Resize(c.count, c.mask, *c.layout, FullFloatFormats);
        EXPECT_EQ(data.GetChannelMask(), c.mask);
        EXPECT_EQ(data.GetStream(0).stride, c.stream0Stride);
        EXPECT_EQ(data.GetStream(1).offset, c.stream1Offset);
        EXPECT_EQ(data.GetStream(1).stride, c.stream1Stride);
        EXPECT_EQ(data.GetDataSize(), c.dataSize);
        ASSERT_NE(data.GetDataPtr(), nullptr);
        for (uint32_t i = 0; i < c.dataSize + 16; ++i)
            ASSERT_EQ(data.GetDataPtr()[i], 0);
    }
    VertexData interleaved;
    interleaved.ComputeLayout(kVDPosition | kVDNormal | kVDUV, 2, SingleStreamLayout, FullFloatFormats);
    EXPECT_EQ(interleaved.GetChannel(kShaderChannelNormal).offset, 12);
    EXPECT_EQ(interleaved.GetChannel(kShaderChannelTexCoord0).offset, 24);
    EXPECT_EQ(interleaved.GetChannel(kShaderChannelColor).dimension, 0);
    EXPECT_TRUE(interleaved.ConformsToStreams(SingleStreamLayout));
    EXPECT_FALSE(interleaved.ConformsToStreams(DeformableStreamLayout));
    EXPECT_FALSE(interleaved.ConformsToFormats(HalfFormats));
}

TEST(VertexData, HalfAndByteChannelsWidenToFloat)
{
    VertexData data;
    data.Resize(6, kVDPosition | kVDNormal | kVDUV, SingleStreamLayout, HalfFormats);
    const uint16_t halves[6][2] = {{0x3C00, 0x0001}, {0xFC00, 0x8000}, {0x7E00, 0}, {0, 0}, {0, 0}, {0, 0}};
    for (uint32_t v = 0; v < 3; ++v)
        VertexDataPut(data, kShaderChannelTexCoord0, v, halves[v], 4);
    data.Resize(6, kVDPosition | kVDNormal | kVDUV, SingleStreamLayout, FullFloatFormats);
    EXPECT_EQ(VertexDataFloat(data, kShaderChannelTexCoord0, 0, 0), 1.0f);
    EXPECT_EQ(VertexDataFloat(data, kShaderChannelTexCoord0, 0, 1), std::ldexp(1.0f, -24));
    EXPECT_EQ(VertexDataFloat(data, kShaderChannelTexCoord0, 1, 0), -std::numeric_limits<float>::infinity());
    const float negativeZero = VertexDataFloat(data, kShaderChannelTexCoord0, 1, 1);
    EXPECT_TRUE(negativeZero == 0.0f && std::signbit(negativeZero));
    EXPECT_TRUE(std::isnan(VertexDataFloat(data, kShaderChannelTexCoord0, 2, 0)));

    VertexData bytes;
    bytes.Resize(2, kVDPosition | kVDNormal, SingleStreamLayout, ByteNormalFormats);
    const uint8_t normals[2][4] = {{128, 0, 255, 7}, {0, 0, 0, 0}};
    VertexDataPut(bytes, kShaderChannelNormal, 0, normals[0], 4);
    bytes.Resize(2, kVDPosition | kVDNormal, SingleStreamLayout, FullFloatFormats);
    EXPECT_NEAR(VertexDataFloat(bytes, kShaderChannelNormal, 0, 0), 0.0039f, 1e-4f);
    EXPECT_EQ(VertexDataFloat(bytes, kShaderChannelNormal, 0, 1), -1.0f);
    EXPECT_EQ(VertexDataFloat(bytes, kShaderChannelNormal, 0, 2), 1.0f);
    EXPECT_EQ(bytes.GetChannel(kShaderChannelNormal).dimension, 3); // the fourth component is dropped
}

TEST(VertexData, AConversionTowardsCompressedFormatsLeavesTheChannelZero)
{
    VertexData data;
    data.Resize(2, kVDPosition | kVDUV, SingleStreamLayout, FullFloatFormats);
    const float uv[2] = {0.5f, 0.25f};
    VertexDataPut(data, kShaderChannelTexCoord0, 0, uv, sizeof(uv));
    LogCapture log;
    data.Resize(2, kVDPosition | kVDUV, SingleStreamLayout, HalfFormats);
    EXPECT_TRUE(log.Contains("Unsupported conversion of vertex formats"));
    uint32_t stride = 0;
    const uint8_t* p = data.GetChannelData(kShaderChannelTexCoord0, stride);
    EXPECT_EQ(p[0] | p[1] | p[2] | p[3], 0);
}

TEST(VertexData, GrowingKeepsEveryValueInOneStreamAndInTwo)
{
    for (const StreamLayout* layout : {&SingleStreamLayout, &DeformableStreamLayout})
    {
        VertexData data;
        data.Resize(10, kVDPosition | kVDUV, *layout, FullFloatFormats);
        for (uint32_t v = 0; v < 10; ++v)
        {
            const float p[3] = {float(v), float(v) + 0.5f, -float(v)};
            const float uv[2] = {float(v) * 2, float(v) * 3};
            VertexDataPut(data, kShaderChannelVertex, v, p, sizeof(p));
            VertexDataPut(data, kShaderChannelTexCoord0, v, uv, sizeof(uv));
        }
        const uint32_t uvStreamOffset = data.GetStream(data.GetChannel(kShaderChannelTexCoord0).stream).offset;
        data.Resize(20, kVDPosition | kVDUV, *layout, FullFloatFormats);
        if (layout == &DeformableStreamLayout)
        {
            EXPECT_GT(data.GetStream(1).offset, uvStreamOffset); // stream 1 moved behind the longer stream 0
        }
        for (uint32_t v = 0; v < 20; ++v)
        {
            const bool kept = v < 10;
            EXPECT_EQ(VertexDataFloat(data, kShaderChannelVertex, v, 1), kept ? float(v) + 0.5f : 0.0f);
            EXPECT_EQ(VertexDataFloat(data, kShaderChannelTexCoord0, v, 1), kept ? float(v) * 3 : 0.0f);
        }
    }
}

TEST(VertexData, SwapExchangesTheBlock)
{
    VertexData a, b;
    a.Resize(4, kVDPosition, SingleStreamLayout, FullFloatFormats);
    const uint8_t* block = a.GetDataPtr();
    a.Swap(b);
    EXPECT_EQ(a.GetDataPtr(), nullptr);
    EXPECT_EQ(a.GetVertexCount(), 0u);
    EXPECT_EQ(b.GetDataPtr(), block);
    EXPECT_EQ(b.GetVertexCount(), 4u);
}

TEST(VertexDataStoredForm, WrittenDataReadsBackWithTheSameLayoutAndBytes)
{
    VertexData data;
    data.Resize(3, kVDPosition | kVDNormal | kVDColor, DeformableStreamLayout, FullFloatFormats);
    const float p[3] = {1, 2, 3};
    VertexDataPut(data, kShaderChannelVertex, 2, p, sizeof(p));
    std::vector<uint8_t> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer writer;
    writer.GetCacheWriter().InitWrite(sink);
    data.TransferWrite(writer);
    writer.GetCacheWriter().CompleteWriting();
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + 6 * 4 + 4 + 4 * 12 + 4 + 92);

    VertexData copy;
    VertexDataRead(copy, bytes);
    EXPECT_EQ(copy.GetChannelMask(), data.GetChannelMask());
    EXPECT_EQ(copy.GetStream(1).offset, 80u);
    EXPECT_EQ(copy.GetDataSize(), 92u);
    EXPECT_EQ(VertexDataFloat(copy, kShaderChannelVertex, 2, 2), 3.0f);

    TypeTree root;
    TypeTreeTransfer tree(root, 0);
    data.TransferTypeTree(tree);
}

TEST(VertexDataStoredForm, StreamsOfAnotherCountRebuildOneFloatStreamFromTheChannelMask)
{
    VertexDataStored stored;
    stored.Put<uint32_t>(kVDPosition | kVDUV);
    stored.Put<uint32_t>(2);
    stored.Put<int32_t>(6);
    for (int i = 0; i < 6; ++i)
        stored.Channel(0, 1, 2);
    stored.Put<int32_t>(3);
    for (int i = 0; i < 3; ++i)
        stored.Stream(kVDPosition);
    stored.Data(std::vector<uint8_t>(40, 1));
    VertexData data;
    VertexDataRead(data, stored.bytes);
    EXPECT_EQ(data.GetChannelMask(), kVDPosition | kVDUV);
    EXPECT_EQ(data.GetStream(0).stride, 20);
    EXPECT_EQ(data.GetChannel(kShaderChannelTexCoord0).format, kChannelFormatFloat);
    EXPECT_EQ(data.GetStream(1).channelMask, 0u);
}

TEST(VertexDataStoredForm, ALayoutThatCannotBeIsRefusedWithTheMeshName)
{
    struct Case
    {
        const char* what;
        uint8_t format, dimension;
        uint32_t vertexCount, mask;
    } cases[] = {
        {"format above 3", 4, 3, 2, kVDPosition},
        {"dimension above 4", 0, 5, 2, kVDPosition},
        {"block beyond 32 bits", 0, 4, 0x7FFFFFFF, kVDPosition | kVDNormal},
        {"a few bytes for more vertices than an index reaches", 0, 3, 100000, kVDPosition},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VertexDataStored stored;
        stored.Put<uint32_t>(c.mask);
        stored.Put<uint32_t>(c.vertexCount);
        stored.Put<int32_t>(6);
        for (int i = 0; i < 6; ++i)
            stored.Channel(0, c.format, c.dimension);
        stored.Put<int32_t>(4);
        stored.Stream(c.mask);
        for (int i = 0; i < 3; ++i)
            stored.Stream(0);
        stored.Data(std::vector<uint8_t>(64, 9));
        VertexData data;
        LogCapture log;
        VertexDataRead(data, stored.bytes);
        EXPECT_TRUE(log.Contains("Mesh 'Crate'"));
        EXPECT_EQ(data.GetChannelMask(), 0u);
        EXPECT_EQ(data.GetVertexCount(), 0u);
        EXPECT_EQ(data.GetDataSize(), 0u);
    }
}

TEST(VertexDataStoredForm, AShortStoredBlockIsPaddedToTheLayoutWithZeros)
{
    VertexDataStored stored;
    stored.Put<uint32_t>(kVDPosition);
    stored.Put<uint32_t>(4);
    stored.Put<int32_t>(6);
    stored.Channel(0, 0, 3);
    for (int i = 0; i < 5; ++i)
        stored.Channel(0, 0, 0);
    stored.Put<int32_t>(4);
    stored.Stream(kVDPosition, 12);
    for (int i = 0; i < 3; ++i)
        stored.Stream(0);
    std::vector<uint8_t> twelve(12, 0);
    const float first[3] = {7, 8, 9};
    std::memcpy(twelve.data(), first, sizeof(first));
    stored.Data(twelve);
    VertexData data;
    VertexDataRead(data, stored.bytes);
    ASSERT_EQ(data.GetDataSize(), 48u);
    EXPECT_EQ(VertexDataFloat(data, kShaderChannelVertex, 0, 2), 9.0f);
    EXPECT_EQ(VertexDataFloat(data, kShaderChannelVertex, 3, 2), 0.0f); // never read past the block
}

TEST(VertexDataStoredForm, AChannelOfNoComponentsIsDroppedSoNoVastBlockFollows)
{
    VertexDataStored stored;
    stored.Put<uint32_t>(kVDPosition);
    stored.Put<uint32_t>(0x10000000); // far more vertices than bytes
    stored.Put<int32_t>(6);
    for (int i = 0; i < 6; ++i)
        stored.Channel(0, 0, 0);
    stored.Put<int32_t>(4);
    stored.Stream(kVDPosition, 0);
    for (int i = 0; i < 3; ++i)
        stored.Stream(0);
    stored.Data({});
    VertexData data;
    VertexDataRead(data, stored.bytes);
    EXPECT_EQ(data.GetChannelMask(), 0u);
    // Laid out for the device as a mesh's load step does: still nothing to hold.
    data.Resize(data.GetVertexCount(), data.GetChannelMask(), SingleStreamLayout, FullFloatFormats);
    EXPECT_EQ(data.GetChannelMask(), 0u);
    EXPECT_LE(data.GetDataSize(), 16u);
}
