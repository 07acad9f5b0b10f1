// libFuzzer target over the navigation agent a level file carries. The first byte picks the read (bit 0: as a
// serialized file, with its type tree; otherwise the plain binary form); the rest is the agent's body. The agent is
// read, checked, placed on the sample floor's crowd, sent east and walked a few frames, then written back.
#include <cstddef>
#include <cstdint>
#include <vector>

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::vector<UInt8> body(data + 1, data + size);
    const UInt32 flags = (data[0] & 1) != 0 ? kReadWriteFromSerializedFile : kNoTransferInstructionFlags;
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
    for (int frame = 0; frame < 5; ++frame)
        GetNavMeshManager()->UpdateWith(0.02f);
    (void)agent->GetRemainingDistance();
    std::vector<UInt8> written;
    WriteObjectToMemory(*agent, written, flags);
    object->SetActive(false);
    DestroyObjectFully(object, false);
    return 0;
}
