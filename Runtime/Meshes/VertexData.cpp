#include "Runtime/Meshes/VertexData.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "Runtime/Image/HalfFloat.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum
{
    kVertexDataAlignment = 32,
    kVertexDataPadding = 16, // spare bytes after the last vertex
    kStreamAlignment = 16,
};
} // namespace

// clang-format off
const ChannelFormatTable FullFloatFormats = {{{kChannelFormatFloat, 3}, {kChannelFormatFloat, 3}, {kChannelFormatColor, 1},
                                              {kChannelFormatFloat, 2}, {kChannelFormatFloat, 2}, {kChannelFormatFloat, 4}}};
const ChannelFormatTable HalfFormats = {{{kChannelFormatFloat, 3}, {kChannelFormatFloat16, 4}, {kChannelFormatColor, 1},
                                         {kChannelFormatFloat16, 2}, {kChannelFormatFloat16, 2}, {kChannelFormatFloat16, 4}}};
const ChannelFormatTable ByteNormalFormats = {{{kChannelFormatFloat, 3}, {kChannelFormatByte, 4}, {kChannelFormatColor, 1},
                                               {kChannelFormatFloat16, 2}, {kChannelFormatFloat16, 2}, {kChannelFormatByte, 4}}};
// clang-format on
const StreamLayout SingleStreamLayout = {{63, 0, 0, 0}};
const StreamLayout DeformableStreamLayout = {{35, 28, 0, 0}};

uint32_t GetChannelFormatSize(int format)
{
    static const uint32_t kSizes[kChannelFormatCount] = {4, 2, 4, 1};
    return format >= 0 && format < kChannelFormatCount ? kSizes[format] : 0;
}

VertexData::VertexData()
    : m_VertexSize(0), m_Data(nullptr), m_CurrentChannels(0), m_VertexCount(0), m_DataSize(0)
{
}

VertexData::~VertexData() { FreeData(); }

void VertexData::FreeData()
{
    if (m_Data != nullptr)
        ORVEL_FREE(kMemVertexData, m_Data);
    m_Data = nullptr;
}

void VertexData::AllocateZeroed(size_t bytes)
{
    m_Data = static_cast<uint8_t*>(ORVEL_MALLOC_ALIGNED(kMemVertexData, bytes, kVertexDataAlignment));
    std::memset(m_Data, 0, bytes);
}

void VertexData::ComputeLayout(uint32_t channelMask, uint32_t vertexCount, const StreamLayout& layout,
                               const ChannelFormatTable& formats)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint64_t size = 0;
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        StreamInfo& info = m_Streams[stream];
        info = StreamInfo();
        const uint32_t mask = channelMask & layout.masks[stream];
        info.channelMask = mask;
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        uint32_t stride = 0;
        for (int channel = 0; channel < kShaderChannelCount; ++channel)
        {
            if ((mask >> channel & 1u) == 0)
                continue;
            const ChannelFormat& format = formats.channels[channel];
            m_Channels[channel] = {uint8_t(stream), uint8_t(stride), format.format, format.dimension};
            stride += GetChannelFormatSize(format.format) * format.dimension;
        }
        size = (size + kStreamAlignment - 1) / kStreamAlignment * kStreamAlignment;
        info.offset = uint32_t(size);
        info.stride = uint8_t(stride);
        size += uint64_t(vertexCount) * stride;
        m_VertexSize += stride;
    }
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if ((m_CurrentChannels >> channel & 1u) == 0)
            m_Channels[channel] = ChannelInfo();
    m_DataSize = uint32_t(size);
}

namespace
{
bool SameChannel(const ChannelInfo& a, const ChannelInfo& b)
{
    return a.stream == b.stream && a.offset == b.offset && a.format == b.format && a.dimension == b.dimension;
}
bool SameStream(const StreamInfo& a, const StreamInfo& b)
{
    return a.channelMask == b.channelMask && a.offset == b.offset && a.stride == b.stride &&
           a.dividerOp == b.dividerOp && a.frequency == b.frequency;
}
} // namespace

