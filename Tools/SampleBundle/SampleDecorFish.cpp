#include "Tools/SampleBundle/SampleDecorFish.h"

#include <array>
#include <string>

#include "Game/Fishing/RandomFishSpawner.h"
#include "Tools/SampleBundle/SampleResourcePath.h"
#include "Tools/SampleBundle/SampleTableFish.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleTableTree.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
// The decorative paths: lanes spread over the sea's depth, every other one swimming back, every third bending.
constexpr float kDecorLaneTop = -27.0f;
constexpr float kDecorLaneStep = 54.0f / float(RandomFishSpawner::kPathCount - 1);
constexpr float kDecorLaneBend = 5.0f;

// The prefabs' tree: an inactive holder with one fish of each kind; the prefabs' game-object local IDs.
std::array<int32_t, RandomFishSpawner::kKindCount> DecorFishTree(TableTree& tree)
{
    TableNode& holder = tree.Add("DecorFish", nullptr);
    holder.active = false;
    std::array<TableNode*, RandomFishSpawner::kKindCount> fish{};
    for (int32_t kind = 0; kind < RandomFishSpawner::kKindCount; ++kind)
        fish[size_t(kind)] = &AddTableFishPrefab(tree, holder, kind);
    tree.Number(kDecorFishFirstLocalID);
    std::array<int32_t, RandomFishSpawner::kKindCount> ids{};
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = fish[i]->gameObject;
    return ids;
}
} // namespace

void AddDecorFishResources(ObjectBodyWriter& body)
{
    TableTree tree;
    const auto ids = DecorFishTree(tree);
    const std::string prefix = SampleResourcePath(RandomFishSpawner::kPrefabPrefix);
    for (size_t kind = 0; kind < ids.size(); ++kind)
        body.String(prefix + std::to_string(kind)).PPtr(0, ids[kind]);
}

int32_t DecorFishResourceCount()
{
    return RandomFishSpawner::kKindCount;
}

bool AddDecorFishSprites(SerializedFileWriter& file)
{
    return AddTableSpriteAssets(file);
}

void AddDecorFishPrefabs(SerializedFileWriter& file)
{
    TableTree tree;
    DecorFishTree(tree);
    tree.Write(file, kDecorFishFirstLocalID);
}

void AddDecorFishPaths(TableTree& tree)
{
    TableNode& root = tree.Add(RandomFishSpawner::kPathRoot, nullptr);
    for (int32_t i = 0; i < RandomFishSpawner::kPathCount; ++i)
    {
        const float z = kDecorLaneTop + kDecorLaneStep * float(i);
        const float from = i % 2 == 0 ? -kFishPathOutX : kFishPathOutX;
        const float bend = i % 3 == 0 ? 0.0f : (i % 3 == 1 ? kDecorLaneBend : -kDecorLaneBend);
        AddTableWaypointPath(tree, root, RandomFishSpawner::kPathPrefix + std::to_string(i + 1),
                             {{from, z}, {0.0f, z + bend}, {-from, z}});
    }
}
} // namespace sampletable
