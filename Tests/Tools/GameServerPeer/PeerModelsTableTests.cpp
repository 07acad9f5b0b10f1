// The peer's table echoes on their own: each answers its request only once switched on, with the message the game
// server would send.
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <string>
#include <vector>

#include "Tools/GameServerPeer/PeerModels.h"

using namespace GameServerPeer;

namespace
{
ReceivedMessage Request(const std::string& command, const std::string& json)
{
    ReceivedMessage message;
    message.command = command;
    message.data.Parse(json.c_str());
    EXPECT_FALSE(message.data.HasParseError()) << json;
    return message;
}

std::string Json(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}
} // namespace

TEST(PeerModelsTable, EachEchoAnswersItsRequestOnlyWhenOn)
{
    struct Case
    {
        const char* directive;
        const char* command;
        const char* data;
        std::vector<std::string> replies;  // command, then data, per reply
    };
    const Case cases[] = {
        {"aim", "aim", R"([{"int":7},{"int":0},{"int":5},{"int":0}])",
         {"fishLock", R"([{"int":7},{"int":0},{"int":5},{"int":0}])"}},
        {"select-gun", "selectGun", R"([{"int":7},{"int":2},{"int":22}])",
         {"cannonUpdate", R"([{"byte":2},{"byte":22},{"int":0}])"}},
        {"skills", "sceneAction2", R"([{"int":7},{"int":0},{"int":3}])",
         {"sceneElement", R"([{"int":3}])", "playerValue", R"([{"int":7},{"long":0},{"int":1}])"}},
        {"practice", "roomSceneText", R"([{"string":"1"}])", {"71", R"([{"string":"1"}])"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.directive);
        PeerModels models;
        std::vector<ModelReply> out;
        EXPECT_FALSE(models.Answer(Request(c.command, c.data), out)) << "off until switched on";
        ASSERT_EQ(models.Apply(c.directive, "on", out), "");
        ASSERT_TRUE(models.Answer(Request(c.command, c.data), out));
        ASSERT_EQ(out.size() * 2, c.replies.size());
        for (size_t i = 0; i < out.size(); ++i)
        {
            EXPECT_EQ(out[i].command, c.replies[2 * i]);
            EXPECT_EQ(Json(out[i].data), c.replies[2 * i + 1]);
        }
        out.clear();
        ASSERT_EQ(models.Apply(c.directive, "off", out), "");
        EXPECT_FALSE(models.Answer(Request(c.command, c.data), out));
        EXPECT_NE(models.Apply(c.directive, "maybe", out), "");
    }
}

TEST(PeerModelsTable, ASpecialShotEndsTheSeatsSpecialGunAfterTheDelayAndOrdinaryShotsDoNot)
{
    PeerModels models;
    std::vector<ModelReply> out;
    const PeerModels::Clock::time_point start{};
    const auto fire = [](int seat, int value) {
        return Request("fire", R"([{"int":1},{"byte":)" + std::to_string(seat) + R"(},{"int":0},{"int":)" +
                                   std::to_string(value) + "}]");
    };
    models.NoteFire(fire(2, 22).data, start);
    EXPECT_EQ(models.NextDue(), PeerModels::Clock::time_point::max()) << "off until asked for";
    EXPECT_NE(models.Apply("special-end", "-5", out), "");
    EXPECT_NE(models.Apply("special-end", "soon", out), "");
    ASSERT_EQ(models.Apply("special-end", "300", out), "");
    models.NoteFire(fire(2, 5).data, start);  // an ordinary gun
    EXPECT_EQ(models.NextDue(), PeerModels::Clock::time_point::max());
    models.NoteFire(fire(2, 22).data, start);
    models.NoteFire(fire(1, 21).data, start + std::chrono::milliseconds(100));
    models.TakeDue(start + std::chrono::milliseconds(299), out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(models.NextDue(), start + std::chrono::milliseconds(300));
    models.TakeDue(start + std::chrono::milliseconds(300), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].command, "cannonUpdate");
    EXPECT_EQ(Json(out[0].data), R"([{"byte":2},{"byte":0},{"int":0}])");
    out.clear();
    models.TakeDue(start + std::chrono::milliseconds(1000), out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Json(out[0].data), R"([{"byte":1},{"byte":0},{"int":0}])");
    ASSERT_EQ(models.Apply("special-end", "off", out), "");
    models.NoteFire(fire(0, 22).data, start);
    EXPECT_EQ(models.NextDue(), PeerModels::Clock::time_point::max());
}
