#include "Runtime/GfxDevice/Metal/MetalVertexLayouts.h"

#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"
#include "Runtime/GfxDevice/VertexChannels.h"

namespace
{
const int kFirstFixedInput = 1;
const int kLastFixedInput = 12;
const int kFirstTexCoordInput = 5;
const int kFirstGenericInput = 13;
const int kImmediateTexCoords = 4;

void UseDefaultAttributeLayout(MetalVertexLayoutEntry& entry)
{
    entry.needsDefaultAttributes = true;
    metal::VertexBufferLayoutDescriptor& layout = entry.descriptor.layouts[kMetalDefaultAttributeIndex];
    layout.stride = 16;
    layout.stepFunction = metal::kVertexStepConstant;
    layout.stepRate = 0;
}

int SourceOf(const VertexChannelBinding& binding, int input)
{
    const int source = binding.sourceForTarget[input];
    return source < kShaderChannelCount ? source : -1;
}
} // namespace

MetalVertexLayoutEntry BuildMetalMeshVertexLayout(const VertexChannelBinding& binding, const MetalChannelLayout channels[6],
                                                  uint32_t strideWord, uint32_t texGenPositionUnits,
                                                  uint32_t texGenNormalUnits)
{
    MetalVertexLayoutEntry entry;
    bool fixedFamily = false;
    for (int input = kFirstFixedInput; input <= kLastFixedInput; ++input)
        fixedFamily = fixedFamily || SourceOf(binding, input) >= 0;
    const int first = fixedFamily ? kFirstFixedInput : kFirstGenericInput;
    const int last = fixedFamily ? kLastFixedInput : kVertexCompTargetCount - 1;

    int nextAttribute = 0;
    uint32_t usedStreams = 0;
    for (int input = first; input <= last; ++input)
    {
        int source = SourceOf(binding, input);
        const bool targeted = (binding.targetMask >> input & 1u) != 0;
        if (fixedFamily && input >= kFirstTexCoordInput)
        {
            // Generated texture coordinates read the position or the normal whatever the binding says.
            const int unit = input - kFirstTexCoordInput;
            if ((texGenPositionUnits >> unit & 1u) != 0)
                source = kShaderChannelVertex;
            else if ((texGenNormalUnits >> unit & 1u) != 0)
                source = kShaderChannelNormal;
            else if (!targeted)
                continue;
        }
        else if (!targeted)
            continue;

        MetalChannelLayout layout;
        if (source < 0 || channels[source].dimension == 0)
        {
            layout = MetalChannelLayout{4, 0, 0, 4};
            UseDefaultAttributeLayout(entry);
        }
        else
            layout = channels[source];
        const int index = fixedFamily ? nextAttribute++ : input - kFirstGenericInput;
        metal::VertexAttributeDescriptor& attribute = entry.descriptor.attributes[index];
        attribute.format = MetalVertexFormatOf(layout.format, layout.dimension);
        attribute.offset = layout.offset;
        attribute.bufferIndex = uint32_t(layout.stream) + 1;
        usedStreams |= 1u << layout.stream;
    }
    for (uint32_t stream = 0; stream < 4; ++stream)
    {
        const uint32_t stride = strideWord >> (8 * stream) & 0xFFu;
        if ((usedStreams >> stream & 1u) == 0 || stride == 0)
            continue;
        metal::VertexBufferLayoutDescriptor& bufferLayout = entry.descriptor.layouts[stream + 1];
        bufferLayout.stride = stride;
        bufferLayout.stepFunction = metal::kVertexStepPerVertex;
        bufferLayout.stepRate = 1;
    }
    return entry;
}

uint32_t MetalDynamicChannelLayout(uint32_t channelMask, MetalChannelLayout channels[6])
{
    uint32_t total = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        channels[channel] = MetalChannelLayout();
        if ((channelMask >> channel & 1u) == 0)
            continue;
        channels[channel] = MetalChannelLayout{0, uint8_t(total), uint8_t(DefaultChannelFormat(channel)),
                                               uint8_t(DefaultChannelDimension(channel))};
        total += uint32_t(DefaultChannelByteSize(channel));
    }
    return total;
}

MetalVertexLayoutEntry BuildMetalImmediateVertexLayout(int unitCount, uint32_t flags, uint32_t texGenPositionMask,
                                                       uint32_t texGenNormalMask)
{
    MetalVertexLayoutEntry entry;
    int next = 0;
    auto add = [&](metal::VertexFormat format, uint32_t offset, uint32_t bufferIndex) {
        entry.descriptor.attributes[next++] = metal::VertexAttributeDescriptor{format, offset, bufferIndex};
    };
    // In the inputs' order, as mesh layouts and the program texts number them: position, colour, normal.
    if ((flags & 1u) != 0)
        add(metal::kVertexFormatFloat3, 0, 1);
    if ((flags & 4u) != 0)
        add(metal::kVertexFormatUChar4Normalized, 24, 1);
    if ((flags & 2u) != 0)
        add(metal::kVertexFormatFloat3, 12, 1);
    const int units = unitCount < 1 ? 2 : (unitCount < kImmediateTexCoords ? unitCount : kImmediateTexCoords);
    for (int unit = 0; unit < units; ++unit)
    {
        const uint32_t bit = 1u << unit;
        const bool generated = ((texGenPositionMask | texGenNormalMask) & bit) != 0;
        if (unitCount < 1 && (flags >> (3 + unit) & 1u) == 0 && !generated)
            continue;
        const uint32_t offset = (texGenPositionMask & bit) != 0 ? 0u
                                : (texGenNormalMask & bit) != 0 ? 12u
                                                                 : 28u + 12u * uint32_t(unit);
        add(metal::kVertexFormatFloat3, offset, 1);
    }
    metal::VertexBufferLayoutDescriptor& layout = entry.descriptor.layouts[1];
    layout.stride = kMetalImmediateVertexBytes;
    layout.stepFunction = metal::kVertexStepPerVertex;
    layout.stepRate = 1;
    if ((flags & 32u) != 0)
    {
        add(metal::kVertexFormatFloat4, 0, kMetalDefaultAttributeIndex);
        UseDefaultAttributeLayout(entry);
    }
    return entry;
}
