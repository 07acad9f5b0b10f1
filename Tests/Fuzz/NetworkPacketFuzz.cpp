// libFuzzer target over what the network manager takes from outside. Each input is a packet taken by one consumer,
// picked by the input's length: the receive loop (with the timestamp rule and the trace) of a server or a client
// holding two views, knowing the built-in calls and one script call ("Greet") and taking relayed messages from the
// sender, plainly or behind a NAT, pong or proxy row's identifier; the master server's client as server or as
// client; or the connection tester. Every input is also read as a call by name, as view IDs to its end, unpacked
// by the state packer plainly and against a stored state made of the input itself, and read as the manager's
// stored form.
#include <cstddef>
#include <cstdint>
#include <iterator>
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

// Clears the manager's tables. Set to disconnected first, the disconnect skips its broadcast to every object
// in the world: that walk would cost each input more than all its parsing (its message is sent by the packets
// that end a connection).
void DisconnectQuietly(NetworkManager& manager)
{
    manager.SetPeerType(kDisconnected);
    manager.Disconnect(0, false);
}

// Dispatches the input as a server or as a client of the sender, starting from an empty table.
void DispatchAs(NetworkManager& manager, int32_t type, const uint8_t* data, size_t size, const SystemAddress& sender)
{
    DisconnectQuietly(manager);
    manager.SetPeerType(type);
    manager.SetServerAddress(sender);
    manager.SetUseProxy(true);
    manager.SetProxyAddress(sender);
    s_OwnedView.owner = type == kServer ? sender : SystemAddress();
    manager.GetPeer()->InjectPacket(data, size, sender);
    manager.NetworkUpdate();
    DisconnectQuietly(manager);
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
    // One consumer per input, picked by the input's length (a row and peer type of the manager, the master
    // server's client as server or client, or the tester): each can send a message to every object in the world,
    // a walk of the whole object table that costs more than all the reading below.
    constexpr size_t kDispatches = 2 * (std::size(kFuzzRowIdentifiers) + 1);
    const size_t pick = size % (kDispatches + 3);
    const int32_t type = pick % 2 == 0 ? kServer : kClient;
    if (pick < kDispatches && pick / 2 < std::size(kFuzzRowIdentifiers))
    {
        std::vector<uint8_t> row(data, data + size);
        row.insert(row.begin(), kFuzzRowIdentifiers[pick / 2]);
        DispatchAs(manager, type, row.data(), row.size(), sender);
    }
    else if (pick < kDispatches)
        DispatchAs(manager, type, data, size, sender);
    else if (pick < kDispatches + 2)
    {
        // Nothing listens at the master's and the tester's port: every message of theirs here is the input.
        manager.SetPeerType(type);
        s_FuzzMasterServer->SetMasterAddress(SystemAddress::FromHostText("127.0.0.1", 40001));
        NetPacket packet;
        packet.systemAddress = s_FuzzMasterServer->GetMasterAddress();
        packet.bytes.assign(data, data + size);
        s_FuzzMasterServer->HandlePacket(packet);
        s_FuzzMasterServer->UnregisterHost();
        manager.SetPeerType(kDisconnected);
    }
    else
    {
        if (s_FuzzTester == nullptr || s_FuzzTester->GetTestMode() == 0)
        {
            delete s_FuzzTester;
            s_FuzzTester = new ConnectionTester(SystemAddress::FromHostText("127.0.0.1", 40002),
                                                1 + static_cast<int32_t>(size > 0 ? data[0] % 2 : 0), 0.0);
        }
        s_FuzzTester->GetPeer()->InjectPacket(data, size, s_FuzzTester->GetTesterAddress());
        s_FuzzTester->Update(1.0, 25000);
    }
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
