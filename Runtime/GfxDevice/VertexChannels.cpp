#include "Runtime/GfxDevice/VertexChannels.h"

#include <cstring>

#include "Runtime/Utilities/Log.h"

namespace
{
struct ChannelDefaults
{
    int byteSize, format, dimension, target;
};
constexpr ChannelDefaults kDefaults[kShaderChannelCount] = {
    {12, 0, 3, 1}, {12, 0, 3, 3}, {4, 2, 1, 2}, {8, 0, 2, 5}, {8, 0, 2, 6}, {16, 0, 4, 7},
};
constexpr const char* kChannelNames[kShaderChannelCount] = {"VERTEX", "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"};
constexpr uint8_t kUnbound = 255;

bool ValidChannel(int channel) { return channel >= 0 && channel < kShaderChannelCount; }
} // namespace

int ChannelFromName(const char* name)
{
    if (name == nullptr)
        return -1;
    char upper[16];
    size_t length = strlen(name);
    if (length >= sizeof(upper))
        return -1;
    for (size_t i = 0; i <= length; ++i)
        upper[i] = (name[i] >= 'a' && name[i] <= 'z') ? char(name[i] - 'a' + 'A') : name[i];
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (strcmp(upper, kChannelNames[channel]) == 0)
            return channel;
    return -1;
}

int DefaultChannelByteSize(int channel) { return ValidChannel(channel) ? kDefaults[channel].byteSize : 0; }
int DefaultChannelFormat(int channel) { return ValidChannel(channel) ? kDefaults[channel].format : 0; }
int DefaultChannelDimension(int channel) { return ValidChannel(channel) ? kDefaults[channel].dimension : 0; }
int DefaultChannelTarget(int channel) { return ValidChannel(channel) ? kDefaults[channel].target : 0; }

VertexChannelBinding::VertexChannelBinding() { memset(sourceForTarget, kUnbound, sizeof(sourceForTarget)); }

bool VertexChannelBinding::Bind(int source, int target)
{
    // Targets and sources come from shader texts: a value the masks cannot hold is refused.
    if (target < 0 || target >= kVertexCompTargetCount || source < 0 || source > 31)
    {
        ErrorString("Vertex channel binding out of range");
        return false;
    }
    if (target != 0)
    {
        sourceForTarget[target] = uint8_t(source);
        targetMask |= 1u << target;
    }
    sourceMask |= 1u << source;
    if (direct)
        direct = DefaultChannelTarget(source) == target;
    return true;
}

void VertexChannelBinding::Unbind(int target)
{
    if (target < 0 || target >= kVertexCompTargetCount)
        return;
    targetMask &= ~(1u << target);
    sourceForTarget[target] = kUnbound;
    RecomputeDirect();
}

void VertexChannelBinding::RecomputeDirect()
{
    direct = true;
    for (int target = 0; target < kVertexCompTargetCount; ++target)
    {
        uint8_t source = sourceForTarget[target];
        if (source != kUnbound && (!ValidChannel(source) || DefaultChannelTarget(source) != target))
            direct = false;
    }
}

size_t QuadsToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* quads, size_t quadCount)
{
    size_t fit = destinationBytes / 12;
    size_t count = quadCount < fit ? quadCount : fit;
    for (size_t q = 0; q < count; ++q)
    {
        const uint16_t* quad = quads + q * 4;
        uint16_t* out = destination + q * 6;
        out[0] = quad[0]; out[1] = quad[1]; out[2] = quad[2];
        out[3] = quad[0]; out[4] = quad[2]; out[5] = quad[3];
    }
    return count;
}
