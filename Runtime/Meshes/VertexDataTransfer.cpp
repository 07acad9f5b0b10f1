// The stored form of vertex data. Stored offsets and strides are never trusted: the layout is recomputed from
// the stored channel masks, formats and dimensions, which are checked first, in 64-bit sizes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Meshes/VertexData.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
struct StoredChannel
{
    static const char* GetTypeString() { return "ChannelInfo"; }
    ChannelInfo info;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(info.stream, "stream", kHideInEditorMask);
        transfer.Transfer(info.offset, "offset", kHideInEditorMask);
        transfer.Transfer(info.format, "format", kHideInEditorMask);
        transfer.Transfer(info.dimension, "dimension", kHideInEditorMask);
    }
};

struct StoredStream
{
    static const char* GetTypeString() { return "StreamInfo"; }
    StreamInfo info;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(info.channelMask, "channelMask", kHideInEditorMask);
        transfer.Transfer(info.offset, "offset", kHideInEditorMask);
        transfer.Transfer(info.stride, "stride", kHideInEditorMask);
        transfer.Transfer(info.dividerOp, "dividerOp", kHideInEditorMask);
        transfer.Transfer(info.frequency, "frequency", kHideInEditorMask);
    }
};

// Whether the layout for these masks and formats fits its fields: known formats, dimensions up to 4 (a
// colour has one), strides up to 255 and the whole block within 32 bits.
bool VertexLayoutFits(uint32_t vertexCount, const StreamLayout& layout, const ChannelFormatTable& formats,
                      std::string& problem)
{
    uint64_t size = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        uint64_t stride = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((layout.masks[stream] >> channel & 1u) == 0)
                continue;
            const ChannelFormat& format = formats.channels[channel];
            if (format.format >= kChannelFormatCount || format.dimension > 4)
            {
                problem = Format("channel %d has format %d and dimension %d", channel, format.format, format.dimension);
                return false;
            }
            stride += uint64_t(GetChannelFormatSize(format.format)) * format.dimension;
        }
        if (stride > 255)
        {
            problem = Format("stream %d needs a stride of %llu bytes", stream, static_cast<unsigned long long>(stride));
            return false;
        }
        size = (size + 15) / 16 * 16 + uint64_t(vertexCount) * stride;
    }
    if (size + 16 > UINT32_MAX)
    {
        problem = Format("%u vertices need %llu bytes", vertexCount, static_cast<unsigned long long>(size));
        return false;
    }
    return true;
}
} // namespace

void VertexData::MakeEmpty()
{
    FreeData();
    ComputeLayout(0, 0, SingleStreamLayout, FullFloatFormats);
    AllocateZeroed(16);
}

void VertexData::TransferRead(BinaryReadTransfer& transfer, const char* ownerName, int32_t ownerInstanceID)
{
    uint32_t storedChannels = 0, storedCount = 0;
    transfer.Transfer(storedChannels, "m_CurrentChannels");
    transfer.Transfer(storedCount, "m_VertexCount");
    std::vector<StoredChannel> channels;
    std::vector<StoredStream> streams;
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");

    if (channels.size() == kShaderChannelCount)
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            m_Channels[channel] = channels[size_t(channel)].info;
    StreamLayout layout = {};
    uint32_t mask = 0;
    if (streams.size() == kMaxVertexStreams)
        for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        {
            layout.masks[stream] = streams[size_t(stream)].info.channelMask & ((1u << kShaderChannelCount) - 1);
            mask |= layout.masks[stream];
        }
    ChannelFormatTable formats = FullFloatFormats;
    if (mask != 0)
    {
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
            formats.channels[channel] = {m_Channels[channel].format, m_Channels[channel].dimension};
    }
    else
    {
        layout = SingleStreamLayout;
        mask = storedChannels & ((1u << kShaderChannelCount) - 1);
    }
    // A channel of no components holds nothing: kept, it would let a vast vertex count pass with no bytes
    // stored and be widened into a vast block when the mesh is laid out for the device.
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (formats.channels[channel].dimension == 0)
            mask &= ~(1u << channel);
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        layout.masks[stream] &= mask;

    SInt32 storedSize = 0;
    transfer.TransferTypelessDataSize(storedSize);
    FreeData();

    std::string problem;
    if (!VertexLayoutFits(storedCount, layout, formats, problem))
    {
        ErrorStringObject(Format("Mesh '%s' has vertex data that cannot be laid out (%s); it is left empty.",
                                 ownerName != nullptr ? ownerName : "", problem.c_str())
                              .c_str(),
                          ownerInstanceID);
        transfer.TransferTypelessDataBody(storedSize, nullptr);
        MakeEmpty();
        return;
    }
    ComputeLayout(mask, storedCount, layout, formats);
    // Data shorter than its layout is padded with zeros, but only within the vertices a 16-bit index can
    // reach, so that a few stored bytes cannot make a vast block.
    if (uint64_t(m_DataSize) > uint64_t(std::max<SInt32>(storedSize, 0)) && storedCount > 65535)
    {
        ErrorStringObject(Format("Mesh '%s' stores %d bytes of vertex data where %u vertices need %u; it is left "
                                 "empty.",
                                 ownerName != nullptr ? ownerName : "", storedSize, storedCount, m_DataSize)
                              .c_str(),
                          ownerInstanceID);
        transfer.TransferTypelessDataBody(storedSize, nullptr);
        MakeEmpty();
        return;
    }
    // The block always covers the computed layout; a shorter stored block leaves the rest zero.
    const size_t stored = size_t(std::max<SInt32>(storedSize, 0));
    const size_t blockBytes = std::max<size_t>(stored, m_DataSize) + 16;
    AllocateZeroed(blockBytes);
    transfer.TransferTypelessDataBody(storedSize, m_Data);
    if (transfer.GetCacheReader().IsOutOfData())
        std::memset(m_Data, 0, blockBytes);
}

void VertexData::SkipStored(BinaryReadTransfer& transfer)
{
    uint32_t storedChannels = 0, storedCount = 0;
    transfer.Transfer(storedChannels, "m_CurrentChannels");
    transfer.Transfer(storedCount, "m_VertexCount");
    std::vector<StoredChannel> channels;
    std::vector<StoredStream> streams;
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    SInt32 storedSize = 0;
    transfer.TransferTypelessDataSize(storedSize);
    transfer.TransferTypelessDataBody(storedSize, nullptr);
}

void VertexData::TransferWrite(BinaryWriteTransfer& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<StoredChannel> channels(kShaderChannelCount);
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        channels[size_t(channel)].info = m_Channels[channel];
    std::vector<StoredStream> streams(kMaxVertexStreams);
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        streams[size_t(stream)].info = m_Streams[stream];
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    const SInt32 size = m_Data != nullptr ? SInt32(m_DataSize) : 0;
    transfer.TransferTypelessDataSize(size);
    transfer.TransferTypelessDataBody(size, m_Data);
}

void VertexData::TransferTypeTree(TypeTreeTransfer& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels", kHideInEditorMask);
    transfer.Transfer(m_VertexCount, "m_VertexCount", kHideInEditorMask);
    std::vector<StoredChannel> channels;
    std::vector<StoredStream> streams;
    transfer.Transfer(channels, "m_Channels", kHideInEditorMask);
    transfer.Transfer(streams, "m_Streams", kHideInEditorMask);
    SInt32 size = 0;
    transfer.TransferTypeless(&size, "m_DataSize", kHideInEditorMask);
}
