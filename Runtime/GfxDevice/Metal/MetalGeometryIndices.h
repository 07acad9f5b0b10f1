#pragma once
// Index lists and primitive counts of the Metal device's draws: quads are never a primitive type, they draw as
// two triangles each through a prebuilt quad index list (a mesh's own quad indices expand through
// QuadsToTriangles).
#include <cstdint>

static const int kMetalQuadIndexQuads = 16380;
static const int kMetalQuadIndexCount = kMetalQuadIndexQuads * 6;

// Quad k gives (4k+1, 4k+2, 4k, 4k+2, 4k+3, 4k); out holds 6 x quads indices.
void FillMetalQuadIndices(uint16_t* out, int quads);
// Quads the dynamic buffer may draw at once: the quad index list's reach.
inline int ClampMetalDynamicQuads(int quads) { return quads < kMetalQuadIndexQuads ? quads : kMetalQuadIndexQuads; }

// Primitives counted for a committed dynamic chunk of the given kind (0 indexed triangles, 1 strip, 2 quads,
// 3 indexed strip, 4 lines, 5 points, 6 indexed triangles; other kinds count nothing).
int MetalDynamicPrimitiveCount(int kind, int vertexCount, int indexCount);
// Primitives counted for an immediate-mode draw (0 triangles, 1 strip, 2 quads, 3 lines; other kinds draw nothing).
int MetalImmediatePrimitiveCount(int kind, int vertexCount);
