#include <gtest/gtest.h>

#include "Tools/GameServerPeer/PeerScript.h"
#include "Tools/GameServerPeer/PeerText.h"

using namespace GameServerPeer;

TEST(PeerScript, ParsesDirectivesModifiersAndElements)
{
    Script script;
    ASSERT_EQ(ParseScript("# a comment\n"
                          "\n"
                          "send gold long:1500 string:\"two words\" null {\"int\":5.0,\"x\":1}\r\n"
                          "wrong-key bytewise send-json {\"cmd\":\"x\",\"data\":[]}\n"
                          "split 2 send-body !!!\n"
                          "send-raw 00 00 00 03\n"
                          "send-length -7\n"
                          "expect fire int:1 byte:* * ...\n"
                          "session refuse  The room is full \n"
                          "batch\n  send heartbeat\n  flush\nend-batch\n",
                          script),
              "");
    ASSERT_EQ(script.steps.size(), 11u);

    const ScriptStep& send = script.steps[0];
    EXPECT_EQ(send.line, 3);
    EXPECT_EQ(send.payload, ScriptStep::Payload::kMessage);
    EXPECT_EQ(send.text, R"({"cmd":"gold","data":[{"long":1500},{"string":"two words"},{"null":null},{"int":5.0,"x":1}]})");

    EXPECT_TRUE(script.steps[1].wrongKey);
    EXPECT_TRUE(script.steps[1].bytewise);
    EXPECT_EQ(script.steps[1].text, R"({"cmd":"x","data":[]})");
    EXPECT_EQ(script.steps[2].split, 2);
    EXPECT_EQ(script.steps[2].text, "!!!");
    EXPECT_EQ(script.steps[3].text, std::string("\0\0\0\3", 4));
    EXPECT_EQ(script.steps[4].number, -7);

    const ScriptStep& expect = script.steps[5];
    EXPECT_EQ(expect.command, "fire");
    EXPECT_EQ(DescribeElements(expect.elements), R"([{"int":1}, byte:*, *, ...])");
    EXPECT_EQ(script.steps[6].session.mode, SessionMode::kRefuse);
    EXPECT_EQ(script.steps[6].session.refuseText, "The room is full");
}

TEST(PeerScript, ReportsTheLineOfAMistake)
{
    const std::pair<const char*, const char*> cases[] = {
        {"wait 10\nfly away", "line 2: unknown directive"},
        {"wait soon", "line 1: wait needs one time"},
        {"send", "line 1: send needs a command"},
        {"send x int:", "line 1: the value of \"int\" is not a JSON value"},
        {"send x int:5x", "line 1: elements are separated"},
        {"send x 5", "line 1: an element is TAG:VALUE"},
        {"send x *", "line 1: \"*\" is only for expectations"},
        {"expect x ... int:1", "line 1: \"...\" must be the last"},
        {"send-raw 0", "line 1: send-raw needs hexadecimal bytes"},
        {"send-length 2147483648", "line 1: send-length needs one 32-bit length"},
        {"wrong-key send-body abc", "line 1: wrong-key applies to send and send-json only"},
        {"bytewise split 1 send x", "line 1: bytewise and split do not combine"},
        {"batch\nwait 5\nend-batch", "line 2: a batch holds only sends"},
        {"batch\nbytewise send x\nend-batch", "line 2: bytewise cannot go into a batch"},
        {"end-batch", "line 1: end-batch without batch"},
        {"batch\nsend x", "the batch is not closed"},
        {"heartbeats maybe", "line 1: heartbeats is on or off"},
        {"session close now", "line 1: only a refusal takes a text"},
        // The table's directives.
        {"login", "line 1: login needs a name and a 64-bit gold balance"},
        {"login Ann", "login needs a name"},
        {"login Ann 10 more", "login needs a name"},
        {"login Ann 99999999999999999999", "login needs a name"},
        {"seat 4", "line 1: seat needs a seat from 0 to 3"},
        {"seat 1 -1", "seat needs a seat"},
        {"seat 1 2 3 4", "seat needs a seat"},
        {"seat 1 2 x", "seat needs a seat"},
        {"event 1", "line 1: event needs a KIND (0..255) and a VALUE"},
        {"event 256 1", "event needs a KIND"},
        {"event 1 2 3", "event needs a KIND"},
        {"event-end 1", "line 1: event-end takes nothing more"},
        {"fish 1 2 3", "line 1: fish needs ID (0..9999) KIND (0..255)"},
        {"fish 10000 2 0 1 4 1 -1", "fish needs ID"},
        {"fish 1 256 0 1 4 1 -1", "fish needs ID"},
        {"fish 1 2 0 1 4 256 -1", "fish needs ID"},
        {"fish 1 2 0 1 4 1 -1 8", "fish takes seven numbers"},
        {"fish 1 2 0 x 4 1 -1", "fish needs ID"},
        {"catch", "line 1: catch needs two plate amounts, or off"},
        {"catch 1", "catch needs two plate amounts"},
        {"catch on", "catch needs two plate amounts"},
        {"expect-catch soon", "line 1: expect-catch needs one time"},
        {"batch\nfish 1 2 0 1 4 1 -1\nend-batch", "line 2: a batch holds only sends"},
        {"bytewise fish 1 2 0 1 4 1 -1", "unknown directive \"fish\""},
    };
    for (const auto& [text, message] : cases)
    {
        Script script;
        const std::string error = ParseScript(text, script);
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
    }
}

