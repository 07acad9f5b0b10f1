// The input field's label: the window of the text shown (the caret kept inside it), the composition string and
// masking, the placeholder, and the layout queries over the whole text's layout that the caret moves and the
// pointer use.
#include <algorithm>
#include <string>

#include "ScriptAPI/Input.h"
#include "ScriptAPI/UI/UiInputField.h"

namespace OrvelEngine::UI
{
using managed::Ref;
using System::String;

namespace
{
int32_t LineCount(TextGenerator* generator)
{
    return generator->get_lineCount();
}

int32_t LineStartIndex(TextGenerator* generator, int32_t line)
{
    return generator->get_lines()->get_Item(line).startCharIdx;
}

int32_t LineHeight(TextGenerator* generator, int32_t line)
{
    return generator->get_lines()->get_Item(line).height;
}

// The cursor and width of character i of the last layout; characters number the text plus one.
UICharInfo CharAt(TextGenerator* generator, int32_t i)
{
    Ref<TextGenerator::List<UICharInfo>> characters = generator->get_characters();
    if (i < 0 || i >= characters->get_Count())
        return UICharInfo{};
    return characters->get_Item(i);
}
} // namespace

void UiInputField::RefreshLabel()
{
    Ref<UiInputField> keep(this);
    Ref<UiText> element = textElement;
    if (!HasUsableTextElement() || labelRefreshBusy)
        return;
    Ref<String> full = get_text();
    if (full == nullptr)
        full = String::New("");
    Ref<String> composition = Input::get_compositionString();
    std::u16string shown(full->View());
    if (!String::IsNullOrEmpty(composition.Get()))
    {
        const size_t at = size_t(std::clamp(caretAnchor, 0, full->get_Length()));
        shown.insert(at, composition->View());
    }
    std::u16string masked = inputMode == UiInputMode::Password ? std::u16string(shown.size(), maskChar) : shown;
    const bool empty = shown.empty();
    Ref<UiGraphic> hint = placeholder;
    if (Object::op_Implicit(hint.Get()))
        hint->set_enabled(empty);
    if (!hasFocus)
    {
        drawStart = 0;
        drawEnd = value != nullptr ? value->get_Length() : 0;
    }
    if (!empty)
    {
        Ref<RectTransform> rect = element->get_RectTransform();
        TextGenerationSettings settings = element->GenerationSettings(rect->get_rect().get_size());
        settings.generateOutOfBounds = true;
        Ref<TextGenerator> layout = get_inputGenerator();
        Ref<String> whole = String::NewUtf16(masked.data(), int32_t(masked.size()));
        labelRefreshBusy = true;
        try
        {
            layout->Populate(whole.Get(), settings);
        }
        catch (...)
        {
            labelRefreshBusy = false;
            throw;
        }
        labelRefreshBusy = false;
        FitDrawRange(layout.Get(), get_focusIndex(), drawStart, drawEnd);
        const int32_t from = std::clamp(drawStart, 0, int32_t(masked.size()));
        const int32_t to = std::clamp(std::min(drawEnd, int32_t(masked.size())), from, int32_t(masked.size()));
        masked = masked.substr(size_t(from), size_t(to - from));
        ShowCaret();
    }
    Ref<String> label = String::NewUtf16(masked.data(), int32_t(masked.size()));
    element->set_Text(label.Get());
    MarkGeometryDirty();
}

void UiInputField::FitDrawRange(TextGenerator* generator, int32_t caretIndex, int32_t& start, int32_t& end)
{
    const Rect extents = generator->get_rectExtents();
    const int32_t visible = generator->get_characterCountVisible();
    if (!get_multiLine())
    {
        float width = extents.get_width();
        if (end > caretIndex)
        {
            if (start > caretIndex)
                start = caretIndex;
            end = visible;
            for (int32_t i = start; i < visible; ++i)
            {
                width -= CharAt(generator, i).charWidth;
                if (width < 0.0f)
                {
                    end = i;
                    break;
                }
            }
        }
        else
        {
            end = std::min(caretIndex, visible);
            start = 0;
            for (int32_t i = end - 1; i >= 0; --i)
            {
                width -= CharAt(generator, i).charWidth;
                if (width < 0.0f)
                {
                    start = i + 1;
                    break;
                }
            }
        }
        return;
    }
    const int32_t lines = LineCount(generator);
    if (lines < 1)
    {
        start = 0;
        end = 0;
        return;
    }
    int32_t height = int32_t(extents.get_height());
    const int32_t caretLine = LineOfChar(caretIndex, generator);
    if (end > caretIndex)
    {
        if (start > caretIndex)
            start = LineStart(generator, caretLine);
        const int32_t startLine = LineOfChar(start, generator);
        end = LineEnd(generator, startLine);
        height -= LineHeight(generator, startLine);
        int32_t down = startLine, up = startLine;
        for (;;)
        {
            if (down < lines - 1)
            {
                ++down;
                if (height < LineHeight(generator, down))
                    break;
                end = LineEnd(generator, down);
                height -= LineHeight(generator, down);
            }
            else
            {
                --up;
                if (up < 0 || height < LineHeight(generator, up))
                    break;
                start = LineStart(generator, up);
                height -= LineHeight(generator, up);
            }
        }
        return;
    }
    end = LineEnd(generator, caretLine);
    for (int32_t i = caretLine; i >= 0 && i < lines; --i)
    {
        height -= LineHeight(generator, i);
        if (height < 0)
            break;
        start = LineStart(generator, i);
    }
}

int32_t UiInputField::LineOfChar(int32_t index, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    const int32_t lines = LineCount(managed::NullCheck(generator));
    for (int32_t i = 0; i + 1 < lines; ++i)
        if (index < LineStartIndex(generator, i + 1))
            return i;
    return std::max(lines - 1, 0);
}

int32_t UiInputField::LineStart(TextGenerator* generator, int32_t line)
{
    const int32_t lines = LineCount(managed::NullCheck(generator));
    if (lines < 1)
        return 0;
    return LineStartIndex(generator, std::clamp(line, 0, lines - 1));
}

int32_t UiInputField::LineEnd(TextGenerator* generator, int32_t line)
{
    line = std::max(line, 0);
    if (line + 1 < LineCount(managed::NullCheck(generator)))
        return LineStartIndex(generator, line + 1);
    return generator->get_characterCountVisible();
}

float UiInputField::SumLineHeights(int32_t count, TextGenerator* generator)
{
    float sum = 0.0f;
    const int32_t lines = LineCount(managed::NullCheck(generator));
    for (int32_t i = 0; i < count && i < lines; ++i)
        sum += float(LineHeight(generator, i));
    return sum;
}

int32_t UiInputField::CharAbove(int32_t index, bool toLineStart)
{
    Ref<TextGenerator> layout = get_inputGenerator();
    if (index >= layout->get_characterCountVisible())
        return 0;
    const float x = CharAt(layout.Get(), index).cursorPos.x;
    const int32_t line = LineOfChar(index, layout.Get());
    if (line < 1)
        return toLineStart ? 0 : index;
    const int32_t lineFirst = LineStartIndex(layout.Get(), line);
    for (int32_t i = LineStartIndex(layout.Get(), line - 1); i < lineFirst - 1; ++i)
        if (CharAt(layout.Get(), i).cursorPos.x >= x)
            return i;
    return lineFirst - 1;
}

int32_t UiInputField::CharBelow(int32_t index, bool toLineEnd)
{
    Ref<TextGenerator> layout = get_inputGenerator();
    Ref<String> full = get_text();
    const int32_t length = full != nullptr ? full->get_Length() : 0;
    if (index >= layout->get_characterCountVisible())
        return length;
    const float x = CharAt(layout.Get(), index).cursorPos.x;
    const int32_t line = LineOfChar(index, layout.Get());
    if (line + 1 >= LineCount(layout.Get()))
        return toLineEnd ? length : index;
    const int32_t lineEnd = LineEnd(layout.Get(), line + 1);
    for (int32_t i = LineStartIndex(layout.Get(), line + 1); i < lineEnd; ++i)
        if (CharAt(layout.Get(), i).cursorPos.x >= x)
            return i;
    return lineEnd;
}

int32_t UiInputField::LineAtPoint(Vector2 point, TextGenerator* generator)
{
    if (!get_multiLine())
        return 0;
    Ref<UiText> element = textElement;
    Ref<RectTransform> rect = managed::NullCheck(element.Get())->get_RectTransform();
    float top = rect->get_rect().get_yMax();
    if (point.y > top)
        return -1;
    const float perUnit = element->get_TextPixelsPerUnit();
    const int32_t lines = LineCount(managed::NullCheck(generator));
    for (int32_t i = 0; i < lines; ++i)
    {
        const float lineHeight = float(LineHeight(generator, i)) / perUnit;
        if (point.y <= top && point.y > top - lineHeight)
            return i;
        top -= lineHeight;
    }
    return lines;
}

int32_t UiInputField::CharIndexAt(Vector2 point)
{
    Ref<UiText> element = textElement;
    Ref<TextGenerator> shown = managed::NullCheck(element.Get())->get_Generator();
    if (shown == nullptr || LineCount(shown.Get()) < 1)
        return 0;
    const int32_t line = LineAtPoint(point, shown.Get());
    if (line < 0)
        return 0;
    const int32_t visible = shown->get_characterCountVisible();
    if (line >= LineCount(shown.Get()))
        return visible;
    const float perUnit = element->get_TextPixelsPerUnit();
    const int32_t lineEnd = LineEnd(shown.Get(), line);
    for (int32_t i = LineStartIndex(shown.Get(), line); i < lineEnd && i < visible; ++i)
    {
        const UICharInfo info = CharAt(shown.Get(), i);
        const float left = info.cursorPos.x / perUnit;
        const float width = info.charWidth / perUnit;
        if (point.x - left < left + width - point.x)
            return i;
    }
    return lineEnd;
}

bool UiInputField::IsSelectionVisible()
{
    const int32_t anchor = get_anchorIndex(), focus = get_focusIndex();
    return anchor >= drawStart && anchor <= drawEnd && focus >= drawStart && focus <= drawEnd;
}
} // namespace OrvelEngine::UI
