#pragma once
// The host's class runtime: classes known by name, methods added to a class at run time (an addition
// leaves an implementation the class already has in place), and framework bundles that hand out their
// classes by name. Host objects carry their class, so a method added later reaches objects made before.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace host
{
class HostClass;

// Every object of the host's user-interface layer: it knows its class.
class HostObject : public std::enable_shared_from_this<HostObject>
{
public:
    explicit HostObject(HostClass* hostClass) : m_Class(hostClass) {}
    virtual ~HostObject() = default;
    HostObject(const HostObject&) = delete;
    HostObject& operator=(const HostObject&) = delete;

    HostClass* GetClass() const { return m_Class; }
    bool IsKindOf(const HostClass* hostClass) const;
    // Whether the object's class (or a superclass) has the instance method.
    bool RespondsTo(const std::string& selector) const;
    // Calls the instance method found on the class chain; fallback when none responds.
    intptr_t Send(const std::string& selector, intptr_t argument, intptr_t fallback);

private:
    HostClass* m_Class;
};

// An implementation: the receiver (the object, or null for a class method) and one argument.
using HostMethodImp = std::function<intptr_t(HostObject* self, intptr_t argument)>;

struct HostMethod
{
    std::string types;
    HostMethodImp imp;
};

enum HostMethodKind
{
    kHostInstanceMethod,
    kHostClassMethod,
};

class HostClass
{
public:
    HostClass(std::string name, HostClass* superclass) : m_Name(std::move(name)), m_Superclass(superclass) {}

    const std::string& GetName() const { return m_Name; }
    HostClass* GetSuperclass() const { return m_Superclass; }
    bool IsSubclassOf(const HostClass* other) const;

    // Adds a method the class itself lacks (a superclass's implementation does not count); false, with the
    // existing implementation kept, when the class has one.
    bool AddMethod(const std::string& selector, HostMethodImp imp, const std::string& types,
                   HostMethodKind kind = kHostInstanceMethod);
    // Sets the class's own implementation, replacing one it has.
    void ReplaceMethod(const std::string& selector, HostMethodImp imp, const std::string& types,
                       HostMethodKind kind = kHostInstanceMethod);
    // The class's own method, or null.
    const HostMethod* GetOwnMethod(const std::string& selector, HostMethodKind kind = kHostInstanceMethod) const;
    // The method on the class or its nearest superclass that has it, or null.
    const HostMethod* FindMethod(const std::string& selector, HostMethodKind kind = kHostInstanceMethod) const;

    // Declares that the class adopts the protocol; the class and its subclasses then conform to it.
    void AddProtocol(const std::string& protocol);
    bool ConformsTo(const std::string& protocol) const;

private:
    struct Entry
    {
        std::string selector;
        HostMethodKind kind;
        HostMethod method;
    };
    Entry* FindOwn(const std::string& selector, HostMethodKind kind);

    std::string m_Name;
    HostClass* m_Superclass;
    std::vector<Entry> m_Methods;
    std::vector<std::string> m_Protocols;
};

// The class of that name, registered on first call with the superclass; the existing class afterwards.
HostClass* RegisterHostClass(const std::string& name, HostClass* superclass);
// The registered class of that name, or null.
HostClass* FindHostClass(const std::string& name);

// A framework bundle: a path and the classes it provides.
class HostBundle
{
public:
    explicit HostBundle(std::string path) : m_Path(std::move(path)) {}
    const std::string& GetPath() const { return m_Path; }
    void AddClass(HostClass* hostClass);
    // The bundle no longer provides any class (a framework taken off the system).
    void RemoveClasses() { m_Classes.clear(); }
    // The bundle's class of that name, or null.
    HostClass* ClassNamed(const std::string& name) const;
    bool Load() { m_Loaded = true; return true; }
    void Unload() { m_Loaded = false; }
    bool IsLoaded() const { return m_Loaded; }

private:
    std::string m_Path;
    std::vector<HostClass*> m_Classes;
    bool m_Loaded = false;
};

// The framework at the path, created on first registration; the system frameworks the host layer needs
// register their classes themselves.
HostBundle& RegisterHostFramework(const std::string& path);
// The framework at the path, or null when none is installed there.
HostBundle* BundleWithPath(const std::string& path);

extern const char* const kQuartzCoreFrameworkPath; // "/System/Library/Frameworks/QuartzCore.framework"
extern const char* const kMetalFrameworkPath;      // "/System/Library/Frameworks/Metal.framework"
} // namespace host
