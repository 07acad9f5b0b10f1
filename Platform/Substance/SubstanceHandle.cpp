// Contexts and handles: a handle computes the outputs pushed to it on the calling thread, through its
// context's callbacks.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "Platform/Substance/PVRTCEncoder.h"
#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstancePackage.h"

namespace substancekit
{
struct Context
{
    void* userData = nullptr;
    void* callbacks[16] = {};
};

struct HandleInputValue
{
    float value[4] = {0, 0, 0, 0};
    const InputImageRecord* image = nullptr;
};

struct Handle
{
    Context* context = nullptr;
    void* userData = nullptr;
    LinkedData linked;
    // Indices into linked.inputs of the inputs the handle lists (constants are not listed).
    std::vector<uint32_t> listed;
    std::vector<HandleInputValue> values; // by listed index
    uint32_t hints = 0;
    uint64_t budget = 0;
    std::vector<uint32_t> pending;
    std::map<uint32_t, OutputTexture> computed;
    uint32_t budgetExceeded = 0;
    uint32_t computedCount = 0;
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

// The value of an input of the output's graph with that role: pushed, fixed by the linker, or the default.
bool HandleRoleValue(const Handle* handle, uint32_t group, uint32_t role, float value[4], const InputImageRecord** image,
                     uint32_t* listedIndex)
{
    for (size_t i = 0; i < handle->linked.inputs.size(); ++i)
    {
        const PackageInput& input = handle->linked.inputs[i];
        if (input.group != group || InputRoleOfKind(input.kind) != role)
            continue;
        for (int c = 0; c < 4; ++c)
            value[c] = input.constant ? float(input.constantValue[c]) : input.defaultValue[c];
        for (size_t l = 0; l < handle->listed.size(); ++l)
            if (handle->listed[l] == i)
            {
                if (!input.constant && role != kRoleImage)
                    std::memcpy(value, handle->values[l].value, sizeof(float) * 4);
                if (image != nullptr)
                    *image = handle->values[l].image;
                if (listedIndex != nullptr)
                    *listedIndex = uint32_t(l);
            }
        return true;
    }
    return false;
}

// Asks the engine for the graph's image through the image callback and keeps it as RGBA bytes.
void HandleFetchImage(Handle* handle, uint32_t group, PatternInputs& inputs, std::vector<uint8_t>& rgba)
{
    float request[4];
    const InputImageRecord* record = nullptr;
    uint32_t index = 0;
    if (!HandleRoleValue(handle, group, kRoleImage, request, &record, &index) || record == nullptr)
        return;
    const int width = KitFloatToInt(request[0]), height = KitFloatToInt(request[1]), format = KitFloatToInt(request[2]);
    auto callback = HandleCallback<InputImageCallback>(handle->context, kCallbackInputImage);
    if (callback == nullptr || width < 1 || height < 1 || width > kMaxOutputSize || height > kMaxOutputSize)
        return;
    InputImageRecord asked = {};
    asked.requestWidth = width;
    asked.requestHeight = height;
    asked.requestFormat = uint8_t(format);
    asked.requestMipCount = 1;
    callback(handle, nullptr, index, nullptr, &asked);
    if (record->pixels == nullptr || record->width != width || record->height != height)
        return;
    int components = 0;
    bool wide = false;
    switch (record->pixelFormat)
    {
    case kImageRGBA8: components = 4; break;
    case kImageRGB8: components = 3; break;
    case kImageL8: components = 1; break;
    case kImageRGBA16: components = 4; wide = true; break;
    case kImageRGB16: components = 3; wide = true; break;
    default: return;
    }
    rgba.assign(size_t(width) * height * 4, 255);
    for (size_t p = 0; p < size_t(width) * height; ++p)
        for (int c = 0; c < components; ++c)
        {
            const size_t at = p * components + c;
            const uint8_t byte = wide ? uint8_t(static_cast<const uint16_t*>(record->pixels)[at] >> 8)
                                      : static_cast<const uint8_t*>(record->pixels)[at];
            if (components == 1)
                rgba[p * 4 + 0] = rgba[p * 4 + 1] = rgba[p * 4 + 2] = rgba[p * 4 + 3] = byte;
            else
                rgba[p * 4 + c] = byte;
        }
    inputs.image = rgba.data();
    inputs.imageWidth = width;
    inputs.imageHeight = height;
}

struct HandleOutputPixels
{
    std::vector<uint8_t> bytes;
    int width = 0;
    int height = 0;
    int levels = 0;
    // The mip count the record reports: 0 for a chain the package asked in full.
    int reported = 0;
};

// A plain output's RGBA chain, sized by its graph's size input when there is one.
void HandleComputePattern(Handle* handle, PackageOutput output, HandleOutputPixels& result)
{
    float value[4];
    if (HandleRoleValue(handle, output.group, kRoleOutputSize, value, nullptr, nullptr))
    {
        output.width = uint16_t(1u << std::min(std::max(KitFloatToInt(value[0]), 0), 12));
        output.height = uint16_t(1u << std::min(std::max(KitFloatToInt(value[1]), 0), 12));
        output.levels = uint8_t(std::min<int>(output.levels, FullChainLevels(output.width, output.height)));
    }
    PatternInputs inputs;
    if (HandleRoleValue(handle, output.group, kRoleTime, value, nullptr, nullptr))
        inputs.time = value[0] == value[0] ? std::min(std::max(value[0], -1e6f), 1e6f) : 0.0f;
    if (HandleRoleValue(handle, output.group, kRoleRandomSeed, value, nullptr, nullptr))
        inputs.seed = uint32_t(KitFloatToInt(value[0]));
    std::vector<uint8_t> image;
    if (output.pattern == kPatternTint)
        HandleFetchImage(handle, output.group, inputs, image);
    result.levels = output.levels == 0 ? FullChainLevels(output.width, output.height) : output.levels;
    result.reported = output.levels;
    result.width = output.width;
    result.height = output.height;
    result.bytes.resize(ChainBytes(output.width, output.height, result.levels));
    GeneratePattern(output, result.levels, result.bytes.data(), inputs);
}


// An output's pixels in its format: a plain pattern, or channels of other outputs with their levels.
bool HandleCompute(Handle* handle, const PackageOutput& output, HandleOutputPixels& result)
{
    if (!output.shuffled)
    {
        HandleComputePattern(handle, output, result);
        return true;
    }
    std::map<uint32_t, HandleOutputPixels> sources;
    for (uint32_t uid : output.sourceUID)
    {
        const int index = HandleFindOutput(handle, uid);
        if (index < 0 || handle->linked.outputs[size_t(index)].shuffled)
            return false;
        if (sources.count(uid) == 0 && !HandleCompute(handle, handle->linked.outputs[size_t(index)], sources[uid]))
            return false;
    }
    const HandleOutputPixels& first = sources[output.sourceUID[0]];
    result.width = first.width;
    result.height = first.height;
    for (const auto& [uid, source] : sources)
        if (source.width != first.width || source.height != first.height)
            return false;
    const int full = FullChainLevels(result.width, result.height);
    result.levels = output.levels == 0 ? first.levels : std::min<int>(output.levels, full);
    result.reported = output.levels == 0 ? first.reported : result.levels;
    std::vector<uint8_t> rgba(ChainBytes(result.width, result.height, result.levels));
    const size_t count = size_t(result.width) * result.height;
    for (int c = 0; c < 4; ++c)
    {
        const std::vector<uint8_t>& source = sources[output.sourceUID[c]].bytes;
        for (size_t p = 0; p < count; ++p)
        {
            float v = source[p * 4 + output.sourceChannel[c]] / 255.0f;
            if (output.useLevels != 0)
                v = output.levelLow[c] + (output.levelHigh[c] - output.levelLow[c]) * v;
            rgba[p * 4 + size_t(c)] = uint8_t(std::lround(std::min(std::max(v, 0.0f), 1.0f) * 255.0f));
        }
    }
    FillSmallerLevels(result.width, result.height, result.levels, rgba.data());
    if (output.formatCode != kOutputFormatPVRTC4)
    {
        result.bytes = std::move(rgba);
        return true;
    }
    size_t bytes = 0;
    for (int level = 0; level < result.levels; ++level)
        bytes += PVRTC4LevelBytes(std::max(result.width >> level, 1), std::max(result.height >> level, 1));
    result.bytes.assign(bytes, 0);
    const uint8_t* level = rgba.data();
    uint8_t* out = result.bytes.data();
    for (int l = 0; l < result.levels; ++l)
    {
        const int w = std::max(result.width >> l, 1), h = std::max(result.height >> l, 1);
        EncodePVRTC4(level, w, h, out);
        level += size_t(w) * h * 4;
        out += PVRTC4LevelBytes(w, h);
    }
    return true;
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

void* ContextGetCallback(const Context* context, int slot)
{
    return context != nullptr && slot >= 0 && slot < 16 ? context->callbacks[slot] : nullptr;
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
    for (size_t i = 0; i < (*handle)->linked.inputs.size(); ++i)
        if (!(*handle)->linked.inputs[i].constant)
        {
            (*handle)->listed.push_back(uint32_t(i));
            HandleInputValue value;
            std::memcpy(value.value, (*handle)->linked.inputs[i].defaultValue, sizeof value.value);
            (*handle)->values.push_back(value);
        }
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

int HandlePushInput(Handle* handle, int option, uint32_t inputIndex, int inputType, const void* value)
{
    if (handle == nullptr)
        return kErrorInvalidArgument;
    if (inputIndex >= handle->listed.size())
        return kErrorNotFound;
    const PackageInput& input = handle->linked.inputs[handle->listed[inputIndex]];
    if (option == kInputPushHintOnly)
    {
        ++handle->hints;
        return kOk;
    }
    if (option != 0 || value == nullptr || inputType != InputTypeOfKind(input.kind))
        return kErrorInvalidArgument;
    HandleInputValue& stored = handle->values[inputIndex];
    static const int kComponents[11] = {1, 2, 3, 4, 1, 0, 0, 0, 2, 3, 4};
    if (inputType == 5)
        stored.image = static_cast<const InputImageRecord*>(value);
    else if (inputType < 0 || inputType > 10 || kComponents[inputType] == 0)
        return kErrorInvalidArgument;
    else if (inputType == 4 || inputType >= 8)
        for (int c = 0; c < kComponents[inputType]; ++c)
            stored.value[c] = float(static_cast<const int32_t*>(value)[c]);
    else
        std::memcpy(stored.value, value, sizeof(float) * size_t(kComponents[inputType]));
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
        HandleOutputPixels computed;
        if (!HandleCompute(handle, handle->linked.outputs[size_t(index)], computed))
        {
            result = kErrorBadData;
            continue;
        }
        const size_t bytes = computed.bytes.size();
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
        std::memcpy(pixels, computed.bytes.data(), bytes);
        auto found = handle->computed.find(uid);
        if (found != handle->computed.end())
            HandleFree(handle->context, found->second.pixels);
        OutputTexture record = {};
        record.pixels = pixels;
        record.width = uint16_t(computed.width);
        record.height = uint16_t(computed.height);
        // A full chain is reported as 0, as the package stores it.
        record.mipCount = uint8_t(computed.reported);
        handle->computed[uid] = record;
        ++handle->computedCount;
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
    if (handle == nullptr || desc == nullptr || inputIndex >= handle->listed.size())
        return kErrorInvalidArgument;
    const PackageInput& input = handle->linked.inputs[handle->listed[inputIndex]];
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

uint32_t HandleGetComputedCount(const Handle* handle) { return handle != nullptr ? handle->computedCount : 0; }
} // namespace substancekit
