// Resolution of interface calls, cached per interface method and implementing class.
#include "Platform/Managed/InterfaceCall.h"

#include <map>
#include <mutex>
#include <utility>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace managed
{
namespace
{
// Native lookups only under this lock: nothing here allocates managed objects or blocks.
std::mutex s_CacheLock;
std::map<std::pair<const MethodRecord*, const ClassRecord*>, const MethodRecord*> s_Cache;

const MethodRecord* InterfaceMethod(InterfaceSite& site)
{
    if (const MethodRecord* known = site.method.load(std::memory_order_acquire))
        return known;
    const ClassRecord* klass = site.interfaceClass();
    const MethodRecord* found = nullptr;
    for (const MethodRecord* method : klass->methods)
    {
        if (method->name == site.name && method->GetParamCount() == site.parameterCount)
            found = method;
    }
    if (found == nullptr)
    {
        LogRuntimeMessage(kLogError, "Interface method '%s' of '%s' is not declared", site.name,
                          klass->fullName.c_str());
        RaiseMissingMethod(site.name);
    }
    site.method.store(found, std::memory_order_release);
    return found;
}
} // namespace

bool ParametersAccept(const MethodRecord* method, const std::vector<const TypeDescriptor*>& given)
{
    if (method->parameters.size() != given.size())
        return false;
    for (size_t i = 0; i < given.size(); ++i)
    {
        const TypeDescriptor* wanted = method->parameters[i];
        if (wanted->byRef != given[i]->byRef)
            return false;
        bool bothReferences = wanted->klass->IsReferenceType() && given[i]->klass->IsReferenceType();
        if (!bothReferences && wanted->klass != given[i]->klass)
            return false;
    }
    return true;
}

const MethodRecord* ResolveInterfaceCall(InterfaceSite& site, System::Object* target)
{
    if (target == nullptr)
        RaiseNullReference();
    const MethodRecord* method = InterfaceMethod(site);
    const ClassRecord* klass = target->m_Class;
    {
        std::lock_guard<std::mutex> hold(s_CacheLock);
        auto it = s_Cache.find({method, klass});
        if (it != s_Cache.end())
            return it->second;
    }
    const MethodRecord* implementation = klass->FindImplementation(method);
    if (implementation == nullptr || implementation->invoker == nullptr)
        RaiseInvalidCast(klass, method->klass);
    if (!ParametersAccept(implementation, method->parameters))
    {
        LogRuntimeMessage(kLogError, "'%s.%s' does not take the parameters of '%s.%s'", klass->fullName.c_str(),
                          implementation->name.c_str(), method->klass->fullName.c_str(), method->name.c_str());
        RaiseInvalidCast(klass, method->klass);
    }
    std::lock_guard<std::mutex> hold(s_CacheLock);
    s_Cache.emplace(std::make_pair(method, klass), implementation);
    return implementation;
}
} // namespace managed
