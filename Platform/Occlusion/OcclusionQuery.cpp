#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "Platform/Occlusion/OcclusionDepth.h"
#include "Platform/Occlusion/OcclusionShadows.h"

namespace occlusion
{
bool BoxesOverlap(const Box& a, const Box& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.max[i] < b.min[i] || b.max[i] < a.min[i])
            return false;
    return true;
}

bool PointInBox(const Box& box, const float point[3])
{
    for (int i = 0; i < 3; ++i)
        if (point[i] < box.min[i] || point[i] > box.max[i])
            return false;
    return true;
}

void ClipPlanes(const float m[16], float planes[6][4])
{
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            const float sign = side == 0 ? 1.0f : -1.0f;
            for (int c = 0; c < 4; ++c)
                planes[axis * 2 + side][c] = m[c * 4 + 3] + sign * m[c * 4 + axis];
        }
}

bool BoxInsidePlanes(const Box& box, const float (*planes)[4], int count)
{
    for (int p = 0; p < count; ++p)
    {
        // The corner furthest along the plane's normal.
        float sum = planes[p][3];
        for (int i = 0; i < 3; ++i)
            sum += planes[p][i] * (planes[p][i] >= 0.0f ? box.max[i] : box.min[i]);
        if (sum < 0.0f)
            return false;
    }
    return true;
}

namespace
{
bool PortalOpen(const Query& query, size_t portal)
{
    if (query.portalStates == nullptr)
        return true;
    return (query.portalStates[portal / 32] >> (portal % 32) & 1u) != 0;
}

// Cells reached from the eye's cell through open portals inside the frustum; -1 when the eye is in no cell.
int FloodCells(const Query& query, const float eye[3], const std::vector<std::array<float, 4>>& planes,
               std::vector<char>& reached)
{
    const Data& data = *query.data;
    reached.assign(data.cells.size(), 0);
    int eyeCell = -1;
    for (size_t c = 0; c < data.cells.size() && eyeCell < 0; ++c)
        if (PointInBox(data.cells[c].box, eye))
            eyeCell = int(c);
    if (eyeCell < 0)
        return -1;
    std::vector<int> pending{eyeCell};
    reached[size_t(eyeCell)] = 1;
    const auto* planeData = reinterpret_cast<const float(*)[4]>(planes.data());
    while (!pending.empty())
    {
        const int cell = pending.back();
        pending.pop_back();
        for (uint32_t k = data.cellPortalStart[size_t(cell)]; k < data.cellPortalStart[size_t(cell) + 1]; ++k)
        {
            const size_t p = size_t(data.cellPortals[k]);
            const PortalRecord& portal = data.portals[p];
            const int other = portal.cells[0] == cell ? portal.cells[1] : portal.cells[0];
            if (reached[size_t(other)] || !PortalOpen(query, p) ||
                !BoxInsidePlanes(portal.box, planeData, int(planes.size())))
                continue;
            reached[size_t(other)] = 1;
            pending.push_back(other);
        }
    }
    return eyeCell;
}

void Append(IndexList* list, int32_t value)
{
    if (list != nullptr && list->count < list->capacity)
        list->storage[list->count++] = value;
}
} // namespace

Query* CreateQuery(void* block, const Data* data)
{
    static_assert(sizeof(Query) <= kQuerySize, "the query fits the caller's block");
    if (block == nullptr || data == nullptr)
        return nullptr;
    return new (block) Query{data, nullptr, nullptr};
}

int QueryVisibility(Query* query, uint64_t /*flags*/, VisibilityResult& result, const CameraDescription& camera)
{
    if (result.objects != nullptr)
        result.objects->count = 0;
    if (result.clusters != nullptr)
        result.clusters->count = 0;
    if (query == nullptr || query->data == nullptr)
        return kQueryNoAnswer;
    const Data& data = *query->data;
    float clip[6][4];
    ClipPlanes(camera.worldToClip, clip);
    std::vector<std::array<float, 4>> planes;
    for (const auto& plane : clip)
        planes.push_back({plane[0], plane[1], plane[2], plane[3]});
    for (int i = 0; i < camera.extraPlaneCount && camera.extraPlanes != nullptr; ++i)
        planes.push_back({camera.extraPlanes[i * 4], camera.extraPlanes[i * 4 + 1], camera.extraPlanes[i * 4 + 2],
                          camera.extraPlanes[i * 4 + 3]});
    std::vector<char> reached;
    if (FloodCells(*query, camera.eye, planes, reached) < 0)
        return kQueryNoAnswer;

    DepthBuffer depth(result.depthBuffer, camera.worldToClip);
    for (const Box& occluder : data.occluders)
        depth.DrawOccluder(occluder, camera.eye);
    // A closed door on the edge of what is seen hides what lies behind it.
    for (size_t p = 0; p < data.portals.size(); ++p)
    {
        const PortalRecord& portal = data.portals[p];
        if (!PortalOpen(*query, p) && reached[size_t(portal.cells[0])] != reached[size_t(portal.cells[1])])
            depth.DrawOccluder(portal.box, camera.eye);
    }

    const auto* planeData = reinterpret_cast<const float(*)[4]>(planes.data());
    for (size_t c = 0; c < reached.size(); ++c)
        if (reached[c])
            Append(result.clusters, int32_t(c));
    for (size_t o = 0; o < data.objects.size(); ++o)
    {
        const ObjectRecord& object = data.objects[o];
        bool inReachedCell = false;
        for (int32_t r = 0; r < object.cellCount && !inReachedCell; ++r)
            inReachedCell = reached[size_t(data.cellRefs[size_t(object.firstCell + r)])] != 0;
        if (inReachedCell && BoxInsidePlanes(object.box, planeData, int(planes.size())) &&
            depth.BoxVisible(object.box.min, object.box.max))
            Append(result.objects, int32_t(o));
    }
    return 0;
}

int BoxVisibleInDepth(const void* depthBuffer, const float min[3], const float max[3])
{
    if (depthBuffer == nullptr)
        return 1;
    return DepthBuffer::Existing(depthBuffer).BoxVisible(min, max) ? 1 : 0;
}
} // namespace occlusion
