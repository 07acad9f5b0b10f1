// The master server's client against a loopback peer playing the master server: registration and its
// updates, the host-list reply with its malformed rows, pending queries and the redirect.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Platform/Net/NetBitStream.h"
#include "Platform/Net/NetTableClient.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkDefaultAddress.h"
#include "Tests/Runtime/Networking/NetworkManagerFixture.h"

namespace netmastertest
{
using namespace nettest;

double s_Seconds = 100.0;
double MasterTestClock() { return s_Seconds; }

// A message the fake master server took: identifier and body.
struct TakenMessage
{
    uint8_t identifier;
    std::vector<uint8_t> bytes;
};

class MasterServerTest : public NetworkManagerTest
{
protected:
    void SetUp() override
    {
        NetworkManagerTest::SetUp();
        s_Seconds = 100.0;
        interface = static_cast<MasterServerInterface*>(
            Object::CreateObjectByClassID(MasterServerInterface::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kMasterServerInterface, interface);
        interface->SetClock(&MasterTestClock);
        manager->SetDebugLevel(2);
        ASSERT_TRUE(master.Startup(8, 0));
        interface->SetMasterAddress(Address(master.GetInternalAddress().port));
    }
    void TearDown() override
    {
        master.Shutdown(0);
        SetGlobalManager(kMasterServerInterface, nullptr);
        DeleteObjectImmediately(interface);
        NetworkManagerTest::TearDown();
    }
    // Frames of both sides until the master has taken count messages of the identifier (at most frames x 5 ms).
    bool PumpUntil(uint8_t identifier, size_t count, int frames = 1000)
    {
        for (int i = 0; i < frames; ++i)
        {
            manager->NetworkUpdate();
            interface->NetworkUpdate();
            while (NetPacket* packet = master.Receive())
            {
                if (packet->length() > 0 && packet->data()[0] >= 75)
                    taken.push_back(TakenMessage{packet->data()[0], packet->bytes});
                if (packet->length() > 0 && packet->data()[0] == kNetIdNewIncomingConnection)
                    clients.push_back(packet->systemAddress);
                master.DeallocatePacket(packet);
            }
            if (TakenCount(identifier) >= count)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    size_t TakenCount(uint8_t identifier) const
    {
        size_t n = 0;
        for (const auto& t : taken)
            n += t.identifier == identifier ? 1 : 0;
        return n;
    }
    // A registered host: the server runs and its first row has reached the master.
    void Register(const std::string& name)
    {
        ASSERT_TRUE(manager->InitializeServer(4, 0));
        interface->RegisterHost("fish", name, "a comment");
        ASSERT_TRUE(PumpUntil(kNetTableUpdateRow, 1));
        ASSERT_TRUE(interface->IsRegistered());
    }
    void Deliver(const NetBitStream& stream)
    {
        NetPacket packet;
        packet.systemAddress = interface->GetMasterAddress();
        packet.bytes.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
        interface->HandlePacket(packet);
    }

    MasterServerInterface* interface = nullptr;
    NetPeer master;
    std::vector<TakenMessage> taken;
    std::vector<SystemAddress> clients;
};

// One reply row: the master's four columns, the eight of the host's row, the extra text.
NetTableRow HostRow(uint32_t id, const std::string& name, std::vector<uint8_t> addresses, double port)
{
    NetTableRow row;
    row.rowID = id;
    auto number = [](double v) {
        NetTableCell c;
        c.empty = false;
        c.number = v;
        return c;
    };
    auto text = [](const std::string& v) {
        NetTableCell c;
        c.empty = false;
        c.text = v;
        return c;
    };
    NetTableCell ip;
    ip.empty = false;
    ip.binary = std::move(addresses);
    row.cells = {{4, number(0)}, {5, text(name)}, {6, number(2)}, {7, number(5)}, {8, number(1)},
                 {9, ip},        {10, number(port)}, {11, text("hi")}, {12, text("1234")}};
    return row;
}

NetTable HostTable()
{
    NetTable table;
    const uint8_t types[] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 1, 1};
    for (uint8_t type : types)
        table.columns.push_back(NetTableColumn{"c" + std::to_string(table.columns.size()), type});
    return table;
}

std::vector<uint8_t> Slots(std::initializer_list<const char*> addresses)
{
    std::vector<uint8_t> bytes;
    for (const char* a : addresses)
    {
        uint8_t slot[16] = {};
        std::memcpy(slot, a, std::strlen(a));
        bytes.insert(bytes.end(), slot, slot + 16);
    }
    return bytes;
}
} // namespace netmastertest

using namespace netmastertest;

TEST_F(MasterServerTest, RegisteringTwiceWithinTwoSecondsSendsOneRowAndLogsNothing)
{
    Register("Reef");
    EXPECT_EQ(interface->GetRowCells().size(), 8u);
    EXPECT_EQ(interface->GetRowCells()[1].cell.text, "Reef");
    EXPECT_EQ(interface->GetRowCells()[6].cell.number, manager->LocalPort());
    const size_t lines = log.size();
    s_Seconds += 1.0;
    interface->RegisterHost("fish", "Reef", "a comment");
    EXPECT_EQ(log.size(), lines);
    PumpUntil(kNetTableUpdateRow, 2, 100);
    EXPECT_EQ(TakenCount(kNetTableUpdateRow), 1u);
    // Registering always sends, changed or not.
    s_Seconds += 2.0;
    interface->RegisterHost("fish", "Reef", "a comment");
    EXPECT_TRUE(PumpUntil(kNetTableUpdateRow, 2));
}

TEST_F(MasterServerTest, PeriodicUpdatesSkipOneCharacterNamesAndUnchangedRows)
{
    struct Case
    {
        const char* name;
        bool changeComment;
        size_t rowsAfterTick;
    };
    for (const Case& c : {Case{"R", true, 1}, Case{"Reef", false, 1}, Case{"Reef", true, 2}})
    {
        SCOPED_TRACE(c.name);
        taken.clear();
        Register(c.name);
        if (c.changeComment)
            manager->SetIncomingPassword("now protected");
        s_Seconds += 11.0;
        PumpUntil(kNetTableUpdateRow, c.rowsAfterTick + 1, 100);
        EXPECT_EQ(TakenCount(kNetTableUpdateRow), c.rowsAfterTick);
        manager->Disconnect(0, true);
        master.Shutdown(0);
        ASSERT_TRUE(master.Startup(8, 0));
        interface->SetMasterAddress(Address(master.GetInternalAddress().port));
        s_Seconds += 5.0;
    }
}

TEST_F(MasterServerTest, TheIdentifierIsUsedForLaterRowsAndForTheRemoval)
{
    Register("Reef");
    NetBitStream identifier;
    identifier.WriteUInt8(200);
    identifier.WriteUInt32BE(7);
    Deliver(identifier);
    EXPECT_EQ(interface->GetIdentifier(), 7);
    EXPECT_EQ(Count("Received identifier 7 from master server"), 1u);
    interface->UnregisterHost();
    ASSERT_TRUE(PumpUntil(kNetTableRemoveRow, 1));
    EXPECT_EQ(interface->GetIdentifier(), -1);
    EXPECT_FALSE(interface->IsRegistered());
}

TEST_F(MasterServerTest, TheHostListTakesWellFormedRowsAndSkipsTheOthers)
{
    interface->QueryHostList("fish");
    ASSERT_TRUE(PumpUntil(kNetTableQuery, 1));
    NetTable table = HostTable();
    table.rows.push_back(HostRow(1, "Reef", Slots({"10.0.0.1", "192.168.0.9"}), 25000));
    table.rows.push_back(HostRow(2, "Short", std::vector<uint8_t>(20, '1'), 25001));
    table.rows.push_back(HostRow(3, "NoPort", Slots({"10.0.0.3"}), 0));
    NetBitStream reply;
    reply.WriteUInt8(kNetTableReply);
    WriteTable(reply, table);
    Deliver(reply);
    const std::vector<HostRecord>& hosts = interface->GetHostList();
    ASSERT_EQ(hosts.size(), 2u);
    EXPECT_EQ(hosts[0].gameName, "Reef");
    EXPECT_EQ(hosts[0].gameType, "fish");
    EXPECT_EQ(hosts[0].ip, (std::vector<std::string>{"10.0.0.1", "192.168.0.9"}));
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_EQ(hosts[0].guid, "1234");
    EXPECT_EQ(hosts[1].gameName, "Short");
    EXPECT_TRUE(hosts[1].ip.empty());
    EXPECT_EQ(Count("Malformed data inside IP information packet. Size was 20.000000"), 1u);
    EXPECT_EQ(Count("Received malformed data in the host list from the master server"), 1u);
}

// Counts, lengths and column indices come from the wire: any that do not fit make the table unreadable.
TEST_F(MasterServerTest, AnUnreadableTableLeavesAnEmptyHostList)
{
    struct Case
    {
        const char* name;
        void (*spoil)(NetTable&, NetBitStream&);
    };
    const Case cases[] = {
        {"cell of no column", [](NetTable& t, NetBitStream& s) { t.rows[0].cells.push_back({13, NetTableCell()}); WriteTable(s, t); }},
        {"cut short", [](NetTable& t, NetBitStream& s) {
             NetBitStream whole;
             WriteTable(whole, t);
             s.WriteBytes(whole.GetData(), whole.GetNumberOfBytesUsed() - 3);
         }},
        {"huge row count", [](NetTable&, NetBitStream& s) {
             s.WriteUInt32BE(0);
             s.WriteUInt32BE(99999);
         }},
        {"binary longer than the message", [](NetTable&, NetBitStream& s) {
             s.WriteUInt32BE(1);
             s.WriteString("ip");
             s.WriteUInt8(kNetCellBinary);
             s.WriteUInt32BE(1);
             s.WriteUInt32BE(1);
             s.WriteUInt32BE(1);
             s.WriteUInt32BE(0);
             s.WriteBit(false);
             s.WriteUInt32BE(9000000);
         }},
    };
    for (const Case& c : cases)
    {
        NetTable table = HostTable();
        table.rows.push_back(HostRow(1, "Reef", Slots({"10.0.0.1"}), 25000));
        NetBitStream reply;
        reply.WriteUInt8(kNetTableReply);
        c.spoil(table, reply);
        interface->ClearHostList();
        Deliver(reply);
        EXPECT_TRUE(interface->GetHostList().empty()) << c.name;
    }
    EXPECT_EQ(Count("Incoming host list query response from master server."), std::size(cases));
}

TEST_F(MasterServerTest, AQueryWhileOneIsPendingOnlyRefreshesItsTime)
{
    interface->QueryHostList("fish");
    ASSERT_TRUE(interface->IsQueryPending());
    s_Seconds += 3.0;
    interface->QueryHostList("other");
    EXPECT_EQ(interface->GetLastQueryTime(), s_Seconds);
    ASSERT_TRUE(PumpUntil(kNetTableQuery, 1));
    PumpUntil(kNetTableQuery, 2, 100);
    EXPECT_EQ(TakenCount(kNetTableQuery), 1u);
    NetBitStream sent(taken[0].bytes.data(), taken[0].bytes.size());
    sent.IgnoreBits(8 + 24);
    std::string table;
    ASSERT_TRUE(sent.ReadString(table));
    EXPECT_EQ(table, "fish");
}

TEST_F(MasterServerTest, ARedirectRegistersAgainAtTheNewAddress)
{
    Register("Reef");
    NetPeer second;
    ASSERT_TRUE(second.Startup(8, 0));
    const SystemAddress moved = Address(second.GetInternalAddress().port);
    NetBitStream redirect;
    redirect.WriteUInt8(201);
    WriteRelayAddress(redirect, moved);
    WriteRelayAddress(redirect, Address(50005));
    const SystemAddress old = interface->GetMasterAddress();
    Deliver(redirect);
    EXPECT_EQ(interface->GetMasterAddress(), moved);
    EXPECT_EQ(manager->GetPreviousMasterAddress(), old);
    EXPECT_EQ(manager->GetFacilitatorAddress(), Address(50005));
    EXPECT_EQ(Count("Redirecting master server host updates to " + moved.ToString()), 1u);
    bool rowArrived = false;
    for (int i = 0; i < 1000 && !rowArrived; ++i)
    {
        manager->NetworkUpdate();
        interface->NetworkUpdate();
        while (NetPacket* packet = second.Receive())
        {
            rowArrived = rowArrived || (packet->length() > 0 && packet->data()[0] == kNetTableUpdateRow);
            second.DeallocatePacket(packet);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(rowArrived);
    EXPECT_TRUE(interface->IsRegistered());
    second.Shutdown(0);
}

namespace netmastertest
{
int s_Lookups = 0;
std::string CountingResolver(const std::string& host)
{
    ++s_Lookups;
    return host == "master.example" ? "10.1.2.3" : std::string();
}
} // namespace netmastertest

// An unset endpoint is never looked up; dotted text needs no lookup; a name is looked up once; a set address stays.
TEST_F(NetworkManagerTest, DefaultAddressesResolveFromTheirSettingOnly)
{
    struct Case
    {
        const char* setting;
        uint32_t initialHostOrder;
        const char* expected; // empty: left unresolved
        int lookups;
        bool logged;
    };
    const Case cases[] = {{"", 0, "", 0, true},
                          {"127.0.0.1", 0, "127.0.0.1:23466", 0, false},
                          {"127.0.0.1:4000", 0, "127.0.0.1:4000", 0, false},
                          {"master.example", 0, "10.1.2.3:23466", 1, false},
                          {"unknown.example", 0, "", 1, true},
                          {"127.0.0.1:99999", 0, "", 0, true},
                          {"master.example", 0x0A000001, "10.0.0.1:23466", 0, false}};
    SetHostNameResolver(&CountingResolver);
    for (const Case& c : cases)
    {
        s_Lookups = 0;
        log.clear();
        SystemAddress address = SystemAddress::FromHostOrder(c.initialHostOrder, 23466);
        ResolveDefaultAddress(address, c.setting, "ignored.example", "cannot resolve it");
        EXPECT_EQ(s_Lookups, c.lookups) << c.setting;
        EXPECT_EQ(Count("cannot resolve it"), c.logged ? 1u : 0u) << c.setting;
        if (*c.expected != 0)
            EXPECT_EQ(address.ToString(), c.expected) << c.setting;
        else
            EXPECT_EQ(address.binaryAddress, 0u) << c.setting;
    }
    SetHostNameResolver(nullptr);
}

// What could leave the client waiting for ever or reading past a message is refused: a failed connect ends the
// pending query, a text longer than its message is not read, and the query peer hears the master server only.
TEST_F(MasterServerTest, FailedConnectsLongTextsAndStrangersAreTakenSafely)
{
    interface->QueryHostList("fish");
    ASSERT_TRUE(interface->IsQueryPending());
    NetBitStream failed;
    failed.WriteUInt8(kNetIdConnectionAttemptFailed);
    Deliver(failed);
    EXPECT_FALSE(interface->IsQueryPending());
    EXPECT_EQ(Count("Failed to connect to master server at"), 1u);

    NetBitStream text;
    text.WriteUInt8(202);
    text.WriteUInt32BE(100);
    text.WriteBytes("hey", 3);
    Deliver(text);
    EXPECT_EQ(Count("Message from master server"), 0u);
    EXPECT_EQ(Count("Malformed text message from master server"), 1u);

    const uint8_t identifier[5] = {200, 0, 0, 0, 9};
    interface->GetOwnPeer()->InjectPacket(identifier, sizeof(identifier), Address(40100));
    interface->NetworkUpdate();
    EXPECT_EQ(interface->GetIdentifier(), -1);
    EXPECT_EQ(Count("Packet from 127.0.0.1:40100, which is not the master server, was ignored"), 1u);
}
