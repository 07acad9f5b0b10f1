// The internal-call registry: an ordered map from name to function, usable before start-up.
#include "Platform/Managed/InternalCalls.h"
#include "Platform/Managed/InternalCallNames.h"

#include <cstring>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>

#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"

namespace managed
{
namespace
{
struct Registration
{
    const void* function;
    const CppSignature* signature;
};

struct InternalCallRegistry
{
    std::shared_mutex mutex;
    std::map<std::string, Registration, std::less<>> calls;
};

// The registration a request names: exactly, or by its name before the parameter list.
const Registration* Find(const InternalCallRegistry& registry, std::string_view text)
{
    auto found = registry.calls.find(text);
    if (found != registry.calls.end())
        return &found->second;
    size_t open = text.find('(');
    if (open == std::string_view::npos)
        return nullptr;
    found = registry.calls.find(text.substr(0, open));
    return found == registry.calls.end() ? nullptr : &found->second;
}

InternalCallRegistry& GetInternalCallRegistry()
{
    static InternalCallRegistry* const registry = new InternalCallRegistry();
    return *registry;
}

// Filled by static initialisers of call sites; read after start-up.
struct CallSites
{
    std::mutex mutex;
    std::vector<InternalCallSite> sites;
};

CallSites& GetCallSites()
{
    static CallSites* const sites = new CallSites();
    return *sites;
}
} // namespace

bool RecordInternalCallSite(const char* signature, const char* file, const CppSignature* callSignature)
{
    CallSites& sites = GetCallSites();
    std::lock_guard<std::mutex> lock(sites.mutex);
    sites.sites.push_back(InternalCallSite{signature, file, callSignature});
    return true;
}

std::vector<InternalCallSite> RecordedInternalCallSites()
{
    CallSites& sites = GetCallSites();
    std::lock_guard<std::mutex> lock(sites.mutex);
    return sites.sites;
}

size_t CountInternalCallMatches(const char* request)
{
    if (request == nullptr)
        return 0;
    std::string_view text(request);
    InternalCallRegistry& registry = GetInternalCallRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    size_t count = registry.calls.count(text);
    size_t open = text.find('(');
    if (open != std::string_view::npos)
        count += registry.calls.count(text.substr(0, open));
    return count;
}

const CppSignature* ResolveInternalCallSignature(const char* request)
{
    if (request == nullptr)
        return nullptr;
    InternalCallRegistry& registry = GetInternalCallRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    const Registration* found = Find(registry, request);
    return found ? found->signature : nullptr;
}

void RegisterInternalCall(const char* name, const void* function, const CppSignature* signature)
{
    if (name == nullptr)
        return;
    InternalCallRegistry& registry = GetInternalCallRegistry();
    std::unique_lock<std::shared_mutex> lock(registry.mutex);
    registry.calls.insert_or_assign(std::string(name), Registration{function, signature});
}

const void* ResolveInternalCall(const char* request)
{
    if (request == nullptr)
        return nullptr;
    InternalCallRegistry& registry = GetInternalCallRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    const Registration* found = Find(registry, request);
    return found ? found->function : nullptr;
}

std::vector<std::string> InternalCallNamesStartingWith(const char* prefix)
{
    const std::string_view start(prefix != nullptr ? prefix : "");
    InternalCallRegistry& registry = GetInternalCallRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    std::vector<std::string> names;
    for (auto it = registry.calls.lower_bound(start); it != registry.calls.end() && it->first.starts_with(start); ++it)
        names.push_back(it->first);
    return names;
}

size_t InternalCallCount()
{
    InternalCallRegistry& registry = GetInternalCallRegistry();
    std::shared_lock<std::shared_mutex> lock(registry.mutex);
    return registry.calls.size();
}

const void* BindInternalCall(std::atomic<const void*>& slot, const char* signature, const CppSignature* callSignature)
{
    if (signature == nullptr)
        RaiseMissingMethod("(null)");
    Registration registration{nullptr, nullptr};
    {
        InternalCallRegistry& registry = GetInternalCallRegistry();
        std::shared_lock<std::shared_mutex> lock(registry.mutex);
        if (const Registration* found = Find(registry, signature))
            registration = *found;
    }
    const void* function = registration.function;
    if (function == nullptr)
        RaiseMissingMethod(signature);
    if (!SameCppSignature(registration.signature, callSignature))
    {
        LogRuntimeMessage(kLogError, "The internal call '%s' is registered as %s but called as %s; the call is refused",
                          signature, DescribeCppSignature(registration.signature).c_str(),
                          DescribeCppSignature(callSignature).c_str());
        RaiseMissingMethod(signature);
    }
    slot.store(function, std::memory_order_relaxed);
    return function;
}
} // namespace managed
