// The native-to-script queue itself: copies, order, messages queued during a drain, and senders on
// many threads (this file also runs under the thread sanitizer).
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Input/ScriptMessageQueue.h"

namespace
{
struct Delivered
{
    std::string object, method, argument;
    uint32_t length;
};

std::vector<Delivered> DrainAll(ScriptMessageQueue& queue)
{
    std::vector<Delivered> out;
    queue.Drain(
        [](ScriptMessageQueue& q, size_t index, void* user) {
            const ScriptMessage& m = q.GetMessage(index);
            static_cast<std::vector<Delivered>*>(user)->push_back(
                {m.objectName.GetText(), m.methodName.GetText(), m.argument.GetText(), m.argument.GetLength()});
        },
        &out);
    return out;
}

TEST(SendMessageString, CopiesOwnTheirBytesAndAbsentTextIsEmpty)
{
    char text[] = "hello";
    SendMessageString a(text);
    text[0] = 'j';
    SendMessageString b(a);
    SendMessageString c;
    c = b;
    const SendMessageString& itself = c;
    c = itself;
    EXPECT_STREQ(c.GetText(), "hello");
    EXPECT_EQ(c.GetLength(), 5u);
    EXPECT_NE(c.GetBytes(), a.GetBytes());
    SendMessageString part("abcdef", 3);
    EXPECT_STREQ(part.GetText(), "abc");
    EXPECT_EQ(SendMessageString(nullptr).GetBytes(), nullptr);
    EXPECT_EQ(SendMessageString("").GetBytes(), nullptr);
    EXPECT_STREQ(SendMessageString(nullptr).GetText(), "");
}

TEST(ScriptMessageQueue, KeepsOrderTakesNullAsEmptyAndDeliversWhatIsQueuedDuringTheDrain)
{
    ScriptMessageQueue& queue = GetScriptMessageQueue();
    DrainAll(queue);
    OrvelSendMessage("Store", "OnBought", "gem");
    OrvelSendMessage(nullptr, nullptr, nullptr);
    OrvelSendMessage("Store", "OnBought", "");
    std::vector<Delivered> out = DrainAll(queue);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].argument, "gem");
    EXPECT_EQ(out[1].object, "");
    EXPECT_EQ(out[1].method, "");
    EXPECT_EQ(out[2].length, 0u);
    EXPECT_EQ(queue.GetCountForTests(), 0u);
    EXPECT_GE(queue.GetCapacityForTests(), 3u); // emptied, not shrunk

    // A delivery that sends again on the draining thread: the new messages follow in the same pass,
    // also when the array grows meanwhile.
    OrvelSendMessage("A", "First", "1");
    std::vector<std::string> seen;
    queue.Drain(
        [](ScriptMessageQueue& q, size_t index, void* user) {
            auto* names = static_cast<std::vector<std::string>*>(user);
            const std::string method = q.GetMessage(index).methodName.GetText();
            if (method == "First")
                for (int i = 0; i < 100; i++)
                    OrvelSendMessage("A", "Later", std::to_string(i).c_str());
            names->push_back(method + q.GetMessage(index).argument.GetText());
        },
        &seen);
    ASSERT_EQ(seen.size(), 101u);
    EXPECT_EQ(seen[0], "First1");
    EXPECT_EQ(seen[100], "Later99");
    EXPECT_EQ(queue.GetCountForTests(), 0u);
}

TEST(ScriptMessageQueue, EightSendingThreadsAreDeliveredOnceEachInTheirOwnOrder)
{
    constexpr int kThreads = 8;
    constexpr int kMessages = 10000;
    ScriptMessageQueue& queue = GetScriptMessageQueue();
    DrainAll(queue);
    std::vector<int> next(kThreads, 0);
    bool ordered = true;
    auto check = [&](const std::vector<Delivered>& batch) {
        for (const Delivered& d : batch)
        {
            const int thread = std::stoi(d.object);
            const int index = std::stoi(d.argument);
            ordered = ordered && d.method == "Count" && index == next[static_cast<size_t>(thread)];
            next[static_cast<size_t>(thread)] = index + 1;
        }
    };
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; t++)
        senders.emplace_back([t] {
            const std::string name = std::to_string(t);
            for (int i = 0; i < kMessages; i++)
                OrvelSendMessage(name.c_str(), "Count", std::to_string(i).c_str());
        });
    // The main thread drains while the senders run, the way frames do.
    for (int frame = 0; frame < 50; frame++)
        check(DrainAll(queue));
    for (std::thread& sender : senders)
        sender.join();
    check(DrainAll(queue));
    EXPECT_TRUE(ordered);
    for (int t = 0; t < kThreads; t++)
        EXPECT_EQ(next[static_cast<size_t>(t)], kMessages) << t;
}
} // namespace
