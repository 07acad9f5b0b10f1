#include "Runtime/Navigation/TileMesh/CarveTile.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Navigation/TileMesh/CarveWorkMesh.h"
#include "Runtime/Navigation/TileMesh/NavAlloc.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"

namespace
{
constexpr float kAxisWithin10Degrees = 0.9848077f;
constexpr float kBorderTolerance = 0.01f;

void SetPlane(CarveHull& hull, float nx, float ny, float nz, float d)
{
    float* plane = hull.planes[hull.planeCount++];
    plane[0] = nx;
    plane[1] = ny;
    plane[2] = nz;
    plane[3] = d;
}

// The obstacle's box in tile-local coordinates, grown sideways by the radius and downward by the height; false
// for an axis of (nearly) zero length or a transform that is not finite.
bool BuildCarveHull(const CarveObstacleShape& shape, const float* c, float h, float r, CarveHull& hull)
{
    hull.planeCount = 0;
    for (float value : shape.matrix)
        if (!std::isfinite(value))
            return false;
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(shape.halfExtents[k]) || !std::isfinite(shape.bmin[k]) || !std::isfinite(shape.bmax[k]))
            return false;
    const float p[3] = {shape.matrix[12] - c[0], shape.matrix[13] - c[1], shape.matrix[14] - c[2]};
    float normals[3][3];
    for (int k = 0; k < 3; ++k)
    {
        const float* a = &shape.matrix[k * 4];
        const float length2 = a[0] * a[0] + a[1] * a[1] + a[2] * a[2];
        if (length2 < 1e-8f)
            return false;
        const float length = std::sqrt(length2);
        for (int i = 0; i < 3; ++i)
            normals[k][i] = a[i] / length;
    }
    for (int k = 0; k < 3; ++k)
    {
        const float* a = &shape.matrix[k * 4];
        const float* n = normals[k];
        const float e = shape.halfExtents[k];
        const float low[3] = {p[0] - e * a[0] + (n[0] > 0 ? -r : r), p[1] - e * a[1] + (n[1] > 0 ? -h : 0),
                              p[2] - e * a[2] + (n[2] > 0 ? -r : r)};
        const float high[3] = {p[0] + e * a[0] + (n[0] < 0 ? -r : r), p[1] + e * a[1] + (n[1] < 0 ? -h : 0),
                               p[2] + e * a[2] + (n[2] < 0 ? -r : r)};
        SetPlane(hull, -n[0], -n[1], -n[2], n[0] * low[0] + n[1] * low[1] + n[2] * low[2]);
        SetPlane(hull, n[0], n[1], n[2], -(n[0] * high[0] + n[1] * high[1] + n[2] * high[2]));
    }
    for (int axis = 0; axis < 3; ++axis)
    {
        bool aligned = false;
        for (int k = 0; k < 3; ++k)
            aligned = aligned || std::fabs(normals[k][axis]) > kAxisWithin10Degrees;
        if (aligned)
            continue;
        const float grow = axis == 1 ? 0 : r;
        const float below = axis == 1 ? h : r;
        float n[3] = {0, 0, 0};
        n[axis] = -1;
        SetPlane(hull, n[0], n[1], n[2], shape.bmin[axis] - c[axis] - below);
        n[axis] = 1;
        SetPlane(hull, n[0], n[1], n[2], -(shape.bmax[axis] - c[axis] + grow));
    }
    return true;
}

uint16_t BorderCode(const float* u, const float* v, const dtMeshHeader& header)
{
    const auto near = [](float a, float b) { return std::fabs(a - b) < kBorderTolerance; };
    if (near(u[0], header.bmax[0]) && near(v[0], header.bmax[0]) && v[2] < u[2])
        return 0x8000;
    if (near(u[2], header.bmax[2]) && near(v[2], header.bmax[2]) && v[0] > u[0])
        return 0x8002;
    if (near(u[0], header.bmin[0]) && near(v[0], header.bmin[0]) && v[2] > u[2])
        return 0x8004;
    if (near(u[2], header.bmin[2]) && near(v[2], header.bmin[2]) && v[0] < u[0])
        return 0x8006;
    return 0;
}
} // namespace

bool CarveBoxesOverlap(const float* amin, const float* amax, const float* bmin, const float* bmax)
{
    for (int k = 0; k < 3; ++k)
    {
        const float centre = (amin[k] + amax[k]) - (bmin[k] + bmax[k]);
        const float sizes = (amax[k] - amin[k]) + (bmax[k] - bmin[k]);
        if (!(std::fabs(centre) < sizes))
            return false;
    }
    return true;
}

