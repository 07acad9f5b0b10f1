// Method lookup with binding flags and the default binder.
#include "Platform/Managed/MethodBinder.h"

#include <map>
#include <mutex>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Reflection.h"

namespace managed
{
namespace
{
// Widening targets by source type code (ECMA-335 codes 0x02 to 0x0d).
bool BinderWidens(uint8_t from, uint8_t to)
{
    switch (from)
    {
    case kTypeChar:
        return to == kTypeU2 || to == kTypeU4 || to == kTypeI4 || to == kTypeU8 || to == kTypeI8 || to == kTypeR4 ||
               to == kTypeR8;
    case kTypeI1:
        return to == kTypeI2 || to == kTypeI4 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeU1:
        return to == kTypeChar || to == kTypeU2 || to == kTypeI2 || to == kTypeU4 || to == kTypeI4 || to == kTypeU8 ||
               to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeI2:
        return to == kTypeI4 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeU2:
        return to == kTypeU4 || to == kTypeI4 || to == kTypeU8 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeI4:
        return to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeU4:
        return to == kTypeU8 || to == kTypeI8 || to == kTypeR4 || to == kTypeR8;
    case kTypeI8:
    case kTypeU8:
        return to == kTypeR4 || to == kTypeR8;
    case kTypeR4:
        return to == kTypeR8;
    default:
        return false;
    }
}

bool BinderAccepts(const TypeDescriptor* parameter, const ClassRecord* given)
{
    if (parameter->byRef || given == nullptr)
        return false;
    const ClassRecord* wanted = parameter->klass;
    if (wanted == given || wanted == System::Object::Class())
        return true;
    if (IsPrimitiveClass(wanted))
        return CanConvertPrimitive(given, wanted);
    return given->IsSubclassOf(wanted);
}

// 1 when a is the more specific parameter type, 2 when b is, 0 when neither.
int BinderMoreSpecificType(const ClassRecord* a, const ClassRecord* b, const ClassRecord* given)
{
    if (a == b)
        return 0;
    if (a == given)
        return 1;
    if (b == given)
        return 2;
    bool aToB = a->IsSubclassOf(b) || CanConvertPrimitive(a, b);
    bool bToA = b->IsSubclassOf(a) || CanConvertPrimitive(b, a);
    if (aToB == bToA)
        return 0;
    return aToB ? 1 : 2;
}

int BinderMoreSpecificMethod(const MethodRecord* a, const MethodRecord* b, const std::vector<const ClassRecord*>& types)
{
    bool aBetter = false;
    bool bBetter = false;
    for (size_t i = 0; i < types.size(); ++i)
    {
        int which = BinderMoreSpecificType(a->parameters[i]->klass, b->parameters[i]->klass, types[i]);
        aBetter |= which == 1;
        bBetter |= which == 2;
    }
    if (aBetter != bBetter)
        return aBetter ? 1 : 2;
    // Equal parameters: the method of the more derived class wins.
    if (a->klass != b->klass)
    {
        if (a->klass->IsSubclassOf(b->klass))
            return 1;
        if (b->klass->IsSubclassOf(a->klass))
            return 2;
    }
    return 0;
}

bool BinderKindMatches(const MethodRecord* method, uint32_t flags)
{
    if ((method->flags & (kMethodGenericDefinition | kMethodConstructor)) != 0)
        return false;
    if ((flags & (kBindingPublic | kBindingNonPublic)) == 0)
        return false;
    return method->IsStatic() ? (flags & kBindingStatic) != 0 : (flags & kBindingInstance) != 0;
}
} // namespace

bool IsPrimitiveClass(const ClassRecord* klass)
{
    if (klass == nullptr || klass->isEnum)
        return false;
    return klass == core::Boolean() || klass == core::Char() || klass == core::SByte() || klass == core::Byte() ||
           klass == core::Int16() || klass == core::UInt16() || klass == core::Int32() || klass == core::UInt32() ||
           klass == core::Int64() || klass == core::UInt64() || klass == core::IntPtr() || klass == core::UIntPtr() ||
           klass == core::Single() || klass == core::Double();
}

bool CanConvertPrimitive(const ClassRecord* from, const ClassRecord* to)
{
    if (!IsPrimitiveClass(from) || !IsPrimitiveClass(to))
        return false;
    return from == to || BinderWidens(from->typeCode, to->typeCode);
}

const MethodRecord* FindMethodWithBinder(const ClassRecord* klass, const char* name, uint32_t bindingFlags,
                                         const std::vector<const ClassRecord*>& types)
{
    if (klass == nullptr)
        RaiseNullReference();
    if (name == nullptr)
        RaiseArgumentNull("name");
    std::vector<const MethodRecord*> candidates;
    for (const ClassRecord* k = klass; k != nullptr; k = k->parent)
    {
        for (const MethodRecord* method : k->methods)
        {
            if (method->name != name || !BinderKindMatches(method, bindingFlags) ||
                method->parameters.size() != types.size())
                continue;
            bool accepted = true;
            for (size_t i = 0; i < types.size() && accepted; ++i)
                accepted = BinderAccepts(method->parameters[i], types[i]);
            if (accepted)
                candidates.push_back(method);
        }
        if ((bindingFlags & kBindingDeclaredOnly) != 0)
            break;
    }
    if (candidates.empty())
        return nullptr;
    const MethodRecord* best = candidates[0];
    bool ambiguous = false;
    for (size_t i = 1; i < candidates.size(); ++i)
    {
        int which = BinderMoreSpecificMethod(best, candidates[i], types);
        if (which == 2)
        {
            best = candidates[i];
            ambiguous = false;
        }
        else if (which == 0)
            ambiguous = true;
    }
    if (ambiguous)
    {
        // The best so far may still beat every other candidate.
        for (const MethodRecord* other : candidates)
        {
            if (other != best && BinderMoreSpecificMethod(best, other, types) != 1)
                Raise(CreateException(System::Reflection::AmbiguousMatchException::Class(), nullptr));
        }
    }
    return best;
}

namespace
{
std::mutex& MethodInfoLock()
{
    static std::mutex* const lock = new std::mutex();
    return *lock;
}
std::map<const MethodRecord*, Ref<System::Reflection::MethodInfo>>& MethodInfos()
{
    static auto* const infos = new std::map<const MethodRecord*, Ref<System::Reflection::MethodInfo>>();
    return *infos;
}
} // namespace

System::Reflection::MethodInfo* MethodInfoOf(const MethodRecord* method)
{
    if (method == nullptr)
        return nullptr;
    {
        std::lock_guard<std::mutex> hold(MethodInfoLock());
        auto found = MethodInfos().find(method);
        if (found != MethodInfos().end())
            return found->second.Get();
    }
    Ref<System::Reflection::MethodInfo> made = New<System::Reflection::MethodInfo>();  // outside the lock
    made->m_Method = method;
    std::lock_guard<std::mutex> hold(MethodInfoLock());
    return MethodInfos().emplace(method, made).first->second.Get();
}

bool ForgetMethodInfoIfUnused(const MethodRecord* method, Ref<System::Reflection::MethodInfo>& released)
{
    std::lock_guard<std::mutex> hold(MethodInfoLock());
    auto found = MethodInfos().find(method);
    if (found == MethodInfos().end())
        return true;
    if (found->second->GetRefCount() != 1)
        return false;
    released = std::move(found->second);  // freed by the caller, outside the lock
    MethodInfos().erase(found);
    return true;
}
} // namespace managed
