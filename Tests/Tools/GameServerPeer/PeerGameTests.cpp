// The peer's game mode over the repository's content tables: any request, in any order and any number of times,
// answered from the account's state, and a loaded table that plays by itself. Times are given, never waited for.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <memory>
#include <string>
#include <vector>

#include "Tools/GameServerPeer/PeerGame.h"
#include "Tools/GameServerPeer/PeerSettings.h"

using namespace GameServerPeer;

namespace
{
using Clock = PeerGame::Clock;

ReceivedMessage GameRequestOf(const std::string& command, const std::string& json = "[]")
{
    ReceivedMessage message;
    message.command = command;
    message.data.Parse(json.c_str());
    EXPECT_FALSE(message.data.HasParseError()) << json;
    return message;
}

std::string GameJson(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

std::shared_ptr<const GameContent> RepositoryContent()
{
    auto content = std::make_shared<GameContent>();
    EXPECT_EQ(LoadGameContent(kDefaultContentFolder, *content), "");
    return content;
}

// The game over one connection, each answer as "command data".
struct GameRun
{
    PeerGame game{RepositoryContent()};
    Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
    std::vector<std::string> notes;

    std::vector<std::string> Ask(const std::string& command, const std::string& json = "[]", int connection = 1)
    {
        std::vector<ModelReply> out;
        game.OnRequest(connection, GameRequestOf(command, json), now, out, notes);
        std::vector<std::string> lines;
        for (const ModelReply& reply : out)
            lines.push_back(reply.command + " " + GameJson(reply.data));
        return lines;
    }
    std::vector<std::string> After(int64_t ms)
    {
        now += std::chrono::milliseconds(ms);
        std::vector<PeerGame::Outgoing> due;
        game.TakeDue(now, due);
        std::vector<std::string> lines;
        for (const PeerGame::Outgoing& push : due)
            lines.push_back(push.reply.command + " " + GameJson(push.reply.data));
        return lines;
    }
};

bool Holds(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos)
            return true;
    return false;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& line : lines)
        all += line + "\n";
    return all;
}
} // namespace

TEST(PeerGame, EveryLobbyRequestIsAnsweredFromTheAccountInAnyOrderAndAgain)
{
    GameRun run;
    // The lobby's loads before any sign-in and twice over: each answered every time.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_TRUE(Holds(run.Ask("mailList"), "\"title\":\"Welcome aboard\"")) << round;
        EXPECT_TRUE(Holds(run.Ask("rankQuery", R"([{"int":1}])"), "\"name\":\"Gus\"")) << round;
        EXPECT_TRUE(Holds(run.Ask("bankQuery"), R"(bankValue1 [{"long":123456}])")) << round;
        EXPECT_TRUE(Holds(run.Ask("shopLoad"), "68 [{\"int\":7},{\"int\":3},{\"ShopTabRecord[]\"")) << round;
        EXPECT_TRUE(Holds(run.Ask("exchangeAction", R"([{"byte":2}])"), "\"id\":107")) << round;
        EXPECT_TRUE(Holds(run.Ask("drawText", R"([{"string":"drawOpen"}])"), "drawResult")) << round;
    }
    const std::vector<std::string> login = run.Ask("startup");
    EXPECT_TRUE(Holds(login, R"("gold":5000,"name":"Ann")")) << Joined(login);
    EXPECT_TRUE(Holds(login, R"("value1":3,"value2":600)")) << "the daily bonus on offer";
    EXPECT_TRUE(Holds(login, R"("accountName":"")")) << "no account bound yet: the lobby offers the binding";
    EXPECT_TRUE(Holds(login, R"(64 [{"int[]":[1001,1002,1003,1004,1005]})")) << Joined(login);
    EXPECT_TRUE(run.notes.empty()) << Joined(run.notes);
}

