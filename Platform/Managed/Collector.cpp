// GC handles, reference slots and the reachability walk.
#include "Platform/Managed/Collector.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/ObjectLifetime.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"

namespace managed
{
// ---- Handles ----

namespace
{
struct HandleSlot
{
    System::Object* strong = nullptr;
    WeakRef<System::Object> weak;
    bool used = false;
    bool isWeak = false;
};

struct HandleTable
{
    std::mutex mutex;
    std::vector<HandleSlot> slots;
    std::vector<uint32_t> freeSlots;
    size_t used = 0;
};

HandleTable& Handles()
{
    static HandleTable* const table = new HandleTable();
    return *table;
}

GCHandle NewHandle(System::Object* object, bool weak)
{
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    uint32_t index;
    if (!table.freeSlots.empty())
    {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    else
    {
        index = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    HandleSlot& slot = table.slots[index];
    slot.used = true;
    slot.isWeak = weak;
    if (weak)
        slot.weak = WeakRef<System::Object>(object);
    else
    {
        RetainObject(object);
        slot.strong = object;
    }
    ++table.used;
    return index + 1;
}
} // namespace

GCHandle GCHandleNew(System::Object* object, bool)
{
    return NewHandle(object, false);
}

GCHandle GCHandleNewWeak(System::Object* object)
{
    return NewHandle(object, true);
}

Ref<System::Object> GCHandleGetTarget(GCHandle handle)
{
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    if (handle == 0 || handle > table.slots.size() || !table.slots[handle - 1].used)
        return nullptr;
    HandleSlot& slot = table.slots[handle - 1];
    return slot.isWeak ? slot.weak.Lock() : Ref<System::Object>(slot.strong);
}

void GCHandleFree(GCHandle handle)
{
    System::Object* released = nullptr;
    WeakRef<System::Object> weak;
    {
        HandleTable& table = Handles();
        std::lock_guard<std::mutex> lock(table.mutex);
        if (handle == 0 || handle > table.slots.size() || !table.slots[handle - 1].used)
        {
            LogRuntimeMessage(kLogError, "Freeing GC handle %u that is not in use", handle);
            return;
        }
        HandleSlot& slot = table.slots[handle - 1];
        released = slot.strong;
        weak = std::move(slot.weak);
        slot = HandleSlot();
        table.freeSlots.push_back(handle - 1);
        --table.used;
    }
    ReleaseObject(released);  // outside the lock: a finalizer may use handles
}

size_t GCHandleCount()
{
    HandleTable& table = Handles();
    std::lock_guard<std::mutex> lock(table.mutex);
    return table.used;
}

// ---- Reference slots ----

void ForEachReferenceSlot(System::Object* object, void (*visit)(System::Object** slot, void* user), void* user)
{
    const ClassRecord* klass = object->m_Class;
    auto* base = reinterpret_cast<unsigned char*>(object);
    if (klass->isArray)
    {
        auto* array = reinterpret_cast<System::Array*>(object);
        const ClassRecord* element = klass->elementClass;
        unsigned char* data = base + kArrayDataOffset;
        if (element->IsReferenceType())
        {
            for (int32_t i = 0; i < array->m_Length; ++i)
                visit(reinterpret_cast<System::Object**>(data) + i, user);
        }
        else if (!element->referenceOffsets.empty())
        {
            uint32_t size = element->ElementSize();
            for (int32_t i = 0; i < array->m_Length; ++i)
            {
                for (int32_t offset : element->referenceOffsets)
                    visit(reinterpret_cast<System::Object**>(data + size_t(i) * size + size_t(offset) -
                                                             kObjectHeaderSize),
                          user);
            }
        }
        return;
    }
    for (int32_t offset : klass->referenceOffsets)
        visit(reinterpret_cast<System::Object**>(base + offset), user);
}

// ---- Reachability walk ----

struct LivenessState
{
    const ClassRecord* filter;
    size_t capacity;
    LivenessCallback callback;
    void* user;
    void (*startWorld)();
    std::unordered_set<System::Object*> visited;
    std::vector<System::Object*> batch;
    std::vector<System::Object*> work;
};

static void Report(LivenessState* state, System::Object* object)
{
    if (state->filter == nullptr || object->m_Class->IsSubclassOf(state->filter))
    {
        state->batch.push_back(object);
        if (state->batch.size() >= state->capacity)
        {
            state->callback(state->batch.data(), state->batch.size(), state->user);
            state->batch.clear();
        }
    }
}

static void Walk(LivenessState* state, System::Object* root)
{
    if (root == nullptr || !state->visited.insert(root).second)
        return;
    state->work.push_back(root);
    while (!state->work.empty())
    {
        System::Object* object = state->work.back();
        state->work.pop_back();
        Report(state, object);
        auto push = [](System::Object* child, void* user) {
            auto* s = static_cast<LivenessState*>(user);
            if (child != nullptr && s->visited.insert(child).second)
                s->work.push_back(child);
        };
        ForEachReferenceSlot(
            object, [](System::Object** slot, void* user) { 
                auto* s = static_cast<LivenessState*>(user);
                if (*slot != nullptr && s->visited.insert(*slot).second)
                    s->work.push_back(*slot);
            },
            state);
        if (object->m_Class->ops.traceExtra)
            object->m_Class->ops.traceExtra(object, push, state);
    }
}

LivenessState* LivenessBegin(const ClassRecord* filter, size_t capacity, LivenessCallback callback, void* user,
                             void (*stopWorld)(), void (*startWorld)())
{
    if (callback == nullptr)
        return nullptr;
    if (stopWorld)
        stopWorld();
    StopTheWorld();
    auto* state = new LivenessState();
    state->filter = filter;
    state->capacity = capacity == 0 ? 1 : capacity;
    state->callback = callback;
    state->user = user;
    state->startWorld = startWorld;
    return state;
}

void LivenessFromRoot(System::Object* root, LivenessState* state)
{
    if (state)
        Walk(state, root);
}

void LivenessFromStatics(LivenessState* state)
{
    if (state == nullptr)
        return;
    ForEachClass(
        [](const ClassRecord* klass, void* user) {
            auto* s = static_cast<LivenessState*>(user);
            for (const FieldRecord* field : klass->fields)
            {
                if (field->offset >= 0 || field->staticAddress == nullptr || !field->type->klass->IsReferenceType())
                    continue;
                Walk(s, *static_cast<System::Object**>(field->staticAddress));
            }
        },
        state);
}

void LivenessEnd(LivenessState* state)
{
    if (state == nullptr)
        return;
    if (!state->batch.empty())
        state->callback(state->batch.data(), state->batch.size(), state->user);
    StartTheWorld();
    if (state->startWorld)
        state->startWorld();
    delete state;
}
} // namespace managed
