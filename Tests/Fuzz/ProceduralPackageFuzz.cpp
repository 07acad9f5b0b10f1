// libFuzzer target over the procedural kit's package reader, the linker's push and link of the same bytes with a
// shuffled output and a constant input, and a handle opened on what it linked: its inputs pushed (an image input
// answered by a small image) and its first outputs computed.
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

// Answers an image request with a 2 x 2 image only when that is what was asked.
uint8_t g_FuzzImage[2 * 2 * 8];
substancekit::InputImageRecord g_FuzzRecord;
void FuzzImage(substancekit::Handle*, void*, uint32_t, void*, void* request)
{
    const auto* asked = static_cast<const substancekit::InputImageRecord*>(request);
    g_FuzzRecord = *asked;
    g_FuzzRecord.pixels = g_FuzzImage;
    g_FuzzRecord.width = 2;
    g_FuzzRecord.height = 2;
    g_FuzzRecord.pixelFormat = asked->requestFormat;
}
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
    if (readable && !package.graphs.empty() && !package.graphs[0].outputs.empty())
    {
        const uint32_t source = package.graphs[0].outputs[0].uid;
        ShuffleDesc shuffle = {};
        for (uint32_t c = 0; c < 4; ++c)
            shuffle.channels[c] = {source, uint32_t((c + size) % 4), 0, 1};
        shuffle.useLevels = int32_t(size & 1);
        uint32_t made = 0;
        LinkerHandleCreateShuffledOutput(linker, &made, (size & 2) != 0 ? kOutputFormatPVRTC4 : kOutputFormatRaw, 0, 2, &shuffle);
        if (!package.graphs[0].inputs.empty())
        {
            const int32_t values[4] = {int32_t(size), 0, 0, 0};
            LinkerHandleSetConstantInput(linker, package.graphs[0].inputs[0].uid, values);
        }
    }
    const void* linked = nullptr;
    size_t linkedBytes = 0;
    if (LinkerHandleLink(linker, &linked, &linkedBytes) == 0)
    {
        Context* kit = nullptr;
        ContextInit(&kit, nullptr, kApiVersion, 0);
        ContextSetCallback(kit, kCallbackMalloc, reinterpret_cast<void*>(&FuzzMalloc));
        ContextSetCallback(kit, kCallbackFree, reinterpret_cast<void*>(&FuzzFree));
        ContextSetCallback(kit, kCallbackInputImage, reinterpret_cast<void*>(&FuzzImage));
        Handle* handle = nullptr;
        if (HandleInit(&handle, kit, linked, linkedBytes, nullptr) == 0)
        {
            InputDesc input = {};
            for (uint32_t index = 0; index < 16 && HandleGetInputDesc(handle, index, &input) == 0; ++index)
            {
                const int type = InputTypeOfKind(input.kind);
                const float values[4] = {input.defaultValue[0] + 1, 2, 3, 4};
                const int32_t integers[4] = {int32_t(size), 2, 3, 4};
                HandlePushInput(handle, 0, index, type,
                                type == 5 ? static_cast<const void*>(&g_FuzzRecord)
                                          : type == 4 || type >= 8 ? static_cast<const void*>(integers) : values);
                HandlePushInput(handle, kInputPushHintOnly, index, type, nullptr);
            }
            OutputDesc desc = {};
            // Small outputs only, so a run stays quick.
            for (uint32_t index = 0; index < 4 && HandleGetOutputDesc(handle, index, &desc) == 0; ++index)
                if (uint32_t(desc.width) * desc.height <= 256 * 256)
                    HandlePushOutputs(handle, 2, &desc.uid, 1);
            HandleStart(handle, 0);
            HandleRelease(handle);
        }
        ContextRelease(kit);
    }
    LinkerHandleRelease(linker);
    LinkerContextRelease(context);
    return 0;
}
