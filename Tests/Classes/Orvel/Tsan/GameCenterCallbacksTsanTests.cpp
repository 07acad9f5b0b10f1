// The game-centre glue under the thread sanitizer: completion handlers on framework threads make immediate calls
// and queue deferred ones while the main thread delivers a callback a frame. Every call reaches the script on the
// main thread, each thread's calls in the order it made them, and a deferred end after the calls posted before it.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Classes/Orvel/GameCenterCallbacks.h"
#include "Tests/Classes/Orvel/Tsan/GameCenterScriptStandIns.h"

namespace
{
constexpr int32_t kHandlerThreads = 4;
constexpr int32_t kCallsPerThread = 200;

TEST(GameCenterCallbacksTsan, HandlerThreadsCallsArriveOnTheMainThreadInTheirOrder)
{
    ClearGameCenterCallbacks();
    gamecentertsan::TakeScriptCalls();
    std::atomic<int32_t> running{kHandlerThreads};
    std::vector<std::thread> handlers;
    for (int32_t t = 0; t < kHandlerThreads; ++t)
        handlers.emplace_back([t, &running] {
            for (int32_t i = 0; i < kCallsPerThread; ++i)
            {
                CallGameCenterScript("ProgressOf", t * 1000 + i);
                if (i % 50 == 49)
                    QueueGameCenterCallback("OperationEnded", t * 1000 + i);
            }
            running.fetch_sub(1);
        });
    // The player loop: a delivery a frame until the handlers are done and nothing waits.
    while (running.load() > 0 || PostedGameCenterCalls() > 0 || PendingGameCenterCallbacks() > 0)
    {
        DeliverGameCenterCallback();
        std::this_thread::yield();
    }
    for (std::thread& handler : handlers)
        handler.join();

    const std::vector<gamecentertsan::ScriptCall> calls = gamecentertsan::TakeScriptCalls();
    ASSERT_EQ(calls.size(), size_t(kHandlerThreads * kCallsPerThread + kHandlerThreads * (kCallsPerThread / 50)));
    std::vector<int32_t> lastProgress(kHandlerThreads, -1);
    for (const gamecentertsan::ScriptCall& call : calls)
    {
        EXPECT_TRUE(call.onMainThread) << call.method << " " << call.value;
        const int32_t thread = call.value / 1000, step = call.value % 1000;
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, kHandlerThreads);
        if (call.method == "ProgressOf")
        {
            EXPECT_EQ(step, lastProgress[size_t(thread)] + 1) << "thread " << thread << " out of order";
            lastProgress[size_t(thread)] = step;
        }
        else
        {
            EXPECT_EQ(call.method, "OperationEnded");
            EXPECT_GE(lastProgress[size_t(thread)], step) << "an end before the calls its thread made first";
        }
    }
    for (int32_t last : lastProgress)
        EXPECT_EQ(last, kCallsPerThread - 1);
}
} // namespace
