#pragma once
// Turns an indexed triangle list into strips that keep every triangle's winding and joins them into one strip
// with degenerate connecting triangles.
#include <cstdint>
#include <vector>

#include "Runtime/Meshes/ChunkedList32.h"

struct TriStripResult
{
    uint32_t stripCount = 0;
    const uint32_t* stripLengths = nullptr;
    const uint32_t* indices = nullptr; // the strips one after another
};

class TriStripBuilder
{
public:
    // Neighbour links keep the triangle index in 30 bits.
    static constexpr uint32_t kMaxTriangles = 1u << 30;

    // Builds the adjacency of the triangles from 16-bit indices when given, else from 32-bit ones. False when
    // the mesh cannot be stripped: an edge shared by three or more triangles, a link that cannot be made, or
    // more triangles than the links hold. Any previous state is dropped first.
    bool Init(uint32_t triangleCount, const uint16_t* indices16, const uint32_t* indices32);
    // The strips, joined into one; false when Init did not succeed. The result stays valid until the next
    // Init, Compute or Release.
    bool Compute(TriStripResult& result);
    void Release();

private:
    struct Triangle
    {
        uint32_t v[3];
        int32_t links[3]; // per edge (A, B), (A, C), (B, C): -1, or neighbour | shared edge in it << 30
    };
    struct Try
    {
        std::vector<int32_t> vertices, triangles;
        uint32_t length = 0, forward = 0;
    };

    uint32_t Walk(uint32_t triangle, uint32_t a, uint32_t b, int parity, std::vector<uint8_t>& used,
                  int32_t* vertices, int32_t* triangles) const;
    void BestStripFrom(uint32_t triangle);
    void Join();

    std::vector<Triangle> m_Triangles;
    std::vector<uint8_t> m_Used;
    ChunkedList32 m_Lengths, m_Strips;
    std::vector<uint32_t> m_Joined;
    uint32_t m_JoinedLength = 0;
    bool m_Ready = false;
    Try m_Tries[3];
    std::vector<uint8_t> m_ScratchUsed;
};
