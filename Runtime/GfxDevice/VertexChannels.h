#pragma once
// Mesh vertex channels and the binding of channels to shader vertex inputs.
#include <cstddef>
#include <cstdint>

enum ShaderChannel
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal,
    kShaderChannelColor,
    kShaderChannelTexCoord0,
    kShaderChannelTexCoord1,
    kShaderChannelTangent,
    kShaderChannelCount
};

// Shader vertex inputs: 0 none, 1 position, 2 colour, 3 normal, 4 unused, 5..12 texture coordinates 0..7.
enum { kVertexCompTargetCount = 29 };

// The channel of a name from shader text ("VERTEX", "TEXCOORD1", any letter case), or -1.
int ChannelFromName(const char* name);

int DefaultChannelByteSize(int channel);
int DefaultChannelFormat(int channel);
int DefaultChannelDimension(int channel);
// The input a channel feeds by default.
int DefaultChannelTarget(int channel);

struct VertexChannelBinding
{
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;
    uint8_t sourceForTarget[kVertexCompTargetCount];
    bool direct = true;

    VertexChannelBinding();
    // False (logged, nothing changed) for a target above 28 or a source outside 0..31.
    bool Bind(int source, int target);
    void Unbind(int target);
    void RecomputeDirect();
};

// Writes (a, b, c, a, c, d) for each quad, at most destinationBytes / 12 quads; answers the quads written.
size_t QuadsToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* quads, size_t quadCount);
