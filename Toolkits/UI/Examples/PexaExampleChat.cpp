#include "Toolkits/UI/Examples/PexaExampleChat.h"

#include "Platform/Bcl/Formatting.h"
#include "Toolkits/UI/PexaClock.h"
#include "Toolkits/UI/Text/PexaText.h"

using managed::Ref;
using OrvelEngine::Object;
using System::String;

namespace pexaexamplechat
{
constexpr const char* kEvenLeadIn = "[FFFF00]Mike:[-] ";
constexpr const char* kOddLeadIn = "[00FFFF]Anna:[-] ";
constexpr const char* kSentence = "This is example line number ";
constexpr const char* kClosing = ".";

bool IsHighSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}
} // namespace pexaexamplechat

using namespace pexaexamplechat;

ORVEL_DEFINE_CLASS(PexaExampleChatInput, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleChatInput") {}

void PexaExampleChatInput::Start()
{
    input = GetComponent<UIInput>();
    if (Object::op_Implicit(input.Get()) && Object::op_Implicit(input->label.Get()))
        input->label->set_lineLimit(1);
    if (fillWithDummyData && Object::op_Implicit(textList.Get()))
    {
        for (int32_t n = 0; n < kDummyLineCount; ++n)
        {
            Ref<String> line = DummyLine(n);
            textList->Add(line.Get());
        }
    }
}

Ref<String> PexaExampleChatInput::DummyLine(int32_t n)
{
    return bcl::Format(String::New("{0}{1}{2}{3}").Borrow(), String::New(n % 2 == 0 ? kEvenLeadIn : kOddLeadIn),
                       String::New(kSentence), n, String::New(kClosing));
}

void PexaExampleChatInput::OnSubmit()
{
    if (!Object::op_Implicit(textList.Get()) || !Object::op_Implicit(input.Get()))
        return;
    Ref<String> value = input->get_value();
    Ref<String> text = PexaText::StripSymbols(value.Get());
    if (String::IsNullOrEmpty(text.Get()))
        return;
    textList->Add(text.Get());
    input->set_value(String::Empty());
    input->set_isSelected(false);
}

ORVEL_DEFINE_CLASS(PexaExampleTypewriter, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaExampleTypewriter") {}

void PexaExampleTypewriter::Update()
{
    Ref<PexaExampleTypewriter> keep(this);
    if (label == nullptr)
    {
        label = GetComponent<UILabel>();
        if (!Object::op_Implicit(label.Get()))
        {
            Object::Destroy(this);
            return;
        }
        label->set_AllowMarkup(false);
        label->set_symbolMode(0);
        fullText = label->get_fittedText();
        if (fullText == nullptr)
            fullText = String::Empty();
    }
    const int32_t length = fullText->get_Length();
    if (shownCount >= length)
    {
        Object::Destroy(this);
        return;
    }
    const float now = PexaClock::get_time();
    if (nextCharTime > now)
        return;
    if (charsPerSecond < 1)
        charsPerSecond = 1;
    float delay = 1.0f / static_cast<float>(charsPerSecond);
    const char16_t c = fullText->get_Chars(shownCount);
    if (c == u'.' || c == u'!' || c == u'?' || c == u'\n')
        delay *= 4.0f;
    nextCharTime = now + delay;
    // A whole code point at a time: a surrogate pair is never cut.
    shownCount += (IsHighSurrogate(c) && shownCount + 1 < length && IsLowSurrogate(fullText->get_Chars(shownCount + 1))) ? 2 : 1;
    Ref<String> shown = fullText->Substring(0, shownCount);
    label->set_text(shown.Get());
}
