// The input field's label and caret: the placeholder while empty, masking (the composition too), the shown window
// of a long single line and of many lines, the layout queries at the ends, the steady caret at rate 0, the caret
// quad's colour kept from its creation, a selection over two lines drawn as two clamped rectangles, no caret object
// when the system input shows, the drag that keeps extending the selection, and where a press maps to.
#include <string>
#include <vector>

#include "Runtime/UI/CanvasRenderer.h"
#include "ScriptAPI/CanvasRenderer.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiPointerEventData.h"
#include "Tests/ScriptAPI/UI/UiInputFieldTestSupport.h"

namespace
{
using namespace inputfieldtest;
using OrvelEngine::Vector2;
using OrvelEngine::UI::UiInputLineType;
using OrvelEngine::UI::UiInputMode;
using OrvelEngine::UI::UiPointerEventData;

class UiInputFieldLabelTest : public UiInputFieldTest
{
protected:
    static std::string Shown(UiInputField* field)
    {
        Ref<UiText> text = field->get_textElement();
        Ref<String> shown = text->get_Text();
        return shown != nullptr ? shown->ToUtf8() : "(null)";
    }
    // The caret object's vertices, x and y each.
    static std::vector<float> CaretVertices(UiInputField* field)
    {
        Ref<OrvelEngine::CanvasRenderer> renderer = field->get_CaretRenderer();
        if (!OrvelEngine::Object::op_Implicit(renderer.Get()))
            return {};
        ::CanvasRenderer* native = ScriptingObjectToNative<::CanvasRenderer>(reinterpret_cast<ScriptingObjectPtr>(renderer.Get()));
        std::vector<float> xy;
        for (int32_t i = 0; i < native->GetVertexCount(); ++i)
        {
            xy.push_back(native->GetVertices()[i].position.x);
            xy.push_back(native->GetVertices()[i].position.y);
        }
        return xy;
    }
    static OrvelEngine::Color32 FirstCaretColour(UiInputField* field)
    {
        Ref<OrvelEngine::CanvasRenderer> renderer = field->get_CaretRenderer();
        ::CanvasRenderer* native = ScriptingObjectToNative<::CanvasRenderer>(reinterpret_cast<ScriptingObjectPtr>(renderer.Get()));
        const auto& c = native->GetVertices()[0].color;
        return OrvelEngine::Color32(c.r, c.g, c.b, c.a);
    }
};

TEST_F(UiInputFieldLabelTest, ThePlaceholderShowsWhileEmptyAndAPasswordShowsMaskCharacters)
{
    Ref<UiInputField> field = InPlace("");
    Ref<OrvelEngine::UI::UiGraphic> hint = field->get_placeholder();
    EXPECT_TRUE(hint->get_enabled());
    TypeKeys(u"abcde");
    Deliver(field.Get());
    EXPECT_FALSE(hint->get_enabled());
    field->set_inputMode(UiInputMode::Password);
    field->RefreshLabel();
    EXPECT_EQ(Shown(field.Get()), "*****");
    field->set_maskChar(u'#');
    field->RefreshLabel();
    EXPECT_EQ(Shown(field.Get()), "#####");
}

TEST_F(UiInputFieldLabelTest, ALongLineShowsTheTailThatFitsAndHomeShowsTheStart)
{
    const std::string text = "the quick brown fox jumps over the lazy dog and keeps on running far away";
    Ref<UiInputField> field = InPlace(text.c_str());
    field->RefreshLabel();
    const std::string tail = Shown(field.Get());
    ASSERT_LT(tail.size(), text.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_EQ(field->get_drawEnd(), int32_t(text.size()));
    Press(278);
    Deliver(field.Get());
    const std::string head = Shown(field.Get());
    EXPECT_EQ(field->get_drawStart(), 0);
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_LT(head.size(), text.size());
}

TEST_F(UiInputFieldLabelTest, ManyLinesShowAWindowThatFollowsTheCaretDownAndQueriesStopAtTheEnds)
{
    const char* text = "line one\nline two\nline three\nline four\nline five\nline six";
    UsePlatform(kDesktopPlatform);
    Events();
    Ref<UiInputField> field = Field(UiInputLineType::MultiNewline, 200.0f, 45.0f);
    field->set_text(String::New(text).Borrow());
    field->ActivateField();
    Step();
    field->set_caretPosition(0);
    field->RefreshLabel();
    EXPECT_EQ(field->get_drawStart(), 0);
    const std::string first = Shown(field.Get());
    EXPECT_EQ(first.rfind("line one", 0), 0u) << first;
    EXPECT_EQ(first.find("line six"), std::string::npos) << first;
    // Down past the last shown line: the caret's line becomes the last one shown.
    for (int i = 0; i < 5; ++i)
    {
        Press(274);
        Deliver(field.Get());
    }
    const std::string last = Shown(field.Get());
    EXPECT_NE(last.find("line six"), std::string::npos) << last;
    EXPECT_EQ(last.find("line one"), std::string::npos) << last;

    // Above and below: the ends of the line for the line-wise moves, or the index itself.
    const int32_t length = int32_t(std::string(text).size());
    EXPECT_EQ(field->CharBelow(length - 2, true), length);
    EXPECT_EQ(field->CharBelow(length - 2, false), length - 2);
    EXPECT_EQ(field->CharAbove(3, true), 0);
    EXPECT_EQ(field->CharAbove(3, false), 3);
    EXPECT_EQ(field->CharBelow(length + 5, false), length);
    // A point above the text maps to 0, one below every line to the shown count.
    Ref<UiText> element = field->get_textElement();
    Ref<OrvelEngine::TextGenerator> shown = element->get_Generator();
    EXPECT_EQ(field->CharIndexAt(Vector2(0.0f, 100.0f)), 0);
    EXPECT_EQ(field->CharIndexAt(Vector2(0.0f, -500.0f)), shown->get_characterCountVisible());
}

TEST_F(UiInputFieldLabelTest, ARateOfZeroKeepsTheCaretAndTheQuadKeepsItsFirstColour)
{
    Ref<UiInputField> field = InPlace("ab");
    field->set_blinksPerSecond(0.0f);
    field->RefreshLabel();
    for (int i = 0; i < 30; ++i)
    {
        Step();
        ASSERT_EQ(CaretVertices(field.Get()).size(), 8u) << "frame " << i;
    }
    const OrvelEngine::Color32 first = FirstCaretColour(field.Get());
    field->get_textElement()->set_Color(OrvelEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    Press(276);
    Deliver(field.Get());
    Step();
    const OrvelEngine::Color32 later = FirstCaretColour(field.Get());
    EXPECT_EQ(later.r, first.r);
    EXPECT_EQ(later.g, first.g);

    // With the system input showing, this device draws no caret at all.
    UsePlatform(8);
    Ref<UiInputField> plain = Field(UiInputLineType::Single, 200, 30, 0, 60, "Plain");
    plain->set_hideSystemInput(false);
    Ref<OrvelEngine::GameObject> object = plain->get_gameObject();
    Events()->SetSelectedObject(object.Get());
    Step(3);
    EXPECT_TRUE(plain->get_isFocused());
    EXPECT_FALSE(OrvelEngine::Object::op_Implicit(plain->get_CaretRenderer().Get()));
}

TEST_F(UiInputFieldLabelTest, ASelectionOverTwoLinesIsTwoRectanglesClampedAtTheRightEdge)
{
    UsePlatform(kDesktopPlatform);
    Events();
    Ref<UiInputField> field = Field(UiInputLineType::MultiNewline, 120.0f, 80.0f);
    field->set_text(String::New("first line\nsecond").Borrow());
    field->ActivateField();
    Step();
    field->set_selectionAnchor(2);
    field->set_selectionFocus(14);
    field->RefreshLabel();
    Step();
    const std::vector<float> xy = CaretVertices(field.Get());
    ASSERT_EQ(xy.size(), 16u);
    // The first rectangle starts right of the second's left edge (the anchor at character 2) and stays in the rect.
    EXPECT_GT(xy[0], xy[8]);
    for (size_t i = 0; i < xy.size(); i += 2)
        EXPECT_LE(xy[i], 60.5f) << i;
    EXPECT_GT(xy[1], xy[9]);  // the second line lies lower
}

TEST_F(UiInputFieldLabelTest, ADragOutsideKeepsExtendingTheSelectionAtItsPace)
{
    Ref<UiInputField> field = InPlace("abcdefghijklmnopqrstuvwxyz abcdefghijklmnopqrstuvwxyz", 0);
    // The overlay's units are screen pixels: the field's centre is where its transform stands.
    Ref<UiText> element = field->get_textElement();
    Ref<OrvelEngine::Transform> placed = element->get_transform();
    const OrvelEngine::Vector3 centre = placed->get_position();
    Ref<UiPointerEventData> drag = managed::New<UiPointerEventData>(Events().Get());
    drag->set_position(Vector2(centre.x, centre.y));
    field->HandlePointerDown(drag.Get());
    field->HandleBeginDrag(drag.Get());
    // To the right of the field (200 wide).
    drag->set_position(Vector2(centre.x + 180.0f, centre.y));
    field->HandleDrag(drag.Get());
    const int32_t start = field->get_selectionFocus();
    // 0.2 s of frames at 0.02 s: about four steps of 0.05 s.
    Step(10);
    const int32_t moved = field->get_selectionFocus() - start;
    EXPECT_GE(moved, 3);
    EXPECT_LE(moved, 5);
    field->HandleEndDrag(drag.Get());
    Step(10);
    EXPECT_EQ(field->get_selectionFocus() - start, moved) << "stops once the drag ends";

    // A press maps through the overlay's inverse transform; a world canvas without its camera maps to (0, 0).
    const Vector2 local = field->ScreenToLocal(Vector2(centre.x + 10.0f, centre.y + 10.0f));
    EXPECT_NEAR(local.x, 10.0f, 1e-3f);
    EXPECT_NEAR(local.y, 10.0f, 1e-3f);
    uitest::NativeCanvas(Canvas())->SetRenderMode(2);
    const Vector2 none = field->ScreenToLocal(Vector2(centre.x + 10.0f, centre.y + 10.0f));
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}
} // namespace
