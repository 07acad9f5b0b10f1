#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Net/NetPeer.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkViewBase.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Utilities/Log.h"
#include "Tests/Support/EngineTestStart.h"

#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

using namespace nettest;

namespace
{
class NetworkEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        // The packet trace is read once, at the first frame.
        setenv("ORVEL_TRACE_NETWORK", "on", 1);
        StartEngineForTests();
    }
    void TearDown() override { StopEngineForTests(); }
};
[[maybe_unused]] testing::Environment* const s_NetworkEnvironment = testing::AddGlobalTestEnvironment(new NetworkEnvironment);

} // namespace

TEST_F(NetworkManagerTest, StartsDisconnectedWithItsDefaults)
{
    EXPECT_EQ(manager->GetPeerType(), kDisconnected);
    EXPECT_EQ(manager->GetPlayerID(), -1);
    EXPECT_EQ(manager->GetSendRate(), 15.0f);
    EXPECT_TRUE(manager->IsMessageQueueRunning());
    EXPECT_EQ(manager->GetMinimumViewIDs(), 100);
    EXPECT_EQ(manager->LocalPort(), 0);
    manager->SetMinimumViewIDs(0);
    EXPECT_EQ(manager->GetMinimumViewIDs(), 1);
}

TEST_F(NetworkManagerTest, ScopeIndicesAreReusedLowestFirst)
{
    FakeView view;
    manager->AddToAllViews(&view);
    for (uint16_t port = 1; port <= 3; ++port)
    {
        PlayerEntry entry;
        entry.playerID = port;
        entry.address = Address(port);
        entry.scopeIndex = manager->AcquireScopeIndex();
        manager->AddPlayer(entry);
    }
    EXPECT_EQ(view.scopes, (std::vector<int32_t>{0, 1, 2}));
    manager->RemovePlayer(Address(2));
    EXPECT_EQ(Count("OnPlayerDisconnected"), 0u); // the message goes to game objects, not the log
    EXPECT_EQ(manager->ConnectionCount(), 2u);
    EXPECT_EQ(manager->AcquireScopeIndex(), 1);
    EXPECT_EQ(manager->AcquireScopeIndex(), 3);
    manager->RemoveFromAllLists(&view);
}

TEST_F(NetworkManagerTest, UnknownPlayerLeavingOnlyLogsTheDirectError)
{
    PlayerEntry entry;
    entry.playerID = 4;
    entry.address = Address(4);
    manager->AddPlayer(entry);
    manager->SetDebugLevel(-1);
    manager->RemovePlayer(Address(9));
    EXPECT_EQ(Count("A client which was not in the connected player list disconnected. ???"), 1u);
    EXPECT_EQ(manager->ConnectionCount(), 1u);
    // A negative debug level silences the gated error channel, never the direct one.
    NetLogError(0, "gated %d", 1);
    EXPECT_EQ(Count("gated 1"), 0u);
    manager->SetDebugLevel(0);
    NetLogError(0, "gated %d", 2);
    NetLogInfo(0, "info %d", 2);
    EXPECT_EQ(Count("gated 2"), 1u);
    EXPECT_EQ(Count("info 2"), 0u);
    manager->SetDebugLevel(2);
    NetLogFull(0, "full %d", 3);
    EXPECT_EQ(Count("full 3"), 1u);
    EXPECT_FALSE(manager->MaySendGroup(Address(9), 0));
    EXPECT_EQ(Count("NetworkPlayer instance not found for address 127.0.0.1:9, probably not connected"), 1u);
    EXPECT_TRUE(manager->MaySendGroup(Address(4), 33));
}

TEST_F(NetworkManagerTest, DisconnectWhileDisconnectedKeepsThePasswordWithoutReset)
{
    manager->SetIncomingPassword("secret");
    manager->Disconnect(0, false);
    EXPECT_TRUE(manager->HasIncomingPassword());
    manager->Disconnect(0, true);
    EXPECT_FALSE(manager->HasIncomingPassword());
    for (const std::string& line : log)
        EXPECT_EQ(line.find("secret"), std::string::npos);
}

