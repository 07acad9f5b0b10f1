// The linker: packages pushed into one handle (a UID pushed twice is renumbered and reported), outputs
// selected, linked data written.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Platform/Substance/SubstanceKit.h"
#include "Platform/Substance/SubstancePackage.h"

namespace substancekit
{
struct LinkerContext
{
    LinkerUIDCollisionCallback collision = nullptr;
};

struct LinkerHandle
{
    LinkerContext* context = nullptr;
    LinkedData pushed;
    // An empty selection links every output.
    std::set<uint32_t> selected;
    std::vector<uint8_t> linked;
    uint32_t pushes = 0;
};

namespace
{
template <class Record>
uint32_t LinkerNextFreeUID(const std::vector<Record>& records)
{
    uint32_t highest = 0;
    for (const Record& record : records)
        highest = record.uid > highest ? record.uid : highest;
    return highest + 1;
}

template <class Record>
bool LinkerHasUID(const std::vector<Record>& records, uint32_t uid)
{
    for (const Record& record : records)
        if (record.uid == uid)
            return true;
    return false;
}

template <class Record>
void LinkerAppend(LinkerHandle* handle, std::vector<Record>& records, Record record, int kind)
{
    if (LinkerHasUID(records, record.uid))
    {
        const uint32_t previous = record.uid;
        record.uid = LinkerNextFreeUID(records);
        if (handle->context->collision != nullptr)
            handle->context->collision(kind, previous, record.uid);
    }
    records.push_back(record);
}
} // namespace

int LinkerContextInit(LinkerContext** context, uint32_t, uint32_t)
{
    if (context == nullptr)
        return kErrorInvalidArgument;
    *context = new LinkerContext;
    return kOk;
}

int LinkerContextRelease(LinkerContext* context)
{
    delete context;
    return kOk;
}

int LinkerSetCallback(LinkerContext* context, int kind, void* function)
{
    if (context == nullptr || kind != kLinkerCallbackUIDCollision)
        return kErrorInvalidArgument;
    context->collision = reinterpret_cast<LinkerUIDCollisionCallback>(function);
    return kOk;
}

int LinkerHandleInit(LinkerHandle** handle, LinkerContext* context)
{
    if (handle == nullptr || context == nullptr)
        return kErrorInvalidArgument;
    *handle = new LinkerHandle;
    (*handle)->context = context;
    return kOk;
}

int LinkerHandleRelease(LinkerHandle* handle)
{
    delete handle;
    return kOk;
}

int LinkerHandlePushAssemblyMemory(LinkerHandle* handle, const void* bytes, size_t byteCount)
{
    if (handle == nullptr)
        return kErrorInvalidArgument;
    Package package;
    std::string error;
    if (!ReadPackage(bytes, byteCount, package, error))
        return kErrorBadData;
    ++handle->pushes;
    for (size_t g = 0; g < package.graphs.size(); ++g)
    {
        // Outputs read the inputs of their own graph of their own push.
        const uint32_t group = handle->pushes << 16 | uint32_t(g + 1);
        for (PackageOutput output : package.graphs[g].outputs)
        {
            output.group = group;
            LinkerAppend(handle, handle->pushed.outputs, output, 0);
        }
        for (PackageInput input : package.graphs[g].inputs)
        {
            input.group = group;
            LinkerAppend(handle, handle->pushed.inputs, input, 1);
        }
    }
    return kOk;
}

int LinkerHandleCreateShuffledOutput(LinkerHandle* handle, uint32_t* newUID, int formatCode, int mipCount,
                                     int shuffleMode, const ShuffleDesc* shuffle)
{
    if (handle == nullptr || newUID == nullptr || shuffle == nullptr || shuffleMode != 2 || mipCount < 0 ||
        (formatCode != kOutputFormatRaw && formatCode != kOutputFormatPVRTC4))
        return kErrorInvalidArgument;
    const PackageOutput* first = nullptr;
    for (const ShuffleChannel& channel : shuffle->channels)
    {
        const PackageOutput* source = nullptr;
        for (const PackageOutput& output : handle->pushed.outputs)
            if (output.uid == channel.sourceUID && !output.shuffled)
                source = &output;
        if (source == nullptr)
            return kErrorNotFound;
        if (channel.sourceChannel > 3 || (first != nullptr && (source->width != first->width || source->height != first->height)))
            return kErrorInvalidArgument;
        first = first != nullptr ? first : source;
    }
    PackageOutput made = *first;
    made.uid = LinkerNextFreeUID(handle->pushed.outputs);
    made.shuffled = true;
    made.formatCode = uint32_t(formatCode);
    // PVRTC needs power-of-two edges.
    if (formatCode == kOutputFormatPVRTC4 && ((made.width & (made.width - 1)) != 0 || (made.height & (made.height - 1)) != 0))
        return kErrorInvalidArgument;
    const int full = FullChainLevels(made.width, made.height);
    made.levels = uint8_t(mipCount > full ? full : mipCount);
    for (int c = 0; c < 4; ++c)
    {
        made.sourceUID[c] = shuffle->channels[c].sourceUID;
        made.sourceChannel[c] = shuffle->channels[c].sourceChannel;
        made.levelLow[c] = shuffle->channels[c].levelLow;
        made.levelHigh[c] = shuffle->channels[c].levelHigh;
    }
    made.useLevels = shuffle->useLevels;
    handle->pushed.outputs.push_back(made);
    *newUID = made.uid;
    return kOk;
}

int LinkerHandleSetConstantInput(LinkerHandle* handle, uint32_t uid, const int32_t values[4])
{
    if (handle == nullptr || values == nullptr)
        return kErrorInvalidArgument;
    for (PackageInput& input : handle->pushed.inputs)
        if (input.uid == uid)
        {
            input.constant = true;
            for (int c = 0; c < 4; ++c)
                input.constantValue[c] = values[c];
            return kOk;
        }
    return kErrorNotFound;
}

int LinkerHandleSelectOutputs(LinkerHandle* handle, int option, uint32_t uid)
{
    if (handle == nullptr)
        return kErrorInvalidArgument;
    if (option == kLinkerSelectClear)
    {
        handle->selected.clear();
        return kOk;
    }
    if (option != kLinkerSelectSelect)
        return kErrorInvalidArgument;
    if (!LinkerHasUID(handle->pushed.outputs, uid))
        return kErrorNotFound;
    handle->selected.insert(uid);
    return kOk;
}

int LinkerHandleLink(LinkerHandle* handle, const void** linkedData, size_t* byteCount)
{
    if (handle == nullptr || linkedData == nullptr || byteCount == nullptr)
        return kErrorInvalidArgument;
    LinkedData linked;
    // A selected output keeps the shuffled outputs made from it, and those keep all their sources.
    std::set<uint32_t> kept = handle->selected;
    for (const PackageOutput& output : handle->pushed.outputs)
        if (output.shuffled && (kept.count(output.uid) != 0 || std::any_of(output.sourceUID, output.sourceUID + 4, [&](uint32_t uid) {
                                    return handle->selected.count(uid) != 0;
                                })))
        {
            kept.insert(output.uid);
            kept.insert(output.sourceUID, output.sourceUID + 4);
        }
    for (const PackageOutput& output : handle->pushed.outputs)
        if (handle->selected.empty() || kept.count(output.uid) != 0)
            linked.outputs.push_back(output);
    if (linked.outputs.empty())
        return kErrorState;
    linked.inputs = handle->pushed.inputs;
    handle->linked = WriteLinkedData(linked);
    *linkedData = handle->linked.data();
    *byteCount = handle->linked.size();
    return kOk;
}
} // namespace substancekit
