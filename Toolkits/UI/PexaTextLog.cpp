#include "Toolkits/UI/PexaTextLog.h"

#include <vector>

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Managed/Arithmetic.h"
#include "ScriptAPI/Math/Mathf.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaScrollBar.h"
#include "Toolkits/UI/Text/PexaText.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;

ORVEL_DEFINE_ENUM(PexaLogLayout, "Assembly-CSharp.dll", "", "PexaLogLayout");
ORVEL_DEFINE_CLASS(PexaTextLog, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaTextLog") {}
ORVEL_DEFINE_CLASS(PexaTextLog::Paragraph, System::Object, "Assembly-CSharp.dll", "", "PexaTextLog/Paragraph") {}

namespace
{
bool PexaTextLogLive(Object* object)
{
    return Object::op_Implicit(object);
}

// The text cut at every line feed.
Ref<managed::Array<String>> PexaTextLogSplitLines(String* text)
{
    const int32_t length = text->get_Length();
    int32_t count = 1;
    for (int32_t i = 0; i < length; ++i)
        count += text->get_Chars(i) == u'\n' ? 1 : 0;
    Ref<managed::Array<String>> lines = managed::Array<String>::New(count);
    int32_t start = 0, n = 0;
    for (int32_t i = 0; i <= length; ++i)
    {
        if (i < length && text->get_Chars(i) != u'\n')
            continue;
        (*lines)[n++] = text->Substring(start, i - start);
        start = i + 1;
    }
    return lines;
}

// The box height handed to the text engine while breaking: only the width limits a line.
constexpr int32_t kPexaTextLogUnlimitedHeight = 1000000;
} // namespace

void PexaTextLog::Ctor()
{
    layout = PexaLogLayout::TopAligned;
    historyLimit = 50;
    paragraphs = managed::New<PexaList<Paragraph>>();
}

// ---- Derived values ----

bool PexaTextLog::get_isValid()
{
    Ref<UILabel> label = textLabel;
    if (!PexaTextLogLive(label.Get()))
        return false;
    Ref<Object> font = label->get_anyFont();
    return PexaTextLogLive(font.Get());
}

float PexaTextLog::get_lineHeight()
{
    Ref<UILabel> label = textLabel;
    if (!PexaTextLogLive(label.Get()))
        return kLineHeightWithoutLabel;
    return static_cast<float>(label->get_fontSize() + label->lineSpacing);
}

int32_t PexaTextLog::get_visibleLines()
{
    Ref<UILabel> label = textLabel;
    if (!PexaTextLogLive(label.Get()))
        return 0;
    const float lines = std::floor(static_cast<float>(label->get_height()) / get_lineHeight());
    return managed::ConvToInt32(lines);
}

int32_t PexaTextLog::get_scrollHeight()
{
    if (!get_isValid())
        return 0;
    return std::max(0, totalLines - get_visibleLines());
}

void PexaTextLog::set_scrollValue(float value)
{
    const float v = Mathf::Clamp01(value);
    if (!get_isValid() || v == scroll)
        return;
    Ref<PexaTextLog> keep(this);
    if (Ref<PexaProgressBar> bar = scrollBar; PexaTextLogLive(bar.Get()))
    {
        bar->set_value(v);
        return;
    }
    scroll = v;
    RefreshVisibleText();
}

// ---- Paragraphs ----

void PexaTextLog::Add(String* text)
{
    Add(text, true);
}

void PexaTextLog::Add(String* text, bool)
{
    Ref<PexaList<Paragraph>> list = paragraphs;
    // A limit below one keeps the newest paragraph only.
    const int32_t limit = std::max(1, historyLimit);
    Ref<Paragraph> paragraph;
    while (list->size >= limit)
    {
        paragraph = list->get_Item(0);
        list->RemoveAt(0);
    }
    if (paragraph == nullptr)
        paragraph = managed::New<Paragraph>();
    paragraph->text = Ref<String>(text);
    list->Add(paragraph);
    Rebuild();
}

void PexaTextLog::Clear()
{
    paragraphs->Clear();
    RefreshVisibleText();
}

void PexaTextLog::Refill(System::Collections::Generic::List<String>* texts)
{
    Ref<PexaList<Paragraph>> list = paragraphs;
    const int32_t limit = std::max(1, historyLimit);
    if (texts->get_Count() > limit)
    {
        // Paragraphs pushed out on the way would have counted in the lines seen between the adds: add one by one.
        Clear();
        for (Ref<String> text : *texts)
            Add(text.Get());
        return;
    }
    // The cleared paragraphs take the new texts, so a refill of a full log allocates none.
    std::vector<Ref<Paragraph>> spare;
    spare.reserve(static_cast<size_t>(list->size));
    for (int32_t i = 0; i < list->size; ++i)
        spare.push_back(list->get_Item(i));
    Clear();
    size_t reused = 0;
    for (Ref<String> text : *texts)
    {
        Ref<Paragraph> paragraph = reused < spare.size() ? spare[reused++] : managed::New<Paragraph>();
        paragraph->text = text;
        paragraph->lines = nullptr;
        list->Add(paragraph);
    }
    Rebuild();
}

void PexaTextLog::OnScroll(float delta)
{
    const int32_t height = get_scrollHeight();
    if (height != 0)
        set_scrollValue(scroll - get_lineHeight() * delta / static_cast<float>(height));
}

void PexaTextLog::OnDrag(Vector2 delta)
{
    const int32_t height = get_scrollHeight();
    if (height != 0)
        set_scrollValue(scroll + delta.y / get_lineHeight() / static_cast<float>(height));
}

void PexaTextLog::OnScrollBarChanged()
{
    Ref<PexaProgressBar> reporting = PexaProgressBar::current;
    if (!PexaTextLogLive(reporting.Get()))
        return;
    scroll = reporting->get_value();
    RefreshVisibleText();
}

void PexaTextLog::Rebuild()
{
    if (!get_isValid())
        return;
    Ref<UILabel> label = textLabel;
    label->ApplyToTextEngine();
    PexaText::boxHeight = kPexaTextLogUnlimitedHeight;
    Ref<PexaList<Paragraph>> list = paragraphs;
    for (int32_t i = 0; i < list->size; ++i)
    {
        Ref<Paragraph> paragraph = list->get_Item(i);
        Ref<String> broken;
        Ref<String> text = paragraph->text != nullptr ? paragraph->text : Ref<String>(String::Empty());
        if (!PexaText::BreakIntoLines(text.Get(), broken, false))
            break;
        paragraph->lines = PexaTextLogSplitLines(broken.Get());
    }
    // A paragraph never broken (the breaking stopped before it) counts no lines.
    totalLines = 0;
    for (int32_t i = 0; i < list->size; ++i)
    {
        Ref<Paragraph> paragraph = list->get_Item(i);
        if (paragraph->lines != nullptr)
            totalLines += paragraph->lines->get_Length();
    }
    if (PexaScrollBar* bar = managed::As<PexaScrollBar>(scrollBar.Get()))
    {
        Ref<PexaScrollBar> keepBar(bar);
        bar->set_handleSize(totalLines == 0 ? 1.0f
                                            : 1.0f - static_cast<float>(get_scrollHeight()) / static_cast<float>(totalLines));
    }
    RefreshVisibleText();
}

void PexaTextLog::RefreshVisibleText()
{
    if (!get_isValid())
        return;
    Ref<UILabel> label = textLabel;
    if (totalLines == 0)
    {
        label->set_text(String::Empty());
        return;
    }
    int32_t visible = get_visibleLines();
    const float hidden = static_cast<float>(std::max(0, totalLines - visible));
    int32_t skip = std::max(0, managed::ConvToInt32(Mathf::Round(scroll * hidden)));
    std::u16string result;
    Ref<PexaList<Paragraph>> list = paragraphs;
    for (int32_t i = 0; i < list->size && visible > 0; ++i)
    {
        Ref<Paragraph> paragraph = list->get_Item(i);
        Ref<managed::Array<String>> lines = paragraph->lines;
        if (lines == nullptr)
            continue;
        for (int32_t j = 0; j < lines->get_Length() && visible > 0; ++j)
        {
            if (skip > 0)
            {
                --skip;
                continue;
            }
            if (!result.empty())
                for (const char* c = kLineSeparator; *c != '\0'; ++c)
                    result.push_back(static_cast<char16_t>(*c));
            Ref<String> line = (*lines)[j];
            for (int32_t k = 0; line != nullptr && k < line->get_Length(); ++k)
                result.push_back(line->get_Chars(k));
            --visible;
        }
    }
    Ref<String> shown = String::NewUtf16(result.data(), static_cast<int32_t>(result.size()));
    label->set_text(shown.Get());
}

// ---- Life cycle ----

void PexaTextLog::Start()
{
    if (!PexaTextLogLive(textLabel.Get()))
        textLabel = GetComponentInChildren<UILabel>();
    if (Ref<PexaProgressBar> bar = scrollBar; PexaTextLogLive(bar.Get()))
    {
        Ref<EventDelegate::Callback> handler = EventDelegate::Callback::Create<&PexaTextLog::OnScrollBarChanged>(this);
        Ref<EventDelegate::List> handlers = bar->onChange;
        EventDelegate::Add(handlers.Get(), handler.Get());
    }
    Ref<UILabel> label = textLabel;
    if (!PexaTextLogLive(label.Get()))
        return;
    label->set_overflowMethod(UILabel::Overflow::CutContent);
    if (layout == PexaLogLayout::BottomAligned)
    {
        label->set_pivot(PexaWidget::Pivot::BottomLeft);
        set_scrollValue(1.0f);
    }
    else
    {
        label->set_pivot(PexaWidget::Pivot::TopLeft);
        set_scrollValue(0.0f);
    }
}

void PexaTextLog::Update()
{
    if (!get_isValid())
        return;
    Ref<UILabel> label = textLabel;
    if (label->get_width() == lastWidth && label->get_height() == lastHeight)
        return;
    lastWidth = label->get_width();
    lastHeight = label->get_height();
    Rebuild();
}
