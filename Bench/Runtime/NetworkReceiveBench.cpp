// What a networked client spends on what arrives, against its floors: the network manager's dispatch of
// 10,000 delta Transform updates of one view (screening, the view lookup, the delta read and the Transform
// write) against the layer's raw receive of the same packets; and an arriving call of a script method taking
// (int, float, Vector3), decoded from its bits and invoked, against invoking the same method directly through
// the runtime's invoker with those values.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "Bench/BenchMain.h"
#include "Bench/Toolkits/PexaBenchEngine.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkScriptBridge.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Networking/NetworkView.h"

class NetworkBenchHitScript : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(NetworkBenchHitScript)
public:
    ORVEL_DECLARE_METHOD_WITH(Hit, (.template Attribute<OrvelEngine::RPC>()), void(int32_t damage, float force, OrvelEngine::Vector3 at));
    static inline double s_Sum = 0.0;
};
ORVEL_DEFINE_CLASS(NetworkBenchHitScript, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "NetworkBenchHitScript") {}
void NetworkBenchHitScript::Hit(int32_t damage, float force, OrvelEngine::Vector3 at) { s_Sum += damage + force + at.y; }

namespace
{
constexpr int kUpdates = 10000;
const SystemAddress kServer = SystemAddress::FromHostText("127.0.0.1", 5);

// The engine, the scripting runtime and a network manager that is a client of kServer, once per program.
NetworkManager& NetworkBenchClient()
{
    static NetworkManager* manager = [] {
        static pexabench::Engine engine("network-receive-bench");
        SetGlobalManager(kInputManager, pexabench::Create<InputManager>());
        NetworkManager* created = pexabench::Create<NetworkManager>();
        SetGlobalManager(kNetworkManager, created);
        created->GetPeer()->Startup(1, 0);
        created->SetServerAddress(kServer);
        // The server's answer: protocol 1, server 0, this client 1, batches of 50, one batch (index 1).
        const uint8_t init[] = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 1};
        created->GetPeer()->InjectPacket(init, sizeof(init), kServer);
        created->NetworkUpdate();
        return created;
    }();
    return *manager;
}

// A scene view observing its Transform (reliable delta), the initial state it was given, and 10,000 updates
// from the server, each a delta against the one before; the last brings the Transform back to the initial
// state, so the sequence can be delivered again and again.
struct DeltaUpdates
{
    Orvel::GameObject* gameObject = nullptr;
    std::vector<std::vector<uint8_t>> packets;

    DeltaUpdates()
    {
        NetworkBenchClient();
        gameObject = Orvel::CreateDefaultGameObject("Mover");
        NetworkView* view = static_cast<NetworkView*>(Orvel::AddComponent(*gameObject, NetworkView::kClassID, nullptr, nullptr));
        view->SetObserved(gameObject->QueryComponent<Orvel::Transform>());
        view->SetStateSynchronization(NetworkView::kSyncReliableDelta);
        view->SetViewID(NetworkViewID::Scene(1));
        std::vector<uint8_t> previous;
        auto pack = [&](uint8_t identifier, int step, bool delta) {
            NetBitStream stream;
            stream.WriteUInt8(kNetIdTimestamp);
            stream.WriteUInt64BE(static_cast<uint64_t>(step));
            stream.WriteUInt8(identifier);
            NetworkViewID::Scene(1).Write(stream);
            std::vector<uint8_t> next;
            StatePacker packer = delta ? StatePacker(stream, &next, previous.data(), static_cast<int32_t>(previous.size()), false)
                                       : StatePacker(stream, &next, nullptr, 0, false);
            const float angle = 6.2831853f * static_cast<float>(step % kUpdates) / kUpdates;
            Vector3f position(std::cos(angle) * 4.0f, 1.0f, std::sin(angle) * 4.0f);
            Quaternionf rotation = Quaternionf::identity();
            Vector3f scale(1, 1, 1);
            packer.Serialize(position, 0.00001f);
            packer.Serialize(rotation, 0.0001f);
            packer.Serialize(scale, 0.00001f);
            previous.swap(next);
            return std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        };
        const std::vector<uint8_t> initial = pack(128, 0, false);
        for (int step = 1; step <= kUpdates; ++step)
            packets.push_back(pack(127, step, true));
        DeliverTo(*NetworkBenchClient().GetPeer(), {initial});
        NetworkBenchClient().NetworkUpdate();
    }
    static void DeliverTo(NetPeer& peer, const std::vector<std::vector<uint8_t>>& list)
    {
        for (const std::vector<uint8_t>& packet : list)
            peer.InjectPacket(packet.data(), packet.size(), kServer);
    }
};

