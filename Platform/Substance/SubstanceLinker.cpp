// The linker: packages pushed into one handle (a UID pushed twice is renumbered and reported), outputs
// selected, linked data written.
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
    for (const PackageGraph& graph : package.graphs)
    {
        for (const PackageOutput& output : graph.outputs)
            LinkerAppend(handle, handle->pushed.outputs, output, 0);
        for (const PackageInput& input : graph.inputs)
            LinkerAppend(handle, handle->pushed.inputs, input, 1);
    }
    return kOk;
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
    for (const PackageOutput& output : handle->pushed.outputs)
        if (handle->selected.empty() || handle->selected.count(output.uid) != 0)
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
