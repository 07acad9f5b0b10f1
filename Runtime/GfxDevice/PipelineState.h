#pragma once
// Render state descriptions and the device's immutable state objects made from them. Blend, depth, raster and
// stencil are interned one by one; a pipeline state combines the four, made once per pass variant, so a pass
// applies its whole render state by one handle and a change touches only the parts whose handles differ.
#include <cstdint>

struct GfxBlendState
{
    uint8_t srcBlend = 1, dstBlend = 0, srcBlendAlpha = 1, dstBlendAlpha = 0, blendOp = 0, blendOpAlpha = 0;
    uint8_t renderTargetWriteMask = 15, alphaTest = 8, alphaToMask = 0;
};
struct GfxDepthState { uint8_t depthWrite = 1, depthFunc = 4; };
// Both faces' compare function and operations (compare 8 Always, operations 0 Keep by default).
struct GfxStencilState
{
    uint8_t enabled = 0, readMask = 255, writeMask = 255, funcFront = 8, passFront = 0, failFront = 0, zFailFront = 0;
    uint8_t funcBack = 8, passBack = 0, failBack = 0, zFailBack = 0;
};
struct GfxRasterState
{
    uint8_t cullMode = 2;
    uint8_t padding[3] = {}; // zeroed: descriptions compare as bytes
    int32_t depthBias = 0;
    float slopeDepthBias = 0;
};

// The whole render state of a pass variant. No implicit padding: descriptions compare as bytes.
struct GfxPipelineState
{
    GfxRasterState raster;
    GfxBlendState blend;
    GfxDepthState depth;
    GfxStencilState stencil;
    uint8_t padding[2] = {};
};
static_assert(sizeof(GfxPipelineState) == sizeof(GfxRasterState) + sizeof(GfxBlendState) + sizeof(GfxDepthState) +
                                              sizeof(GfxStencilState) + 2,
              "pipeline descriptions have no implicit padding");

// A cached, immutable state object: pointer equality means state equality.
struct DeviceBlendState { GfxBlendState source; };
struct DeviceDepthState { GfxDepthState source; };
struct DeviceStencilState { GfxStencilState source; };
struct DeviceRasterState { GfxRasterState source; };

// The four parts of a pass variant's render state, interned by the device that made it. Two pipeline states
// differ exactly where their part handles differ.
struct DevicePipelineState
{
    GfxPipelineState source;
    const DeviceBlendState* blend = nullptr;
    const DeviceDepthState* depth = nullptr;
    const DeviceRasterState* raster = nullptr;
    const DeviceStencilState* stencil = nullptr;
};
