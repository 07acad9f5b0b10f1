// libFuzzer target over the procedural kit's package reader, the linker's push and link of the same bytes, and a
// handle opened on what it linked, computing its first output.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstancePackage.h"

namespace
{
void* FuzzMalloc(size_t size, size_t) { return std::malloc(size); }
void FuzzFree(void* block) { std::free(block); }
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace substancekit;
    Package package;
    std::string error;
    const bool readable = ReadPackage(data, size, package, error);
    LinkerContext* context = nullptr;
    LinkerHandle* linker = nullptr;
    LinkerContextInit(&context, 0x10001, 19);
    LinkerHandleInit(&linker, context);
    const int pushed = LinkerHandlePushAssemblyMemory(linker, data, size);
    if ((pushed == 0) != readable)
        std::abort();
    LinkerHandlePushAssemblyMemory(linker, data, size);
    const void* linked = nullptr;
    size_t linkedBytes = 0;
    if (LinkerHandleLink(linker, &linked, &linkedBytes) == 0)
    {
        Context* kit = nullptr;
        ContextInit(&kit, nullptr, kApiVersion, 0);
        ContextSetCallback(kit, kCallbackMalloc, reinterpret_cast<void*>(&FuzzMalloc));
        ContextSetCallback(kit, kCallbackFree, reinterpret_cast<void*>(&FuzzFree));
        Handle* handle = nullptr;
        if (HandleInit(&handle, kit, linked, linkedBytes, nullptr) == 0)
        {
            OutputDesc desc = {};
            // Small outputs only, so a run stays quick.
            if (HandleGetOutputDesc(handle, 0, &desc) == 0 && uint32_t(desc.width) * desc.height <= 256 * 256)
            {
                HandlePushOutputs(handle, 2, &desc.uid, 1);
                HandleStart(handle, 0);
            }
            HandleRelease(handle);
        }
        ContextRelease(kit);
    }
    LinkerHandleRelease(linker);
    LinkerContextRelease(context);
    return 0;
}