TEST(PeerScript, ExpectationsMatchTagsValuesAndWildcards)
{
    auto data = [](const char* json) {
        rapidjson::Document document;
        document.Parse(json);
        return document;
    };
    auto parse = [](const char* line) {
        Script script;
        EXPECT_EQ(ParseScript(line, script), "");
        return std::move(script.steps.at(0).elements);
    };
    const auto received = data(R"([{"int":5},{"float":0.1},{"string":"abc"},{"FishHit[]":[{"m_Id":3}]}])");
    EXPECT_TRUE(ElementsMatch(parse("expect c int:5 float:0.1 string:\"abc\" FishHit[]:[{\"m_Id\":3}]"), received));
    EXPECT_TRUE(ElementsMatch(parse("expect c int:5.0 * string:* ..."), received)); // 5.0 equals 5
    EXPECT_TRUE(ElementsMatch(parse("expect c ..."), received));
    EXPECT_FALSE(ElementsMatch(parse("expect c long:5 ..."), received));           // another tag
    EXPECT_FALSE(ElementsMatch(parse("expect c int:5 float:0.1 string:\"abc\""), received)); // too few
    EXPECT_FALSE(ElementsMatch(parse("expect c int:5 * * * *"), received));         // too many
    EXPECT_FALSE(ElementsMatch(parse("expect c byte:*"), data(R"([{}])")));
    EXPECT_TRUE(ElementsMatch(parse("expect c"), data("[]")));
}

TEST(PeerScript, TableDirectivesBuildTheirMessages)
{
    Script script;
    ASSERT_EQ(ParseScript("login Ann 1500\n"
                          "seat 2\n"
                          "seat 0 7\n"
                          "fish 9999 24 3 10 4 1 -1\n"
                          "catch 5 -6\n"
                          "catch off\n"
                          "expect-catch 3000\n",
                          script),
              "");
    ASSERT_EQ(script.steps.size(), 7u);
    const ScriptStep& login = script.steps[0];
    EXPECT_EQ(login.kind, ScriptStep::Kind::kLogin);
    EXPECT_EQ(login.number, 1500);
    EXPECT_EQ(login.text, R"({"cmd":"login","data":[{"PlayerData":{"id":1,"gold":1500,"name":"Ann","level":1,)"
                          R"("accountName":"Ann"}},{"int[]":[0,0,0,0,0]},{"int":0},{"int":0},{"SettingEntry[]":[]},)"
                          R"({"int[]":[0,0,0,0]},{"null":null},{"int":0},{"int":0},{"int":0},{"int":0},)"
                          R"({"string":"Ann"},{"int":0}]})");
    EXPECT_EQ(script.steps[1].text, R"({"cmd":"roomJoined","data":[{"int":1},{"SeatData":{"seat":2,"gunId":0,)"
                                    R"("value2":0}},{"null":null},{"null":null},{"int":0}]})");
    EXPECT_EQ(script.steps[2].text.substr(0, 42), R"({"cmd":"roomJoined","data":[{"int":7},{"Se)");
    const ScriptStep& fish = script.steps[3];
    EXPECT_EQ(fish.kind, ScriptStep::Kind::kFish);
    EXPECT_EQ(fish.fish.id, 9999);
    EXPECT_EQ(fish.fish.dropCode, -1);
    EXPECT_EQ(fish.text,
              R"({"cmd":"fishSpawn","data":[{"int":9999},{"int":24},{"int":3},{"int":10},{"int":4},{"int":1},{"int":-1}]})");
    EXPECT_TRUE(script.steps[4].on);
    EXPECT_EQ(script.steps[4].amountA, 5);
    EXPECT_EQ(script.steps[4].amountB, -6);
    EXPECT_FALSE(script.steps[5].on);
    EXPECT_EQ(script.steps[6].kind, ScriptStep::Kind::kExpectCatch);
    EXPECT_EQ(script.steps[6].number, 3000);
}

TEST(PeerScript, SceneEventsArePlayerValuesAndASeatMayAnnounceAnEvent)
{
    Script script;
    ASSERT_EQ(ParseScript("event 2 9998\nevent-end\nseat 0 1 10500\n", script), "");
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].kind, ScriptStep::Kind::kSend);
    EXPECT_EQ(script.steps[0].text, R"({"cmd":"playerValue","data":[{"int":9},{"long":2},{"int":9998}]})");
    EXPECT_EQ(script.steps[1].text, R"({"cmd":"playerValue","data":[{"int":10},{"long":0},{"int":0}]})");
    EXPECT_EQ(script.steps[2].text, R"({"cmd":"roomJoined","data":[{"int":1},{"SeatData":{"seat":0,"gunId":0,)"
                                    R"("value2":0}},{"null":null},{"null":null},{"int":10500}]})");
}

TEST(PeerText, HexIntegersAndUtf8)
{
    EXPECT_EQ(ParseHex("00ff 7F"), std::string("\x00\xFF\x7F", 3));
    EXPECT_FALSE(ParseHex("0 0"));
    EXPECT_FALSE(ParseHex("0g"));
    EXPECT_EQ(ParseInteger("+12", 0, 100), 12);
    EXPECT_FALSE(ParseInteger("101", 0, 100));
    EXPECT_FALSE(ParseInteger("1 ", 0, 100));
    EXPECT_FALSE(ParseInteger("99999999999999999999", INT64_MIN, INT64_MAX));
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9 \xE2\x82\xAC \xF0\x9F\x90\x9F"));
    for (const char* bad : {"\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82"})
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
}
