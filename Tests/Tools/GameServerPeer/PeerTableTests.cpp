// The peer's table on its own: fish remembered from spawns, bullet costs from fire requests, and
// the catch that answers a hit report.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include "Tools/GameServerPeer/PeerTable.h"
#include "Tools/GameServerPeer/PeerText.h"

using namespace GameServerPeer;

namespace
{
rapidjson::Document Data(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    EXPECT_FALSE(document.HasParseError()) << json;
    return document;
}

// A fire request's data as the client sends it: table, seat, cost, bullet value, bullet, lock flag.
rapidjson::Document Fire(int bulletId, int cost)
{
    return Data(R"([{"int":1},{"byte":0},{"int":)" + std::to_string(cost) + R"(},{"byte":0},{"BulletData":{"id":)" +
                std::to_string(bulletId) + R"(,"angle":0.5,"value":-1}},{"int":0}])");
}

// Hit records naming these fish ids ("5,42"), as the client writes them.
std::string HitRecords(const std::string& fishIds)
{
    std::string hits;
    size_t start = 0;
    while (start < fishIds.size())
    {
        size_t end = fishIds.find(',', start);
        if (end == std::string::npos)
            end = fishIds.size();
        hits += (hits.empty() ? "" : ",") + std::string(R"({"fishId":)") + fishIds.substr(start, end - start) +
                R"(,"fishKind":0,"kind":0,"multiplier":0,"dropCode":0})";
        start = end + 1;
    }
    return "[" + hits + "]";
}

// A hit report's data: table, seat, bullet id, count, hits, mode, hit limit, chain hits.
rapidjson::Document Hit(int bulletId, const std::string& fishIds, const std::string& chainIds = "")
{
    return Data(R"([{"int":1},{"byte":0},{"int":)" + std::to_string(bulletId) + R"(},{"byte":1},{"FishHit[]":)" +
                HitRecords(fishIds) + R"(},{"int":100},{"int":1},{"FishHit[]":)" + HitRecords(chainIds) + "}]");
}

FishRecord Fish(int id, int kind, int realKind, int multiplier, int count, int dropCode)
{
    return {id, kind, realKind, multiplier, 4, count, dropCode};
}
} // namespace

TEST(PeerTable, SpawnRecordsSendTheirFieldsInWireOrder)
{
    EXPECT_EQ(JsonText(FishSpawnData({5, 3, 0, 10, 4, 1, -1})),
              R"([{"int":5},{"int":3},{"int":0},{"int":10},{"int":4},{"int":1},{"int":-1}])");
}

TEST(PeerTable, RemembersTheFishEachSpawnPutsOnTheTable)
{
    PeerTable table;
    table.RememberFish(Fish(9998, 24, 7, 3, 1, -1)); // a trio wraps after 9999
    table.RememberFish(Fish(100, 2, 0, 2, 3, -1));   // a group of three
    table.RememberFish(Fish(200, 6, 0, 5, 0, -1));   // a count of 0 is one fish
    for (const int id : {9998, 9999, 0, 100, 101, 102, 200})
        EXPECT_TRUE(table.KnowsFish(id)) << id;
    for (const int id : {1, 103, 201})
        EXPECT_FALSE(table.KnowsFish(id)) << id;
}

TEST(PeerTable, AHitOnKnownFishIsPaidWithTheBulletsCostAsBet)
{
    PeerTable table;
    table.SetGold(1000);
    table.SetCatchRule(true, 7, 9);
    table.RememberFish(Fish(5, 3, 0, 4, 1, 2));
    table.RememberFish(Fish(6, 23, 11, 6, 1, -1));
    EXPECT_EQ(table.OnFire(Fire(7, 10)), "");
    EXPECT_EQ(table.OnFire(Fire(8, 20)), "");
    EXPECT_EQ(table.Gold(), 970);

    std::string reason;
    // Fish 42 is unknown: only the known ones are caught, each paying multiplier x bet.
    const std::optional<rapidjson::Document> answer = table.OnHit(Hit(8, "5,42,6"), reason);
    ASSERT_TRUE(answer.has_value()) << reason;
    EXPECT_EQ(JsonText(*answer),
              R"([{"int":20},{"long":1170},{"FishHit[]":[)"
              R"({"fishId":5,"fishKind":3,"kind":3,"multiplier":4,"dropCode":2},)"
              R"({"fishId":6,"fishKind":23,"kind":11,"multiplier":6,"dropCode":-1}]},)"
              R"({"int":0},{"int":0},{"int":0},{"FishHit[]":[]},{"int":7},{"int":0},{"int":9}])");
    EXPECT_EQ(table.Gold(), 1170);
    // Caught fish are gone: a second hit on them is not answered.
    EXPECT_FALSE(table.KnowsFish(5));
    EXPECT_FALSE(table.OnHit(Hit(7, "5"), reason).has_value());
    EXPECT_NE(reason.find("naming no remembered fish (5)"), std::string::npos) << reason;
}