unsigned char* BuildCarvedTileData(const CarveWorkMesh& work, const dtMeshTile& source, const float* center,
                                   int* outSize)
{
    const dtMeshHeader& sh = *source.header;
    const bool heightMesh = (sh.flags & kNavHeightMeshFlag) != 0;
    const int64_t g = int64_t(work.pieces.size());
    const int64_t v = int64_t(work.vertices.size());
    const int64_t c = sh.offMeshConCount;
    int64_t s = 0, detailVerts = 0, detailTris = 0;
    for (size_t i = 0; i < work.pieces.size(); ++i)
    {
        const CarvePoly& piece = work.pieces[i];
        const dtPolyDetail& detail = source.detailMeshes[work.sources[i]];
        s += piece.vertCount;
        if (piece.carved)
            detailTris += piece.vertCount - 2;
        else
        {
            detailTris += detail.triCount;
            detailVerts += detail.vertCount;
        }
    }
    const int64_t size = 104 + 12 * (v + 2 * c) + 36 * (g + c) + 12 * (s + 4 * c) + 12 * g + 12 * detailVerts +
                         8 * detailTris + 40 * c;
    if (size > INT32_MAX)
        return nullptr;
    unsigned char* data = static_cast<unsigned char*>(dtAlloc(size_t(size)));
    if (!data)
        return nullptr;
    std::memset(data, 0, size_t(size));
    unsigned char* at = data;
    const auto take = [&at](int64_t bytes) {
        unsigned char* here = at;
        at += bytes;
        return here;
    };
    dtMeshHeader* header = reinterpret_cast<dtMeshHeader*>(take(104));
    float* verts = reinterpret_cast<float*>(take(12 * (v + 2 * c)));
    dtPoly* polys = reinterpret_cast<dtPoly*>(take(36 * (g + c)));
    take(12 * (s + 4 * c));
    dtPolyDetail* details = reinterpret_cast<dtPolyDetail*>(take(12 * g));
    float* dverts = reinterpret_cast<float*>(take(12 * detailVerts));
    dtDetailTri* dtris = reinterpret_cast<dtDetailTri*>(take(8 * detailTris));
    dtOffMeshConnection* cons = reinterpret_cast<dtOffMeshConnection*>(take(40 * c));

    *header = sh;
    for (int64_t i = 0; i < v; ++i)
        for (int k = 0; k < 3; ++k)
            verts[i * 3 + k] = work.vertices[size_t(i)].v[k] + center[k];
    // Each connection's two end vertices, taken from its own polygon: the writer need not store them last.
    for (int64_t i = 0; i < c; ++i)
    {
        const dtPoly& link = source.polys[sh.offMeshBase + int32_t(i)];
        for (int k = 0; k < 2; ++k)
            std::memcpy(verts + (v + 2 * i + k) * 3, source.verts + link.verts[k] * 3, 12);
    }

    uint32_t vertBase = 0, triBase = 0;
    for (int64_t i = 0; i < g; ++i)
    {
        const CarvePoly& piece = work.pieces[size_t(i)];
        const int32_t from = work.sources[size_t(i)];
        const dtPoly& sourcePoly = source.polys[from];
        dtPoly& poly = polys[i];
        poly.vertCount = piece.vertCount;
        poly.areaAndType = uint8_t(sourcePoly.areaAndType & 0x3F);
        poly.flags = 1u << poly.area();
        for (int e = 0; e < piece.vertCount; ++e)
        {
            poly.verts[e] = piece.verts[e];
            poly.neis[e] = piece.neis[e];
            if (piece.neis[e] == 0)
                poly.neis[e] = BorderCode(&verts[piece.verts[e] * 3],
                                          &verts[piece.verts[(e + 1) % piece.vertCount] * 3], sh);
        }
        const dtPolyDetail& sourceDetail = source.detailMeshes[from];
        dtPolyDetail& detail = details[i];
        detail.vertBase = vertBase;
        detail.triBase = triBase;
        // A carved piece gets the fan of its own corners, with a height mesh too: its source polygon's triangles
        // name corners the piece does not have, and shifting their indices would point below the first one.
        if (piece.carved)
        {
            const int count = piece.vertCount;
            detail.triCount = uint16_t(count - 2);
            for (int t = 0; t <= count - 3; ++t)
            {
                dtDetailTri& tri = dtris[triBase + uint32_t(t)];
                tri.v[0] = 0;
                tri.v[1] = uint16_t(t + 1);
                tri.v[2] = uint16_t(t + 2);
                tri.edgeFlags = uint16_t((t == 0 ? 1 : 0) | 4 | (t == count - 3 ? 16 : 0));
            }
        }
        else
        {
            detail.vertCount = sourceDetail.vertCount;
            detail.triCount = sourceDetail.triCount;
            std::memcpy(dverts + vertBase * 3, source.detailVerts + sourceDetail.vertBase * 3,
                        size_t(sourceDetail.vertCount) * 12);
            std::memcpy(dtris + triBase, source.detailTris + sourceDetail.triBase, size_t(sourceDetail.triCount) * 8);
            if (heightMesh)
            {
                const int shift = int(piece.vertCount) - int(sourcePoly.vertCount);
                for (uint32_t t = 0; t < sourceDetail.triCount; ++t)
                {
                    dtDetailTri& tri = dtris[triBase + t];
                    for (uint16_t& corner : tri.v)
                        corner = uint16_t(int(corner) + shift);
                    tri.edgeFlags = 0;
                }
            }
        }
        vertBase += detail.vertCount;
        triBase += detail.triCount;
    }
    for (int64_t i = 0; i < c; ++i)
    {
        dtPoly& poly = polys[g + i];
        poly = source.polys[sh.offMeshBase + int32_t(i)];
        poly.firstLink = 0;
        poly.verts[0] = uint16_t(v + 2 * i);
        poly.verts[1] = uint16_t(v + 2 * i + 1);
        cons[i] = source.offMeshCons[i];
        cons[i].poly = uint16_t(g + i);
    }
    header->polyCount = int32_t(g + c);
    header->vertCount = int32_t(v + 2 * c);
    header->maxLinkCount = int32_t(s + 4 * c);
    header->detailMeshCount = int32_t(g);
    header->detailVertCount = int32_t(detailVerts);
    header->detailTriCount = int32_t(detailTris);
    header->bvNodeCount = 0;
    header->offMeshConCount = int32_t(c);
    header->offMeshBase = int32_t(g);
    *outSize = int(size);
    return data;
}

