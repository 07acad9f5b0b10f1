// Contexts and handles: a handle computes the outputs pushed to it on the calling thread, through its
// context's callbacks.
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstancePackage.h"

namespace substancekit
{
struct Context
{
    void* userData = nullptr;
    void* callbacks[16] = {};
};

struct Handle
{
    Context* context = nullptr;
    void* userData = nullptr;
    LinkedData linked;
    uint64_t budget = 0;
    std::vector<uint32_t> pending;
    std::map<uint32_t, OutputTexture> computed;
    uint32_t budgetExceeded = 0;
};

namespace
{
constexpr size_t kHandleBudgetOffset = 72;
constexpr int kHandleBudgetRetries = 3;

template <class Function>
Function HandleCallback(const Context* context, int slot)
{
    return reinterpret_cast<Function>(context->callbacks[slot]);
}

void* HandleAllocate(const Context* context, size_t size)
{
    if (MallocCallback allocate = HandleCallback<MallocCallback>(context, kCallbackMalloc))
        return allocate(size, 16);
    return ::operator new(size, std::nothrow);
}

void HandleFree(const Context* context, void* block)
{
    if (block == nullptr)
        return;
    if (FreeCallback release = HandleCallback<FreeCallback>(context, kCallbackFree))
        release(block);
    else
        ::operator delete(block);
}

int HandleFindOutput(const Handle* handle, uint32_t uid)
{
    for (size_t i = 0; i < handle->linked.outputs.size(); ++i)
        if (handle->linked.outputs[i].uid == uid)
            return static_cast<int>(i);
    return -1;
}
} // namespace

int ContextInit(Context** context, void* userData, uint32_t apiVersion, int)
{
    if (context == nullptr || apiVersion != kApiVersion)
        return kErrorInvalidArgument;
    *context = new Context;
    (*context)->userData = userData;
    return kOk;
}

int ContextSetCallback(Context* context, int slot, void* function)
{
    if (context == nullptr || slot < 0 || slot >= 16)
        return kErrorInvalidArgument;
    context->callbacks[slot] = function;
    return kOk;
}

int ContextRelease(Context* context)
{
    delete context;
    return kOk;
}

void* ContextGetUserData(const Context* context) { return context != nullptr ? context->userData : nullptr; }

int HandleInit(Handle** handle, Context* context, const void* linkedData, size_t byteCount, void* userData)
{
    if (handle == nullptr || context == nullptr)
        return kErrorInvalidArgument;
    LinkedData linked;
    std::string error;
    if (!ReadLinkedData(linkedData, byteCount, linked, error))
        return kErrorBadData;
    *handle = new Handle;
    (*handle)->context = context;
    (*handle)->userData = userData;
    (*handle)->linked = std::move(linked);
    return kOk;
}

int HandleRelease(Handle* handle)
{
    if (handle == nullptr)
        return kErrorInvalidArgument;
    HandleFlush(handle);
    delete handle;
    return kOk;
}

int HandleSwitchResources(Handle* handle, int mode, const ResourceLimits* limits, void*, int)
{
    if (handle == nullptr || limits == nullptr || mode != 0)
        return kErrorInvalidArgument;
    std::memcpy(&handle->budget, limits->bytes + kHandleBudgetOffset, sizeof handle->budget);
    return kOk;
}

int HandlePushOutputs(Handle* handle, int, const uint32_t* uids, size_t count)
{
    if (handle == nullptr || (uids == nullptr && count != 0))
        return kErrorInvalidArgument;
    for (size_t i = 0; i < count; ++i)
    {
        if (HandleFindOutput(handle, uids[i]) < 0)
            return kErrorNotFound;
        bool known = false;
        for (uint32_t uid : handle->pending)
            known = known || uid == uids[i];
        if (!known)
            handle->pending.push_back(uids[i]);
    }
    return kOk;
}

int HandleStart(Handle* handle, int)
{
    if (handle == nullptr)
        return kErrorInvalidArgument;
    handle->budgetExceeded = 0;
    const std::vector<uint32_t> pending = std::move(handle->pending);
    handle->pending.clear();
    int result = kOk;
    for (uint32_t uid : pending)
    {
        const int index = HandleFindOutput(handle, uid);
        const PackageOutput& output = handle->linked.outputs[index];
        const int levels = output.levels == 0 ? FullChainLevels(output.width, output.height) : output.levels;
        const size_t bytes = ChainBytes(output.width, output.height, levels);
        // A budget too small for the output asks for more, a few times; the output is computed anyway.
        for (int retry = 0; retry < kHandleBudgetRetries && handle->budget != 0 && bytes > handle->budget; ++retry)
        {
            ++handle->budgetExceeded;
            if (auto exceeded = HandleCallback<MemoryBudgetExceededCallback>(handle->context, kCallbackMemoryBudgetExceeded))
                exceeded();
        }
        uint8_t* pixels = static_cast<uint8_t*>(HandleAllocate(handle->context, bytes));
        if (pixels == nullptr)
        {
            result = kErrorOutOfMemory;
            continue;
        }
        GeneratePattern(output, levels, pixels);
        auto found = handle->computed.find(uid);
        if (found != handle->computed.end())
            HandleFree(handle->context, found->second.pixels);
        OutputTexture record = {};
        record.pixels = pixels;
        record.width = output.width;
        record.height = output.height;
        // A full chain is reported as 0, as the package stores it.
        record.mipCount = output.levels;
        handle->computed[uid] = record;
        if (auto completed = HandleCallback<OutputCompletedCallback>(handle->context, kCallbackOutputCompleted))
            completed(handle, static_cast<uint32_t>(index));
    }
    return result;
}

int HandleGetOutputDesc(Handle* handle, uint32_t outputIndex, OutputDesc* desc)
{
    if (handle == nullptr || desc == nullptr || outputIndex >= handle->linked.outputs.size())
        return kErrorInvalidArgument;
    const PackageOutput& output = handle->linked.outputs[outputIndex];
    *desc = {output.uid, output.usage, output.width, output.height};
    return kOk;
}

int HandleGetInputDesc(Handle* handle, uint32_t inputIndex, InputDesc* desc)
{
    if (handle == nullptr || desc == nullptr || inputIndex >= handle->linked.inputs.size())
        return kErrorInvalidArgument;
    const PackageInput& input = handle->linked.inputs[inputIndex];
    desc->uid = input.uid;
    desc->kind = input.kind;
    std::memcpy(desc->defaultValue, input.defaultValue, sizeof desc->defaultValue);
    return kOk;
}

int HandleGetOutputs(Handle* handle, int selectMode, uint32_t uid, size_t count, OutputTexture* outputs)
{
    if (handle == nullptr || outputs == nullptr || selectMode != 2 || count != 1)
        return kErrorInvalidArgument;
    auto found = handle->computed.find(uid);
    if (found == handle->computed.end())
        return kErrorNotFound;
    *outputs = found->second;
    handle->computed.erase(found);
    return kOk;
}

int HandleFlush(Handle* handle)
{
    if (handle == nullptr)
        return kErrorInvalidArgument;
    for (auto& [uid, record] : handle->computed)
        HandleFree(handle->context, record.pixels);
    handle->computed.clear();
    return kOk;
}

uint32_t HandleGetBudgetExceededCount(const Handle* handle) { return handle != nullptr ? handle->budgetExceeded : 0; }
} // namespace substancekit
