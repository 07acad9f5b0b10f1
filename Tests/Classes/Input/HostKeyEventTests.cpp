// The host's key strokes as the GUI receives them: printable keys carry their character, a letter in capitals
// while a shift key is held, and the shift modifier; strokes that come in one frame (the input manager then still
// counts a released shift as held) take the shift as it is between them.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/Orvel/HostInputEntries.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Tests/Classes/Input/HostInputFixture.h"

namespace
{
using HostKeyEventTest = HostInputTest;

constexpr int32_t kLeftShift = 304, kRightShift = 303;

struct Stroke
{
    int32_t type;
    uint16_t keyCode, character;
    int32_t modifiers;
};

std::vector<Stroke> QueuedStrokes()
{
    std::vector<Stroke> strokes;
    InputEventQueue& queue = GetInputEventQueue();
    for (int32_t i = 0; i < queue.GetCount(); ++i)
    {
        const InputEvent& event = queue.GetEvent(i);
        strokes.push_back({event.type, event.keyCode, event.character, event.modifiers});
    }
    queue.Clear();
    return strokes;
}

TEST_F(HostKeyEventTest, ShiftedLettersAreCapitalsAndAReleasedShiftNoLongerCountsInTheSameFrame)
{
    GetInputEventQueue().Clear();
    HostSetKey(kLeftShift, true);
    HostSetKey('h', true);
    HostSetKey('h', false);
    HostSetKey(kLeftShift, false);
    HostSetKey('i', true);
    HostSetKey(kRightShift, true);
    HostSetKey('1', true);
    HostSetKey(kRightShift, false);
    HostSetKey(8, true);
    const std::vector<Stroke> strokes = QueuedStrokes();
    const Stroke expected[] = {
        {kInputEventKeyPress, kLeftShift, 0, 1},     {kInputEventKeyPress, 'h', 'H', 1},
        {kInputEventKeyRelease, 'h', 'H', 1},        {kInputEventKeyRelease, kLeftShift, 0, 0},
        {kInputEventKeyPress, 'i', 'i', 0},          {kInputEventKeyPress, kRightShift, 0, 1},
        {kInputEventKeyPress, '1', '1', 1},          {kInputEventKeyRelease, kRightShift, 0, 0},
        {kInputEventKeyPress, 8, 0, 0},
    };
    ASSERT_EQ(strokes.size(), std::size(expected));
    for (size_t i = 0; i < strokes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(strokes[i].type, expected[i].type);
        EXPECT_EQ(strokes[i].keyCode, expected[i].keyCode);
        EXPECT_EQ(strokes[i].character, expected[i].character);
        EXPECT_EQ(strokes[i].modifiers, expected[i].modifiers);
    }
}
} // namespace
