#pragma once
// Text as 16-bit code units: an owned copy converted from UTF-8 or another holder, or a view of a script
// string's characters.
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

class UTF16String
{
public:
    UTF16String() = default;
    // Strict conversion: an illegal sequence anywhere gives the empty text; an incomplete one at the very end
    // is dropped.
    explicit UTF16String(const char* utf8);
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    ~UTF16String();

    // Shows the script string's characters without copying them (null or empty gives the empty text).
    void BorrowScriptString(ScriptingStringPtr text);
    // An owned copy of count units.
    void CopyFrom(const uint16_t* units, int32_t count);
    bool Equals(const UTF16String& other) const;

    const uint16_t* text = nullptr;
    int32_t length = 0;
    bool owns = false;

private:
    void Release();
};
