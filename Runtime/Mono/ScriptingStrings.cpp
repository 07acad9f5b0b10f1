// Strings between the engine (UTF-8) and the managed runtime (UTF-16).
#include "Runtime/Mono/ScriptingStrings.h"

#include <cstring>

#include "Platform/Managed/String.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/UTF8.h"

std::string ScriptingStringToCpp(ScriptingStringPtr text)
{
    if (text == nullptr || text->m_Length <= 0)
        return std::string();
    // Four bytes per UTF-16 unit is enough for any text, lone surrogates included.
    const size_t units = static_cast<size_t>(text->m_Length);
    const size_t capacity = units * 4;
    char* buffer = static_cast<char*>(ORVEL_MALLOC_NULL(kMemTempAlloc, capacity));
    if (buffer == nullptr)
        return std::string();
    size_t written = 0;
    std::string result;
    if (Utf16ToUtf8Buffer(reinterpret_cast<const uint16_t*>(text->Chars()), units, buffer, &written))
        result.assign(buffer, written);
    ORVEL_FREE(kMemTempAlloc, buffer);
    return result;
}

std::string ScriptingStringToCpp(const ScriptingStringPtr* slot)
{
    return slot != nullptr ? ScriptingStringToCpp(*slot) : std::string();
}

std::string ScriptingStringToCpp(const ScriptingStringRef& text)
{
    return ScriptingStringToCpp(text.Get());
}

bool ScriptingStringIsNull(const ScriptingStringPtr* slot)
{
    return slot == nullptr || *slot == nullptr;
}

void ScriptingStringAssignToCpp(ScriptingStringPtr text, std::string& out)
{
    std::string converted = ScriptingStringToCpp(text);
    out.assign(converted.c_str(), strlen(converted.c_str()));
}

ScriptingStringRef ScriptingStringNew(const char* utf8)
{
    return System::String::New(utf8);
}

ScriptingStringRef ScriptingStringNewLength(const char* utf8, size_t byteCount)
{
    if (utf8 == nullptr)
        return nullptr;
    return System::String::New(utf8, byteCount);
}
