#pragma once
// The Metal device's immediate mode: 76-byte vertices gathered between Begin and End, drawn in batches that
// end on a primitive boundary once a batch holds 2044 vertices.
#include <cstdint>
#include <vector>

struct MetalImmediateVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float texCoords[4][3];
};
static_assert(sizeof(MetalImmediateVertex) == 76, "the immediate vertex layout reads 76-byte vertices");

class MetalImmediateVertices
{
public:
    static const int kFlushThreshold = 2044;
    static const int kTexCoordUnits = 4;
    // Draws one batch: kind 0 triangles, 1 strip, 2 quads, 3 lines.
    typedef void (*DrawBatch)(void* context, int kind, const MetalImmediateVertex* vertices, int count);

    MetalImmediateVertices(DrawBatch draw, void* context) : m_Draw(draw), m_Context(context) {}

    void Begin(int kind);
    void SetNormal(float x, float y, float z);
    void SetColor(float r, float g, float b, float a);
    void SetTexCoordAll(float s, float t, float r);
    // Units 0..3 only; another unit is logged and nothing is stored.
    void SetTexCoord(int unit, float s, float t, float r);
    void AddVertex(float x, float y, float z);
    void End();

    int GetKind() const { return m_Kind; }
    int GetCount() const { return int(m_Vertices.size()); }
    const MetalImmediateVertex& GetCurrent() const { return m_Current; }

private:
    DrawBatch m_Draw;
    void* m_Context;
    int m_Kind = 0;
    MetalImmediateVertex m_Current = {};
    std::vector<MetalImmediateVertex> m_Vertices;
};
