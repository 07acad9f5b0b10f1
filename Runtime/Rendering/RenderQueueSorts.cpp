// The draw orders of the render paths: each comparison runs in the order written, the first difference decides.
#include "Runtime/Rendering/RenderQueues.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// -1 when a draws first, 1 when b does, 0 on a tie.
template <class T>
int Ascending(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int32_t MaterialID(const QueueEntry& e) { return e.material != nullptr ? e.material->GetInstanceID() : 0; }
int32_t ShaderID(const QueueEntry& e) { return e.shader != nullptr ? e.shader->GetInstanceID() : 0; }

int CompareSorting(const QueueEntry& a, const QueueEntry& b)
{
    if (int c = Ascending(a.sortingLayer, b.sortingLayer))
        return c;
    if (int c = Ascending(a.sortingOrder, b.sortingOrder))
        return c;
    return Ascending(a.renderQueue, b.renderQueue);
}

// The first pass of an entry draws before its later passes.
int FirstPassFirst(const PassKey& a, const PassKey& b) { return Ascending(!a.IsFirstPass(), !b.IsFirstPass()); }

int MaterialIndexWhenUnbatched(const QueueEntry& a, const QueueEntry& b)
{
    return a.staticBatchKey == 0 && b.staticBatchKey == 0 ? Ascending(a.materialIndex, b.materialIndex) : 0;
}
} // namespace

bool ForwardOpaqueLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = -Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(ShaderID(a), ShaderID(b));
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = -Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = -Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool ForwardTransparentLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = -Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(ShaderID(a), ShaderID(b));
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool VertexLitOpaqueLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = -Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = -Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool VertexLitTransparentLess(const QueueEntry* entries, const PassKey& ka, const PassKey& kb)
{
    const QueueEntry& a = entries[ka.entryIndex];
    const QueueEntry& b = entries[kb.entryIndex];
    int c = CompareSorting(a, b);
    if (c == 0) c = Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = Ascending(a.distanceSortOrder, b.distanceSortOrder);
    if (c == 0) c = FirstPassFirst(ka, kb);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = MaterialIndexWhenUnbatched(a, b);
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = Ascending(ka.PassIndex(), kb.PassIndex());
    if (c == 0) c = Ascending(ka.entryIndex, kb.entryIndex);
    return c < 0;
}

bool PrePassBaseLess(const QueueEntry& a, const QueueEntry& b)
{
    int c = CompareSorting(a, b);
    if (c == 0) c = Ascending(a.lightmapIndex, b.lightmapIndex);
    if (c == 0) c = -Ascending(a.staticBatchKey, b.staticBatchKey);
    if (c == 0) c = Ascending(MaterialID(a), MaterialID(b));
    if (c == 0) c = -Ascending(a.sortDistance, b.sortDistance);
    if (c == 0) c = -Ascending(a.distanceSortOrder, b.distanceSortOrder);
    return c < 0;
}
