// Links inside a tile, across tile borders and along the tile's baked off-mesh connections.
#include <algorithm>
#include <cmath>
#include <utility>

#include "Runtime/Navigation/TileMesh/NavGeometry.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
void linksPush(dtMeshTile* tile, dtPoly& poly, uint32_t index, dtPolygonRef target, uint8_t edge, uint8_t side,
               uint8_t bmin, uint8_t bmax)
{
    dtLink& link = tile->links[index];
    link.ref = target;
    link.edge = edge;
    link.side = side;
    link.bmin = bmin;
    link.bmax = bmax;
    link.next = poly.firstLink;
    poly.firstLink = index;
}

// The edge's slab: its two end points as (along, height), ordered by the first coordinate.
void linksSlab(const float* va, const float* vb, int side, float* amin, float* amax)
{
    if (side == 0 || side == 4)
    {
        amin[0] = va[2];
        amin[1] = va[1];
        amax[0] = vb[2];
        amax[1] = vb[1];
    }
    else if (side == 2 || side == 6)
    {
        amin[0] = va[0];
        amin[1] = va[1];
        amax[0] = vb[0];
        amax[1] = vb[1];
    }
    else
    {
        amin[0] = amin[1] = amax[0] = amax[1] = 0;
        return;
    }
    if (amin[0] > amax[0])
    {
        std::swap(amin[0], amax[0]);
        std::swap(amin[1], amax[1]);
    }
}

float linksSlabCoord(const float* v, int side)
{
    return (side == 0 || side == 4) ? v[0] : v[2];
}

bool linksSlabsOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax, float px,
                       float climb)
{
    const float minx = std::max(amin[0] + px, bmin[0] + px);
    const float maxx = std::min(amax[0] - px, bmax[0] - px);
    if (minx > maxx)
        return false;
    const float ad = (amax[1] - amin[1]) / (amax[0] - amin[0]);
    const float ak = amin[1] - ad * amin[0];
    const float bd = (bmax[1] - bmin[1]) / (bmax[0] - bmin[0]);
    const float bk = bmin[1] - bd * bmin[0];
    const float dmin = (bd * minx + bk) - (ad * minx + ak);
    const float dmax = (bd * maxx + bk) - (ad * maxx + ak);
    if (dmin * dmax < 0)
        return true;
    const float thr = (climb * 2) * (climb * 2);
    return dmin * dmin <= thr || dmax * dmax <= thr;
}
} // namespace

uint32_t dtNavMesh::takeLink(dtMeshTile* tile)
{
    if (tile->linksFreeList == kNavNullLink)
        return kNavNullLink;
    const uint32_t index = tile->linksFreeList;
    tile->linksFreeList = tile->links[index].next;
    return index;
}

void dtNavMesh::linkInteriorEdges(dtMeshTile* tile)
{
    const dtPolygonRef base = tileBaseRef(tile);
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly& poly = tile->polys[i];
        poly.firstLink = kNavNullLink;
        if (poly.type() == kNavPolyOffMesh)
            continue;
        for (int j = poly.vertCount - 1; j >= 0; --j)
        {
            const uint16_t code = poly.neis[j];
            if (code == 0 || (code & kNavBorderEdge))
                continue;
            const uint32_t index = takeLink(tile);
            if (index == kNavNullLink)
                continue;
            linksPush(tile, poly, index, base | dtPolygonRef(code - 1), uint8_t(j), kNavInternalSide, 0, 0);
        }
    }
}

int dtNavMesh::findPortalPolys(const dtMeshTile*, const float* va, const float* vb, const dtMeshTile* target, int side,
                               dtPolygonRef* refs, float* ranges, int capacity) const
{
    float amin[2], amax[2];
    linksSlab(va, vb, side, amin, amax);
    const float apos = linksSlabCoord(va, side);
    const uint16_t wanted = uint16_t(kNavBorderEdge | side);
    const dtPolygonRef base = tileBaseRef(target);
    int n = 0;
    for (int i = 0; i < target->header->polyCount; ++i)
    {
        const dtPoly& poly = target->polys[i];
        for (int j = 0; j < poly.vertCount; ++j)
        {
            if (poly.neis[j] != wanted)
                continue;
            const float* vc = &target->verts[poly.verts[j] * 3];
            const float* vd = &target->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
            if (std::fabs(apos - linksSlabCoord(vc, side)) > 0.01f)
                continue;
            float bmin[2], bmax[2];
            linksSlab(vc, vd, side, bmin, bmax);
            if (!linksSlabsOverlap(amin, amax, bmin, bmax, 0.01f, target->header->walkableClimb))
                continue;
            if (n < capacity)
            {
                ranges[n * 2] = std::max(amin[0], bmin[0]);
                ranges[n * 2 + 1] = std::min(amax[0], bmax[0]);
                refs[n++] = base | dtPolygonRef(i);
            }
            break;
        }
    }
    return n;
}

