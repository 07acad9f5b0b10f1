#include "Runtime/GfxDevice/Metal/MetalGeometryIndices.h"

#include "Runtime/GfxDevice/GLES20/DynamicGLES2VBO.h"

namespace
{
int StripPrimitives(int count) { return count > 2 ? count - 2 : 0; }
} // namespace

// The same list the OpenGL ES devices draw quads with.
void FillMetalQuadIndices(uint16_t* out, int quads) { FillQuadIndicesGLES20(out, quads > 0 ? uint32_t(quads) : 0u); }

int MetalDynamicPrimitiveCount(int kind, int vertexCount, int indexCount)
{
    switch (kind)
    {
    case 1: return StripPrimitives(vertexCount);
    case 2: return ClampMetalDynamicQuads(vertexCount / 4) * 2;
    case 3: return StripPrimitives(indexCount);
    case 4: return indexCount / 2;
    case 5: return indexCount;
    case 0:
    case 6: return indexCount / 3;
    default: return 0;
    }
}

int MetalImmediatePrimitiveCount(int kind, int vertexCount)
{
    switch (kind)
    {
    case 0: return vertexCount / 3;
    case 1: return StripPrimitives(vertexCount);
    case 2: return ClampMetalDynamicQuads(vertexCount / 4) * 2;
    case 3: return vertexCount / 2;
    default: return 0;
    }
}
