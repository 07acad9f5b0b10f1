#pragma once
// String comparisons of the invariant culture (the culture this runtime runs in) where the class
// library's culture-sensitive forms are called: characters the culture ignores (soft hyphen,
// zero-width and joiner marks, the byte-order mark, NUL) take no part in a prefix test or a search;
// every other character compares by value. Ordinal forms with letter case ignored sit beside them.
#include <cstdint>

#include "Platform/Managed/String.h"

namespace bcl
{
// text.StartsWith(value) in the current culture; NullReferenceException / ArgumentNullException
// for null arguments as the class library raises them.
bool StartsWithCulture(const System::String* text, const System::String* value);
// text.IndexOf(value) in the current culture: the index of the first match in text, -1 when none.
int32_t IndexOfCulture(const System::String* text, const System::String* value);
// text.IndexOf(value, StringComparison.OrdinalIgnoreCase).
int32_t IndexOfOrdinalIgnoreCase(const System::String* text, const System::String* value);
// String.Compare(a, b) in the current culture: null first; ignorable characters skipped; letters compare
// without case first (so "a" < "B"), then lower case before upper case; other characters by value.
int32_t CompareCulture(const System::String* a, const System::String* b);
// text.ToUpper() in the current culture.
managed::Ref<System::String> ToUpperCulture(const System::String* text);
} // namespace bcl
