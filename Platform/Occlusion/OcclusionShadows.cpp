// Light and directional shadow-caster culling against the cells a camera's query reached.
#include <cmath>
#include <new>

#include "Platform/Occlusion/OcclusionShadows.h"

namespace occlusion
{
struct ShadowCuller
{
    const Data* data;
    const IndexList* reachedCells;
    float direction[3];
    const float* boxes;
    int boxCount;
};

namespace
{
// The ray from point along direction meets the box grown by extents (the swept box meets the cell).
bool RayMeetsGrownBox(const float point[3], const float direction[3], const Box& box, const float extents[3])
{
    float nearT = 0.0f, farT = INFINITY;
    for (int i = 0; i < 3; ++i)
    {
        const float low = box.min[i] - extents[i], high = box.max[i] + extents[i];
        if (std::fabs(direction[i]) < 1e-12f)
        {
            if (point[i] < low || point[i] > high)
                return false;
            continue;
        }
        float t0 = (low - point[i]) / direction[i], t1 = (high - point[i]) / direction[i];
        if (t0 > t1)
            std::swap(t0, t1);
        nearT = t0 > nearT ? t0 : nearT;
        farT = t1 < farT ? t1 : farT;
        if (nearT > farT)
            return false;
    }
    return true;
}

bool ShadowReachesCells(const ShadowCuller& culler, const float min[3], const float max[3])
{
    const float centre[3] = {(min[0] + max[0]) * 0.5f, (min[1] + max[1]) * 0.5f, (min[2] + max[2]) * 0.5f};
    const float extents[3] = {(max[0] - min[0]) * 0.5f, (max[1] - min[1]) * 0.5f, (max[2] - min[2]) * 0.5f};
    const IndexList& cells = *culler.reachedCells;
    for (int32_t i = 0; i < cells.Count(); ++i)
    {
        const int32_t cell = cells.storage[i];
        if (cell >= 0 && size_t(cell) < culler.data->cells.size() &&
            RayMeetsGrownBox(centre, culler.direction, culler.data->cells[size_t(cell)].box, extents))
            return true;
    }
    return false;
}

void AppendIndex(IndexList& list, int32_t value)
{
    if (list.count < list.capacity)
        list.storage[list.count++] = value;
}
} // namespace

ShadowCuller* CreateShadowCuller(void* block, const Data* data, const VisibilityResult& cameraResult,
                                 const float lightDirection[3], const float* boxes, int boxCount,
                                 const IndexList& /*visibleDynamic*/)
{
    static_assert(sizeof(ShadowCuller) <= kShadowCullerSize, "the culler fits the caller's block");
    if (block == nullptr || data == nullptr || cameraResult.clusters == nullptr)
        return nullptr;
    // Shadows fall away from the light: along the direction the light shines.
    return new (block) ShadowCuller{data, cameraResult.clusters, {lightDirection[0], lightDirection[1], lightDirection[2]},
                                    boxes, boxCount < 0 ? 0 : boxCount};
}

void StaticCasters(Query* /*query*/, ShadowCuller* culler, IndexList& output)
{
    output.count = 0;
    if (culler == nullptr)
        return;
    const auto& objects = culler->data->objects;
    for (size_t o = 0; o < objects.size(); ++o)
        if (ShadowReachesCells(*culler, objects[o].box.min, objects[o].box.max))
            AppendIndex(output, int32_t(o));
}

void DynamicCasters(Query* /*query*/, ShadowCuller* culler, IndexList& output)
{
    output.count = 0;
    if (culler == nullptr || culler->boxes == nullptr)
        return;
    for (int b = 0; b < culler->boxCount; ++b)
        if (ShadowReachesCells(*culler, culler->boxes + b * 6, culler->boxes + b * 6 + 3))
            AppendIndex(output, b);
}

void LightSpheres(Query* query, IndexList& list, const float* spheres, int sphereCount, const IndexList& clusters)
{
    if (query == nullptr || query->data == nullptr || spheres == nullptr)
        return;
    const Data& data = *query->data;
    int32_t kept = 0;
    for (int32_t i = 0; i < list.Count(); ++i)
    {
        const int32_t index = list.storage[i];
        if (index < 0 || index >= sphereCount)
            continue;
        const float* sphere = spheres + index * 4;
        bool touches = false;
        for (int32_t c = 0; c < clusters.Count() && !touches; ++c)
        {
            const int32_t cell = clusters.storage[c];
            if (cell < 0 || size_t(cell) >= data.cells.size())
                continue;
            const Box& box = data.cells[size_t(cell)].box;
            float distance = 0.0f;
            for (int k = 0; k < 3; ++k)
            {
                const float outside = sphere[k] < box.min[k] ? box.min[k] - sphere[k]
                                      : sphere[k] > box.max[k] ? sphere[k] - box.max[k]
                                                               : 0.0f;
                distance += outside * outside;
            }
            touches = distance <= sphere[3] * sphere[3];
        }
        if (touches)
            list.storage[kept++] = index;
    }
    list.count = kept;
}
} // namespace occlusion