TEST_F(NetworkManagerTest, CancelledQuitLeavesTheServerRunning)
{
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    EXPECT_TRUE(manager->IsServer());
    EXPECT_EQ(manager->GetPlayerID(), 0);
    EXPECT_NE(manager->LocalPort(), 0);
    input->SetShouldQuit(false);
    manager->QuitCleanup();
    EXPECT_TRUE(manager->IsServer());
    input->SetShouldQuit(true);
    manager->QuitCleanup();
    EXPECT_EQ(manager->GetPeerType(), kDisconnected);
    EXPECT_EQ(manager->LocalPort(), 0);
}

TEST_F(NetworkManagerTest, SendPassFollowsTheSendRateAndNeedsAPlayer)
{
    ASSERT_TRUE(manager->InitializeServer(4, 0));
    FakeView view;
    view.owner = Address(1);
    manager->AddToAllViews(&view);
    manager->AddToSynchronizedViews(&view);
    manager->SetSendingEnabled(0, true);
    s_Now = 10.0;
    manager->NetworkUpdate();
    EXPECT_EQ(view.sends, 0) << "no player connected";
    PlayerEntry entry;
    entry.playerID = 1;
    entry.address = Address(1);
    manager->AddPlayer(entry);
    manager->NetworkUpdate();
    EXPECT_EQ(view.sends, 1);
    s_Now = 10.01; // inside 1/15 s
    manager->NetworkUpdate();
    EXPECT_EQ(view.sends, 1);
    s_Now = 10.1;
    manager->NetworkUpdate();
    EXPECT_EQ(view.sends, 2);
    manager->SetSendRate(0.0f);
    s_Now = 1000.0;
    manager->NetworkUpdate();
    EXPECT_EQ(view.sends, 2) << "send rate 0 never synchronises";
    manager->Disconnect(0, true);
    EXPECT_EQ(view.clears, 1);
    manager->RemoveFromAllLists(&view);
}

TEST_F(NetworkManagerTest, SceneIdsAreNumberedAndDuplicatesRepairedOnce)
{
    FakeView a, b;
    a.id = NetworkViewID::Scene(4);
    b.id = NetworkViewID::Scene(4);
    manager->AddToAllViews(&a);
    manager->AddToUnsynchronizedViews(&a);
    manager->AddToAllViews(&b);
    EXPECT_EQ(manager->ValidateSceneID(&a, a.id), a.id);
    manager->AddToUnsynchronizedViews(&b);
    b.id = manager->ValidateSceneID(&b, b.id);
    EXPECT_EQ(b.id, NetworkViewID::Scene(5));
    EXPECT_EQ(Count("Fixing invalid scene view ID SceneID: 4 Level Prefix: 0"), 1u);
    EXPECT_EQ(manager->ViewIDToNetworkView(NetworkViewID::Scene(5)), &b);
    EXPECT_EQ(manager->ViewIDToNetworkView(NetworkViewID::Scene(6)), nullptr);
    EXPECT_EQ(Count("View ID SceneID: 6 Level Prefix: 0 not found during lookup. Strange behaviour may occur"), 1u);
    manager->RemoveFromAllLists(&a);
    manager->RemoveFromAllLists(&b);
    EXPECT_EQ(manager->NextFreeSceneID(), NetworkViewID::Scene(1));
}