void dtNavMesh::linkBorderEdges(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (!target)
        return;
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly& poly = tile->polys[i];
        for (int j = 0; j < poly.vertCount; ++j)
        {
            const uint16_t code = poly.neis[j];
            if (!(code & kNavBorderEdge))
                continue;
            const int codeSide = code & 0xFF;
            if (side != -1 && codeSide != side)
                continue;
            const float* va = &tile->verts[poly.verts[j] * 3];
            const float* vb = &tile->verts[poly.verts[(j + 1) % poly.vertCount] * 3];
            dtPolygonRef refs[4];
            float ranges[8];
            const int found = findPortalPolys(tile, va, vb, target, (codeSide + 4) & 7, refs, ranges, 4);
            for (int k = 0; k < found; ++k)
            {
                const uint32_t index = takeLink(tile);
                if (index == kNavNullLink)
                    break;
                uint8_t bmin = 0, bmax = 0;
                if (codeSide == 0 || codeSide == 4 || codeSide == 2 || codeSide == 6)
                {
                    const int axis = (codeSide == 0 || codeSide == 4) ? 2 : 0;
                    const float span = vb[axis] - va[axis];
                    float tmin = span != 0 ? (ranges[k * 2] - va[axis]) / span : 0;
                    float tmax = span != 0 ? (ranges[k * 2 + 1] - va[axis]) / span : 0;
                    if (tmin > tmax)
                        std::swap(tmin, tmax);
                    tmin = std::clamp(tmin, 0.0f, 1.0f);
                    tmax = std::clamp(tmax, 0.0f, 1.0f);
                    bmin = uint8_t(tmin * 255.0f);
                    bmax = uint8_t(tmax * 255.0f);
                }
                linksPush(tile, poly, index, refs[k], uint8_t(j), uint8_t(codeSide), bmin, bmax);
            }
        }
    }
}

void dtNavMesh::linkOwnOffMeshConnections(dtMeshTile* tile)
{
    const dtPolygonRef base = tileBaseRef(tile);
    for (int i = 0; i < tile->header->offMeshConCount; ++i)
    {
        dtOffMeshConnection& con = tile->offMeshCons[i];
        dtPoly& offPoly = tile->polys[con.poly];
        const float ext[3] = {con.rad, tile->header->walkableClimb, con.rad};
        for (int end = 0; end < 2; ++end)
        {
            if (end == 1 && con.side != kNavInternalSide)
                continue;
            const float* p = &con.pos[end * 3];
            float nearest[3];
            const dtPolygonRef ref = findNearestPolyInTile(tile, p, ext, nearest);
            if (!ref || navDist2DSqr(p, nearest) > con.rad * con.rad)
                continue;
            navCopy(&tile->verts[offPoly.verts[end] * 3], nearest);
            uint32_t index = takeLink(tile);
            if (index != kNavNullLink)
                linksPush(tile, offPoly, index, ref, uint8_t(end), kNavInternalSide, 0, 0);
            if (end == 0 || (con.flags & kNavOffMeshBothWays))
            {
                index = takeLink(tile);
                if (index != kNavNullLink)
                    linksPush(tile, tile->polys[polyIndexOfRef(ref)], index, base | dtPolygonRef(con.poly),
                              kNavOffMeshLandingEdge, kNavInternalSide, 0, 0);
            }
        }
    }
}

void dtNavMesh::linkOffMeshEnds(dtMeshTile* tile, dtMeshTile* target, int side)
{
    if (!target)
        return;
    const int opposite = (side + 4) & 7;
    const dtPolygonRef targetBase = tileBaseRef(target);
    for (int i = 0; i < target->header->offMeshConCount; ++i)
    {
        dtOffMeshConnection& con = target->offMeshCons[i];
        if (con.side != opposite)
            continue;
        dtPoly& offPoly = target->polys[con.poly];
        const float ext[3] = {con.rad, target->header->walkableClimb, con.rad};
        const float* p = &con.pos[3];
        float nearest[3];
        const dtPolygonRef ref = findNearestPolyInTile(tile, p, ext, nearest);
        if (!ref || navDist2DSqr(p, nearest) > con.rad * con.rad)
            continue;
        navCopy(&target->verts[offPoly.verts[1] * 3], nearest);
        uint32_t index = takeLink(target);
        if (index != kNavNullLink)
            linksPush(target, offPoly, index, ref, 1, uint8_t(opposite), 0, 0);
        if (con.flags & kNavOffMeshBothWays)
        {
            index = takeLink(tile);
            if (index != kNavNullLink)
                linksPush(tile, tile->polys[polyIndexOfRef(ref)], index, targetBase | dtPolygonRef(con.poly), 0xFF,
                          uint8_t(side), 0, 0);
        }
    }
}

void dtNavMesh::unlinkTile(dtMeshTile* tile, dtMeshTile* target)
{
    const uint32_t targetSlot = uint32_t(slotIndexOf(target));
    for (int i = 0; i < tile->header->polyCount; ++i)
    {
        dtPoly& poly = tile->polys[i];
        uint32_t prev = kNavNullLink;
        uint32_t j = poly.firstLink;
        while (j != kNavNullLink)
        {
            dtLink& link = tile->links[j];
            const uint32_t next = link.next;
            if (link.side != kNavInternalSide && slotOfRef(link.ref) == targetSlot)
            {
                (prev == kNavNullLink ? poly.firstLink : tile->links[prev].next) = next;
                link.next = tile->linksFreeList;
                tile->linksFreeList = j;
            }
            else
                prev = j;
            j = next;
        }
    }
}
