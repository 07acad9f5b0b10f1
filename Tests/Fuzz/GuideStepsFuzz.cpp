// Fuzzes the guided play's step-file reader: any text splits into lines, and each line becomes a step or raises
// the reader's own errors (too few fields, a field that is no number); any other exception aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Game/Fishing/SceneHelpers.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace
{
void GuideFuzzQuiet(int, const char*) {}

bool GuideFuzzExpected(const std::string& name)
{
    return name == "System.IndexOutOfRangeException" || name == "System.FormatException" ||
           name == "System.OverflowException";
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    managed::SetLogHook(&GuideFuzzQuiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const std::string& line : SceneHelpers::SplitLines(text))
    {
        if (line.empty() || line.find_first_of("\r\n") != std::string::npos)
            abort();
        try
        {
            managed::Ref<SequenceStep> step = SceneHelpers::ParseStep(line);
            if (step->Target == nullptr || step->TargetCopy != step->Target)
                abort();
        }
        catch (const managed::ManagedException& error)
        {
            if (!GuideFuzzExpected(error.Object()->GetClass()->fullName))
                abort();
        }
    }
    return 0;
}