void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const StreamLayout& layout,
                        const ChannelFormatTable& formats)
{
    ChannelInfo oldChannels[kShaderChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::copy(m_Channels, m_Channels + kShaderChannelCount, oldChannels);
    std::copy(m_Streams, m_Streams + kMaxVertexStreams, oldStreams);
    const uint32_t oldMask = m_CurrentChannels, oldCount = m_VertexCount, oldSize = m_DataSize;
    uint8_t* oldData = m_Data;

    ComputeLayout(channelMask, vertexCount, layout, formats);

    bool sameLayout = oldData != nullptr;
    for (int channel = 0; sameLayout && channel < kShaderChannelCount; ++channel)
        sameLayout = SameChannel(oldChannels[channel], m_Channels[channel]);
    for (int stream = 0; sameLayout && stream < kMaxVertexStreams; ++stream)
        sameLayout = SameStream(oldStreams[stream], m_Streams[stream]);

    const size_t newBytes = size_t(m_DataSize) + kVertexDataPadding;
    if (sameLayout)
    {
        // Only the vertex count changed and every stream starts where it did: grow or shrink in place.
        m_Data = static_cast<uint8_t*>(
            ReallocWithLabel(oldData, newBytes, kVertexDataAlignment, kMemVertexData, 0, "", __LINE__));
        if (m_DataSize > oldSize)
            std::memset(m_Data + oldSize, 0, newBytes - oldSize);
        else
            std::memset(m_Data + m_DataSize, 0, kVertexDataPadding);
        return;
    }
    AllocateZeroed(newBytes);
    if (oldData != nullptr)
    {
        ConvertChannels(std::min(oldCount, vertexCount), oldMask & m_CurrentChannels, oldStreams, oldChannels,
                        oldData, m_Streams, m_Channels, m_Data);
        ORVEL_FREE(kMemVertexData, oldData);
    }
}

bool VertexData::ConformsToStreams(const StreamLayout& layout) const
{
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        if ((m_Streams[stream].channelMask & ~layout.masks[stream]) != 0)
            return false;
    return true;
}

bool VertexData::ConformsToFormats(const ChannelFormatTable& formats) const
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!HasChannel(channel))
            continue;
        const ChannelInfo& info = m_Channels[channel];
        if (info.format != formats.channels[channel].format || info.dimension != formats.channels[channel].dimension)
            return false;
    }
    return true;
}

ChannelFormatTable VertexData::GetFormatTable() const
{
    ChannelFormatTable table;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (HasChannel(channel))
            table.channels[channel] = {m_Channels[channel].format, m_Channels[channel].dimension};
    return table;
}

uint8_t* VertexData::GetChannelData(int channel, uint32_t& stride) const
{
    stride = 0;
    if (channel < 0 || channel >= kShaderChannelCount)
        return nullptr;
    const ChannelInfo& info = m_Channels[channel];
    const StreamInfo& stream = m_Streams[info.stream < kMaxVertexStreams ? info.stream : 0];
    stride = stream.stride;
    if (!HasChannel(channel) || info.dimension == 0 || m_Data == nullptr)
        return nullptr;
    return m_Data + stream.offset + info.offset;
}

uint8_t* VertexData::GetChannelEnd(int channel) const
{
    uint32_t stride = 0;
    uint8_t* start = GetChannelData(channel, stride);
    return start != nullptr ? start + size_t(m_VertexCount) * stride : nullptr;
}

void VertexData::Swap(VertexData& other)
{
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

void ConvertChannels(uint32_t vertexCount, uint32_t channelMask, const StreamInfo* sourceStreams,
                     const ChannelInfo* sourceChannels, const uint8_t* source, const StreamInfo* destinationStreams,
                     const ChannelInfo* destinationChannels, uint8_t* destination)
{
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask >> channel & 1u) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[channel];
        const ChannelInfo& to = destinationChannels[channel];
        const StreamInfo& fromStream = sourceStreams[from.stream];
        const StreamInfo& toStream = destinationStreams[to.stream];
        const uint8_t* in = source + fromStream.offset + from.offset;
        uint8_t* out = destination + toStream.offset + to.offset;
        const uint32_t components = std::min(from.dimension, to.dimension);
        const bool sameFormat = from.format == to.format;
        const bool widening = to.format == kChannelFormatFloat &&
                              (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte);
        if (!sameFormat && !widening)
        {
            ErrorString("Unsupported conversion of vertex formats");
            continue;
        }
        const uint32_t outComponentSize = GetChannelFormatSize(to.format);
        const size_t copiedBytes = size_t(components) * outComponentSize;
        const size_t outBytes = size_t(to.dimension) * outComponentSize;
        const uint32_t* halfTable = GetHalfToFloatTable();
        for (uint32_t v = 0; v < vertexCount; ++v, in += fromStream.stride, out += toStream.stride)
        {
            if (sameFormat)
                std::memcpy(out, in, copiedBytes);
            else if (from.format == kChannelFormatFloat16)
            {
                // Half to single through the exact bit-pattern table.
                uint32_t bits[4];
                for (uint32_t c = 0; c < components; ++c)
                    bits[c] = halfTable[uint32_t(in[c * 2]) | uint32_t(in[c * 2 + 1]) << 8];
                std::memcpy(out, bits, copiedBytes);
            }
            else
            {
                float values[4];
                for (uint32_t c = 0; c < components; ++c)
                    values[c] = float(in[c]) / 255.0f * 2.0f - 1.0f;
                std::memcpy(out, values, copiedBytes);
            }
            if (copiedBytes != outBytes)
                std::memset(out + copiedBytes, 0, outBytes - copiedBytes);
        }
    }
}
