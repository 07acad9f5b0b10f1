// Key presses of a hardware keyboard in real GUI passes: two text fields ask for keyboard-focusable control IDs,
// a tab gives the first the keyboard focus, and the presses that follow reach only the focused field, which edits
// its text by them (typed characters, backspace, delete, the arrows, home and end) and uses them; keys it leaves
// alone (a second tab, a key held with control) stay unused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Input/InputEventQueue.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/TextEditState.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace texteditkeytest
{
using managed::Ref;
using OrvelEngine::Event;
using OrvelEngine::EventType;
using OrvelEngine::FocusType;
using OrvelEngine::GUI;
using OrvelEngine::GUIUtility;
using OrvelEngine::Rect;
using OrvelEngine::TextEditState;

constexpr int kShift = 1, kControl = 2;
constexpr uint16_t kBackspace = 8, kTab = 9, kDelete = 127, kRight = 275, kLeft = 276, kHome = 278, kEnd = 279;

class TextEditKeyScriptTest : public imguitest::IMGUIScriptTest
{
protected:
    void SetUp() override
    {
        IMGUIScriptTest::SetUp();
        for (Ref<TextEditState>& field : m_Fields)
            field = managed::New<TextEditState>();
        IMGUIPassScript::Body() = [this] {
            for (int i = 0; i < 2; ++i)
            {
                const Rect area(10.0f, 10.0f + 30.0f * float(i), 100.0f, 20.0f);
                const int32_t id = GUIUtility::GetControlID(GUI::HintOf(u"KeyTestField"), FocusType::Keyboard, area);
                Ref<Event> current = Event::CurrentEvent();
                if (GUIUtility::get_keyboardControl() == id && current->GetTypeForControl(id) == EventType::KeyDown &&
                    m_Fields[i]->HandleKeyEvent(current))
                    current->Use();
            }
        };
    }
    // One key press as the host queues it (the character, or 0, and the modifiers); true when a field used it.
    bool Press(uint16_t keyCode, uint16_t character, int modifiers = 0)
    {
        InputEvent event;
        event.type = kInputEventKeyPress;
        event.keyCode = keyCode;
        event.character = character;
        event.modifiers = modifiers;
        GetInputEventQueue().Push(event);
        GetGUIManager()->ProcessInputEvents();
        const bool used = GetInputEventQueue().GetCount() == 0;  // a used event leaves the queue
        GetInputEventQueue().Clear();
        return used;
    }
    void Type(const char* text)
    {
        for (const char* c = text; *c != '\0'; ++c)
            EXPECT_TRUE(Press(uint16_t(*c >= 'A' && *c <= 'Z' ? *c - 'A' + 'a' : *c), uint16_t(*c),
                              *c >= 'A' && *c <= 'Z' ? kShift : 0))
                << *c;
    }
    std::string Text(int field) { return m_Fields[field]->content->get_text()->ToUtf8(); }

    Ref<TextEditState> m_Fields[2];
};

TEST_F(TextEditKeyScriptTest, KeysReachOnlyTheFocusedFieldWhichEditsByThem)
{
    // Before any focus no field takes a key.
    EXPECT_FALSE(Press('a', 'a'));
    EXPECT_EQ(Text(0), "");
    EXPECT_FALSE(Press(kTab, kTab));  // the tab is left to the GUI, which focuses the first field
    Type("Hello");
    EXPECT_EQ(Text(0), "Hello");
    EXPECT_EQ(Text(1), "");

    struct Step
    {
        uint16_t keyCode, character;
        int modifiers;
        const char* text;
        int32_t cursor;
    };
    const Step steps[] = {
        {kBackspace, 0, 0, "Hell", 4},   {kLeft, 0, 0, "Hell", 3},     {'a', 'a', 0, "Helal", 4},
        {kHome, 0, 0, "Helal", 0},       {kDelete, 0, 0, "elal", 0},   {kBackspace, 0, 0, "elal", 0},
        {kEnd, 0, 0, "elal", 4},         {kDelete, 0, 0, "elal", 4},   {kRight, 0, 0, "elal", 4},
        {'!', '!', kShift, "elal!", 5},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.text);
        EXPECT_TRUE(Press(step.keyCode, step.character, step.modifiers));
        EXPECT_EQ(Text(0), step.text);
        EXPECT_EQ(m_Fields[0]->pos, step.cursor);
        EXPECT_EQ(m_Fields[0]->selectIndex, step.cursor);
    }
    // A key held with control, return and escape are no text: unused, nothing changes.
    EXPECT_FALSE(Press('x', 'x', kControl));
    EXPECT_FALSE(Press(13, 10));
    EXPECT_FALSE(Press(27, 0));
    EXPECT_EQ(Text(0), "elal!");

    // A selection is replaced by what is typed; the second tab moves the keys to the other field.
    m_Fields[0]->SelectWholeText();
    Type("Hi");
    EXPECT_EQ(Text(0), "Hi");
    EXPECT_FALSE(Press(kTab, kTab));
    Type("Yo");
    EXPECT_EQ(Text(0), "Hi");
    EXPECT_EQ(Text(1), "Yo");
}
} // namespace texteditkeytest
