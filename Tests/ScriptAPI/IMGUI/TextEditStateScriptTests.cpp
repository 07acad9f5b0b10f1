// Editing text: removing and replacing the selection with clamped indices, copy and paste through the GUI's
// copy buffer (empty buffers, throwaway editors, multiline focus, password fields), and the scroll that keeps the
// cursor in view.
#include <gtest/gtest.h>

#include "ScriptAPI/IMGUI/GUIContent.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/TextEditState.h"
#include "ScriptAPI/RectOffset.h"
#include "Tests/ScriptAPI/IMGUI/IMGUIScriptTestSupport.h"

namespace
{
using managed::Ref;
using OrvelEngine::GUIUtility;
using OrvelEngine::TextEditState;
using ScriptContent = OrvelEngine::GUIContent;
using System::String;

using TextEditStateScriptTest = imguitest::IMGUIScriptTest;

Ref<TextEditState> EditorWith(const char* text, int32_t cursor, int32_t anchor)
{
    Ref<TextEditState> editor = managed::New<TextEditState>();
    editor->content = managed::New<ScriptContent>(String::New(text).Get());
    editor->pos = cursor;
    editor->selectIndex = anchor;
    return editor;
}

std::string TextOf(TextEditState* editor)
{
    return editor->content->get_text()->ToUtf8();
}

TEST_F(TextEditStateScriptTest, RemovingTheSelectionClampsBothIndicesFirst)
{
    struct Case
    {
        int32_t cursor, anchor;
        bool removed;
        const char* left;
        int32_t at;
    };
    for (const Case& c : {Case{4, 1, true, "ae", 1}, Case{1, 4, true, "ae", 1}, Case{9, 2, true, "ab", 2},
                          Case{3, 3, false, "abcde", 3}, Case{7, 9, false, "abcde", 5}})
    {
        Ref<TextEditState> editor = EditorWith("abcde", c.cursor, c.anchor);
        EXPECT_EQ(editor->RemoveSelectedText(), c.removed) << c.cursor << "," << c.anchor;
        EXPECT_EQ(TextOf(editor), c.left) << c.cursor << "," << c.anchor;
        EXPECT_EQ(editor->pos, c.at);
        EXPECT_EQ(editor->selectIndex, c.at);
    }
}

TEST_F(TextEditStateScriptTest, InsertingReplacesTheSelectionAndForgetsTheCursorColumn)
{
    Ref<TextEditState> editor = EditorWith("Hello world", 6, 11);
    editor->hasRememberedColumn = true;
    editor->auxCursorIndex = 3;
    editor->InsertOverSelection(ORVEL_STR("there"));
    EXPECT_EQ(TextOf(editor), "Hello there");
    EXPECT_EQ(editor->pos, 11);
    EXPECT_EQ(editor->selectIndex, 11);
    EXPECT_FALSE(editor->hasRememberedColumn);
    EXPECT_EQ(editor->auxCursorIndex, -1);
    EXPECT_TRUE(editor->textChanged);
    editor->SelectWholeText();
    EXPECT_EQ(editor->pos, 0);
    EXPECT_EQ(editor->selectIndex, 11);
}

TEST_F(TextEditStateScriptTest, CopyAndPasteGoThroughTheCopyBuffer)
{
    GUIUtility::set_systemCopyBuffer(ORVEL_STR(""));
    Ref<TextEditState> empty = EditorWith("abc", 1, 2);
    EXPECT_FALSE(empty->Paste());
    EXPECT_EQ(TextOf(empty), "abc");
    EXPECT_EQ(empty->pos, 1);

    Ref<TextEditState> writer = EditorWith("Hello", 0, 0);
    writer->OnFocus();
    EXPECT_TRUE(writer->hasFocus);
    writer->Copy();
    Ref<TextEditState> reader = managed::New<TextEditState>();
    EXPECT_TRUE(reader->Paste());
    EXPECT_EQ(TextOf(reader), "Hello");

    Ref<TextEditState> multiline = EditorWith("Lines", 3, 3);
    multiline->multiline = true;
    multiline->OnFocus();
    EXPECT_EQ(multiline->pos, 0);
    EXPECT_EQ(multiline->selectIndex, 0);
    multiline->Copy();
    Ref<TextEditState> password = EditorWith("secret", 0, 6);
    password->isPasswordField = true;
    password->Copy();
    EXPECT_EQ(GUIUtility::get_systemCopyBuffer()->ToUtf8(), "Hello");
}

TEST_F(TextEditStateScriptTest, KeepingTheCursorVisibleScrollsSidewaysPastZeroButNeverAboveTheTop)
{
    Ref<OrvelEngine::GUIStyle> style = managed::New<OrvelEngine::GUIStyle>();
    Ref<OrvelEngine::RectOffset> padding = style->Padding();
    padding->set_left(10);
    // The padding alone is wider than the field, so the content counts as wider than its rectangle.
    Ref<TextEditState> editor = EditorWith("A line", 0, 0);
    editor->style = style;
    editor->position = OrvelEngine::Rect(0, 0, 8, 4);
    editor->scrollOffset = OrvelEngine::Vector2(50, -5);
    editor->KeepCursorVisible();
    // Back to the start: the scroll follows the cursor less the padding, whatever its sign; vertically it stays 0.
    EXPECT_EQ(editor->scrollOffset.x, editor->graphicalCursorPos.x - 10.0f);
    EXPECT_EQ(editor->scrollOffset.y, 0.0f);
}
} // namespace
