#pragma once
// Where script components (class 114) attach to adding and removing components. The scene code
// knows nothing of script classes; the scripting bridge fills these hooks once script components
// and script assets exist. Without hooks a script request is accepted as it stands, a new script
// component stays unbound, and script components count as one kind when removal checks dependents.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvel
{
class Component;
class GameObject;

// The managed class of a script component request (none for native classes).
typedef void* ScriptingClassHandle;

// One component accepted so far by the request being checked.
struct PendingComponentEntry
{
    int32_t classID;
    ScriptingClassHandle scriptClass;
};

struct ScriptComponentHooks
{
    // The refusals of a script request, before anything is collected for it: the script asset's
    // status, then a script class that allows one instance per game object. False with the text.
    bool (*checkScriptRequest)(GameObject& gameObject, ScriptingClassHandle scriptClass, std::string* error);
    // The number of required-component entries the script class declares (0 for none).
    int32_t (*getRequiredCount)(ScriptingClassHandle scriptClass);
    // Entry index of those, looked at against the components pending in the request and those on the
    // game object: false to skip it, else the class ID (and script class, for a script) to add first.
    // Asked entry by entry, as each accepted requirement joins the pending list.
    bool (*resolveRequired)(GameObject& gameObject, ScriptingClassHandle scriptClass, int32_t index,
                            const PendingComponentEntry* pending, size_t pendingCount, int32_t& requiredClassID,
                            ScriptingClassHandle& requiredScriptClass);
    // Binds a new script component, just attached, to its script class (or the class's script asset).
    void (*bindScriptComponent)(Component& component, ScriptingClassHandle scriptClass);
    // The script class of a script component, none when it has none.
    ScriptingClassHandle (*getScriptClass)(Component& component);
    // Whether the script component's destruction has begun (its PrepareForDestruction ran).
    bool (*isDestructionBegun)(Component& component);
};

// The hooks stay owned by the caller; null removes them.
void SetScriptComponentHooks(const ScriptComponentHooks* hooks);
const ScriptComponentHooks* GetScriptComponentHooks();
} // namespace Orvel
