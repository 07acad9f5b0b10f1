#include "Runtime/Text/UTF16String.h"

#include <cstring>

#include "Platform/Managed/String.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Utilities/UTF8.h"

namespace
{
const size_t kUTF16StringAlignment = 16;
}

UTF16String::UTF16String(const char* utf8)
{
    const size_t bytes = utf8 != nullptr ? std::strlen(utf8) : 0;
    if (bytes == 0)
        return;
    uint16_t* buffer =
        static_cast<uint16_t*>(ORVEL_MALLOC_ALIGNED(kMemUTF16String, bytes * sizeof(uint16_t), kUTF16StringAlignment));
    size_t count = 0;
    if (!Utf8ToUtf16Buffer(utf8, bytes, buffer, &count) || count == 0)
    {
        ORVEL_FREE(kMemUTF16String, buffer);
        return;
    }
    text = buffer;
    length = static_cast<int32_t>(count);
    owns = true;
}

UTF16String::UTF16String(const UTF16String& other) { CopyFrom(other.text, other.length); }

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
        CopyFrom(other.text, other.length);
    return *this;
}

UTF16String::~UTF16String() { Release(); }

void UTF16String::Release()
{
    if (owns)
        ORVEL_FREE(kMemUTF16String, const_cast<uint16_t*>(text));
    text = nullptr;
    length = 0;
    owns = false;
}

void UTF16String::CopyFrom(const uint16_t* units, int32_t count)
{
    // The source may be this holder's own buffer.
    uint16_t* buffer = nullptr;
    if (units != nullptr && count > 0)
    {
        buffer = static_cast<uint16_t*>(
            ORVEL_MALLOC_ALIGNED(kMemUTF16String, size_t(count) * sizeof(uint16_t), kUTF16StringAlignment));
        std::memcpy(buffer, units, size_t(count) * sizeof(uint16_t));
    }
    Release();
    if (buffer == nullptr)
        return;
    text = buffer;
    length = count;
    owns = true;
}

void UTF16String::BorrowScriptString(ScriptingStringPtr script)
{
    Release();
    if (script == nullptr || script->get_Length() <= 0)
        return;
    text = reinterpret_cast<const uint16_t*>(script->Chars());
    length = script->get_Length();
}

bool UTF16String::Equals(const UTF16String& other) const
{
    return length == other.length &&
           (length == 0 || std::memcmp(text, other.text, size_t(length) * sizeof(uint16_t)) == 0);
}