TEST(PeerGame, GoldMovesWithTheShopTheBankTheBonusAndTheBagAndStaysWithTheAccount)
{
    GameRun run;
    run.Ask("startup");
    // A product dearer than the gold is refused with the order's refusal code; one within it is paid.
    EXPECT_EQ(run.Ask("shopOrder", R"([{"int":7},{"int":3},{"int":25},{"int":5},{"string":"2"}])"),
              std::vector<std::string>{R"(66 [{"int":2},{"int":25},{"int":5},{"string":"2"}])"});
    EXPECT_EQ(run.game.GoldOf("Ann"), 5000);
    EXPECT_EQ(run.Ask("shopOrder", R"([{"int":7},{"int":3},{"int":21},{"int":5},{"string":"2"}])"),
              std::vector<std::string>{R"(66 [{"int":1},{"int":21},{"int":5},{"string":"2"}])"});
    EXPECT_EQ(run.Ask("purchase", R"([{"int":21},{"int":21},{"int":5},{"int":2},{"string":"2"}])"),
              std::vector<std::string>{R"(gold [{"long":5400}])"});
    // A deposit of one thousand, the bonus once, a sale of two items.
    EXPECT_TRUE(Holds(run.Ask("bankTransferThousands", R"([{"long":1}])"), R"(gold [{"long":4400}])"));
    EXPECT_TRUE(Holds(run.Ask("bankQuery"), R"(bankValue1 [{"long":123556}])"));
    const std::string bonus = R"([{"SettingEntry":{"id":600,"kind":0,"value1":3,"value2":0}}])";
    EXPECT_TRUE(Holds(run.Ask("record", bonus), R"(gold [{"long":4900}])"));
    EXPECT_FALSE(Holds(run.Ask("record", bonus), "gold")) << "paid once";
    EXPECT_EQ(run.Ask("bagAction", R"([{"int":1003},{"int":2}])"),
              (std::vector<std::string>{R"(64 [{"int[]":[1001,1002,1003,1004,1005]},{"int[]":[1,2,2,4,5]}])", R"(60 [{"int":1}])"}));
    EXPECT_EQ(run.Ask("bagAction", R"([{"int":1003},{"int":3}])"), std::vector<std::string>{R"(60 [{"int":0}])"});
    // A second connection of the same account sees the same state; its login no longer offers the bonus.
    const std::vector<std::string> again = run.Ask("startup", "[]", 2);
    EXPECT_TRUE(Holds(again, R"("gold":4900)")) << Joined(again);
    EXPECT_FALSE(Holds(again, "\"value2\":600"));
    // Another account starts from the tables.
    EXPECT_TRUE(Holds(run.Ask("accountLogin", R"([{"string":"Bo"},{"string":"x"}])", 3), R"("gold":5000,"name":"Bo")"));
}

TEST(PeerGame, MailsAreReadAndDeletedAndTheProfileAndBindingAreAnswered)
{
    GameRun run;
    EXPECT_EQ(run.Ask("mailRead", R"([{"int":11}])"), std::vector<std::string>{R"(58 [{"int":1},{"int":11},{"int":1}])"});
    const std::vector<std::string> deleted = run.Ask("mailDelete", R"([{"int":12}])");
    ASSERT_EQ(deleted.size(), 2u);
    EXPECT_EQ(deleted[0], R"(58 [{"int":1},{"int":12},{"int":3}])");
    EXPECT_EQ(deleted[1].find("Prize of the week"), std::string::npos) << deleted[1];
    EXPECT_NE(deleted[1].find(R"("state":1,"id":11)"), std::string::npos) << deleted[1];
    EXPECT_EQ(run.Ask("mailDelete", R"([{"int":12}])"), std::vector<std::string>{R"(58 [{"int":0},{"int":12},{"int":3}])"});
    EXPECT_EQ(run.Ask("textValue", R"([{"string":"Captain"},{"int":1},{"string":""}])"),
              std::vector<std::string>{R"(profile [{"string":"Captain"},{"int":1},{"string":"Ann"}])"});
    EXPECT_EQ(run.Ask("value", R"([{"int":6}])"), std::vector<std::string>{R"(avatar [{"int":6}])"});
    EXPECT_TRUE(Holds(run.Ask("accountPair", R"([{"string":"captain"},{"string":"d41d"}])"),
                      R"("name":"Captain","level":1,"accountName":"captain","avatarId":6})"));
}

