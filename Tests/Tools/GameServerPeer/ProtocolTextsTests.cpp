#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/Net/ProtocolTexts.h"

namespace
{
bool IsIntegerText(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}
} // namespace

TEST(ProtocolTexts, ServerCommandsAreDistinctAndTheLastFourAreUnusedNumbers)
{
    using namespace ProtocolTexts;
    ASSERT_EQ(kServerNamedCommandCount, 54);
    std::set<std::string> names;
    for (const ServerCommand& command : kServerNamedCommands)
        EXPECT_TRUE(names.insert(command.text).second) << command.text;

    const std::set<int> numeric(std::begin(kServerNumericCommands), std::end(kServerNumericCommands));
    EXPECT_EQ(numeric.size(), 14u);
    for (int i = 0; i < kServerNamedCommandCount; ++i)
    {
        const std::string text = kServerNamedCommands[i].text;
        if (i < kServerNamedCommandsBeforeNumeric)
            EXPECT_FALSE(IsIntegerText(text)) << text << " would be taken for a number";
        else
        {
            ASSERT_TRUE(IsIntegerText(text)) << text;
            EXPECT_EQ(numeric.count(std::stoi(text)), 0u) << text << " is a numeric command already";
        }
    }
    EXPECT_STREQ(kServerNamedCommands[0].text, kSessionCommand);
    EXPECT_STREQ(kServerNamedCommands[1].text, kHeartbeatCommand);
}

TEST(ProtocolTexts, TagsAndRequestsAreDistinct)
{
    using namespace ProtocolTexts;
    const std::set<std::string> tags(std::begin(kTypeTags), std::end(kTypeTags));
    EXPECT_EQ(tags.size(), 15u);
    EXPECT_STRNE(kCommandKey, kDataKey);

    std::set<std::string> requests;
    for (const char* command : kRequestCommands)
        EXPECT_TRUE(requests.insert(command).second) << command;
    // Requests and server commands share only the session and the heartbeat texts.
    for (const ServerCommand& command : kServerNamedCommands)
        if (requests.count(command.text) != 0)
        {
            EXPECT_TRUE(std::string(command.text) == kSessionCommand || std::string(command.text) == kHeartbeatCommand)
                << command.text;
        }
    EXPECT_STREQ(kRequestClientVersion, kSessionCommand);
    EXPECT_STREQ(kRequestHeartbeat, kHeartbeatCommand);
    for (const char* exempt : kRequestsExemptFromDebounce)
        EXPECT_EQ(requests.count(exempt), 1u) << exempt;
}
