#pragma once
// System.IO.StringReader: reads a string line by line. A line ends at a line feed, a carriage
// return, or a carriage return followed by a line feed; ReadLine answers null at the end.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace System::IO
{
class StringReader : public System::Object
{
    ORVEL_CLASS(StringReader)
public:
    ORVEL_DECLARE_FIELD_WITH(_s, (.Private()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(_pos, (.Private()), int32_t);

    // ArgumentNullException for a null text.
    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* s));
    ORVEL_DECLARE_METHOD(ReadLine, managed::Ref<System::String>());
    // The rest of the text (empty at the end).
    ORVEL_DECLARE_METHOD(ReadToEnd, managed::Ref<System::String>());
};
} // namespace System::IO
