#include "Runtime/Navigation/CarveObstacleSet.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Navigation/NavMeshAsset.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Utilities/Log.h"

namespace
{
template <typename... Args>
void CarveError(const char* format, Args... args)
{
    char text[160];
    std::snprintf(text, sizeof text, format, args...);
    ErrorString(text);
}

float HalfExtentLength2(const CarveObstacleShape& shape)
{
    return shape.halfExtents[0] * shape.halfExtents[0] + shape.halfExtents[1] * shape.halfExtents[1] +
           shape.halfExtents[2] * shape.halfExtents[2];
}

bool OverlapsAny(const std::vector<CarveStaleBox>& boxes, const float* tmin, const float* tmax)
{
    for (const CarveStaleBox& box : boxes)
        if (CarveBoxesOverlap(box.bmin, box.bmax, tmin, tmax))
            return true;
    return false;
}

std::vector<CarveObstacleShape> CollectTileObstacles(const CarveObstacleSet& set, const float* tmin, const float* tmax)
{
    std::vector<CarveObstacleShape> taken;
    for (const CarveEntry& entry : set.entries)
        if (entry.computed && CarveBoxesOverlap(entry.shape.bmin, entry.shape.bmax, tmin, tmax))
            taken.push_back(entry.shape);
    std::stable_sort(taken.begin(), taken.end(), CarveEntryLess);
    return taken;
}

void LogCarveFailure(const CarveTileOutcome& outcome, bool& loggedTooMany)
{
    if (outcome.result == CarveTileResult::TooManyPieces && !loggedTooMany)
    {
        loggedTooMany = true;
        CarveError("NavMesh carving failed. Too many polygons created (%i where maximum is %i)", outcome.pieceCount,
                       outcome.maxPieces);
    }
}
} // namespace

bool CarveEntryLess(const CarveObstacleShape& a, const CarveObstacleShape& b)
{
    if (a.matrix[12] != b.matrix[12])
        return a.matrix[12] < b.matrix[12];
    if (a.matrix[14] != b.matrix[14])
        return a.matrix[14] < b.matrix[14];
    if (a.matrix[13] != b.matrix[13])
        return a.matrix[13] < b.matrix[13];
    return HalfExtentLength2(a) > HalfExtentLength2(b);
}

int AddCarveObstacle(CarveObstacleSet& set, NavMeshObstacle* obstacle)
{
    CarveEntry entry;
    entry.obstacle = obstacle;
    set.entries.push_back(entry);
    return int(set.entries.size()) - 1;
}

void RemoveCarveObstacle(CarveObstacleSet& set, int* carveIndex)
{
    const int at = *carveIndex;
    if (at < 0 || size_t(at) >= set.entries.size())
        return;
    CarveEntry& entry = set.entries[size_t(at)];
    if (entry.computed)
    {
        CarveStaleBox box;
        std::copy(entry.shape.bmin, entry.shape.bmin + 3, box.bmin);
        std::copy(entry.shape.bmax, entry.shape.bmax + 3, box.bmax);
        set.staleBounds.push_back(box);
    }
    entry = set.entries.back();
    set.entries.pop_back();
    if (size_t(at) < set.entries.size() && set.entries[size_t(at)].obstacle)
        set.entries[size_t(at)].obstacle->SetCarveIndex(at);
    *carveIndex = -1;
}

bool UpdateCarving(CarveObstacleSet& set, NavMesh* navMesh)
{
    dtNavMesh* mesh = navMesh ? navMesh->runtimeMesh() : nullptr;
    if (!mesh)
        return false;
    std::vector<int> moved;
    for (size_t i = 0; i < set.entries.size(); ++i)
    {
        CarveEntry& entry = set.entries[i];
        if (!entry.obstacle || !entry.obstacle->NeedsCarveUpdate())
            continue;
        if (entry.computed)
        {
            CarveStaleBox box;
            std::copy(entry.shape.bmin, entry.shape.bmin + 3, box.bmin);
            std::copy(entry.shape.bmax, entry.shape.bmax + 3, box.bmax);
            set.staleBounds.push_back(box);
        }
        entry.obstacle->ComputeCarveData(entry.shape);
        entry.computed = true;
        moved.push_back(int(i));
    }
    if (moved.empty() && set.staleBounds.empty())
        return false;
    const DynamicArray<UInt8>& bytes = navMesh->meshData();
    // The tile set's count, not the mesh's: a slot left empty by a failed carve lowers the latter.
    const int slots = std::min(navTileSetTileCount(bytes.Data(), int64_t(bytes.Size())), mesh->slotCount());
    bool changed = false, loggedTooMany = false, loggedAddFailure = false;
    for (int slot = 0; slot < slots; ++slot)
    {
        if (!mesh->tileAtSlot(slot)->header)
        {
            // An empty slot gets its baked tile back before it is looked at.
            if (dtStatusFailed(mesh->reloadTileFromSet(bytes.Data(), int64_t(bytes.Size()), slot)))
                continue;
            changed = true;
        }
        const dtMeshHeader& header = *mesh->tileAtSlot(slot)->header;
        const float r = header.walkableRadius;
        const float tmin[3] = {header.bmin[0] - r, header.bmin[1], header.bmin[2] - r};
        const float tmax[3] = {header.bmax[0] + r, header.bmax[1] + r, header.bmax[2] + r};
        bool hitByMove = false;
        for (int index : moved)
            hitByMove = hitByMove || CarveBoxesOverlap(set.entries[size_t(index)].shape.bmin,
                                                       set.entries[size_t(index)].shape.bmax, tmin, tmax);
        if (!hitByMove && !OverlapsAny(set.staleBounds, tmin, tmax))
            continue;
        const std::vector<CarveObstacleShape> obstacles = CollectTileObstacles(set, tmin, tmax);
        if (dtStatusFailed(mesh->reloadTileFromSet(bytes.Data(), int64_t(bytes.Size()), slot)))
            continue;
        changed = true;
        if (obstacles.empty())
            continue;
        const CarveTileOutcome outcome = CarveTile(*mesh, slot, obstacles.data(), int(obstacles.size()));
        LogCarveFailure(outcome, loggedTooMany);
        if (outcome.result == CarveTileResult::Refused)
            CarveError("NavMesh carving of tile %d refused: the carved tile is too large", slot);
        if (outcome.result == CarveTileResult::AddFailed)
        {
            // Rather than a hole where the tile was, the baked tile is put back into the free slot.
            mesh->reloadTileFromSet(bytes.Data(), int64_t(bytes.Size()), slot);
            if (!loggedAddFailure)
                CarveError("NavMesh carving of tile %d failed: the carved tile was refused, the baked tile stays",
                               slot);
            loggedAddFailure = true;
        }
    }
    set.staleBounds.clear();
    return changed;
}
