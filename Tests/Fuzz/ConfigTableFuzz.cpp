// Fuzzes the comma-separated config table reader: any text ends in a table (whose cells are all
// read back) or in one of the reader's own errors; any other exception aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Data/ConfigTable.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace
{
std::string g_ConfigFuzzText;

managed::Ref<System::String> ConfigFuzzSource(System::String*)
{
    return System::String::New(g_ConfigFuzzText);
}

void ConfigFuzzQuiet(int, const char*) {}

bool ConfigFuzzExpected(const std::string& name)
{
    return name == "System.Exception" || name == "System.FormatException" || name == "System.OverflowException" ||
           name == "System.ArgumentException" || name == "System.ArgumentOutOfRangeException";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ConfigTable::SetTextSource(&ConfigFuzzSource);
    managed::SetLogHook(&ConfigFuzzQuiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    g_ConfigFuzzText.assign(reinterpret_cast<const char*>(data), size);
    try
    {
        managed::Ref<ConfigTable> table = managed::New<ConfigTable>(ORVEL_STR("fuzz"), true);
        for (int32_t row = 1; row < table->rowCount; ++row)
            for (int32_t column = 0; column <= table->ColumnCount(); ++column)
                table->GetCellAt(row, column);
    }
    catch (const managed::ManagedException& error)
    {
        if (!ConfigFuzzExpected(error.Object()->GetClass()->fullName))
            abort();
    }
    return 0;
}
