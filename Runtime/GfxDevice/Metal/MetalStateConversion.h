#pragma once
// Engine render-state values turned into the Metal layer's values, and the decisions made from them per draw.
#include <cstdint>

#include "Platform/Metal/MetalStateObjects.h"

struct GfxBlendState;

enum MetalPrimitiveType : uint32_t
{
    kMetalPrimitivePoint = 0,
    kMetalPrimitiveLine = 1,
    kMetalPrimitiveLineStrip = 2,
    kMetalPrimitiveTriangle = 3,
    kMetalPrimitiveTriangleStrip = 4,
};

enum MetalWinding : uint32_t
{
    kMetalWindingClockwise = 0,
    kMetalWindingCounterClockwise = 1,
};

// Engine kinds 0 triangles, 1 strip, 2 quads (as triangles through index lists), 3 lines, 4 line strip, 5 points.
MetalPrimitiveType MetalPrimitiveTypeOf(int kind);
uint32_t MetalBlendFactorOf(int factor);
uint32_t MetalBlendOperationOf(int operation);
metal::CompareFunction MetalCompareFunctionOf(int function);
uint32_t MetalStencilOperationOf(int operation);
uint32_t MetalCullModeOf(int cullMode);
metal::VertexFormat MetalVertexFormatOf(int format, int dimension);

// Blending stays off for exactly the pass-through description (One, Zero, One, Zero, Add, Add, all channels).
bool MetalBlendingEnabled(const GfxBlendState& blend);
// Culling on: counter-clockwise when (odd-negative-scale flip == user flip) equals the invert-projection flag.
MetalWinding MetalFrontFacingWinding(int cullMode, bool oddNegativeScaleFlip, bool userFrontFaceFlip,
                                     bool invertProjection);
// Primitives counted for a draw of n indices (or vertices) of a kind.
int MetalPrimitiveCount(int kind, int count);
