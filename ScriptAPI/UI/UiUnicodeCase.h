#pragma once
// Unicode letter categories and culture-independent case mapping of single UTF-16 code units, over the C
// library's UTF-8 locale tables (a lone surrogate is no letter).
namespace OrvelEngine::UI::unicodecase
{
bool IsLetter(char16_t c);
bool IsUpper(char16_t c);
bool IsLower(char16_t c);
char16_t ToUpper(char16_t c);
char16_t ToLower(char16_t c);
} // namespace OrvelEngine::UI::unicodecase