DeltaUpdates& Updates()
{
    static DeltaUpdates updates;
    return updates;
}

void BM_DispatchDeltaTransformUpdates(benchmark::State& state)
{
    DeltaUpdates& updates = Updates();
    NetworkManager& manager = NetworkBenchClient();
    for (auto _ : state)
    {
        DeltaUpdates::DeliverTo(*manager.GetPeer(), updates.packets);
        manager.NetworkUpdate();
    }
    benchmark::DoNotOptimize(updates.gameObject->QueryComponent<Orvel::Transform>()->GetLocalPosition());
    state.SetItemsProcessed(state.iterations() * kUpdates);
}
BENCHMARK(BM_DispatchDeltaTransformUpdates);

void BM_RawReceiveOfTheSamePackets_Floor(benchmark::State& state)
{
    DeltaUpdates& updates = Updates();
    NetPeer peer;
    peer.Startup(1, 0);
    for (auto _ : state)
    {
        DeltaUpdates::DeliverTo(peer, updates.packets);
        while (NetPacket* packet = peer.Receive())
        {
            benchmark::DoNotOptimize(packet->data()[0]);
            peer.DeallocatePacket(packet);
        }
    }
    peer.Shutdown(0);
    state.SetItemsProcessed(state.iterations() * kUpdates);
}
BENCHMARK(BM_RawReceiveOfTheSamePackets_Floor);

Orvel::MonoBehaviour& HitScript()
{
    static Orvel::MonoBehaviour* behaviour = [] {
        NetworkBenchClient();
        Orvel::GameObject* gameObject = Orvel::CreateDefaultGameObject("Target");
        return static_cast<Orvel::MonoBehaviour*>(Orvel::AddComponent(
            *gameObject, Orvel::MonoBehaviour::kClassID, const_cast<void*>(static_cast<const void*>(NetworkBenchHitScript::Class())), nullptr));
    }();
    return *behaviour;
}

void BM_DecodeAndInvokeArrivingCall(benchmark::State& state)
{
    Orvel::MonoBehaviour& behaviour = HitScript();
    NetBitStream stream;
    StatePacker packer(stream, false);
    int32_t damage = 12;
    float force = 0.5f;
    Vector3f at(1, 2, 3);
    packer.Serialize(damage);
    packer.Serialize(force, 0.0f);
    packer.Serialize(at, 0.0f);
    for (auto _ : state)
    {
        stream.ResetReadPointer();
        benchmark::DoNotOptimize(InvokeRPCOnGameObject(*behaviour.GetGameObjectPtr(), "Hit", stream, kServer, NetworkViewID::Scene(2), 0, nullptr));
    }
    benchmark::DoNotOptimize(NetworkBenchHitScript::s_Sum);
}
BENCHMARK(BM_DecodeAndInvokeArrivingCall);

void BM_DirectInvokeThroughTheInvoker_Peer(benchmark::State& state)
{
    Orvel::MonoBehaviour& behaviour = HitScript();
    const ScriptingMethodRef method = behaviour.FindMethod("Hit");
    int32_t damage = 12;
    float force = 0.5f;
    Vector3f at(1, 2, 3);
    for (auto _ : state)
    {
        void* arguments[] = {&damage, &force, &at};
        ScriptingObjectRef exception;
        benchmark::DoNotOptimize(ScriptingInvokeMethod(method.method, behaviour.GetInstance(), arguments, &exception, 0));
    }
    benchmark::DoNotOptimize(NetworkBenchHitScript::s_Sum);
}
BENCHMARK(BM_DirectInvokeThroughTheInvoker_Peer);
} // namespace

ORVEL_BENCHMARK_MAIN();
