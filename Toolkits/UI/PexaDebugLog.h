#pragma once
// PexaDebugLog in its least form: the lines logged for the on-screen debug overlay, at most 21, oldest
// first. There is no overlay yet, so every line also goes to the engine's log.
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class PexaDebugLog : public System::Object
{
    ORVEL_CLASS(PexaDebugLog)
public:
    static constexpr int32_t kMostLines = 21;
    static constexpr const char* kSeparator = ", ";

    ORVEL_DECLARE_STATIC_FIELD(lines, managed::Ref<System::Collections::Generic::List<System::String>>);

    ORVEL_DECLARE_STATIC_METHOD(LogText, void(System::String* text));
    // The values' string forms joined by the separator; no values give the empty line.
    ORVEL_DECLARE_STATIC_METHOD(Log, void(managed::Array<System::Object>* values));
};
