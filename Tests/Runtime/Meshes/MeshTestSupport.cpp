#include "Tests/Runtime/Meshes/MeshTestSupport.h"

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Tests/Support/EngineTestStart.h"

template <class TransferFunction>
void MeshUserProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

IMPLEMENT_OBJECT_CLASS(MeshUserProbe)
IMPLEMENT_OBJECT_SERIALIZE(MeshUserProbe)

namespace
{
void MeshProbeHandler(Object* receiver, int32_t messageIndex, MessageData& data)
{
    auto* probe = static_cast<MeshUserProbe*>(receiver);
    for (const MessageIdentifier* message : {&kOnDidModifyMesh, &kOnDidModifyMeshBounds, &kOnDidModifyMeshDelete})
        if (message->messageIndex == messageIndex && data.data.object != nullptr)
            probe->received.emplace_back(message->messageName);
    if (probe->unlinkWhenTold)
        probe->node.Unlink();
}

void RegisterMeshTestClasses() { REGISTER_CLASS_CALLBACKS(MeshUserProbe, nullptr, nullptr, nullptr); }

void RegisterMeshTestHandlers()
{
    RegisterMessageHandler(MeshUserProbe::kClassID, kOnDidModifyMesh, &MeshProbeHandler, 0);
    RegisterMessageHandler(MeshUserProbe::kClassID, kOnDidModifyMeshBounds, &MeshProbeHandler, 0);
    RegisterMessageHandler(MeshUserProbe::kClassID, kOnDidModifyMeshDelete, &MeshProbeHandler, Mesh::kClassID);
}

class MeshEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineTestStartOptions options;
        options.registerTestClasses = &RegisterMeshTestClasses;
        options.registerTestMessageHandlers = &RegisterMeshTestHandlers;
        StartEngineForTests(options);
    }
    void TearDown() override { StopEngineForTests(); }
};

[[maybe_unused]] testing::Environment* const s_MeshEnvironment = testing::AddGlobalTestEnvironment(new MeshEnvironment);
} // namespace
