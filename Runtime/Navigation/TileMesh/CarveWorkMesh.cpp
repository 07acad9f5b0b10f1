#include "Runtime/Navigation/TileMesh/CarveWorkMesh.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
// The grid coordinate; values off the 32-bit grid (or not numbers) are pinned to its ends rather than overflowing.
int32_t GridOf(float value, float quantum)
{
    const double cell = std::floor(double(value) / double(quantum) + 0.5);
    if (!(cell > -2147483648.0))
        return INT32_MIN;
    return cell < 2147483647.0 ? int32_t(cell) : INT32_MAX;
}

uint32_t BucketOf(const int32_t* grid)
{
    return (uint32_t(grid[0]) * 0x8DA6B343u + uint32_t(grid[1]) * 0xD8163841u + uint32_t(grid[2]) * 0xCB1AB31Fu) &
           0xFFFu;
}

int PushVertex(CarveWorkMesh& mesh, const float* snapped, uint32_t bucket)
{
    if (mesh.vertices.size() >= size_t(kCarveMaxVertices))
    {
        mesh.full = true;
        return -1;
    }
    const int index = int(mesh.vertices.size());
    CarvePoint point;
    std::memcpy(point.v, snapped, sizeof point.v);
    mesh.vertices.push_back(point);
    mesh.chain[size_t(index)] = mesh.buckets[bucket];
    mesh.buckets[bucket] = uint16_t(index);
    return index;
}

// The 2D area of the corner (p, q, r) in the x, z plane.
float Corner(const CarvePoint& p, const CarvePoint& q, const CarvePoint& r)
{
    return (r.v[0] - p.v[0]) * (q.v[2] - p.v[2]) - (q.v[0] - p.v[0]) * (r.v[2] - p.v[2]);
}

bool SamePoint(const CarvePoint& a, const CarvePoint& b)
{
    return a.v[0] == b.v[0] && a.v[1] == b.v[1] && a.v[2] == b.v[2];
}

bool Degenerate(const CarvePoint& a, const CarvePoint& b, const CarvePoint& c)
{
    const float e0[3] = {b.v[0] - a.v[0], b.v[1] - a.v[1], b.v[2] - a.v[2]};
    const float e1[3] = {c.v[0] - a.v[0], c.v[1] - a.v[1], c.v[2] - a.v[2]};
    const float x = e0[1] * e1[2] - e0[2] * e1[1];
    const float y = e0[2] * e1[0] - e0[0] * e1[2];
    const float z = e0[0] * e1[1] - e0[1] * e1[0];
    return x * x + y * y + z * z == 0;
}

float PlaneDistance(const float* plane, const CarvePoint& p)
{
    return plane[0] * p.v[0] + plane[1] * p.v[1] + plane[2] * p.v[2] + plane[3];
}

// Emits (q, a, b) with q a corner of the intersection when it is not degenerate before or after snapping q.
bool EmitTriangle(const CarvePoint& q, const CarvePoint& a, const CarvePoint& b, float quantum,
                  std::vector<CarvePoint>& triangles)
{
    if (Degenerate(q, a, b))
        return false;
    CarvePoint snapped;
    SnapCarvePoint(quantum, q.v, snapped.v);
    if (Degenerate(snapped, a, b))
        return false;
    triangles.push_back(snapped);
    triangles.push_back(a);
    triangles.push_back(b);
    return true;
}
} // namespace

void SnapCarvePoint(float quantum, const float* in, float* out)
{
    for (int k = 0; k < 3; ++k)
        out[k] = quantum * float(GridOf(in[k], quantum));
}

namespace
{
// The grid point and its position, each coordinate rounded once.
void SnapToGrid(float quantum, const float* in, int32_t* grid, float* snapped)
{
    for (int k = 0; k < 3; ++k)
    {
        grid[k] = GridOf(in[k], quantum);
        snapped[k] = quantum * float(grid[k]);
    }
}
} // namespace

bool InitWorkMesh(CarveWorkMesh& mesh, float step)
{
    DestroyWorkMesh(mesh);
    if (!(step > 0) || step > 1)
        return false;
    const float steps = std::trunc(1 / step);
    if (!(steps >= 1) || !std::isfinite(steps))
        return false;
    mesh.quantum = 1 / steps;
    std::memset(mesh.buckets, 0xFF, sizeof mesh.buckets);
    mesh.chain.assign(size_t(kCarveMaxVertices) + 1, kCarveNoVertex);
    mesh.full = false;
    return true;
}

void ReserveWorkMesh(CarveWorkMesh& mesh, int vertexCount, int polygonCount)
{
    mesh.vertices.reserve(size_t(vertexCount > 0 ? vertexCount : 0));
    mesh.pieces.reserve(size_t(polygonCount > 0 ? polygonCount : 0));
    mesh.sources.reserve(size_t(polygonCount > 0 ? polygonCount : 0));
}