TEST(PeerGame, ALoadedTablePlaysWavesGuestsAndPushesAndPaysCatches)
{
    GameRun run;
    run.Ask("startup");
    EXPECT_TRUE(run.Ask("fire", R"([{"int":1},{"byte":0},{"int":10},{"byte":255},{"BulletData":{"id":1}},{"int":0}])").empty());
    EXPECT_EQ(run.notes.size(), 1u) << "a shot before the table has loaded is noted, not answered";
    EXPECT_TRUE(Holds(run.Ask("enterRoom", R"([{"byte":0},{"byte":0}])"), R"(roomJoined [{"int":1},{"SeatData":{"seat":0)"));
    EXPECT_TRUE(run.After(10000).empty()) << "nothing before the table has loaded";
    run.Ask("sceneLoaded", R"([{"int":1},{"int":0}])");
    const std::vector<std::string> first = run.After(0);
    EXPECT_TRUE(Holds(first, R"(fishSpawn [{"int":5},{"int":16})")) << Joined(first);
    EXPECT_TRUE(Holds(first, R"(fishSpawn [{"int":30},{"int":24})")) << Joined(first);
    // A shot and a hit on fish 5 (multiplier 3) pay three times the bet.
    EXPECT_TRUE(run.Ask("fire", R"([{"int":1},{"byte":0},{"int":10},{"byte":255},{"BulletData":{"id":7}},{"int":0}])").empty());
    const std::vector<std::string> caught =
        run.Ask("hitFish", R"([{"int":1},{"byte":0},{"int":7},{"byte":1},{"FishHit[]":[{"fishId":5}]},{"int":100},{"int":1},{"FishHit[]":[]}])");
    ASSERT_EQ(caught.size(), 1u);
    EXPECT_EQ(caught[0].rfind(R"(catch [{"int":10},{"long":5020})", 0), 0u) << caught[0];
    EXPECT_EQ(run.game.GoldOf("Ann"), 5020);
    // Seat 1 joins at 3 s and fires every 1.5 s; the notice at 5 s; seat 2 joins at 6 s; the chat line at 9 s.
    const std::vector<std::string> early = run.After(3000);
    EXPECT_TRUE(Holds(early, R"(seatTaken [{"SeatData":{"seat":1)")) << Joined(early);
    const std::vector<std::string> later = run.After(6000);
    EXPECT_TRUE(Holds(later, R"(fired [{"int":1},{"long":42000})")) << Joined(later);
    EXPECT_TRUE(Holds(later, R"(sceneText [{"string":"Welcome to the table)")) << Joined(later);
    EXPECT_TRUE(Holds(later, R"(seatTaken [{"SeatData":{"seat":2)")) << Joined(later);
    EXPECT_TRUE(Holds(later, R"(chat [{"int":1},{"string":""},{"string":"Good luck!"}])")) << Joined(later);
    EXPECT_TRUE(Holds(later, R"(fishSpawn [{"int":100})")) << "the second wave at 8 s";
    // Seat 2 leaves at 40 s and fires no more; the formation starts at 60 s; the waves go round with new ids.
    const std::vector<std::string> rest = run.After(60000);
    EXPECT_TRUE(Holds(rest, R"(seatValue [{"int":2}])")) << Joined(rest);
    EXPECT_TRUE(Holds(rest, R"(playerValue [{"int":9},{"long":1},{"int":900}])")) << Joined(rest);
    EXPECT_TRUE(Holds(run.After(60000), R"(fishSpawn [{"int":1005})")) << "the second round's first wave";
    EXPECT_FALSE(Holds(run.After(5000), R"(fired [{"int":2})")) << "a guest that left fires no more";
    // Leaving stops the table.
    run.Ask("leaveRoom", R"([{"int":1},{"int":0}])");
    EXPECT_TRUE(run.After(60000).empty());
}

TEST(PeerGame, ABrokenTableLineIsNamedWithItsFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"player Ann", "t.table line 1: player needs NAME GOLD"},
        {"# fish first\nfish 1 2 0 3 4 1 -1", "t.table line 2: a fish line belongs to a wave"},
        {"wave 0\nfish 1 2 0 3 4", "t.table line 2: fish needs"},
        {"mail 1 7 Title", "t.table line 1: mail needs ID STATE (0 to 2) TITLE"},
        {"guest 1 Bo 10 500 100 400", "t.table line 1: guest needs"},
        {"teleport 3", "t.table line 1: unknown table line \"teleport\""},
    };
    for (const Case& c : cases)
    {
        GameContent content;
        const std::string error = ReadGameTable("t.table", c.text, content);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave " << error;
    }
}

