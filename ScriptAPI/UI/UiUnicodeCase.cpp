#include "ScriptAPI/UI/UiUnicodeCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <wctype.h>

namespace OrvelEngine::UI::unicodecase
{
namespace
{
// Made once and kept for the process: the C library's own locale object, never changed after.
locale_t Utf8Locale()
{
    static const locale_t utf8 = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
        return made != locale_t(0) ? made : newlocale(LC_CTYPE_MASK, "C", locale_t(0));
    }();
    return utf8;
}

bool Surrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}
} // namespace

bool IsLetter(char16_t c)
{
    return !Surrogate(c) && iswalpha_l(wint_t(c), Utf8Locale()) != 0;
}

bool IsUpper(char16_t c)
{
    return !Surrogate(c) && iswupper_l(wint_t(c), Utf8Locale()) != 0;
}

bool IsLower(char16_t c)
{
    return !Surrogate(c) && iswlower_l(wint_t(c), Utf8Locale()) != 0;
}

char16_t ToUpper(char16_t c)
{
    if (Surrogate(c))
        return c;
    const wint_t mapped = towupper_l(wint_t(c), Utf8Locale());
    return mapped <= 0xFFFF ? char16_t(mapped) : c;
}

char16_t ToLower(char16_t c)
{
    if (Surrogate(c))
        return c;
    const wint_t mapped = towlower_l(wint_t(c), Utf8Locale());
    return mapped <= 0xFFFF ? char16_t(mapped) : c;
}
} // namespace OrvelEngine::UI::unicodecase