void DestroyWorkMesh(CarveWorkMesh& mesh)
{
    mesh.pieces = {};
    mesh.vertices = {};
    mesh.sources = {};
    mesh.chain = {};
}

int AppendVertex(CarveWorkMesh& mesh, const float* point)
{
    int32_t grid[3];
    float snapped[3];
    SnapToGrid(mesh.quantum, point, grid, snapped);
    return PushVertex(mesh, snapped, BucketOf(grid));
}

int FindOrAddVertex(CarveWorkMesh& mesh, const float* point)
{
    int32_t grid[3];
    float snapped[3];
    SnapToGrid(mesh.quantum, point, grid, snapped);
    const uint32_t bucket = BucketOf(grid);
    for (uint16_t at = mesh.buckets[bucket]; at != kCarveNoVertex; at = mesh.chain[at])
    {
        const float* v = mesh.vertices[at].v;
        if (v[0] == snapped[0] && v[1] == snapped[1] && v[2] == snapped[2])
            return at;
    }
    return PushVertex(mesh, snapped, bucket);
}

void AddSourcePolygon(CarveWorkMesh& mesh, const uint16_t* verts, int count, int32_t source)
{
    CarvePoly poly = {};
    poly.vertCount = uint8_t(count);
    for (int i = 0; i < count; ++i)
        poly.verts[i] = verts[i];
    mesh.pieces.push_back(poly);
    mesh.sources.push_back(source);
}

void AddPiece(CarveWorkMesh& mesh, const CarvePoint* points, int count, int32_t source)
{
    CarvePoly poly = {};
    poly.vertCount = uint8_t(count);
    poly.carved = 1;
    for (int i = 0; i < count; ++i)
    {
        const int index = FindOrAddVertex(mesh, points[i].v);
        poly.verts[i] = index < 0 ? 0 : uint16_t(index);
    }
    mesh.pieces.push_back(poly);
    mesh.sources.push_back(source);
}

void ClipPolygonToPlane(CarvePointList& list, const float* d, int planeIndex)
{
    CarvePointList out;
    const uint8_t planeTag = uint8_t(kCarvePlaneTag | planeIndex);
    for (int i = 0; i < list.count; ++i)
    {
        const int u = i == 0 ? list.count - 1 : i - 1;
        const CarvePoint& pu = list.points[u];
        const CarvePoint& pv = list.points[i];
        if (out.count + 2 > kCarveMaxClipPoints)
            break;
        if (d[i] < 0 && d[u] > 0)
        {
            const float m = -d[i] / (d[u] - d[i]);
            CarvePoint& p = out.points[out.count];
            for (int k = 0; k < 3; ++k)
                p.v[k] = pu.v[k] * m + pv.v[k] * (1 - m);
            out.tags[out.count++] = planeTag;
        }
        else if (d[i] > 0 && d[u] < 0)
        {
            const float m = -d[u] / (d[i] - d[u]);
            CarvePoint& p = out.points[out.count];
            for (int k = 0; k < 3; ++k)
                p.v[k] = pv.v[k] * m + pu.v[k] * (1 - m);
            out.tags[out.count++] = list.tags[i];
        }
        if (d[i] <= 0)
        {
            out.points[out.count] = pv;
            out.tags[out.count++] = d[u] > 0 && d[i] == 0 ? planeTag : list.tags[i];
        }
    }
    list = out;
}

void ClipPolygonToHull(const CarvePoint* points, int count, const CarveHull& hull, float quantum, CarvePointList& out)
{
    out.count = count < kCarveMaxClipPoints ? count : kCarveMaxClipPoints;
    for (int i = 0; i < out.count; ++i)
    {
        out.points[i] = points[i];
        out.tags[i] = uint8_t(i);
    }
    float d[kCarveMaxClipPoints];
    for (int p = 0; p < hull.planeCount && p < kCarveMaxHullPlanes && out.count > 0; ++p)
    {
        float greatest = -INFINITY, smallest = INFINITY;
        for (int i = 0; i < out.count; ++i)
        {
            d[i] = PlaneDistance(hull.planes[p], out.points[i]);
            if (std::fabs(d[i]) < quantum)
                d[i] = 0;
            // Plain comparisons (a NaN distance is passed over, as fmax and fmin would) keep this loop inline.
            greatest = d[i] > greatest ? d[i] : greatest;
            smallest = d[i] < smallest ? d[i] : smallest;
        }
        if (greatest < 0)
            continue;
        if (smallest > 0)
        {
            out.count = 0;
            return;
        }
        if (out.count == 1)
            continue;
        ClipPolygonToPlane(out, d, p);
    }
}

