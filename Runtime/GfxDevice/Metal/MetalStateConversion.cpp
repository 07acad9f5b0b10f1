#include "Runtime/GfxDevice/Metal/MetalStateConversion.h"

#include "Runtime/GfxDevice/PipelineState.h"

MetalPrimitiveType MetalPrimitiveTypeOf(int kind)
{
    switch (kind)
    {
    case 1: return kMetalPrimitiveTriangleStrip;
    case 3: return kMetalPrimitiveLine;
    case 4: return kMetalPrimitiveLineStrip;
    case 5: return kMetalPrimitivePoint;
    default: return kMetalPrimitiveTriangle;
    }
}

uint32_t MetalBlendFactorOf(int factor)
{
    static const uint32_t kFactors[] = {0, 1, 6, 2, 7, 4, 3, 8, 9, 10, 5};
    return factor >= 0 && factor < int(sizeof(kFactors) / sizeof(kFactors[0])) ? kFactors[factor] : 1u;
}

uint32_t MetalBlendOperationOf(int operation) { return operation >= 0 && operation <= 4 ? uint32_t(operation) : 0u; }

metal::CompareFunction MetalCompareFunctionOf(int function)
{
    // Engine 0 (test off) and 8 both always pass; 1..7 are Metal's 0..6.
    if (function >= 1 && function <= 7)
        return metal::CompareFunction(function - 1);
    return metal::kCompareAlways;
}

uint32_t MetalStencilOperationOf(int operation) { return operation >= 0 && operation <= 7 ? uint32_t(operation) : 0u; }

uint32_t MetalCullModeOf(int cullMode) { return cullMode == 1 || cullMode == 2 ? uint32_t(cullMode) : 0u; }

metal::VertexFormat MetalVertexFormatOf(int format, int dimension)
{
    switch (format)
    {
    case 0:
        if (dimension >= 1 && dimension <= 4)
            return metal::VertexFormat(metal::kVertexFormatFloat + uint32_t(dimension - 1));
        break;
    case 1:
        if (dimension >= 2 && dimension <= 4)
            return metal::VertexFormat(metal::kVertexFormatHalf2 + uint32_t(dimension - 2));
        break;
    case 2: return metal::kVertexFormatUChar4Normalized;
    case 3:
        if (dimension >= 2 && dimension <= 4)
            return metal::VertexFormat(metal::kVertexFormatUChar2 + uint32_t(dimension - 2));
        break;
    default: break;
    }
    return metal::kVertexFormatInvalid;
}

bool MetalBlendingEnabled(const GfxBlendState& blend)
{
    const bool passThrough = blend.srcBlend == 1 && blend.dstBlend == 0 && blend.srcBlendAlpha == 1 &&
                             blend.dstBlendAlpha == 0 && blend.blendOp == 0 && blend.blendOpAlpha == 0 &&
                             blend.renderTargetWriteMask == 15;
    return !passThrough;
}

MetalWinding MetalFrontFacingWinding(int cullMode, bool oddNegativeScaleFlip, bool userFrontFaceFlip,
                                     bool invertProjection)
{
    if (cullMode == 0)
        return kMetalWindingClockwise;
    return (oddNegativeScaleFlip == userFrontFaceFlip) == invertProjection ? kMetalWindingCounterClockwise
                                                                             : kMetalWindingClockwise;
}

int MetalPrimitiveCount(int kind, int count)
{
    switch (kind)
    {
    case 0: return count / 3;
    case 1: return count > 2 ? count - 2 : 0;
    case 2: return count / 4 * 2;
    case 3: return count / 2;
    case 4: return count > 1 ? count - 1 : 0;
    case 5: return count;
    default: return 0;
    }
}