CarveTileOutcome CarveTile(dtNavMesh& mesh, int slot, const CarveObstacleShape* obstacles, int count)
{
    CarveTileOutcome outcome;
    const dtMeshTile* tile = mesh.tileAtSlot(slot);
    if (count <= 0 || !tile->header)
        return outcome;
    const dtMeshHeader& header = *tile->header;
    const float center[3] = {(header.bmin[0] + header.bmax[0]) / 2, (header.bmin[1] + header.bmax[1]) / 2,
                             (header.bmin[2] + header.bmax[2]) / 2};
    std::vector<CarveHull> hulls;
    hulls.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
    {
        CarveHull hull;
        if (BuildCarveHull(obstacles[i], center, header.walkableHeight, header.walkableRadius, hull))
            hulls.push_back(hull);
    }
    if (hulls.empty())
        return outcome;
    CarveWorkMesh work;
    if (!InitWorkMesh(work, (header.bmax[0] - header.bmin[0]) * (1.0f / 16384.0f)) ||
        header.vertCount > kCarveMaxVertices)
    {
        outcome.result = CarveTileResult::Refused;
        return outcome;
    }
    ReserveWorkMesh(work, header.vertCount, header.polyCount);
    for (int i = 0; i < header.vertCount; ++i)
    {
        const float* p = &tile->verts[i * 3];
        const float local[3] = {p[0] - center[0], p[1] - center[1], p[2] - center[2]};
        AppendVertex(work, local);
    }
    for (int i = 0; i < header.polyCount; ++i)
    {
        const dtPoly& poly = tile->polys[i];
        if (poly.areaAndType <= 63 && i < header.detailMeshCount)
            AddSourcePolygon(work, poly.verts, poly.vertCount, i);
    }
    const bool cut = CarveAllPolygons(work, hulls.data(), int(hulls.size()));
    if (work.full)
    {
        outcome.result = CarveTileResult::Refused;
        return outcome;
    }
    if (!cut)
        return outcome;
    outcome.pieceCount = CarvePieceCount(work);
    outcome.maxPieces = 1 << mesh.polyBits();
    if (outcome.pieceCount > outcome.maxPieces)
    {
        outcome.result = CarveTileResult::TooManyPieces;
        return outcome;
    }
    FinishWorkMesh(work);
    int size = 0;
    unsigned char* data = BuildCarvedTileData(work, *tile, center, &size);
    DestroyWorkMesh(work);
    if (!data)
    {
        outcome.result = CarveTileResult::Refused;
        return outcome;
    }
    const dtPolygonRef ref = mesh.tileBaseRef(tile);
    mesh.RemoveNavMeshTile(ref, nullptr, nullptr);
    if (dtStatusFailed(mesh.AddNavMeshTile(data, size, kNavTileFreeData, ref, nullptr)))
    {
        dtFree(data);
        outcome.result = CarveTileResult::AddFailed;
        return outcome;
    }
    outcome.result = CarveTileResult::Carved;
    return outcome;
}
