// libFuzzer target over what the network manager takes from outside: each input is a packet handed to the
// receive loop (with the timestamp rule and the trace) of a server and of a client that both hold two views,
// know the built-in calls and one script call ("Greet"), and take relayed messages from the sender, read as a call by name, read as view IDs to its end,
// unpacked by the state packer plainly and against a stored state made of the input itself, and read as the
// manager's stored form. The master server's client takes it as a message of the master server (as server and
// as client), the connection tester as a message of the tester, and the NAT, pong and proxy rows each take it
// behind their identifier.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
NetworkManager* s_FuzzNetworkManager = nullptr;
MasterServerInterface* s_FuzzMasterServer = nullptr;
ConnectionTester* s_FuzzTester = nullptr;
const uint8_t kFuzzRowIdentifiers[] = {69, 71, 73, 74, 28, 136};

// A view that reads whatever state reaches it to the end.
struct FuzzView : NetworkViewBase
{
    NetworkViewID id;
    SystemAddress owner;
    NetworkViewID GetViewID() const override { return id; }
    void SetViewID(const NetworkViewID& value) override { id = value; }
    uint32_t GetGroup() const override { return 0; }
    SystemAddress GetOwnerAddress() const override { return owner; }
    void ClearOnDisconnect() override {}
    void ClearInitialStateSent(int32_t) override {}
    void SetScope(int32_t, bool) override {}
    void SendState(const SystemAddress&, bool) override {}
    void ReceiveState(NetBitStream& stream, const NetStateMessageInfo&, bool) override
    {
        bool bit = false;
        while (stream.ReadBit(bit))
        {
        }
    }
};
FuzzView s_SceneView, s_OwnedView;

// Dispatches the input as a server, then as a client of the sender, each starting from an empty table.
void DispatchAsServerAndClient(NetworkManager& manager, const uint8_t* data, size_t size, const SystemAddress& sender)
{
    for (int32_t type : {kServer, kClient})
    {
        manager.Disconnect(0, false);
        manager.SetPeerType(type);
        manager.SetServerAddress(sender);
        manager.SetUseProxy(true);
        manager.SetProxyAddress(sender);
        s_OwnedView.owner = type == kServer ? sender : SystemAddress();
        manager.GetPeer()->InjectPacket(data, size, sender);
        manager.NetworkUpdate();
    }
    manager.Disconnect(0, false);
    manager.SetUseProxy(false);
}

void UnpackEverything(StatePacker& packer)
{
    bool flag = false;
    uint8_t byte = 0;
    int32_t number = 0;
    float value = 0.0f;
    Vector3f position;
    Quaternionf rotation;
    NetworkViewID id;
    char block[16] = {};
    int32_t blockLength = sizeof(block);
    for (int i = 0; i < 4 && packer.IsOk(); ++i)
    {
        packer.Serialize(flag);
        packer.Serialize(byte);
        packer.Serialize(number);
        packer.Serialize(value, 0.0f);
        packer.Serialize(position, 0.0f);
        packer.Serialize(rotation, 0.0f);
        packer.Serialize(id);
        packer.Serialize(block, blockLength);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (s_FuzzNetworkManager == nullptr)
    {
        StartEngineForFuzzing();
        s_FuzzNetworkManager = static_cast<NetworkManager*>(
            Object::CreateObjectByClassID(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kNetworkManager, s_FuzzNetworkManager);
        s_FuzzNetworkManager->SetDebugLevel(2);
        s_FuzzNetworkManager->RegisterRPC("Greet", &HandleScriptRPC);
        s_SceneView.id = NetworkViewID::Scene(1);
        s_OwnedView.id = NetworkViewID::Allocated(1);
        for (FuzzView* view : {&s_SceneView, &s_OwnedView})
        {
            s_FuzzNetworkManager->AddToAllViews(view);
            s_FuzzNetworkManager->AddToSynchronizedViews(view);
        }
    }
    NetworkManager& manager = *s_FuzzNetworkManager;
    const SystemAddress sender = SystemAddress::FromHostText("127.0.0.1", 40000);
    if (s_FuzzMasterServer == nullptr)
    {
        s_FuzzMasterServer = static_cast<MasterServerInterface*>(
            Object::CreateObjectByClassID(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kMasterServerInterface, s_FuzzMasterServer);
    }
    // Nothing listens at the master's and the tester's port: every message of theirs here is the input.
    const SystemAddress master = SystemAddress::FromHostText("127.0.0.1", 40001);
    for (int32_t type : {kServer, kClient})
    {
        manager.SetPeerType(type);
        s_FuzzMasterServer->SetMasterAddress(master);
        NetPacket packet;
        packet.systemAddress = master;
        packet.bytes.assign(data, data + size);
        s_FuzzMasterServer->HandlePacket(packet);
        s_FuzzMasterServer->UnregisterHost();
    }
    manager.SetPeerType(kDisconnected);
    if (s_FuzzTester == nullptr || s_FuzzTester->GetTestMode() == 0)
    {
        delete s_FuzzTester;
        s_FuzzTester = new ConnectionTester(SystemAddress::FromHostText("127.0.0.1", 40002), 1 + static_cast<int32_t>(size % 2), 0.0);
    }
    s_FuzzTester->GetPeer()->InjectPacket(data, size, s_FuzzTester->GetTesterAddress());
    s_FuzzTester->Update(1.0, 25000);
    std::vector<uint8_t> row(data, data + size);
    for (uint8_t identifier : kFuzzRowIdentifiers)
    {
        row.insert(row.begin(), identifier);
        DispatchAsServerAndClient(manager, row.data(), row.size(), sender);
        row.erase(row.begin());
    }

    manager.GetPeer()->InjectPacket(data, size, sender);
    manager.NetworkUpdate();
    DispatchAsServerAndClient(manager, data, size, sender);
    manager.GetPeer()->HandleRemoteCallPacket(data, size, sender);

    NetBitStream ids(data, size);
    NetworkViewID id;
    while (id.Read(ids))
    {
        NetBitStream back;
        id.Write(back);
    }

    NetBitStream plain(data, size);
    StatePacker plainReader(plain, true);
    UnpackEverything(plainReader);

    NetBitStream delta(data, size);
    std::vector<uint8_t> stored;
    StatePacker deltaReader(delta, &stored, data, static_cast<int32_t>(size / 2), true);
    UnpackEverything(deltaReader);

    std::vector<uint8_t> packed;
    NetBitStream repack;
    StatePacker writer(repack, &packed, stored.data(), static_cast<int32_t>(stored.size()), false);
    UnpackEverything(writer);

    const std::vector<UInt8> bytes(data, data + size);
    ReadObjectFromMemory(manager, bytes, 0);
    manager.FinishLoad(0);
    std::vector<UInt8> written;
    WriteObjectToMemory(manager, written, 0);
    return 0;
}