// An outside channel's sign-in names its account before the comma: that account signs in on the connection, with
// its own state (and the client mode the tables give it); a credential without an account or a request value outside
// the channels' is not answered.
TEST(PeerGame, AChannelSignInSignsInTheAccountItsCredentialNames)
{
    GameRun run;
    run.Ask("startup");
    run.Ask("bankTransferThousands", R"([{"long":1}])");
    const std::vector<std::string> login = run.Ask("resultAck", R"([{"string":"Cora,secret-token"},{"int":11}])");
    EXPECT_TRUE(Holds(login, R"("gold":5000,"name":"Cora")")) << Joined(login);
    EXPECT_TRUE(Holds(login, R"({"string":"Cora"},{"int":1}])")) << "the default account's client mode: " << Joined(login);
    const std::vector<std::string> tess = run.Ask("resultAck", R"([{"string":"Tess,t"},{"int":12}])", 2);
    EXPECT_TRUE(Holds(tess, R"({"string":"Tess"},{"int":2}])")) << "the tables' own client mode for Tess: " << Joined(tess);
    EXPECT_TRUE(Holds(run.Ask("bankQuery"), R"(bankValue1 [{"long":123456}])")) << "Cora's own bank, not Ann's";
    EXPECT_TRUE(Holds(run.Ask("resultAck", R"([{"string":"Ann|t"},{"int":14}])"), R"("gold":4000,"name":"Ann")"))
        << "a social platform's credential";
    ASSERT_TRUE(run.notes.empty()) << Joined(run.notes);
    for (const char* refused : {R"([{"string":",token"},{"int":11}])", R"([{"string":"Cora,t"},{"int":9}])",
                                R"([{"string":"Cora,t"},{"int":17}])", "[]"})
        EXPECT_TRUE(run.Ask("resultAck", refused).empty()) << refused;
    EXPECT_EQ(run.notes.size(), 4u) << Joined(run.notes);
    EXPECT_EQ(Joined(run.notes).find("token"), std::string::npos) << "the credential stays out of the notes";
}

// The phone account: a code request for a number is answered as sent (65: 1), or as taken when another account is
// bound to it (2); a sign-up needs that number and the tables' code, else it is refused with login result 52. On the
// start screen the number becomes an account of its own; in the lobby it binds the account signed in.
TEST(PeerGame, APhoneAccountSignsUpWithTheCodeSentToItsNumber)
{
    GameRun run;
    const std::string phone = R"({"string":"13812345678"})";
    const std::string refused = R"(resultText [{"string":""},{"int":52}])";
    EXPECT_EQ(run.Ask("accountRegister", "[" + phone + R"(,{"string":"d1"},{"string":"246810"}])"), std::vector<std::string>{refused})
        << "no code was asked for";
    EXPECT_EQ(run.Ask("accountText", "[" + phone + "]"), std::vector<std::string>{R"(65 [{"int":1}])"});
    EXPECT_EQ(run.Ask("accountRegister", "[" + phone + R"(,{"string":"d1"},{"string":"111111"}])"), std::vector<std::string>{refused})
        << "a code that is not the one sent";
    const std::vector<std::string> signedUp = run.Ask("accountRegister", "[" + phone + R"(,{"string":"d1"},{"string":"246810"}])");
    EXPECT_TRUE(Holds(signedUp, R"("name":"13812345678","level":1,"accountName":"13812345678")")) << Joined(signedUp);
    EXPECT_EQ(run.game.GoldOf("13812345678"), 5000) << "a fresh account from the tables";
    // Another connection, Ann's: the number is taken; another number binds Ann.
    run.Ask("startup", "[]", 2);
    EXPECT_EQ(run.Ask("accountText", "[" + phone + "]", 2), std::vector<std::string>{R"(65 [{"int":2}])"});
    EXPECT_EQ(run.Ask("accountText", R"([{"string":"13900000000"}])", 2), std::vector<std::string>{R"(65 [{"int":1}])"});
    const std::vector<std::string> changed =
        run.Ask("accountChange", R"([{"string":"13900000000"},{"string":"d2"},{"string":"246810"}])", 2);
    EXPECT_TRUE(Holds(changed, R"("name":"Ann","level":1,"accountName":"13900000000")")) << Joined(changed);
    EXPECT_TRUE(run.notes.empty()) << Joined(run.notes);
}
