// Fuzzes the localization tables' reader over any bytes: the lines, the key = value table and the
// comma-separated rows, then the combined table loaded from the same bytes and read back in every column.
// Only managed exceptions of the class library's own kinds may come out, and none is expected.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Toolkits/UI/Localization.h"
#include "Toolkits/UI/PexaByteReader.h"

namespace
{
using managed::Ref;

void LocalizationFuzzQuiet(int, const char*) {}

Ref<managed::Array<uint8_t>> LocalizationFuzzBytes(const uint8_t* data, size_t size)
{
    Ref<managed::Array<uint8_t>> bytes = managed::Array<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}

void LocalizationFuzzRead(const uint8_t* data, size_t size)
{
    Ref<managed::Array<uint8_t>> bytes = LocalizationFuzzBytes(data, size);
    Ref<PexaByteReader> lines = managed::New<PexaByteReader>(bytes.Get());
    while (lines->ReadLine() != nullptr)
    {
    }
    Ref<PexaByteReader> pairs = managed::New<PexaByteReader>(bytes.Get());
    Ref<PexaByteReader::Table> table = pairs->ReadKeyValues();
    Ref<PexaByteReader> rows = managed::New<PexaByteReader>(bytes.Get());
    while (rows->ReadCsvRow() != nullptr)
    {
    }
    // The combined table, read back without touching the engine: the language counts as tried.
    Localization::combinedTableTried = true;
    if (!Localization::LoadCombinedBytes(bytes.Get()))
        return;
    Ref<Localization::CombinedTable> combined = Localization::combinedTable;
    Ref<Localization::Names> names = Localization::languageNames;
    for (int32_t column = -1; column <= names->get_Length(); ++column)
    {
        Localization::languageColumn = column;
        Ref<System::Collections::Generic::DictionaryKeys<System::String, Localization::Names>> keys = combined->get_Keys();
        for (Ref<System::String> key : *keys)
        {
            if (Localization::Get(key.Get()) == nullptr)
                abort();
            Localization::Exists(key.Get());
        }
    }
    Localization::languageColumn = -1;
    combined->Clear();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    managed::SetLogHook(&LocalizationFuzzQuiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try
    {
        LocalizationFuzzRead(data, size);
    }
    catch (const managed::ManagedException&)
    {
        abort();
    }
    return 0;
}