void SubtractHullFromPolygon(const CarvePoint* polygon, int m, const CarvePointList& inside, const CarveHull& hull,
                             float quantum, std::vector<CarvePoint>& triangles)
{
    const int n = inside.count;
    if (m < 3 || n < 1)
        return;
    if (n == 1)
    {
        for (int i = 0; i < m; ++i)
            EmitTriangle(inside.points[0], polygon[i], polygon[(i + 1) % m], quantum, triangles);
        return;
    }
    bool touched[kCarveMaxPieceVerts] = {};
    for (int i = 0; i < n; ++i)
        if (!(inside.tags[i] & kCarvePlaneTag) && inside.tags[i] < m)
            touched[inside.tags[i]] = true;
    int farIn[kCarveMaxClipPoints], farOut[kCarveMaxClipPoints];
    for (int i = 0; i < n; ++i)
        farIn[i] = farOut[i] = -1;
    for (int i = 0; i < n; ++i)
    {
        if (!(inside.tags[i] & kCarvePlaneTag))
            continue;
        const int plane = inside.tags[i] & 0x7F;
        if (plane >= hull.planeCount)
            continue;
        const int g = i == 0 ? n - 1 : i - 1;
        int far = -1;
        float farthest = 0;
        for (int k = 0; k < m; ++k)
        {
            const float d = PlaneDistance(hull.planes[plane], polygon[k]);
            if (d > 0 && (far < 0 || d > farthest))
            {
                far = k;
                farthest = d;
            }
        }
        if (far < 0)
            continue;
        farIn[i] = far;
        farOut[g] = far;
        CarvePoint qi, qg;
        SnapCarvePoint(quantum, inside.points[i].v, qi.v);
        SnapCarvePoint(quantum, inside.points[g].v, qg.v);
        if (!Degenerate(qi, qg, polygon[far]))
        {
            triangles.push_back(qi);
            triangles.push_back(qg);
            triangles.push_back(polygon[far]);
        }
    }
    for (int i = 0; i < n; ++i)
    {
        const int a = farIn[i], b = farOut[i];
        if (a != -1 && a != b)
        {
            int o = a;
            for (int step = 0; step < m; ++step)
            {
                const int s = (o + 1) % m;
                if (touched[s] || !EmitTriangle(inside.points[i], polygon[o], polygon[s], quantum, triangles))
                    break;
                touched[s] = true;
                o = s;
                if (s == b)
                    break;
            }
        }
        if (b != -1 && b != a)
        {
            int o = b;
            for (int step = 0; step < m; ++step)
            {
                const int s = (o + m - 1) % m;
                if (touched[o] || !EmitTriangle(inside.points[i], polygon[s], polygon[o], quantum, triangles))
                    break;
                touched[o] = true;
                o = s;
                if (s == a)
                    break;
            }
        }
    }
}

bool TryMergePieces(const std::vector<CarvePoint>& a, const std::vector<CarvePoint>& b, std::vector<CarvePoint>& merged)
{
    const int na = int(a.size()), nb = int(b.size());
    if (na < 3 || nb < 3 || na + nb - 2 > kCarveMaxPieceVerts)
        return false;
    int ia = -1, jb = -1;
    for (int i = 0; i < na && ia < 0; ++i)
        for (int j = 0; j < nb; ++j)
            if (SamePoint(a[size_t(i)], b[size_t((j + 1) % nb)]) && SamePoint(a[size_t((i + 1) % na)], b[size_t(j)]))
            {
                ia = i;
                jb = j;
                break;
            }
    if (ia < 0)
        return false;
    const auto A = [&](int k) -> const CarvePoint& { return a[size_t(((k % na) + na) % na)]; };
    const auto B = [&](int k) -> const CarvePoint& { return b[size_t(((k % nb) + nb) % nb)]; };
    if (!(Corner(A(ia - 1), A(ia), B(jb + 2)) > 0) || !(Corner(B(jb - 1), A(ia + 1), A(ia + 2)) > 0))
        return false;
    std::vector<CarvePoint> out;
    for (int k = 1; k < na; ++k)
        out.push_back(A(ia + k));
    for (int k = 1; k < nb; ++k)
        out.push_back(B(jb + k));
    const int count = int(out.size());
    for (int k = 0; k < count; ++k)
        if (!(Corner(out[size_t((k + count - 1) % count)], out[size_t(k)], out[size_t((k + 1) % count)]) > 0.01f))
            return false;
    merged = std::move(out);
    return true;
}

