// Readable C++ signatures for registration errors.
#include "Platform/Managed/CppSignature.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace managed
{
std::string DescribeCppSignature(const CppSignature* signature)
{
    if (signature == nullptr)
        return "(unknown)";
    const char* mangled = signature->exact->name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}
} // namespace managed
