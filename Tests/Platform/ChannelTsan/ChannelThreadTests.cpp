// The outside clients answer on threads of their own: their result texts go through the host's sender into the
// native-to-script message queue, their social responses into the client's queue, while the main thread's frames
// drain both. Every text arrives once, in each client thread's order, and nothing races.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Channel/Channel.h"
#include "Runtime/Input/ScriptMessageQueue.h"

namespace
{
// What the host installs: a text for object.method joins the message queue.
void QueueSender(const char* objectName, const char* methodName, const char* text)
{
    OrvelSendMessage(objectName, methodName, text);
}

struct Delivered
{
    std::string object, method, text;
};

std::vector<Delivered> DrainFrame()
{
    std::vector<Delivered> delivered;
    GetScriptMessageQueue().Drain(
        [](ScriptMessageQueue& queue, size_t index, void* user) {
            const ScriptMessage& message = queue.GetMessage(index);
            static_cast<std::vector<Delivered>*>(user)->push_back(
                {message.objectName.GetText(), message.methodName.GetText(), message.argument.GetText()});
        },
        &delivered);
    return delivered;
}

TEST(ChannelThreads, ClientThreadsPostingWhileFramesDrainLoseNothingAndKeepTheirOrder)
{
    constexpr int kClients = 4;
    constexpr int kResults = 2000;
    constexpr int kSocialEvery = 50;
    channel::Reset();
    channel::SetSender(&QueueSender);
    DrainFrame();
    std::atomic<int> refused{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < kClients; ++c)
        clients.emplace_back([c, &refused] {
            std::string error;
            for (int i = 0; i < kResults; ++i)
            {
                const std::string text = std::to_string(c) + ":" + std::to_string(i);
                if (!channel::PostResult("AppRoot", "OnSignInResult", text, error))
                    ++refused;
                if (i % kSocialEvery == 0)
                {
                    channel::SocialResponse response;
                    response.requestId = channel::Authorise(22);
                    response.state = 1;
                    response.values.push_back({"client", std::to_string(c)});
                    channel::PostSocialResponse(response);
                }
            }
        });
    std::vector<int> next(kClients, 0);
    bool ordered = true;
    size_t social = 0;
    auto frame = [&] {
        for (const Delivered& d : DrainFrame())
        {
            const size_t colon = d.text.find(':');
            const int client = std::stoi(d.text.substr(0, colon));
            const int index = std::stoi(d.text.substr(colon + 1));
            ordered = ordered && d.object == "AppRoot" && d.method == "OnSignInResult" &&
                      index == next[size_t(client)];
            next[size_t(client)] = index + 1;
        }
        social += channel::TakeSocialResponses().size();
    };
    for (int f = 0; f < 100; ++f)
        frame();
    for (std::thread& client : clients)
        client.join();
    frame();
    EXPECT_EQ(refused.load(), 0);
    EXPECT_TRUE(ordered);
    for (int c = 0; c < kClients; ++c)
        EXPECT_EQ(next[size_t(c)], kResults) << c;
    EXPECT_EQ(social, size_t(kClients * (kResults / kSocialEvery)));
    EXPECT_EQ(channel::Calls().size(), size_t(kClients * (kResults / kSocialEvery)));
    channel::SetSender(nullptr);
    channel::Reset();
}
} // namespace
