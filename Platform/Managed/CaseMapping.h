#pragma once
// Culture-invariant simple case mapping of UTF-16 code units: one unit to one unit, no
// special casing (ß stays, ligatures stay), covering the Latin, Greek, Cyrillic, Armenian,
// Glagolitic, Roman-numeral, circled and full-width letters.
namespace managed
{
char16_t ToUpperInvariant(char16_t c);
char16_t ToLowerInvariant(char16_t c);
} // namespace managed
