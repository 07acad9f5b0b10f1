// A drain delivers outside the queue's lock: a sender on another thread that the delivery waits for
// gets through, and its message is delivered in the same pass, after the ones before it.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Input/ScriptMessageQueue.h"

namespace
{
struct DrainWaitState
{
    ScriptMessageQueue* queue;
    std::vector<std::string> delivered;
};

void DeliverAndWaitForASender(ScriptMessageQueue& queue, size_t index, void* user)
{
    DrainWaitState& state = *static_cast<DrainWaitState*>(user);
    state.delivered.push_back(queue.GetMessage(index).methodName.GetText());
    if (state.delivered.size() == 1)
    {
        // Script code that waits for a thread which sends a message: it must not wait for the drain.
        std::thread sender([&state] { state.queue->Enqueue({SendMessageString("Board"), SendMessageString("Late"), {}}); });
        sender.join();
    }
}
} // namespace

TEST(ScriptMessageQueueDrain, DeliveriesRunOutsideTheLockAndLateMessagesFollowInOrder)
{
    ScriptMessageQueue queue;
    queue.Enqueue({SendMessageString("Board"), SendMessageString("First"), {}});
    queue.Enqueue({SendMessageString("Board"), SendMessageString("Second"), {}});
    DrainWaitState state{&queue, {}};
    queue.Drain(&DeliverAndWaitForASender, &state);
    EXPECT_EQ(state.delivered, (std::vector<std::string>{"First", "Second", "Late"}));
    EXPECT_EQ(queue.GetCountForTests(), 0u);
    EXPECT_GE(queue.GetCapacityForTests(), 2u);
}
