#pragma once
// The Metal layer's shading-language subset, turned into GLSL ES 3.00 for the GPU thread: structs of stage
// inputs ([[attribute(n)]] in the vertex stage, [[stage_in]]), outputs ([[position]], [[point_size]],
// [[color(n)]], other members as varyings) and constant buffers taken by reference at buffer indices (the
// program's own as _mtl_u, others such as the fog parameters by their own names); float, half and int scalars, vectors and square matrices; the body's expressions and the common math
// functions (saturate and rsqrt given GLSL forms); texture2d parameters at a texture index with samplers at a
// sampler index, read with sample(); texturecube parameters likewise, read with a direction, texture3d ones
// with three coordinates, and depth2d<float> ones with sample_compare(); samplers are parameters or
// file-scope constexpr samplers. Other textures and everything else are refused.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Metal/MetalStateObjects.h"

namespace metal
{
struct Error;

// A member of a function's constant buffer, at Metal's layout offset.
struct ShaderUniform
{
    std::string name;     // in the text
    std::string glslName; // in the GLSL (stage-prefixed, so both stages link into one program)
    std::string type;     // the Metal type ("float4x4", "half3", ...)
    uint32_t offset = 0;
    uint32_t size = 0;        // bytes of one element
    uint32_t arraySize = 1;   // elements (1 without brackets)
    uint32_t arrayStride = 0; // bytes between elements
    int bufferIndex = 0;      // the buffer it is read from
};

// A 2D, cube, 3D or depth texture a function samples, at its texture index, with the sampler index it is sampled through.
struct ShaderTexture
{
    std::string glslName;
    int textureIndex = 0;
    int samplerIndex = -1; // -1: never sampled
    bool cube = false;     // texturecube: sampled with a direction
    bool volume = false;   // texture3d: sampled with three coordinates
    bool depth = false;    // depth2d: compared by sample_compare()
    // Sampled through a constexpr sampler of the text: its sampling, whatever the sampler index holds.
    bool constantSampler = false;
    SamplerDescriptor constantSampling;
};

struct TranslatedFunction
{
    enum Stage
    {
        kVertex,
        kFragment,
    };
    std::string name;
    Stage stage = kVertex;
    std::string glsl;
    std::vector<ShaderUniform> uniforms;
    int uniformBufferIndex = -1; // of _mtl_u; -1: no constant buffer of its own
    uint32_t uniformBytes = 0;   // _mtl_u's struct size
    std::vector<ShaderTexture> textures;
};

// Translates every vertex and fragment function of the text. False, with the error's description and
// reason filled (when given), for text outside the subset.
bool TranslateMetalShader(const std::string& source, std::vector<TranslatedFunction>& functions, Error* error);

// Metal's size and alignment of a scalar, vector or matrix type; false for a type outside the subset.
bool MetalTypeLayout(const std::string& type, uint32_t& size, uint32_t& alignment);
} // namespace metal
