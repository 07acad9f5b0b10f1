// Generic classes closed at run time over shared bodies.
#include "Platform/Managed/GenericClosing.h"

#include <map>
#include <mutex>
#include <utility>

#include "Platform/Managed/ClassBuilder.h"

namespace managed
{
namespace
{
std::mutex& GenericClosingLock()
{
    static std::mutex* const lock = new std::mutex();
    return *lock;
}

std::map<const ClassRecord*, GenericCloser>& GenericClosers()
{
    static auto* const closers = new std::map<const ClassRecord*, GenericCloser>();
    return *closers;
}

using SharedKey = std::pair<const ClassRecord*, std::vector<const ClassRecord*>>;

ClassSlot& SharedInstanceSlot(const SharedKey& key)
{
    static auto* const slots = new std::map<SharedKey, ClassSlot*>();
    std::lock_guard<std::mutex> hold(GenericClosingLock());
    ClassSlot*& slot = (*slots)[key];
    if (slot == nullptr)
        slot = new ClassSlot();
    return *slot;
}

struct SharedInstanceContext
{
    const ClassRecord* body;
    const std::vector<const ClassRecord*>* arguments;
    const ClassRecord* parent;
};

void DescribeSharedInstance(ClassRecord* record, void* user)
{
    auto* ctx = static_cast<SharedInstanceContext*>(user);
    const ClassRecord* body = ctx->body;
    InitGenericInstanceRecord(record, body->genericDefinition, *ctx->arguments, ctx->parent, body->instanceSize);
    record->typeAttributes = body->typeAttributes;
    record->ops = body->ops;
    record->customAttributes = body->customAttributes;
    record->interfaces = body->interfaces;
    for (const FieldRecord* field : body->fields)
    {
        FieldRecord* copy = AddFieldRecord(record, field->name.c_str(), field->type, field->offset, field->attributes,
                                           field->staticAddress);
        copy->customAttributes = field->customAttributes;
    }
    for (const MethodRecord* method : body->methods)
    {
        MethodRecord* copy = AddMethodRecord(record, method->name.c_str(), method->parameters, method->returnType,
                                             method->flags, method->invoker, method->thunk);
        copy->cppSignature = method->cppSignature;
        copy->customAttributes = method->customAttributes;
    }
}
} // namespace

void RegisterGenericCloser(const ClassRecord* definition, GenericCloser closer)
{
    std::lock_guard<std::mutex> hold(GenericClosingLock());
    GenericClosers()[definition] = closer;
}

const ClassRecord* MakeGenericClass(const ClassRecord* definition, const std::vector<const ClassRecord*>& arguments)
{
    if (definition == nullptr || !definition->isGenericDefinition)
        return nullptr;
    if (static_cast<int32_t>(arguments.size()) != definition->rank)
        return nullptr;
    for (const ClassRecord* argument : arguments)
    {
        if (argument == nullptr || argument->isGenericDefinition)
            return nullptr;
    }
    GenericCloser closer = nullptr;
    {
        std::lock_guard<std::mutex> hold(GenericClosingLock());
        auto found = GenericClosers().find(definition);
        if (found != GenericClosers().end())
            closer = found->second;
    }
    return closer != nullptr ? closer(arguments) : nullptr;
}

const ClassRecord* CloseOverSharedBody(const ClassRecord* sharedBody, const std::vector<const ClassRecord*>& arguments,
                                       const ClassRecord* parent)
{
    if (sharedBody == nullptr || arguments == sharedBody->genericArguments)
        return sharedBody;
    ClassSlot& slot = SharedInstanceSlot({sharedBody, arguments});
    if (ClassRecord* ready = slot.ready.load(std::memory_order_acquire))
        return ready;
    SharedInstanceContext context{sharedBody, &arguments, parent};
    return BuildClassRecord(slot, &DescribeSharedInstance, &context);
}
} // namespace managed
