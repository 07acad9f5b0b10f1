#include "Tools/SerializedFileWriter/LightingBodies.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace
{
using V3 = std::array<double, 3>;

V3 Sub(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
V3 Add(const V3& a, const V3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
V3 Cross(const V3& a, const V3& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 Of(const std::array<float, 3>& v) { return {v[0], v[1], v[2]}; }

// The three rows of the inverse of the matrix whose columns are a, b and c.
void Inverse3(const V3& a, const V3& b, const V3& c, std::array<float, 12>& out)
{
    const V3 r0 = Cross(b, c), r1 = Cross(c, a), r2 = Cross(a, b);
    const double det = Dot(a, r0);
    const V3 rows[3] = {r0, r1, r2};
    for (int r = 0; r < 3; ++r)
    {
        for (int k = 0; k < 3; ++k)
            out[size_t(4 * r + k)] = det != 0.0 ? float(rows[r][size_t(k)] / det) : 0.0f;
        out[size_t(4 * r + 3)] = 0.0f;
    }
}

void Row(std::array<float, 12>& m, int r, const V3& v, double constant, double scale)
{
    for (int k = 0; k < 3; ++k)
        m[size_t(4 * r + k)] = float(v[size_t(k)] / scale);
    m[size_t(4 * r + 3)] = float(constant / scale);
}

std::pair<int32_t, int32_t> Edge(int32_t a, int32_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }
} // namespace

ProbeSet BuildProbeSet(const std::vector<std::array<float, 3>>& positions,
                       const std::vector<std::array<float, 27>>& coefficients,
                       const std::vector<std::array<int32_t, 4>>& innerCells)
{
    ProbeSet set;
    set.positions = positions;
    set.coefficients = coefficients;
    set.hullRays.assign(positions.size(), {0, 0, 0});
    // Faces by their sorted corners: the cells that have them.
    std::map<std::array<int32_t, 3>, std::vector<std::pair<int32_t, int32_t>>> faces; // cell, opposite corner slot
    for (size_t i = 0; i < innerCells.size(); ++i)
    {
        ProbeCell cell;
        cell.indices = innerCells[i];
        const V3 p3 = Of(positions[size_t(cell.indices[3])]);
        Inverse3(Sub(Of(positions[size_t(cell.indices[0])]), p3), Sub(Of(positions[size_t(cell.indices[1])]), p3),
                 Sub(Of(positions[size_t(cell.indices[2])]), p3), cell.matrix);
        cell.neighbors = {-1, -1, -1, -1};
        for (int32_t c = 0; c < 4; ++c)
        {
            std::array<int32_t, 3> face{};
            int n = 0;
            for (int32_t k = 0; k < 4; ++k)
                if (k != c)
                    face[size_t(n++)] = cell.indices[size_t(k)];
            std::sort(face.begin(), face.end());
            faces[face].push_back({int32_t(i), c});
        }
        set.cells.push_back(cell);
    }
    // Hull triangles: faces of one cell only, turned so that (A2 - A0) x (A1 - A0) points out.
    struct Hull
    {
        std::array<int32_t, 3> corners;
        int32_t inner;
        V3 normal;
    };
    std::vector<Hull> hull;
    for (auto& [face, users] : faces)
    {
        if (users.size() == 2)
        {
            set.cells[size_t(users[0].first)].neighbors[size_t(users[0].second)] = users[1].first;
            set.cells[size_t(users[1].first)].neighbors[size_t(users[1].second)] = users[0].first;
            continue;
        }
        const ProbeCell& owner = set.cells[size_t(users[0].first)];
        const V3 opposite = Of(positions[size_t(owner.indices[size_t(users[0].second)])]);
        std::array<int32_t, 3> corners = face;
        const V3 a0 = Of(positions[size_t(corners[0])]);
        V3 n = Cross(Sub(Of(positions[size_t(corners[2])]), a0), Sub(Of(positions[size_t(corners[1])]), a0));
        if (Dot(Sub(opposite, a0), n) > 0.0)
        {
            std::swap(corners[1], corners[2]);
            n = {-n[0], -n[1], -n[2]};
        }
        const double length = std::sqrt(Dot(n, n));
        hull.push_back({corners, users[0].first, {n[0] / length, n[1] / length, n[2] / length}});
        set.cells[size_t(users[0].first)].neighbors[size_t(users[0].second)] = int32_t(set.cells.size() + hull.size() - 1);
    }
    // Each hull probe's ray: the mean of its triangles' outward normals.
    std::vector<V3> rays(positions.size(), V3{0, 0, 0});
    for (const Hull& h : hull)
        for (int32_t corner : h.corners)
            rays[size_t(corner)] = Add(rays[size_t(corner)], h.normal);
    for (size_t i = 0; i < rays.size(); ++i)
    {
        const double length = std::sqrt(Dot(rays[i], rays[i]));
        if (length > 0.0)
            set.hullRays[i] = {float(rays[i][0] / length), float(rays[i][1] / length), float(rays[i][2] / length)};
    }
    // Open cells, with their neighbours across the hull's edges.
    const int32_t firstOuter = int32_t(set.cells.size());
    std::map<std::pair<int32_t, int32_t>, std::vector<std::pair<int32_t, int32_t>>> edges;
    for (size_t h = 0; h < hull.size(); ++h)
    {
        const std::array<int32_t, 3>& c = hull[h].corners;
        ProbeCell cell;
        cell.indices = {c[0], c[1], c[2], -1};
        cell.neighbors = {-1, -1, -1, hull[h].inner};
        const V3 a0 = Of(positions[size_t(c[0])]);
        const V3 r0 = Of(set.hullRays[size_t(c[0])]);
        const V3 e1 = Sub(Of(positions[size_t(c[1])]), a0), e2 = Sub(Of(positions[size_t(c[2])]), a0);
        const V3 d1 = Sub(Of(set.hullRays[size_t(c[1])]), r0), d2 = Sub(Of(set.hullRays[size_t(c[2])]), r0);
        const V3 c0 = Cross(e1, e2);
        const V3 c1 = Add(Cross(e1, d2), Cross(d1, e2));
        const V3 c2 = Cross(d1, d2);
        // f(t) = (p - A0(t)) . (A1(t) - A0(t)) x (A2(t) - A0(t)) = k3 t^3 + k2 t^2 + k1 t + k0, each k affine in p.
        const double k3 = -Dot(r0, c2);
        double scale = k3;
        if (std::fabs(k3) < 1e-9)
        {
            cell.indices[3] = -2;
            scale = 1.0;
        }
        Row(cell.matrix, 0, c2, -Dot(a0, c2) - Dot(r0, c1), scale);
        Row(cell.matrix, 1, c1, -Dot(a0, c1) - Dot(r0, c0), scale);
        Row(cell.matrix, 2, c0, -Dot(a0, c0), scale);
        set.cells.push_back(cell);
        for (int32_t k = 0; k < 3; ++k)
            edges[Edge(c[size_t((k + 1) % 3)], c[size_t((k + 2) % 3)])].push_back({firstOuter + int32_t(h), k});
    }
    for (auto& [edge, users] : edges)
        if (users.size() == 2)
        {
            set.cells[size_t(users[0].first)].neighbors[size_t(users[0].second)] = users[1].first;
            set.cells[size_t(users[1].first)].neighbors[size_t(users[1].second)] = users[0].first;
        }
    return set;
}

ProbeSet BuildProbeBox(const std::array<float, 3>& min, const std::array<float, 3>& max,
                       const std::array<std::array<float, 27>, 8>& coefficients)
{
    std::vector<std::array<float, 3>> positions;
    for (int i = 0; i < 8; ++i)
        positions.push_back({(i & 1) ? max[0] : min[0], (i & 2) ? max[1] : min[1], (i & 4) ? max[2] : min[2]});
    // The even corners make the middle cell; each odd corner a cell with its three neighbours.
    const std::vector<std::array<int32_t, 4>> cells = {
        {0, 3, 5, 6}, {1, 0, 3, 5}, {2, 3, 0, 6}, {4, 5, 6, 0}, {7, 6, 5, 3}};
    return BuildProbeSet(positions, std::vector<std::array<float, 27>>(coefficients.begin(), coefficients.end()), cells);
}

ProbeSet BuildProbeGrid(int n, const std::function<std::array<float, 27>(int, int, int)>& probe)
{
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 27>> coefficients;
    for (int z = 0; z < n; ++z)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
            {
                positions.push_back({float(x), float(y), float(z)});
                coefficients.push_back(probe(x, y, z));
            }
    auto index = [n](int x, int y, int z) { return int32_t(x + n * (y + n * z)); };
    std::vector<std::array<int32_t, 4>> cells;
    for (int z = 0; z + 1 < n; ++z)
        for (int y = 0; y + 1 < n; ++y)
            for (int x = 0; x + 1 < n; ++x)
            {
                int32_t corner[8];
                for (int c = 0; c < 8; ++c)
                    corner[c] = index(x + (c & 1), y + ((c >> 1) & 1), z + ((c >> 2) & 1));
                // The middle cell takes the local corners with an even bit count (0, 3, 5, 6) or, in every other
                // cube, the odd ones (1, 2, 4, 7); each remaining corner makes a cell with its three neighbours.
                const bool flip = ((x + y + z) & 1) != 0;
                const int middle[4] = {flip ? 1 : 0, flip ? 2 : 3, flip ? 4 : 5, flip ? 7 : 6};
                const int others[4] = {flip ? 0 : 1, flip ? 3 : 2, flip ? 5 : 4, flip ? 6 : 7};
                cells.push_back({corner[middle[0]], corner[middle[1]], corner[middle[2]], corner[middle[3]]});
                for (int o : others)
                    cells.push_back({corner[o], corner[o ^ 1], corner[o ^ 2], corner[o ^ 4]});
            }
    return BuildProbeSet(positions, coefficients, cells);
}

std::array<float, 27> ConstantProbe(float r, float g, float b)
{
    // The shaders evaluate coefficient 0 with 1 / (2 sqrt(pi)).
    const float scale = 2.0f * 1.7724539f;
    std::array<float, 27> sh{};
    sh[0] = r * scale;
    sh[1] = g * scale;
    sh[2] = b * scale;
    return sh;
}

std::vector<uint8_t> LightProbesBody(const std::string& name, const ProbeSet& set)
{
    ObjectBodyWriter body;
    body.String(name);
    body.Int32(int32_t(set.positions.size()));
    for (const auto& p : set.positions)
        body.Float(p[0]).Float(p[1]).Float(p[2]);
    body.Int32(int32_t(set.coefficients.size()));
    for (const auto& sh : set.coefficients)
        for (float v : sh)
            body.Float(v);
    body.Int32(int32_t(set.cells.size()));
    for (const ProbeCell& cell : set.cells)
    {
        for (int32_t v : cell.indices)
            body.Int32(v);
        for (int32_t v : cell.neighbors)
            body.Int32(v);
        for (float v : cell.matrix)
            body.Float(v);
    }
    body.Int32(int32_t(set.hullRays.size()));
    for (const auto& r : set.hullRays)
        body.Float(r[0]).Float(r[1]).Float(r[2]);
    return body.Bytes();
}

std::vector<uint8_t> LightmapSettingsBody(int32_t probesFile, int32_t probesID, const std::vector<LightmapRecordRef>& lightmaps,
                                          int32_t mode, int32_t bakedColorSpace, bool dualInForward)
{
    ObjectBodyWriter body;
    body.PPtr(probesFile, probesID);
    body.Int32(int32_t(lightmaps.size()));
    for (const LightmapRecordRef& record : lightmaps)
        body.PPtr(record.lightmapFile, record.lightmapID).PPtr(record.indirectFile, record.indirectID);
    body.Int32(mode).Int32(bakedColorSpace).Bool(dualInForward).Align();
    return body.Bytes();
}
