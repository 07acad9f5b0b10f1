#include "Runtime/Terrain/TreeCellTree.h"

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/Terrain/TreeDatabase.h"

namespace
{
struct CellContext
{
    const TreeDatabase& database;
    std::vector<TreeInstance>& instances;
    Vector3f position;
    Vector3f size;
    int maxPerLeaf;
};

void GrowByTree(AABB& bounds, const CellContext& context, int32_t tree)
{
    const AABB box = TreeCellTree::TreeBox(context.database, context.instances[size_t(tree)], context.position,
                                           context.size);
    bounds.Encapsulate(box.GetMin());
    bounds.Encapsulate(box.GetMax());
}

void ComputeBounds(TreeCell& cell, const CellContext& context)
{
    if (cell.trees.empty())
        return;
    cell.bounds = AABB(TreeCellTree::BasePosition(context.instances[size_t(cell.trees[0])], context.position,
                                                  context.size),
                       Vector3f(0, 0, 0));
    for (int32_t tree : cell.trees)
        GrowByTree(cell.bounds, context, tree);
}

float PlaneSide(const TreeCell& cell, const Vector3f& base) { return cell.distance + Dot(cell.normal, base); }

void Split(TreeCell& cell, const CellContext& context)
{
    ComputeBounds(cell, context);
    if (int(cell.trees.size()) <= context.maxPerLeaf)
        return;
    AABB bases(TreeCellTree::BasePosition(context.instances[size_t(cell.trees[0])], context.position, context.size),
               Vector3f(0, 0, 0));
    for (int32_t tree : cell.trees)
        bases.Encapsulate(TreeCellTree::BasePosition(context.instances[size_t(tree)], context.position, context.size));
    const Vector3f extent = bases.GetExtent();
    if (extent.x < 1e-6f && extent.z < 1e-6f)
        return;
    cell.normal = extent.x > extent.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    cell.distance = -Dot(cell.normal, bases.GetCenter());
    std::vector<int32_t> positive, other;
    for (int32_t tree : cell.trees)
    {
        const Vector3f base = TreeCellTree::BasePosition(context.instances[size_t(tree)], context.position, context.size);
        (PlaneSide(cell, base) > 0 ? positive : other).push_back(tree);
    }
    if (positive.empty() || other.empty())
        return;
    cell.trees.clear();
    cell.positive = std::make_unique<TreeCell>();
    cell.positive->trees = std::move(positive);
    cell.other = std::make_unique<TreeCell>();
    cell.other->trees = std::move(other);
    Split(*cell.positive, context);
    Split(*cell.other, context);
}
} // namespace

TreeCell::~TreeCell() { DestroyBillboardMesh(); }

void TreeCell::DestroyBillboardMesh()
{
    if (billboardMesh != nullptr && Object::FindLoadedObject(billboardMeshID) == billboardMesh)
        DeleteObjectImmediately(billboardMesh);
    billboardMesh = nullptr;
    billboardMeshID = 0;
}

namespace TreeCellTree
{
Vector3f BasePosition(const TreeInstance& instance, const Vector3f& position, const Vector3f& size)
{
    return Vector3f(position.x + instance.position.x * size.x, position.y + instance.position.y * size.y,
                    position.z + instance.position.z * size.z);
}

AABB TreeBox(const TreeDatabase& database, const TreeInstance& instance, const Vector3f& position,
             const Vector3f& size)
{
    const Vector3f base = BasePosition(instance, position, size);
    const std::vector<TreeDatabase::Prototype>& prototypes = database.GetPrototypes();
    if (instance.index < 0 || size_t(instance.index) >= prototypes.size())
        return AABB(base, Vector3f(0, 0, 0));
    const AABB& bounds = prototypes[size_t(instance.index)].bounds;
    const Vector3f c = bounds.GetCenter(), e = bounds.GetExtent();
    const float w = instance.widthScale, h = instance.heightScale;
    return AABB(base + Vector3f(w * c.x, h * c.y, w * c.z), Vector3f(w * e.x, h * e.y, w * e.z));
}

std::unique_ptr<TreeCell> Build(const TreeDatabase& database, std::vector<TreeInstance>& instances,
                                const Vector3f& position, const Vector3f& size, int maxPerLeaf)
{
    auto root = std::make_unique<TreeCell>();
    root->trees.resize(instances.size());
    for (size_t i = 0; i < instances.size(); ++i)
        root->trees[i] = int32_t(i);
    if (!root->trees.empty())
        Split(*root, CellContext{database, instances, position, size, maxPerLeaf});
    return root;
}

bool Insert(TreeCell& root, const TreeDatabase& database, std::vector<TreeInstance>& instances,
            const Vector3f& position, const Vector3f& size, int maxPerLeaf)
{
    if (instances.empty())
        return false;
    const CellContext context{database, instances, position, size, maxPerLeaf};
    const int32_t tree = int32_t(instances.size() - 1);
    const Vector3f base = BasePosition(instances.back(), position, size);
    TreeCell* cell = &root;
    while (true)
    {
        GrowByTree(cell->bounds, context, tree);
        if (cell->IsLeaf())
            break;
        TreeCell* next = PlaneSide(*cell, base) > 0 ? cell->positive.get() : cell->other.get();
        if (next == nullptr)
            break;
        cell = next;
    }
    cell->sortedSector = -1;
    if (cell->billboardMesh != nullptr)
    {
        cell->DestroyBillboardMesh();
        cell->meshState = 0;
    }
    if (cell->trees.empty())
    {
        cell->trees.push_back(tree);
        ComputeBounds(*cell, context);
        return true;
    }
    if (int(cell->trees.size()) >= 2 * maxPerLeaf)
        return false;
    cell->trees.push_back(tree);
    GrowByTree(cell->bounds, context, tree);
    return true;
}
} // namespace TreeCellTree
