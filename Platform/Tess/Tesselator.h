#pragma once
// A polygon tessellator with the call set the sprite outline code expects: contours in, triangles out.
// It runs the GLU tessellator underneath (no GL context is needed) with an edge-flag callback, so only
// independent triangles come out, and a combine callback for the vertices made where edges cross.
typedef float TESSreal;
typedef int TESSindex;
typedef struct TESStesselator TESStesselator;
typedef struct TESSalloc TESSalloc;

enum TessWindingRule
{
    TESS_WINDING_ODD,
    TESS_WINDING_NONZERO,
    TESS_WINDING_POSITIVE,
    TESS_WINDING_NEGATIVE,
    TESS_WINDING_ABS_GEQ_TWO,
};

enum TessElementType
{
    TESS_POLYGONS,
    TESS_CONNECTED_POLYGONS,
    TESS_BOUNDARY_CONTOURS,
};

// The allocator argument is accepted for the call's shape; memory always comes from the C++ heap.
TESStesselator* tessNewTess(TESSalloc* alloc);
void tessDeleteTess(TESStesselator* tess);
// size is 2 or 3 components per vertex; stride is the byte distance between vertices.
void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count);
// Only TESS_POLYGONS with polySize 3 is supported; a null normal means (0, 0, 1). Returns 1 on success, 0
// when the tessellator refused the input or an argument is unsupported (no elements then).
int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const TESSreal* normal);
int tessGetVertexCount(TESStesselator* tess);
// vertexSize components per vertex, as asked of tessTesselate.
const TESSreal* tessGetVertices(TESStesselator* tess);
int tessGetElementCount(TESStesselator* tess);
// polySize indices per element into the vertices.
const TESSindex* tessGetElements(TESStesselator* tess);
