#pragma once
// The vertex store of a mesh: up to six typed channels laid out in up to four interleaved streams inside one
// zero-initialised block. It computes layouts, re-lays out existing vertices (widening compressed formats to
// float), hands out channel pointers and reads and writes its own serialized form.
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexChannels.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;
struct ColorRGBA32;
struct Vector2f;
struct Vector3f;
struct Vector4f;

enum VertexChannelFormat
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2, // four bytes r, g, b, a in memory order, dimension 1
    kChannelFormatByte = 3,  // unsigned byte b read as b / 255 x 2 - 1
    kChannelFormatCount
};

// Bytes of one component: 4, 2, 4, 1; 0 for an unknown format.
uint32_t GetChannelFormatSize(int format);

struct ChannelFormat
{
    uint8_t format = 0, dimension = 0;
};
// One (format, dimension) pair per channel, in channel order.
struct ChannelFormatTable
{
    ChannelFormat channels[kShaderChannelCount];
};
// The channel mask each of the four streams takes.
struct StreamLayout
{
    uint32_t masks[kMaxVertexStreams];
};

extern const ChannelFormatTable FullFloatFormats;
extern const ChannelFormatTable HalfFormats;
extern const ChannelFormatTable ByteNormalFormats;
extern const StreamLayout SingleStreamLayout;     // every channel in stream 0
extern const StreamLayout DeformableStreamLayout; // position, normal, tangent | colour, uv, uv2

class VertexData
{
public:
    VertexData();
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    void FreeData();
    // Fills channels, streams and sizes for the mask; the block is not touched.
    void ComputeLayout(uint32_t channelMask, uint32_t vertexCount, const StreamLayout& layout,
                       const ChannelFormatTable& formats);
    // The new layout with a block that holds it; existing vertices of kept channels survive, widened to
    // float where the format changes; new channels and vertices read as zero.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const StreamLayout& layout,
                const ChannelFormatTable& formats);
    bool ConformsToStreams(const StreamLayout& layout) const;
    bool ConformsToFormats(const ChannelFormatTable& formats) const;
    ChannelFormatTable GetFormatTable() const;
    // Block + stream offset + channel offset with the stream's stride; null when the channel is absent or
    // the block is gone (the stride of the channel's stream is still given; 0 for a channel number out of range).
    uint8_t* GetChannelData(int channel, uint32_t& stride) const;
    // Past the channel's last vertex: its start + vertex count x stride; null when GetChannelData is.
    uint8_t* GetChannelEnd(int channel) const;
    template <class T>
    T* GetChannel(int channel, uint32_t& stride) const
    {
        return reinterpret_cast<T*>(GetChannelData(channel, stride));
    }
    ColorRGBA32* GetChannelDataColor(int channel, uint32_t& stride) const { return GetChannel<ColorRGBA32>(channel, stride); }
    Vector2f* GetChannelDataVector2(int channel, uint32_t& stride) const { return GetChannel<Vector2f>(channel, stride); }
    Vector3f* GetChannelDataVector3(int channel, uint32_t& stride) const { return GetChannel<Vector3f>(channel, stride); }
    Vector4f* GetChannelDataVector4(int channel, uint32_t& stride) const { return GetChannel<Vector4f>(channel, stride); }
    ColorRGBA32* GetChannelEndColor(int channel) const { return reinterpret_cast<ColorRGBA32*>(GetChannelEnd(channel)); }
    Vector2f* GetChannelEndVector2(int channel) const { return reinterpret_cast<Vector2f*>(GetChannelEnd(channel)); }
    Vector3f* GetChannelEndVector3(int channel) const { return reinterpret_cast<Vector3f*>(GetChannelEnd(channel)); }
    Vector4f* GetChannelEndVector4(int channel) const { return reinterpret_cast<Vector4f*>(GetChannelEnd(channel)); }
    void Swap(VertexData& other);

    bool HasChannel(int channel) const { return (m_CurrentChannels >> channel & 1u) != 0; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    uint64_t GetVertexSize() const { return m_VertexSize; }
    uint8_t* GetDataPtr() const { return m_Data; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetDataSize() const { return m_DataSize; }

    // The stored form. Reading recomputes the layout from the stored masks, formats and dimensions; a layout
    // that cannot be (bad format or dimension, a stride above 255, data beyond 32 bits) is logged with the
    // owner's name and leaves the vertex data empty.
    void TransferRead(BinaryReadTransfer& transfer, const char* ownerName, int32_t ownerInstanceID);
    void TransferWrite(BinaryWriteTransfer& transfer);
    // Passes over a stored vertex block without looking at what it holds.
    static void SkipStored(BinaryReadTransfer& transfer);
    void TransferTypeTree(TypeTreeTransfer& transfer);

private:
    void AllocateZeroed(size_t bytes);
    void MakeEmpty();

    ChannelInfo m_Channels[kShaderChannelCount];
    StreamInfo m_Streams[kMaxVertexStreams];
    uint64_t m_VertexSize;
    uint8_t* m_Data;
    uint32_t m_CurrentChannels;
    uint32_t m_VertexCount;
    uint32_t m_DataSize;
};

// Converts count vertices of the masked channels from one layout into another (same format copied, half and
// byte widened to float); other pairs log an error and leave the channel zero.
void ConvertChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams,
                     const ChannelInfo* sourceChannels, const uint8_t* source, const StreamInfo* destinationStreams,
                     const ChannelInfo* destinationChannels, uint8_t* destination);
