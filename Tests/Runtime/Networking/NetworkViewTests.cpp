#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/StatePacker.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

using namespace nettest;

namespace
{
// A game object with a Transform and a network view observing it, registered with the current manager.
struct ViewObject
{
    Orvel::GameObject* gameObject = nullptr;
    NetworkView* view = nullptr;
    Orvel::Transform* transform = nullptr;

    ViewObject(const char* name, int32_t mode, const NetworkViewID& id)
    {
        gameObject = Orvel::CreateDefaultGameObject(name);
        transform = gameObject->QueryComponent<Orvel::Transform>();
        std::string error;
        view = static_cast<NetworkView*>(Orvel::AddComponent(*gameObject, NetworkView::kClassID, nullptr, &error));
        if (view == nullptr)
            return;
        view->SetObserved(transform);
        view->SetStateSynchronization(mode);
        view->SetViewID(id);
    }
    ~ViewObject()
    {
        if (gameObject != nullptr)
            Orvel::DestroyGameObjectHierarchy(*gameObject);
    }
};

// A state message as a view writes it, stopped after the view ID, then the Transform's values.
NetBitStream TransformState(const NetworkViewID& id, const Vector3f& position, std::vector<uint8_t>* newState,
                            const std::vector<uint8_t>& previous)
{
    NetBitStream stream;
    id.Write(stream);
    StatePacker packer = newState != nullptr
                             ? StatePacker(stream, newState, previous.data(), static_cast<int32_t>(previous.size()), false)
                             : StatePacker(stream, false);
    Vector3f at = position;
    Quaternionf rotation = Quaternionf::identity();
    Vector3f scale(1, 1, 1);
    packer.Serialize(at, 0.00001f);
    packer.Serialize(rotation, 0.0001f);
    packer.Serialize(scale, 0.00001f);
    return stream;
}

void Deliver(NetworkView& view, NetBitStream stream, bool initial)
{
    NetworkViewID id;
    stream.ResetReadPointer();
    id.Read(stream);
    NetStateMessageInfo info;
    info.viewID = id;
    view.ReceiveState(stream, info, initial);
}

template <class Done>
bool Pump(NetworkManager* server, NetworkManager* client, Done done)
{
    for (int i = 0; i < 2000 && !done(); ++i)
    {
        for (NetworkManager* m : {server, client})
        {
            SetGlobalManager(kNetworkManager, m);
            m->NetworkUpdate();
        }
        s_Now += 0.1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    SetGlobalManager(kNetworkManager, server);
    return done();
}
} // namespace

TEST_F(NetworkManagerTest, ScopeGrowsOutOfScopeOnSetAndInScopeOnQuery)
{
    ViewObject object("Scoped", 1, NetworkViewID::Scene(3));
    ASSERT_NE(object.view, nullptr);
    object.view->SetScope(5, false);
    ASSERT_EQ(object.view->GetScopeSize(), 6u);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_FALSE(object.view->IsInScope(i)) << i;
    EXPECT_TRUE(object.view->IsInScope(7));
    EXPECT_EQ(object.view->GetScopeSize(), 8u);
    EXPECT_FALSE(object.view->IsInScope(6)) << "grown by the query: only the asked index comes in";
}

// Mode 1 needs the initial state first; mode 2 reads whatever comes; a short message is applied as far as it goes.
TEST_F(NetworkManagerTest, ReceivedStateFollowsTheSynchronisationMode)
{
    const struct
    {
        int32_t mode;
        bool updateBeforeInitialApplies;
    } cases[] = {{1, false}, {2, true}};
    for (const auto& c : cases)
    {
        log.clear();
        ViewObject object("Receiver", c.mode, NetworkViewID::Scene(4));
        ASSERT_NE(object.view, nullptr);
        std::vector<uint8_t> state;
        Deliver(*object.view, TransformState(NetworkViewID::Scene(4), Vector3f(1, 2, 3), c.mode == 1 ? &state : nullptr, {}), false);
        EXPECT_EQ(object.transform->GetLocalPosition().x == 1.0f, c.updateBeforeInitialApplies) << "mode " << c.mode;
        EXPECT_EQ(Count("but no initial state has ever been sent. Ignoring message."), c.updateBeforeInitialApplies ? 0u : 1u);

        std::vector<uint8_t> initial;
        Deliver(*object.view, TransformState(NetworkViewID::Scene(4), Vector3f(4, 5, 6), c.mode == 1 ? &initial : nullptr, {}), true);
        EXPECT_EQ(object.transform->GetLocalPosition().y, 5.0f);
        std::vector<uint8_t> next;
        Deliver(*object.view, TransformState(NetworkViewID::Scene(4), Vector3f(4, 7, 6), c.mode == 1 ? &next : nullptr, initial), false);
        EXPECT_EQ(object.transform->GetLocalPosition().y, 7.0f) << "mode " << c.mode;
        EXPECT_EQ(object.transform->GetLocalPosition().x, 4.0f) << "an unchanged value keeps its stored state";
        EXPECT_EQ(object.view->GetLastReceivedState().empty(), c.mode != 1);
    }
}

TEST_F(NetworkManagerTest, AMissingObservedComponentIsLoggedAndStillReplacesTheStoredState)
{
    ViewObject object("Orphan", 1, NetworkViewID::Scene(5));
    ASSERT_NE(object.view, nullptr);
    std::vector<uint8_t> initial;
    Deliver(*object.view, TransformState(NetworkViewID::Scene(5), Vector3f(1, 1, 1), &initial, {}), true);
    ASSERT_FALSE(object.view->GetLastReceivedState().empty());
    object.view->SetObserved(nullptr);
    std::vector<uint8_t> next;
    Deliver(*object.view, TransformState(NetworkViewID::Scene(5), Vector3f(2, 1, 1), &next, initial), false);
    EXPECT_EQ(Count("Receiving state for an object whose network view exists but the observed object no longer exists"), 1u);
    EXPECT_TRUE(object.view->GetLastReceivedState().empty());
}

// A real server and client on loopback: the client gets one initial state and then follows the server's moves;
// the stored state on the server changes only when the Transform does.
TEST_F(NetworkManagerTest, TheServerSynchronisesASceneViewToItsClient)
{
    NetworkManager* client =
        static_cast<NetworkManager*>(Object::CreateObjectByClassID(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    client->SetRealtimeClock(&TestClock);
    manager->SetDebugLevel(2);
    {
        ViewObject server("Mover", 1, NetworkViewID::Scene(1));
        SetGlobalManager(kNetworkManager, client);
        std::unique_ptr<ViewObject> remoteObject(new ViewObject("Mover", 1, NetworkViewID::Scene(1)));
        ViewObject& remote = *remoteObject;
        SetGlobalManager(kNetworkManager, manager);
        ASSERT_NE(server.view, nullptr);
        ASSERT_NE(remote.view, nullptr);
        server.transform->SetLocalTRS(Vector3f(1, 2, 3), Quaternionf::identity(), Vector3f(1, 1, 1));
        ASSERT_TRUE(manager->InitializeServer(4, 0));
        ASSERT_TRUE(client->Connect("127.0.0.1", manager->LocalPort()));
        EXPECT_TRUE(Pump(manager, client, [&] { return remote.transform->GetLocalPosition().z == 3.0f; }));
        EXPECT_EQ(Count("Sending generic initial state update, broadcast on, view ID 'SceneID: 1 Level Prefix: 0'"), 1u);
        const std::vector<uint8_t> stored = server.view->GetLastSentState();
        int frames = 0;
        Pump(manager, client, [&] { return ++frames > 40; });
        EXPECT_EQ(server.view->GetLastSentState(), stored) << "nothing changed, nothing stored";
        EXPECT_EQ(Count("Sending generic initial state update"), 1u) << "one initial state per player";

        server.transform->SetLocalTRS(Vector3f(1, -4, 3), Quaternionf::identity(), Vector3f(1, 1, 1));
        EXPECT_TRUE(Pump(manager, client, [&] { return remote.transform->GetLocalPosition().y == -4.0f; }));
        EXPECT_GE(Count("Sending generic state update, broadcast on"), 1u);

        SetGlobalManager(kNetworkManager, client);
        client->Disconnect(0, true);
        SetGlobalManager(kNetworkManager, manager);
        manager->Disconnect(0, true);
        SetGlobalManager(kNetworkManager, client);
        remoteObject.reset();
        SetGlobalManager(kNetworkManager, manager);
    }
    DeleteObjectImmediately(client);
}

TEST_F(NetworkManagerTest, RemoveRPCsMatchesGroupViewAndSender)
{
    manager->SetPeerType(kServer);
    manager->SetDebugLevel(1);
    NetBitStream arguments;
    arguments.WriteUInt32BE(7);
    const struct
    {
        int32_t sender;
        NetworkViewID view;
        int32_t group;
    } calls[] = {{1, NetworkViewID::Scene(1), 0}, {2, NetworkViewID::Scene(1), 3}, {2, NetworkViewID::Allocated(60), 0}};
    const struct
    {
        int32_t player;
        NetworkViewID view;
        uint32_t mask;
        size_t left;
    } cases[] = {{-1, NetworkViewID(), 0u, 3}, {-1, NetworkViewID(), 0xFFFFFFFFu, 0}, {2, NetworkViewID(), 0xFFFFFFFFu, 1},
                 {-1, NetworkViewID::Scene(1), 1u, 2}, {-1, NetworkViewID(), 1u << 3, 2}};
    for (const auto& c : cases)
    {
        for (const auto& call : calls)
            manager->AddRPCToBuffer("Greet", call.sender, call.view, call.group, arguments);
        manager->RemoveRPCs(c.player, c.view, c.mask);
        EXPECT_EQ(manager->GetRPCBuffer().size(), c.left) << c.player << " " << c.view.ToString() << " " << c.mask;
        EXPECT_EQ(Count(std::to_string(3 - c.left) + " RPC function were removed with RemoveRPC"), 1u);
        manager->RemoveRPCs(-1, NetworkViewID(), 0xFFFFFFFFu);
        log.clear();
    }
    manager->SetPeerType(kDisconnected);
}

// Instantiation messages the server cannot use create nothing, with their errors.
TEST_F(NetworkManagerTest, UnusableInstantiationMessagesCreateNothing)
{
    const auto message = [](int32_t count, size_t idsGiven) {
        NetBitStream stream;
        StatePacker packer(stream, false);
        int32_t group = 0;
        packer.Serialize(group);
        for (int i = 0; i < 4; ++i)
        {
            int32_t word = 77;
            packer.Serialize(word);
        }
        uint8_t component = 255;
        packer.Serialize(component);
        for (int i = 0; i < 7; ++i)
        {
            float value = i == 6 ? 1.0f : 0.0f;
            packer.Serialize(value, 0.0f);
        }
        packer.Serialize(count);
        for (size_t i = 0; i < idsGiven; ++i)
        {
            NetworkViewID id = NetworkViewID::Allocated(static_cast<uint32_t>(100 + i));
            packer.Serialize(id);
        }
        return stream;
    };
    const struct
    {
        int32_t count;
        size_t given;
        const char* error;
    } cases[] = {{1, 1, "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project"},
                 {-2, 0, "is malformed (view ID count -2)"},
                 {1000000, 2, "is malformed (view ID count 1000000)"},
                 {3, 2, "is malformed (view ID count 3)"}};
    for (const auto& c : cases)
    {
        log.clear();
        NetBitStream stream = message(c.count, c.given);
        EXPECT_EQ(manager->InstantiateFromMessage(stream, Address(4000), 0), nullptr);
        EXPECT_EQ(Count(c.error), 1u) << c.count;
    }
}

TEST_F(NetworkManagerTest, ViewIDBatchesAreTakenOnlyFromTheServer)
{
    manager->SetPeerType(kClient);
    manager->SetServerAddress(Address(25000));
    manager->GetViewIDAllocator().AddOutstandingRequest();
    NetBitStream batch;
    batch.WriteUInt32BE(4);
    for (const SystemAddress& from : {Address(25001), Address(25000)})
    {
        NetRemoteCallParameters call{};
        call.functionName = "__RPCReceiveViewIDBatch";
        call.input = batch.GetData();
        call.numberOfBitsOfData = 32;
        call.sender = from;
        HandleRPCReceiveViewIDBatch(&call);
    }
    EXPECT_EQ(Count("Failed receiving RPC batch index"), 1u);
    EXPECT_EQ(manager->GetViewIDAllocator().GetReceivedBatches(), std::vector<int32_t>{4});
    EXPECT_EQ(manager->GetViewIDAllocator().GetOutstandingRequests(), 0);
    manager->SetPeerType(kDisconnected);
}

// State goes out only from its owner: a server sends a client's view to every other player but never back to
// that client, and a client sends its own views to the server and no others.
TEST_F(NetworkManagerTest, StateGoesOutFromItsOwnerOnlyAndNeverBackToIt)
{
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    for (int32_t player : {1, 2})
    {
        PlayerEntry entry;
        entry.playerID = player;
        entry.scopeIndex = player;
        entry.address = Address(static_cast<uint16_t>(6 + player));
        manager->AddPlayer(entry);
    }
    const uint32_t firstBatch = static_cast<uint32_t>(manager->GetViewIDAllocator().AllocateBatch(1));
    {
        ViewObject theirs("Theirs", 1, NetworkViewID::Allocated(firstBatch * 50 + 1));
        ViewObject ours("Ours", 1, NetworkViewID::Scene(1));
        ASSERT_EQ(theirs.view->GetOwnerAddress(), Address(7));
        s_Now += 1.0;
        manager->NetworkUpdate();
        EXPECT_FALSE(theirs.view->GetInitialStateSent(1)) << "back to its owner";
        EXPECT_TRUE(theirs.view->GetInitialStateSent(2));
        EXPECT_TRUE(ours.view->GetInitialStateSent(1));
        EXPECT_TRUE(ours.view->GetInitialStateSent(2));
    }
    manager->Disconnect(0, true);

    ASSERT_TRUE(manager->GetPeer()->Startup(1, 0));
    manager->SetServerAddress(Address(5));
    // The server's answer: protocol 1, server 0, this client 3, batches of 50, one batch: index 2.
    const uint8_t init[] = {129, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 50, 0, 0, 0, 1, 0, 0, 0, 2};
    manager->GetPeer()->InjectPacket(init, sizeof(init), Address(5));
    manager->NetworkUpdate();
    ASSERT_TRUE(manager->IsClient());
    {
        ViewObject mine("Mine", 1, NetworkViewID::Allocated(101));
        ViewObject another("Another", 1, NetworkViewID::Allocated(7));
        ViewObject scene("Scene", 1, NetworkViewID::Scene(2));
        s_Now += 1.0;
        manager->NetworkUpdate();
        EXPECT_TRUE(mine.view->GetInitialStateSent(0));
        EXPECT_FALSE(another.view->GetInitialStateSent(0)) << "another player's view";
        EXPECT_FALSE(scene.view->GetInitialStateSent(0)) << "the server's view";
    }
    manager->Disconnect(0, true);
}
