// The loopback peer's script directives and the master server's reply rows.
#include <gtest/gtest.h>

#include <cstring>

#include "Tools/LegacyNetPeer/LegacyNetScript.h"
#include "Tools/LegacyNetPeer/LegacyNetServices.h"

using namespace legacynetpeer;

TEST(LegacyNetPeerScript, DirectivesSetTheServicesAndBadOnesSayWhy)
{
    PeerSettings settings;
    std::string reason;
    for (const char* line : {"master 0", "tester 10737", "# a comment", "", "master-message hello there", "tester-nat-type 5",
                             "master-redirect 127.0.0.1:4000 127.0.0.1:4001", "proxy-relay-port 0", "run-for 2.5", "master-seen-address 198.51.100.7"})
        EXPECT_TRUE(ParsePeerScriptLine(line, settings, reason)) << line << ": " << reason;
    EXPECT_EQ(settings.masterPort, 0);
    EXPECT_EQ(settings.testerPort, 10737);
    EXPECT_EQ(settings.facilitatorPort, -1);
    EXPECT_EQ(settings.masterMessage, "hello there");
    EXPECT_EQ(settings.testerNatType, 5);
    EXPECT_TRUE(settings.redirect);
    EXPECT_EQ(settings.redirectFacilitator.port, 4001);
    EXPECT_EQ(settings.proxyRelayPort, 0);
    EXPECT_DOUBLE_EQ(settings.runForSeconds, 2.5);
    EXPECT_EQ(settings.masterSeenAddress, "198.51.100.7");

    const struct
    {
        const char* line;
        const char* reason;
    } bad[] = {{"listen 4000", "unknown directive \"listen\""},
               {"master 70000", "bad arguments to \"master\""},
               {"master 40 41", "bad arguments to \"master\""},
               {"tester-answer maybe", "bad arguments to \"tester-answer\""},
               {"master-redirect 127.0.0.1 127.0.0.1:4001", "bad arguments to \"master-redirect\""},
               {"run-for 0", "bad arguments to \"run-for\""},
               {"master-seen-address reef.example", "bad arguments to \"master-seen-address\""}};
    for (const auto& b : bad)
    {
        PeerSettings fresh;
        EXPECT_FALSE(ParsePeerScriptLine(b.line, fresh, reason)) << b.line;
        EXPECT_EQ(reason, b.reason);
    }
    std::string error;
    EXPECT_FALSE(ReadPeerScript("/nonexistent/peer.script", settings, error));
    EXPECT_EQ(error, "/nonexistent/peer.script: cannot be read");
}

// The reply puts the address the host was seen from before the ones it reported, in the IP column.
TEST(LegacyNetPeerMaster, ReplyRowsLeadWithTheSeenAddress)
{
    PeerSettings settings;
    MasterService master(settings, [](const std::string&) {});
    MasterService::Row row;
    row.id = 3;
    row.owner = SystemAddress::FromHostText("127.0.0.1", 25000);
    row.guid = "99";
    row.cells.resize(8);
    row.cells[5].cell.empty = false;
    row.cells[5].cell.binary.assign(16, 0);
    std::memcpy(row.cells[5].cell.binary.data(), "10.0.0.2", 8);
    const NetTable table = master.TableOf({row});
    ASSERT_EQ(table.columns.size(), 13u);
    ASSERT_EQ(table.rows.size(), 1u);
    const std::vector<uint8_t>* addresses = nullptr;
    for (const auto& [index, cell] : table.rows[0].cells)
        if (index == 9)
            addresses = &cell.binary;
    ASSERT_NE(addresses, nullptr);
    ASSERT_EQ(addresses->size(), 32u);
    EXPECT_STREQ(reinterpret_cast<const char*>(addresses->data()), "127.0.0.1");
    EXPECT_STREQ(reinterpret_cast<const char*>(addresses->data() + 16), "10.0.0.2");

    // A host listed as if behind another NAT leads with the address the script gives.
    PeerSettings elsewhere;
    elsewhere.masterSeenAddress = "198.51.100.7";
    MasterService other(elsewhere, [](const std::string&) {});
    const NetTable listed = other.TableOf({row});
    for (const auto& [index, cell] : listed.rows[0].cells)
        if (index == 9)
            EXPECT_STREQ(reinterpret_cast<const char*>(cell.binary.data()), "198.51.100.7");
}
