#include "Platform/Host/HostClasses.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace host
{
const char* const kQuartzCoreFrameworkPath = "/System/Library/Frameworks/QuartzCore.framework";
const char* const kMetalFrameworkPath = "/System/Library/Frameworks/Metal.framework";

namespace
{
struct ClassRegistry
{
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<HostClass>> classes;
    std::map<std::string, std::unique_ptr<HostBundle>> bundles;
};

ClassRegistry& Registry()
{
    static ClassRegistry registry;
    return registry;
}
} // namespace

bool HostObject::IsKindOf(const HostClass* hostClass) const
{
    return m_Class != nullptr && m_Class->IsSubclassOf(hostClass);
}

bool HostObject::RespondsTo(const std::string& selector) const
{
    return m_Class != nullptr && m_Class->FindMethod(selector) != nullptr;
}

intptr_t HostObject::Send(const std::string& selector, intptr_t argument, intptr_t fallback)
{
    const HostMethod* method = m_Class != nullptr ? m_Class->FindMethod(selector) : nullptr;
    if (method == nullptr || !method->imp)
        return fallback;
    return method->imp(this, argument);
}

bool HostClass::IsSubclassOf(const HostClass* other) const
{
    for (const HostClass* c = this; c != nullptr; c = c->m_Superclass)
        if (c == other)
            return true;
    return false;
}

HostClass::Entry* HostClass::FindOwn(const std::string& selector, HostMethodKind kind)
{
    for (Entry& entry : m_Methods)
        if (entry.kind == kind && entry.selector == selector)
            return &entry;
    return nullptr;
}

bool HostClass::AddMethod(const std::string& selector, HostMethodImp imp, const std::string& types,
                          HostMethodKind kind)
{
    if (FindOwn(selector, kind) != nullptr)
        return false;
    m_Methods.push_back(Entry{selector, kind, HostMethod{types, std::move(imp)}});
    return true;
}

void HostClass::ReplaceMethod(const std::string& selector, HostMethodImp imp, const std::string& types,
                              HostMethodKind kind)
{
    if (Entry* entry = FindOwn(selector, kind))
        entry->method = HostMethod{types, std::move(imp)};
    else
        m_Methods.push_back(Entry{selector, kind, HostMethod{types, std::move(imp)}});
}

const HostMethod* HostClass::GetOwnMethod(const std::string& selector, HostMethodKind kind) const
{
    for (const Entry& entry : m_Methods)
        if (entry.kind == kind && entry.selector == selector)
            return &entry.method;
    return nullptr;
}

const HostMethod* HostClass::FindMethod(const std::string& selector, HostMethodKind kind) const
{
    for (const HostClass* c = this; c != nullptr; c = c->m_Superclass)
        if (const HostMethod* method = c->GetOwnMethod(selector, kind))
            return method;
    return nullptr;
}

void HostClass::AddProtocol(const std::string& protocol)
{
    if (std::find(m_Protocols.begin(), m_Protocols.end(), protocol) == m_Protocols.end())
        m_Protocols.push_back(protocol);
}

bool HostClass::ConformsTo(const std::string& protocol) const
{
    for (const HostClass* c = this; c != nullptr; c = c->m_Superclass)
        if (std::find(c->m_Protocols.begin(), c->m_Protocols.end(), protocol) != c->m_Protocols.end())
            return true;
    return false;
}

HostClass* RegisterHostClass(const std::string& name, HostClass* superclass)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::unique_ptr<HostClass>& slot = registry.classes[name];
    if (!slot)
        slot = std::make_unique<HostClass>(name, superclass);
    return slot.get();
}

HostClass* FindHostClass(const std::string& name)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.classes.find(name);
    return it != registry.classes.end() ? it->second.get() : nullptr;
}

void HostBundle::AddClass(HostClass* hostClass)
{
    if (hostClass != nullptr && ClassNamed(hostClass->GetName()) == nullptr)
        m_Classes.push_back(hostClass);
}

HostClass* HostBundle::ClassNamed(const std::string& name) const
{
    for (HostClass* c : m_Classes)
        if (c->GetName() == name)
            return c;
    return nullptr;
}

HostBundle& RegisterHostFramework(const std::string& path)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    std::unique_ptr<HostBundle>& slot = registry.bundles[path];
    if (!slot)
        slot = std::make_unique<HostBundle>(path);
    return *slot;
}

HostBundle* BundleWithPath(const std::string& path)
{
    ClassRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto it = registry.bundles.find(path);
    return it != registry.bundles.end() ? it->second.get() : nullptr;
}
} // namespace host
