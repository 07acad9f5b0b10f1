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