void MergeConvexPieces(CarvePieceList& pieces)
{
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        std::vector<CarvePoint> current = pieces[i];
        for (size_t j = pieces.size() - 1; j > i; --j)
        {
            std::vector<CarvePoint> merged;
            if (TryMergePieces(current, pieces[j], merged))
            {
                current = std::move(merged);
                pieces.erase(pieces.begin() + std::ptrdiff_t(j));
            }
        }
        pieces[i] = std::move(current);
    }
}

bool CarveAllPolygons(CarveWorkMesh& mesh, const CarveHull* hulls, int hullCount)
{
    bool cut = false;
    CarvePointList inside;
    std::vector<CarvePoint> triangles;
    CarvePieceList merged;
    for (int h = 0; h < hullCount; ++h)
    {
        const size_t n = mesh.pieces.size();
        size_t j = 0;
        for (size_t k = 0; k < n; ++k)
        {
            CarvePoint points[kCarveMaxPieceVerts];
            const CarvePoly poly = mesh.pieces[k];
            for (int i = 0; i < poly.vertCount; ++i)
                points[i] = mesh.vertices[poly.verts[i]];
            ClipPolygonToHull(points, poly.vertCount, hulls[h], mesh.quantum, inside);
            if (inside.count == 0)
                continue;
            triangles.clear();
            SubtractHullFromPolygon(points, poly.vertCount, inside, hulls[h], mesh.quantum, triangles);
            merged.clear();
            for (size_t t = 0; t + 2 < triangles.size(); t += 3)
                merged.push_back({triangles[t], triangles[t + 1], triangles[t + 2]});
            MergeConvexPieces(merged);
            const int32_t source = mesh.sources[k];
            mesh.pieces[k] = mesh.pieces[j];
            mesh.sources[k] = mesh.sources[j];
            ++j;
            for (const std::vector<CarvePoint>& piece : merged)
                AddPiece(mesh, piece.data(), int(piece.size()), source);
            cut = true;
        }
        mesh.pieces.erase(mesh.pieces.begin(), mesh.pieces.begin() + std::ptrdiff_t(j));
        mesh.sources.erase(mesh.sources.begin(), mesh.sources.begin() + std::ptrdiff_t(j));
    }
    return cut;
}

void CompactVertices(CarveWorkMesh& mesh)
{
    std::vector<uint16_t> remap(mesh.vertices.size(), kCarveNoVertex);
    std::vector<CarvePoint> kept;
    kept.reserve(mesh.vertices.size());
    for (CarvePoly& poly : mesh.pieces)
        for (int i = 0; i < poly.vertCount; ++i)
        {
            uint16_t& to = remap[poly.verts[i]];
            if (to == kCarveNoVertex)
            {
                to = uint16_t(kept.size());
                kept.push_back(mesh.vertices[poly.verts[i]]);
            }
            poly.verts[i] = to;
        }
    mesh.vertices = std::move(kept);
}

void LinkNeighbours(CarveWorkMesh& mesh)
{
    struct EdgeRecord
    {
        uint16_t from, to;
        int32_t piece, edge, otherPiece, otherEdge, next;
    };
    std::vector<EdgeRecord> edges;
    std::vector<int32_t> first(mesh.vertices.size(), -1);
    for (size_t j = 0; j < mesh.pieces.size(); ++j)
    {
        const CarvePoly& poly = mesh.pieces[j];
        for (int e = 0; e < poly.vertCount; ++e)
        {
            const uint16_t a = poly.verts[e], b = poly.verts[(e + 1) % poly.vertCount];
            if (a < b)
            {
                edges.push_back({a, b, int32_t(j), e, -1, -1, first[a]});
                first[a] = int32_t(edges.size() - 1);
            }
        }
    }
    for (size_t k = 0; k < mesh.pieces.size(); ++k)
    {
        const CarvePoly& poly = mesh.pieces[k];
        for (int e = 0; e < poly.vertCount; ++e)
        {
            const uint16_t a = poly.verts[e], b = poly.verts[(e + 1) % poly.vertCount];
            if (a <= b)
                continue;
            for (int32_t at = first[b]; at >= 0; at = edges[size_t(at)].next)
            {
                EdgeRecord& record = edges[size_t(at)];
                if (record.to == a && record.otherPiece < 0)
                {
                    record.otherPiece = int32_t(k);
                    record.otherEdge = e;
                    break;
                }
            }
        }
    }
    for (const EdgeRecord& record : edges)
    {
        if (record.otherPiece < 0)
            continue;
        mesh.pieces[size_t(record.piece)].neis[record.edge] = uint16_t(record.otherPiece + 1);
        mesh.pieces[size_t(record.otherPiece)].neis[record.otherEdge] = uint16_t(record.piece + 1);
    }
}

void FinishWorkMesh(CarveWorkMesh& mesh)
{
    CompactVertices(mesh);
    LinkNeighbours(mesh);
}