TEST(PeerTable, ATrioIsCaughtUnderItsGroupIdAndLeavesTogether)
{
    PeerTable table;
    table.SetCatchRule(true, 0, 0);
    table.RememberFish(Fish(9999, 24, 4, 2, 1, -1));
    ASSERT_EQ(table.OnFire(Fire(1, 10)), "");
    std::string reason;
    const std::optional<rapidjson::Document> answer = table.OnHit(Hit(1, "9999"), reason);
    ASSERT_TRUE(answer.has_value()) << reason;
    EXPECT_EQ(JsonText((*answer)[2]["FishHit[]"]),
              R"([{"fishId":9999,"fishKind":24,"kind":4,"multiplier":2,"dropCode":-1}])");
    EXPECT_EQ(table.Gold(), 10); // -10 + 2 x 10
    for (const int id : {9999, 0, 1})
        EXPECT_FALSE(table.KnowsFish(id)) << id;
}

TEST(PeerTable, AChainKillTakesTheReportsKnownChainFishAlong)
{
    PeerTable table;
    table.SetCatchRule(true, 0, 0);
    table.RememberFish(Fish(10, 21, 0, 2, 1, -1));
    table.RememberFish(Fish(11, 4, 0, 3, 1, -1));
    table.RememberFish(Fish(20, 5, 0, 1, 1, -1));
    ASSERT_EQ(table.OnFire(Fire(1, 10)), "");
    std::string reason;
    // Another kind keeps the chain fish alive.
    std::optional<rapidjson::Document> answer = table.OnHit(Hit(1, "20", "11"), reason);
    ASSERT_TRUE(answer.has_value()) << reason;
    EXPECT_EQ(JsonText((*answer)[6]), R"({"FishHit[]":[]})");
    EXPECT_TRUE(table.KnowsFish(11));
    // Kind 21: the known chain fish (not 12) die with it and are paid too.
    answer = table.OnHit(Hit(1, "10", "11,12"), reason);
    ASSERT_TRUE(answer.has_value()) << reason;
    EXPECT_EQ(JsonText((*answer)[6]), R"({"FishHit[]":[{"fishId":11,"fishKind":4,"kind":4,"multiplier":3,"dropCode":-1}]})");
    EXPECT_EQ(JsonText((*answer)[1]), R"({"long":50})"); // -10 + 1x10 + 2x10 + 3x10
    EXPECT_FALSE(table.KnowsFish(11));
}

TEST(PeerTable, RequestsItCannotUseAreNotAnswered)
{
    PeerTable table;
    table.SetCatchRule(true, 0, 0);
    table.RememberFish(Fish(5, 3, 0, 4, 1, -1));
    struct Case
    {
        const char* data;
        bool fire;
        const char* reason;
    };
    const Case cases[] = {
        {R"([{"int":1},{"byte":0}])", true, "without a cost and a bullet id"},
        {R"([{"int":1},{"byte":0},{"int":10},{"byte":0},{"BulletData":null},{"int":0}])", true, "without a cost"},
        {R"({"int":1})", false, "without a bullet id and a list of hits"},
        {R"([{"int":1},{"byte":0},{"int":3},{"byte":1},{"FishHit[]":null}])", false, "without a bullet id"},
        {R"([{"int":1},{"byte":0},{"int":3},{"byte":1},{"FishHit[]":[{"fishId":5}]}])", false,
         "bullet 3, which was never fired"},
    };
    for (const Case& c : cases)
    {
        std::string reason;
        if (c.fire)
            reason = table.OnFire(Data(c.data));
        else
            EXPECT_FALSE(table.OnHit(Data(c.data), reason).has_value()) << c.data;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.data << " gave: " << reason;
    }
    EXPECT_TRUE(table.KnowsFish(5));
    EXPECT_EQ(table.Gold(), 0);
}

TEST(PeerTable, GoldStopsAtTheEndsOf64Bits)
{
    PeerTable table;
    table.SetGold(INT64_MIN + 5);
    ASSERT_EQ(table.OnFire(Fire(1, 10)), "");
    EXPECT_EQ(table.Gold(), INT64_MIN);
}

TEST(PeerTable, RemembersOnlyTheLatestBullets)
{
    PeerTable table;
    table.SetCatchRule(true, 0, 0);
    for (int id = 0; id <= static_cast<int>(PeerTable::kRememberedBullets); ++id)
        ASSERT_EQ(table.OnFire(Fire(id, 1)), "");
    table.RememberFish(Fish(5, 3, 0, 4, 1, -1));
    std::string reason;
    EXPECT_FALSE(table.OnHit(Hit(0, "5"), reason).has_value());
    EXPECT_NE(reason.find("bullet 0, which was never fired"), std::string::npos) << reason;
    EXPECT_TRUE(table.OnHit(Hit(1, "5"), reason).has_value()) << reason;
}
