#pragma once
// System.Text.RegularExpressions.Regex: the static split, over PCRE2's 16-bit library (the
// strings are UTF-16). Compiled patterns are kept per pattern text.
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

namespace System::Text::RegularExpressions
{
class Regex : public System::Object
{
    ORVEL_CLASS(Regex)
public:
    // The pieces of input between the pattern's matches, in order; an empty match splits nowhere.
    // No match gives the whole input as the one piece. A null argument raises
    // ArgumentNullException, a malformed pattern ArgumentException.
    static managed::Ref<managed::Array<System::String>> Split(System::String* input, System::String* pattern);
    ORVEL_EXPOSE_AS(Split, managed::Ref<managed::Array<System::String>> (*)(System::String*, System::String*));
};
} // namespace System::Text::RegularExpressions
