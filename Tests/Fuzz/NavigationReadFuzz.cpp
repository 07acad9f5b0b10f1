// libFuzzer target over the navigation agent or obstacle a level file carries. The first byte picks the read (bit 0:
// as a serialized file, with its type tree; otherwise the plain binary form) and the object (bit 1: an obstacle);
// the rest is its body. An agent is read, checked, placed on the sample floor's crowd, sent east and walked a few
// frames beside an agent of the defaults coming the other way, then written back. An obstacle is read, checked,
// scaled and turned by the next bytes and carved into every tile of the floor; each carved tile must pass the tile
// checks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Runtime/Navigation/NavMeshLayers.h"
#include "Runtime/Navigation/NavMeshObstacle.h"
#include "Runtime/Navigation/OffMeshLink.h"
#include "Runtime/Navigation/TileMesh/CarveTile.h"
#include "Runtime/Navigation/NavMeshAgent.h"
#include "Runtime/Navigation/NavMeshManager.h"
#include "Runtime/Navigation/TileMesh/NavMesh.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tools/NavTileWriter/NavSampleFloor.h"

using namespace Orvel;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    CreateMessageHandlerTable();
    BuildMessageHandlerTable();
    SetIsScenePlaying(true);
    CreateNavMeshManager();
    static const std::vector<uint8_t> floor = navSampleFloorTileSet();
    dtNavMesh* mesh = createNavMesh();
    mesh->loadTileSet(floor.data(), int64_t(floor.size()));
    GetNavMeshManager()->LoadData(mesh, nullptr);
    return 0;
}

namespace
{
const std::vector<uint8_t>& FloorSet()
{
    static const std::vector<uint8_t> floor = navSampleFloorTileSet();
    return floor;
}

void CarveFuzzedObstacle(const std::vector<UInt8>& body, UInt32 flags)
{
    GameObject* object = CreateResetForFuzzing<GameObject>();
    Transform* transform = CreateResetForFuzzing<Transform>();
    object->AttachComponent(*transform);
    NavMeshObstacle* obstacle = CreateResetForFuzzing<NavMeshObstacle>();
    ReadObjectFromMemory(*obstacle, body, flags);
    TypeTree tree;
    BuildTypeTree(*obstacle, tree, flags);
    obstacle->CheckConsistency();
    object->AttachComponent(*obstacle);
    // The last 40 bytes, when there are so many, place the obstacle: position, rotation, scale (any floats).
    float pose[10] = {12, 1, 6, 0, 0, 0, 1, 1, 1, 1};
    if (body.size() >= sizeof pose)
        std::memcpy(pose, body.data() + body.size() - sizeof pose, sizeof pose);
    transform->SetPosition(Vector3f(pose[0], pose[1], pose[2]));
    transform->SetRotation(Quaternionf{pose[3], pose[4], pose[5], pose[6]});
    transform->SetLocalScale(Vector3f(pose[7], pose[8], pose[9]));
    CarveObstacleShape shape;
    obstacle->ComputeCarveData(shape);
    dtNavMesh* mesh = const_cast<dtNavMesh*>(GetNavMeshManager()->GetNavMesh());
    const std::vector<uint8_t>& floor = FloorSet();
    for (int slot = 0; mesh && slot < mesh->slotCount(); ++slot)
    {
        if (!mesh->tileAtSlot(slot)->header)
            continue;
        const CarveTileOutcome outcome = CarveTile(*mesh, slot, &shape, 1);
        const dtMeshTile* tile = mesh->tileAtSlot(slot);
        if (outcome.result == CarveTileResult::AddFailed || !tile->header ||
            !navTileDataIsSound(tile->data, tile->dataSize))
            std::abort();
        mesh->reloadTileFromSet(floor.data(), int64_t(floor.size()), slot);
    }
    DestroyObjectFully(object, false);
}
// The same bytes as a layer table and as a link: each reads, describes itself and writes back.
void ReadFuzzedLayersAndLink(const std::vector<UInt8>& body, UInt32 flags)
{
    NavMeshLayers* layers = CreateResetForFuzzing<NavMeshLayers>();
    ReadObjectFromMemory(*layers, body, flags);
    TypeTree layerTree;
    BuildTypeTree(*layers, layerTree, flags);
    for (uint32_t i = 0; i < uint32_t(NavMeshLayers::kLayerCount); ++i)
        (void)layers->GetLayerCost(i);
    std::vector<UInt8> written;
    WriteObjectToMemory(*layers, written, flags);
    DestroyObjectFully(layers, false);

    OffMeshLink* link = CreateResetForFuzzing<OffMeshLink>();
    ReadObjectFromMemory(*link, body, flags);
    TypeTree linkTree;
    BuildTypeTree(*link, linkTree, flags);
    WriteObjectToMemory(*link, written, flags);
    DestroyObjectFully(link, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    const UInt32 flags = (data[0] & 1) != 0 ? kReadWriteFromSerializedFile : kNoTransferInstructionFlags;
    if ((data[0] & 2) != 0)
    {
        CarveFuzzedObstacle(body, flags);
        return 0;
    }
    if ((data[0] & 4) != 0)
    {
        ReadFuzzedLayersAndLink(body, flags);
        return 0;
    }
    GameObject* object = CreateResetForFuzzing<GameObject>();
    Transform* transform = CreateResetForFuzzing<Transform>();
    object->AttachComponent(*transform);
    transform->SetPosition(Vector3f(NavSampleFloor::kWestEnd[0], 0, NavSampleFloor::kWestEnd[2]));
    NavMeshAgent* agent = CreateResetForFuzzing<NavMeshAgent>();
    ReadObjectFromMemory(*agent, body, flags);
    TypeTree tree;
    BuildTypeTree(*agent, tree, flags);
    agent->CheckConsistency();
    object->AttachComponent(*agent);
    object->SetActive(true);
    if (!agent->InCrowd())
        agent->AddToCrowd();
    agent->SetDestination(Vector3f(NavSampleFloor::kEastEnd[0], 0, NavSampleFloor::kEastEnd[2]));
    // An agent of the defaults comes the other way, so the read one has a neighbour to avoid.
    GameObject* other = CreateResetForFuzzing<GameObject>();
    Transform* otherTransform = CreateResetForFuzzing<Transform>();
    other->AttachComponent(*otherTransform);
    otherTransform->SetPosition(Vector3f(NavSampleFloor::kWestEnd[0] + 2, 0, NavSampleFloor::kWestEnd[2]));
    NavMeshAgent* oncoming = CreateResetForFuzzing<NavMeshAgent>();
    other->AttachComponent(*oncoming);
    other->SetActive(true);
    oncoming->SetDestination(Vector3f(NavSampleFloor::kWestEnd[0], 0, NavSampleFloor::kWestEnd[2]));
    for (int frame = 0; frame < 5; ++frame)
        GetNavMeshManager()->UpdateWith(0.02f);
    (void)agent->GetRemainingDistance();
    std::vector<UInt8> written;
    WriteObjectToMemory(*agent, written, flags);
    object->SetActive(false);
    DestroyObjectFully(object, false);
    other->SetActive(false);
    DestroyObjectFully(other, false);
    return 0;
}
