// The internal-call registry: an ordered map from name to function, usable before start-up.
#include "Platform/Managed/InternalCalls.h"

#include <cstring>
#include <map>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "Platform/Managed/Exception.h"

namespace managed
{
namespace
{
struct Registry
{
    std::shared_mutex mutex;
    std::map<std::string, const void*, std::less<>> calls;
};

Registry& GetRegistry()
{
    static Registry* const registry = new Registry();
    return *registry;
}
} // namespace

void RegisterInternalCall(const char* name, const void* function)
{
    if (name == nullptr)
        return;
    Registry& registry = GetRegistry();
    std::unique_lock<std::shared_mutex> lock(registry.mutex);
    registry.calls.insert_or_assign(std::string(name), function);
}

const void* ResolveInternalCall(const char* request)
{
    if (request == nullptr)
        return nullptr;
    Registry& registry = GetRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    std::string_view text(request);
    auto found = registry.calls.find(text);
    if (found != registry.calls.end())
        return found->second;
    size_t open = text.find('(');
    if (open == std::string_view::npos)
        return nullptr;
    found = registry.calls.find(text.substr(0, open));
    return found == registry.calls.end() ? nullptr : found->second;
}

size_t InternalCallCount()
{
    Registry& registry = GetRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    return registry.calls.size();
}

const void* BindInternalCall(std::atomic<const void*>& slot, const char* signature)
{
    const void* function = ResolveInternalCall(signature);
    if (function == nullptr)
        RaiseMissingMethod(signature);
    slot.store(function, std::memory_order_relaxed);
    return function;
}
} // namespace managed
