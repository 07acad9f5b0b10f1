#pragma once
// A terrain's trees sorted into a binary tree of boxes for culling: leaves hold up to a few hundred trees, split
// nodes cut their trees at the middle of the longer horizontal extent of their bases. Built from all trees at
// once; single new trees go in along one root-to-leaf path.
#include <cstdint>
#include <memory>
#include <vector>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Vector3.h"

class Mesh;
class TreeDatabase;

struct TreeCell
{
    TreeCell() = default;
    ~TreeCell();
    TreeCell(const TreeCell&) = delete;
    TreeCell& operator=(const TreeCell&) = delete;

    // Destroys the cell's billboard mesh, when it has one.
    void DestroyBillboardMesh();
    bool IsLeaf() const { return positive == nullptr && other == nullptr; }

    std::vector<int32_t> trees;
    AABB bounds = AABB::zero;
    Mesh* billboardMesh = nullptr;
    int32_t billboardMeshID = 0;
    int32_t sortedSector = -1;
    int32_t currentSector = -1;
    // 0 no mesh, 1 built and used this frame, -1 built but not yet used this frame.
    int32_t meshState = 0;
    Vector3f normal = Vector3f(1, 0, 0);
    float distance = 0.0f;
    std::unique_ptr<TreeCell> positive;
    std::unique_ptr<TreeCell> other;
};

namespace TreeCellTree
{
std::unique_ptr<TreeCell> Build(const TreeDatabase& database, std::vector<struct TreeInstance>& instances,
                                const Vector3f& position, const Vector3f& size, int maxPerLeaf);
// Puts the last instance in; false when the tree must be built again instead.
bool Insert(TreeCell& root, const TreeDatabase& database, std::vector<struct TreeInstance>& instances,
            const Vector3f& position, const Vector3f& size, int maxPerLeaf);
// The world position of an instance's base and its box.
Vector3f BasePosition(const struct TreeInstance& instance, const Vector3f& position, const Vector3f& size);
AABB TreeBox(const TreeDatabase& database, const struct TreeInstance& instance, const Vector3f& position,
             const Vector3f& size);
} // namespace TreeCellTree
