#include "Platform/Tess/Tesselator.h"

#include <GL/glu.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <vector>

struct TESStesselator
{
    // Input and combined vertices, three coordinates each; a deque keeps the addresses GLU holds stable while
    // combining appends (an element is contiguous, the deque as a whole is not).
    std::deque<std::array<GLdouble, 3>> coordinates;
    std::vector<int> contourStarts;
    std::vector<int> contourCounts;
    std::vector<int> outputIndexOf;  // per internal vertex: its index in vertices, -1 while unused
    std::vector<TESSreal> vertices;
    std::vector<TESSindex> elements;
    int vertexSize = 2;
    bool failed = false;
};

namespace
{
void* TessVertexTag(size_t index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index + 1)); }
size_t TessVertexOfTag(void* tag) { return static_cast<size_t>(reinterpret_cast<uintptr_t>(tag)) - 1; }

size_t TessAppendVertex(TESStesselator& tess, GLdouble x, GLdouble y, GLdouble z)
{
    const size_t index = tess.coordinates.size();
    tess.coordinates.push_back({x, y, z});
    tess.outputIndexOf.push_back(-1);
    return index;
}

void GLAPIENTRY TessOnBegin(GLenum, void*) {}
void GLAPIENTRY TessOnEnd(void*) {}
// Registering it makes GLU hand out independent triangles only.
void GLAPIENTRY TessOnEdgeFlag(GLboolean, void*) {}

void GLAPIENTRY TessOnVertex(void* tag, void* data)
{
    TESStesselator& tess = *static_cast<TESStesselator*>(data);
    const size_t index = TessVertexOfTag(tag);
    if (index >= tess.outputIndexOf.size())
    {
        tess.failed = true;
        return;
    }
    int& output = tess.outputIndexOf[index];
    if (output < 0)
    {
        output = static_cast<int>(tess.vertices.size() / size_t(tess.vertexSize));
        for (int c = 0; c < tess.vertexSize; ++c)
            tess.vertices.push_back(static_cast<TESSreal>(tess.coordinates[index][size_t(c)]));
    }
    tess.elements.push_back(output);
}

void GLAPIENTRY TessOnCombine(GLdouble coords[3], void*[4], GLfloat[4], void** outData, void* data)
{
    TESStesselator& tess = *static_cast<TESStesselator*>(data);
    *outData = TessVertexTag(TessAppendVertex(tess, coords[0], coords[1], coords[2]));
}

void GLAPIENTRY TessOnError(GLenum, void* data) { static_cast<TESStesselator*>(data)->failed = true; }

GLenum TessGLUWinding(int rule)
{
    switch (rule)
    {
    case TESS_WINDING_ODD: return GLU_TESS_WINDING_ODD;
    case TESS_WINDING_NONZERO: return GLU_TESS_WINDING_NONZERO;
    case TESS_WINDING_POSITIVE: return GLU_TESS_WINDING_POSITIVE;
    case TESS_WINDING_NEGATIVE: return GLU_TESS_WINDING_NEGATIVE;
    case TESS_WINDING_ABS_GEQ_TWO: return GLU_TESS_WINDING_ABS_GEQ_TWO;
    default: return 0;
    }
}

typedef void(GLAPIENTRY* TessCallback)();
} // namespace

TESStesselator* tessNewTess(TESSalloc*) { return new TESStesselator(); }

void tessDeleteTess(TESStesselator* tess) { delete tess; }

void tessAddContour(TESStesselator* tess, int size, const void* pointer, int stride, int count)
{
    if (tess == nullptr || pointer == nullptr || count <= 0 || (size != 2 && size != 3) ||
        stride < int(sizeof(TESSreal)) * size)
        return;
    tess->contourStarts.push_back(static_cast<int>(tess->coordinates.size()));
    tess->contourCounts.push_back(count);
    const uint8_t* bytes = static_cast<const uint8_t*>(pointer);
    for (int i = 0; i < count; ++i)
    {
        TESSreal v[3] = {0, 0, 0};
        std::memcpy(v, bytes + int64_t(i) * stride, sizeof(TESSreal) * size_t(size));
        TessAppendVertex(*tess, v[0], v[1], v[2]);
    }
}

int tessTesselate(TESStesselator* tess, int windingRule, int elementType, int polySize, int vertexSize,
                  const TESSreal* normal)
{
    if (tess == nullptr)
        return 0;
    tess->vertices.clear();
    tess->elements.clear();
    tess->failed = false;
    const GLenum winding = TessGLUWinding(windingRule);
    if (elementType != TESS_POLYGONS || polySize != 3 || (vertexSize != 2 && vertexSize != 3) || winding == 0)
        return 0;
    tess->vertexSize = vertexSize;
    for (int& output : tess->outputIndexOf)
        output = -1;

    GLUtesselator* glu = gluNewTess();
    if (glu == nullptr)
        return 0;
    gluTessCallback(glu, GLU_TESS_BEGIN_DATA, reinterpret_cast<TessCallback>(TessOnBegin));
    gluTessCallback(glu, GLU_TESS_END_DATA, reinterpret_cast<TessCallback>(TessOnEnd));
    gluTessCallback(glu, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<TessCallback>(TessOnEdgeFlag));
    gluTessCallback(glu, GLU_TESS_VERTEX_DATA, reinterpret_cast<TessCallback>(TessOnVertex));
    gluTessCallback(glu, GLU_TESS_COMBINE_DATA, reinterpret_cast<TessCallback>(TessOnCombine));
    gluTessCallback(glu, GLU_TESS_ERROR_DATA, reinterpret_cast<TessCallback>(TessOnError));
    gluTessProperty(glu, GLU_TESS_WINDING_RULE, winding);
    if (normal != nullptr)
        gluTessNormal(glu, normal[0], normal[1], normal[2]);
    else
        gluTessNormal(glu, 0.0, 0.0, 1.0);

    // GLU keeps the coordinate addresses until the polygon ends; the deque never moves them.
    gluTessBeginPolygon(glu, tess);
    for (size_t c = 0; c < tess->contourStarts.size(); ++c)
    {
        gluTessBeginContour(glu);
        const size_t start = size_t(tess->contourStarts[c]);
        for (size_t i = start; i < start + size_t(tess->contourCounts[c]); ++i)
            gluTessVertex(glu, tess->coordinates[i].data(), TessVertexTag(i));
        gluTessEndContour(glu);
    }
    gluTessEndPolygon(glu);
    gluDeleteTess(glu);

    if (tess->failed || tess->elements.size() % 3 != 0)
    {
        tess->vertices.clear();
        tess->elements.clear();
        return 0;
    }
    return 1;
}

int tessGetVertexCount(TESStesselator* tess)
{
    return tess == nullptr ? 0 : static_cast<int>(tess->vertices.size() / size_t(tess->vertexSize));
}

const TESSreal* tessGetVertices(TESStesselator* tess) { return tess == nullptr ? nullptr : tess->vertices.data(); }

int tessGetElementCount(TESStesselator* tess) { return tess == nullptr ? 0 : static_cast<int>(tess->elements.size() / 3); }

const TESSindex* tessGetElements(TESStesselator* tess) { return tess == nullptr ? nullptr : tess->elements.data(); }
