#include "ScriptAPI/TextEditState.h"

#include <algorithm>

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(TextEditState, System::Object, "OrvelEngine.dll", "OrvelEngine", "TextEditState") {}

namespace
{
int32_t TextEditClamp(int32_t at, const String* text)
{
    const int32_t length = text != nullptr ? text->get_Length() : 0;
    return std::clamp(at, 0, length);
}
} // namespace

Ref<String> TextEditState::INTERNAL_get_copyBuffer()
{
    return ORVEL_ICALL(Ref<String> (*)(), "OrvelEngine.GUIUtility::get_systemCopyBuffer()")();
}

void TextEditState::INTERNAL_set_copyBuffer(String* text)
{
    ORVEL_ICALL(void (*)(String*), "OrvelEngine.GUIUtility::set_systemCopyBuffer(System.String)")(text);
}

void TextEditState::OnFocus()
{
    if (multiline)
        return;
    selectIndex = 0;
    pos = content != nullptr ? content->get_Length() : 0;
}

void TextEditState::Copy()
{
    Ref<String> text = content != nullptr ? content : String::New("");
    const int32_t a = TextEditClamp(std::min(pos, selectIndex), text.Get());
    const int32_t b = TextEditClamp(std::max(pos, selectIndex), text.Get());
    if (a == b)
        return;
    Ref<String> selected = text->Substring(a, b - a);
    INTERNAL_set_copyBuffer(selected.Get());
}

bool TextEditState::Paste()
{
    Ref<String> pasted = INTERNAL_get_copyBuffer();
    if (pasted == nullptr || pasted->get_Length() == 0)
        return false;
    Ref<String> text = content != nullptr ? content : String::New("");
    const int32_t a = TextEditClamp(std::min(pos, selectIndex), text.Get());
    const int32_t b = TextEditClamp(std::max(pos, selectIndex), text.Get());
    Ref<String> before = text->Substring(0, a);
    Ref<String> after = text->Substring(b);
    content = String::Concat(before.Get(), pasted.Get(), after.Get());
    pos = selectIndex = a + pasted->get_Length();
    return true;
}
} // namespace OrvelEngine
