// Delegates: the base classes, closed delegate classes and Combine/Remove.
#include "Platform/Managed/Delegate.h"

#include <map>
#include <string_view>
#include <mutex>

#include "Platform/Managed/Runtime.h"

namespace System
{
ORVEL_DEFINE_CLASS(Delegate, Object, "mscorlib.dll", "System", "Delegate")
{
    c.Abstract().Serializable();
    ORVEL_FIELD(m_Target).Private();
    ORVEL_FIELD(m_InvocationList).Private();
    ORVEL_METHOD(get_Target);
    c.OverrideEquals<&Delegate::EqualsObject>();
}
ORVEL_DEFINE_CLASS(MulticastDelegate, Delegate, "mscorlib.dll", "System", "MulticastDelegate")
{
    c.Abstract().Serializable();
}

bool Delegate::SameCallee(const Delegate* a, const Delegate* b)
{
    return a->m_Target.Get() == b->m_Target.Get() && a->m_Invoke == b->m_Invoke && a->m_Key[0] == b->m_Key[0] &&
           a->m_Key[1] == b->m_Key[1] && a->m_Key[2] == b->m_Key[2];
}

bool Delegate::EqualsObject(Object* other)
{
    if (other == nullptr || other->m_Class != m_Class)
        return false;
    auto* that = reinterpret_cast<Delegate*>(other);
    int32_t count = InvocationCount();
    if (count != that->InvocationCount())
        return false;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!SameCallee(InvocationAt(i), that->InvocationAt(i)))
            return false;
    }
    return true;
}

int32_t Delegate::InvocationCount() const
{
    return m_InvocationList ? m_InvocationList->get_Length() : 1;
}

Delegate* Delegate::InvocationAt(int32_t index)
{
    return m_InvocationList ? (*m_InvocationList)[index].Get() : this;
}
} // namespace System

namespace managed
{
namespace
{
Ref<System::Delegate> NewMulticast(const ClassRecord* klass, std::vector<System::Delegate*> list)
{
    if (list.empty())
        return nullptr;
    if (list.size() == 1)
        return Ref<System::Delegate>(list[0]);
    System::Object* memory = AllocateObject(klass, klass->instanceSize);
    klass->ops.construct(memory);
    Ref<System::Delegate> result(reinterpret_cast<System::Delegate*>(memory), kAdopt);
    Ref<Array<System::Delegate>> invocation = Array<System::Delegate>::New(static_cast<int32_t>(list.size()));
    for (size_t i = 0; i < list.size(); ++i)
        (*invocation)[static_cast<int32_t>(i)] = list[i];
    System::Delegate* last = list.back();
    result->m_Invoke = last->m_Invoke;
    result->m_Signature = last->m_Signature;
    result->m_InvocationList = invocation;
    return result;
}

std::vector<System::Delegate*> Flatten(System::Delegate* d)
{
    std::vector<System::Delegate*> list;
    if (d == nullptr)
        return list;
    for (int32_t i = 0; i < d->InvocationCount(); ++i)
        list.push_back(d->InvocationAt(i));
    return list;
}
} // namespace

Ref<System::Delegate> CombineDelegates(System::Delegate* a, System::Delegate* b)
{
    if (a == nullptr)
        return Ref<System::Delegate>(b);
    if (b == nullptr)
        return Ref<System::Delegate>(a);
    if (a->m_Class != b->m_Class || !SameCppSignature(a->m_Signature, b->m_Signature))
        RaiseArgument("Delegates must be of the same type.");
    std::vector<System::Delegate*> list = Flatten(a);
    std::vector<System::Delegate*> more = Flatten(b);
    list.insert(list.end(), more.begin(), more.end());
    return NewMulticast(a->m_Class, list);
}

Ref<System::Delegate> RemoveDelegate(System::Delegate* source, System::Delegate* value)
{
    if (source == nullptr)
        return nullptr;
    if (value == nullptr)
        return Ref<System::Delegate>(source);
    std::vector<System::Delegate*> list = Flatten(source);
    std::vector<System::Delegate*> remove = Flatten(value);
    // The last occurrence of the value's invocation list as a contiguous run is removed.
    if (remove.size() <= list.size())
    {
        for (size_t start = list.size() - remove.size() + 1; start-- > 0;)
        {
            bool match = true;
            for (size_t i = 0; i < remove.size() && match; ++i)
                match = System::Delegate::SameCallee(list[start + i], remove[i]);
            if (match)
            {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(start),
                           list.begin() + static_cast<std::ptrdiff_t>(start + remove.size()));
                return NewMulticast(source->m_Class, list);
            }
        }
    }
    return Ref<System::Delegate>(source);
}

void RaiseSignatureMismatch(const System::Delegate* d, const CppSignature* called)
{
    RaiseWithMessage(System::InvalidCastException::Class(),
                     "The delegate of type '%s' takes %s and cannot be called as %s.", d->m_Class->fullName.c_str(),
                     DescribeCppSignature(d->m_Signature).c_str(), DescribeCppSignature(called).c_str());
}

const ClassRecord* GetDelegateClass(const char* name, std::vector<const TypeDescriptor*> arguments)
{
    // Action over no arguments is not generic; the return type is the last argument of Func.
    bool isAction = std::string_view(name).rfind("Action", 0) == 0;
    std::vector<const TypeDescriptor*> key = arguments;
    key.push_back(reinterpret_cast<const TypeDescriptor*>(uintptr_t(isAction ? 1 : 2)));
    ClassSlot* slot;
    {
        static std::mutex* const mutex = new std::mutex();
        static auto* const slots = new std::map<std::vector<const TypeDescriptor*>, ClassSlot*>();
        std::lock_guard<std::mutex> lock(*mutex);
        ClassSlot*& entry = (*slots)[key];
        if (entry == nullptr)
            entry = new ClassSlot();
        slot = entry;
    }
    if (ClassRecord* ready = slot->ready.load(std::memory_order_acquire))
        return ready;
    struct Context
    {
        std::string name;
        std::vector<const TypeDescriptor*> generic;
    } context{name, arguments};
    if (isAction)
        context.generic.pop_back();
    return BuildClassRecord(
        *slot,
        [](ClassRecord* record, void* user) {
            auto* ctx = static_cast<Context*>(user);
            const ClassRecord* parent = System::MulticastDelegate::Class();
            record->image = GetCorlibImage();
            record->namespaze = "System";
            record->name = ctx->generic.empty() ? ctx->name : ctx->name + std::to_string(ctx->generic.size());
            record->parent = parent;
            record->typeAttributes = kTypeAttrPublic | kTypeAttrSealed | kTypeAttrSerializable;
            record->instanceSize = static_cast<uint32_t>(sizeof(System::MulticastDelegate));
            record->isGenericInstance = !ctx->generic.empty();
            record->registeredAtStartup = false;
            for (const TypeDescriptor* argument : ctx->generic)
                record->genericArguments.push_back(argument->klass);
            record->typeCode = record->isGenericInstance ? kTypeGenericInst : kTypeClass;
            record->ops.construct = &ConstructDefault<System::MulticastDelegate>;
            record->ops.destroy = &DestroyObject<System::MulticastDelegate>;
        },
        &context);
}
} // namespace managed