TEST_F(NetworkManagerTest, StoredFormKeepsTheFirstGuidAndTheIndexTheGuidThatSortsFirst)
{
    manager->SetDebugLevel(1);
    manager->SetSendRate(30.0f);
    GUID low, high;
    low.data[0] = 1;
    high.data[0] = 2;
    manager->GetAssetToPrefab()[high] = PPtr<Orvel::GameObject>();
    manager->GetAssetToPrefab()[low] = PPtr<Orvel::GameObject>();
    std::vector<UInt8> bytes;
    WriteObjectToMemory(*manager, bytes, 0);
    ASSERT_EQ(bytes.size(), 4u + 4u + 4u + 2u * (16u + 8u));

    NetworkManager* copy = static_cast<NetworkManager*>(Object::CreateObjectByClassID(NetworkManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadObjectFromMemory(*copy, bytes, 0);
    EXPECT_EQ(copy->DebugLevel(), 1);
    EXPECT_EQ(copy->GetSendRate(), 30.0f);
    copy->FinishLoad(0);
    ASSERT_EQ(copy->GetPrefabToAsset().size(), 1u);
    EXPECT_EQ(copy->GetPrefabToAsset().begin()->second, low);

    // A pair count larger than the bytes left reads as an empty table.
    std::vector<UInt8> hostile(bytes.begin(), bytes.begin() + 12);
    hostile[8] = 0xFF;
    hostile[9] = 0xFF;
    hostile[10] = 0xFF;
    hostile[11] = 0x7F;
    ReadObjectFromMemory(*copy, hostile, 0);
    EXPECT_TRUE(copy->GetAssetToPrefab().empty());
    DeleteObjectImmediately(copy);
}

TEST(NetworkPacketIdentifier, TimestampPrefixCountsOnlyWhenWhole)
{
    const uint8_t nine[9] = {27, 0, 0, 0, 0, 0, 0, 0, 5};
    const uint8_t ten[10] = {27, 0, 0, 0, 0, 0, 0, 0, 5, 11};
    const uint8_t plain[1] = {17};
    EXPECT_EQ(NetworkPacketIdentifier(nine, sizeof(nine)), 27);
    EXPECT_EQ(NetworkPacketIdentifier(ten, sizeof(ten)), 11);
    EXPECT_EQ(NetworkPacketIdentifier(plain, sizeof(plain)), 17);
    EXPECT_EQ(NetworkPacketIdentifier(plain, 0), -1);
}

TEST_F(NetworkManagerTest, StoppingTheQueueInAHandlerLeavesTheRestInThePeer)
{
    const uint8_t first[1] = {130}, second[10] = {27, 0, 0, 0, 0, 0, 0, 0, 9, 131}, third[9] = {27, 1, 2, 3, 4, 5, 6, 7, 8};
    NetPeer& peer = *manager->GetPeer();
    peer.InjectPacket(first, sizeof(first), Address(7));
    peer.InjectPacket(second, sizeof(second), Address(7));
    peer.InjectPacket(third, sizeof(third), Address(7));
    s_StopQueueOn = "net: packet 130";
    manager->NetworkUpdate();
    EXPECT_EQ(Count("net: packet 130 (1 bytes) from 127.0.0.1:7"), 1u);
    EXPECT_EQ(Count("net: packet 131"), 0u);
    manager->NetworkUpdate(); // stopped: nothing is taken
    EXPECT_EQ(Count("net: packet 131"), 0u);
    s_StopQueueOn = nullptr;
    manager->SetMessageQueueRunning(true);
    manager->NetworkUpdate();
    EXPECT_EQ(Count("net: packet 131 (10 bytes) from 127.0.0.1:7"), 1u);
    EXPECT_EQ(Count("net: packet 27 (9 bytes) from 127.0.0.1:7"), 1u);
    EXPECT_EQ(manager->GetCurrentPacket(), nullptr);
}

TEST_F(NetworkManagerTest, TheFourBuiltInCallsAreRegisteredWithThePeer)
{
    for (const char* name : {"__RPCNetworkInstantiate", "__RPCReceiveViewIDBatch", "__RPCRequestViewIDBatch", "__RPCNetworkDestroy"})
    {
        NetBitStream call;
        WriteRemoteCallPacket(call, name, nullptr, nullptr);
        EXPECT_EQ(manager->GetPeer()->HandleRemoteCallPacket(call.GetData(), call.GetNumberOfBytesUsed(), Address(1)), nullptr) << name;
    }
    NetBitStream unknown;
    WriteRemoteCallPacket(unknown, "__RPCNothing", nullptr, nullptr);
    EXPECT_NE(manager->GetPeer()->HandleRemoteCallPacket(unknown.GetData(), unknown.GetNumberOfBytesUsed(), Address(1)), nullptr);
}
