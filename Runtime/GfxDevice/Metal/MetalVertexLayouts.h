#pragma once
// Vertex descriptors of the Metal device's draws: mesh and dynamic-buffer layouts from a channel binding, and
// the fixed 76-byte immediate-mode vertex. Streams 0..3 read from buffer indices 1..4; an input with no
// channel reads (1, 1, 1, 1) from the default-attribute buffer at index 5.
#include <cstdint>

#include "Platform/Metal/MetalStateObjects.h"

struct VertexChannelBinding;

struct MetalVertexLayoutEntry
{
    metal::VertexDescriptor descriptor;
    bool needsDefaultAttributes = false;
};

// One mesh channel's place: stream, byte offset, format and dimension (dimension 0: absent).
struct MetalChannelLayout
{
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;
};

static const uint32_t kMetalDefaultAttributeIndex = 5;
static const uint32_t kMetalImmediateVertexBytes = 76;

// texGenPositionUnits / texGenNormalUnits: the units whose texture coordinates the draw feeds from the position
// (normal) channel instead (texgen active, no user vertex program).
MetalVertexLayoutEntry BuildMetalMeshVertexLayout(const VertexChannelBinding& binding, const MetalChannelLayout channels[6],
                                                  uint32_t strideWord, uint32_t texGenPositionUnits,
                                                  uint32_t texGenNormalUnits);
// The shared dynamic buffer's channels for a mask, packed in stream 0; answers the stride.
uint32_t MetalDynamicChannelLayout(uint32_t channelMask, MetalChannelLayout channels[6]);
// flags: bit 0 position, 1 normal, 2 colour; bits 3 and 4 texture units 0 and 1 (without a unit count);
// bit 5 the default attribute. The vertex holds four texture coordinates: higher units are not fed.
MetalVertexLayoutEntry BuildMetalImmediateVertexLayout(int unitCount, uint32_t flags, uint32_t texGenPositionMask,
                                                       uint32_t texGenNormalMask);
