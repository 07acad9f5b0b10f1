#pragma once
// Reads the lines of a text asset's bytes: key = value files and comma-separated rows. Never reads past its
// buffer; malformed UTF-8 comes back as replacement characters.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/TextAsset.h"

class PexaByteReader : public System::Object
{
    ORVEL_CLASS(PexaByteReader)
public:
    using Table = System::Collections::Generic::Dictionary<System::String, System::String>;
    using Row = System::Collections::Generic::List<System::String>;

    ORVEL_DECLARE_FIELD(buffer, managed::Ref<managed::Array<uint8_t>>);
    ORVEL_DECLARE_FIELD(offset, int32_t);
    // The one row every ReadCsvRow refills: callers copy what they keep before the next call.
    ORVEL_DECLARE_STATIC_FIELD(rowList, managed::Ref<Row>);

    ORVEL_DECLARE_CONSTRUCTOR(void(managed::Array<uint8_t>* bytes));
    ORVEL_DECLARE_CONSTRUCTOR(void(OrvelEngine::TextAsset* asset));

    ORVEL_DECLARE_METHOD(get_canRead, bool());
    // The next line without its line end, control bytes before it skipped; null when none is left.
    ORVEL_DECLARE_METHOD(ReadLine, managed::Ref<System::String>());
    // Every "key = value" line from here on; comment lines and lines without both sides are skipped.
    ORVEL_DECLARE_METHOD(ReadKeyValues, managed::Ref<Table>());
    // The cells of the next comma-separated line (the shared rowList), or null when no line is left.
    ORVEL_DECLARE_METHOD(ReadCsvRow, Row*());
};
