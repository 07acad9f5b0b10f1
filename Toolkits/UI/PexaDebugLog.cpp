#include "Toolkits/UI/PexaDebugLog.h"

#include "ScriptAPI/Debug.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(PexaDebugLog, System::Object, "Assembly-CSharp.dll", "", "PexaDebugLog") {}

void PexaDebugLog::LogText(String* text)
{
    if (lines == nullptr)
        lines = managed::New<System::Collections::Generic::List<String>>();
    Ref<System::Collections::Generic::List<String>> held = lines;
    if (held->get_Count() >= kMostLines)
        held->RemoveAt(0);
    held->Add(text);
    OrvelEngine::Debug::Log(text);
}

void PexaDebugLog::Log(managed::Array<System::Object>* values)
{
    std::string text;
    const int32_t count = values == nullptr ? 0 : values->get_Length();
    for (int32_t i = 0; i < count; ++i)
    {
        if (i > 0)
            text += kSeparator;
        Ref<System::Object> value = (*values)[i];
        if (value != nullptr)
            text += value->ToString()->ToUtf8();
    }
    Ref<String> line = String::New(text);
    LogText(line.Get());
}
