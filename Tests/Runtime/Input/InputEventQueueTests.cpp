// The GUI event queue: what it drops, what Pop leaves alone, removal order, command names that outlive the queue,
// and the end of the frame emptying it.
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputPlayerLoop.h"

namespace
{
InputEvent QueuedEvent(int32_t button, const char* command = nullptr)
{
    InputEvent event;
    event.type = kInputEventPointerDown;
    event.button = button;
    event.SetCommandName(command);
    return event;
}

class InputEventQueueTest : public ::testing::Test
{
protected:
    void SetUp() override { GetInputEventQueue().Clear(); }
    void TearDown() override { GetInputEventQueue().Clear(); }
    InputEventQueue& queue = GetInputEventQueue();
};

TEST_F(InputEventQueueTest, IgnoredEventsNeverEnterAndAnEmptyPopLeavesTheRecordAlone)
{
    InputEvent ignored;  // a new record is Ignored
    queue.Push(ignored);
    EXPECT_EQ(queue.GetCount(), 0);

    InputEvent out = QueuedEvent(7, "Copy");
    const char* name = out.GetCommandName();
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.button, 7);
    EXPECT_EQ(out.GetCommandName(), name);  // neither freed nor replaced
    EXPECT_STREQ(out.GetCommandName(), "Copy");
}

TEST_F(InputEventQueueTest, APoppedCommandNameIsTheRecordsOwnAndOutlivesTheQueue)
{
    queue.Push(QueuedEvent(1, "Paste"));
    queue.Push(QueuedEvent(2, "Cut"));
    InputEvent out;
    ASSERT_TRUE(queue.Pop(out));
    EXPECT_EQ(out.button, 1);
    EXPECT_EQ(queue.GetCount(), 1);
    queue.Clear();
    EXPECT_STREQ(out.GetCommandName(), "Paste");
    EXPECT_FALSE(queue.Pop(out));
    EXPECT_EQ(out.button, 1);
}

TEST_F(InputEventQueueTest, RemovingKeepsTheOthersInOrderAcrossBlocks)
{
    struct Case
    {
        int32_t index;
        int32_t removedButton;
    };
    // Twelve records span two blocks of nine.
    for (const Case c : {Case{0, 0}, Case{11, 11}, Case{5, 5}})
    {
        queue.Clear();
        for (int32_t i = 0; i < 12; ++i)
            queue.Push(QueuedEvent(i));
        queue.RemoveEvent(c.index);
        ASSERT_EQ(queue.GetCount(), 11) << c.index;
        int32_t expected = 0;
        for (int32_t i = 0; i < 11; ++i, ++expected)
        {
            if (expected == c.removedButton)
                ++expected;
            EXPECT_EQ(queue.GetEvent(i).button, expected) << "removed " << c.index << ", at " << i;
        }
    }
}

TEST_F(InputEventQueueTest, APushKeepsReferencesToQueuedRecords)
{
    queue.Push(QueuedEvent(1));
    InputEvent* first = &queue.GetEvent(0);
    for (int32_t i = 0; i < 40; ++i)
        queue.Push(QueuedEvent(i + 2));
    EXPECT_EQ(first, &queue.GetEvent(0));
    EXPECT_EQ(first->button, 1);
}

TEST_F(InputEventQueueTest, SelfAssignmentKeepsTheCommandName)
{
    InputEvent event = QueuedEvent(3, "Select");
    InputEvent& same = event;
    event = same;
    EXPECT_STREQ(event.GetCommandName(), "Select");
    const InputEvent copy(event);
    EXPECT_NE(copy.GetCommandName(), event.GetCommandName());
    EXPECT_STREQ(copy.GetCommandName(), "Select");
}

TEST_F(InputEventQueueTest, TheEndOfTheFrameEmptiesTheQueue)
{
    queue.Push(QueuedEvent(1));
    queue.Push(QueuedEvent(2));
    InputEndOfFrame();
    EXPECT_EQ(queue.GetCount(), 0);
}
} // namespace
