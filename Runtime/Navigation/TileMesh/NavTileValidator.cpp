// Tile data is used in place, so every count, index and code is checked against the block before a tile is
// added; all sizes in 64-bit arithmetic.
#include <cmath>
#include <cstring>

#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
struct TileSections
{
    const dtMeshHeader* header;
    const dtPoly* polys;
    const dtPolyDetail* detailMeshes;
    const dtDetailTri* detailTris;
    const dtBVNode* bvTree;
    const dtOffMeshConnection* offMeshCons;
};

bool tileCountsFit(const dtMeshHeader& h, int64_t size, TileSections& s, const unsigned char* data)
{
    const int32_t counts[] = {h.polyCount,      h.vertCount,     h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                              h.detailTriCount, h.bvNodeCount,   h.offMeshConCount};
    for (int32_t c : counts)
        if (c < 0)
            return false;
    const int64_t vertsAt = sizeof(dtMeshHeader);
    const int64_t polysAt = vertsAt + int64_t(h.vertCount) * 12;
    const int64_t linksAt = polysAt + int64_t(h.polyCount) * int64_t(sizeof(dtPoly));
    const int64_t detailAt = linksAt + int64_t(h.maxLinkCount) * int64_t(sizeof(dtLink));
    const int64_t detailVertsAt = detailAt + int64_t(h.detailMeshCount) * int64_t(sizeof(dtPolyDetail));
    const int64_t detailTrisAt = detailVertsAt + int64_t(h.detailVertCount) * 12;
    const int64_t bvAt = detailTrisAt + int64_t(h.detailTriCount) * int64_t(sizeof(dtDetailTri));
    const int64_t offMeshAt = bvAt + int64_t(h.bvNodeCount) * int64_t(sizeof(dtBVNode));
    const int64_t end = offMeshAt + int64_t(h.offMeshConCount) * int64_t(sizeof(dtOffMeshConnection));
    if (end > size)
        return false;
    s.polys = reinterpret_cast<const dtPoly*>(data + polysAt);
    s.detailMeshes = reinterpret_cast<const dtPolyDetail*>(data + detailAt);
    s.detailTris = reinterpret_cast<const dtDetailTri*>(data + detailTrisAt);
    s.bvTree = reinterpret_cast<const dtBVNode*>(data + bvAt);
    s.offMeshCons = reinterpret_cast<const dtOffMeshConnection*>(data + offMeshAt);
    return true;
}

bool tileHeaderValuesSound(const dtMeshHeader& h)
{
    const float values[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bmin[0], h.bmin[1], h.bmin[2],
                            h.bmax[0],        h.bmax[1],        h.bmax[2],       h.bvQuantFactor};
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    for (int i = 0; i < 3; ++i)
        if (h.bmin[i] > h.bmax[i])
            return false;
    if (h.bvNodeCount > 0)
    {
        // Quantised box corners must fit the nodes' 16-bit coordinates.
        if (h.bvQuantFactor < 0)
            return false;
        for (int i = 0; i < 3; ++i)
            if (double(h.bmax[i] - h.bmin[i]) * double(h.bvQuantFactor) + 1.0 > 65535.0)
                return false;
    }
    return h.offMeshBase >= 0 && int64_t(h.offMeshBase) + int64_t(h.offMeshConCount) == int64_t(h.polyCount);
}

bool tilePolysSound(const dtMeshHeader& h, const TileSections& s)
{
    for (int i = 0; i < h.polyCount; ++i)
    {
        const dtPoly& p = s.polys[i];
        const bool offMesh = i >= h.offMeshBase;
        if (p.type() != (offMesh ? kNavPolyOffMesh : kNavPolyGround) || p.area() > 31)
            return false;
        if (offMesh ? p.vertCount != 2 : (p.vertCount < 3 || p.vertCount > kNavMaxPolyVerts))
            return false;
        for (int j = 0; j < p.vertCount; ++j)
        {
            if (p.verts[j] >= h.vertCount)
                return false;
            const uint16_t code = p.neis[j];
            if (code & kNavBorderEdge)
            {
                const int side = code & 0xFF;
                if ((code & 0x7F00) != 0 || (side != 0 && side != 2 && side != 4 && side != 6))
                    return false;
            }
            else if (code != 0 && code > h.polyCount)
                return false;
        }
    }
    return true;
}

bool tileDetailSound(const dtMeshHeader& h, const TileSections& s)
{
    if (h.detailMeshCount != 0 && h.detailMeshCount < h.offMeshBase)
        return false;
    for (int i = 0; i < h.detailMeshCount; ++i)
    {
        const dtPolyDetail& d = s.detailMeshes[i];
        if (int64_t(d.vertBase) + d.vertCount > h.detailVertCount || int64_t(d.triBase) + d.triCount > h.detailTriCount)
            return false;
        // A range beyond the ground polygons has no polygon to name its first vertices.
        const int polyVerts = i < h.offMeshBase ? s.polys[i].vertCount : 0;
        for (int t = 0; t < d.triCount; ++t)
            for (int k = 0; k < 3; ++k)
                if (s.detailTris[d.triBase + t].v[k] >= polyVerts + d.vertCount)
                    return false;
    }
    return true;
}

bool tileBVAndOffMeshSound(const dtMeshHeader& h, const TileSections& s)
{
    for (int i = 0; i < h.bvNodeCount; ++i)
    {
        const int32_t index = s.bvTree[i].i;
        if (index >= 0 ? index >= h.polyCount : int64_t(i) - int64_t(index) > h.bvNodeCount)
            return false;
    }
    for (int i = 0; i < h.offMeshConCount; ++i)
    {
        const dtOffMeshConnection& c = s.offMeshCons[i];
        if (c.poly != h.offMeshBase + i)
            return false;
        for (float v : c.pos)
            if (!std::isfinite(v))
                return false;
        if (!std::isfinite(c.rad))
            return false;
    }
    return true;
}
} // namespace

bool navTileDataIsSound(const unsigned char* data, int64_t size)
{
    if (!data || size < int64_t(sizeof(dtMeshHeader)))
        return false;
    TileSections sections{};
    sections.header = reinterpret_cast<const dtMeshHeader*>(data);
    const dtMeshHeader& h = *sections.header;
    return tileCountsFit(h, size, sections, data) && tileHeaderValuesSound(h) && tilePolysSound(h, sections) &&
           tileDetailSound(h, sections) && tileBVAndOffMeshSound(h, sections);
}
