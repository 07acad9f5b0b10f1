#include "Runtime/Scene/DeferredDestruction.h"

#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/DestroyObjects.h"

namespace Orvel
{
namespace
{
struct Waiting
{
    int32_t instanceID;
    bool skipDependencyCheck;
};
struct Scope
{
    DeferDestructionFilter filter;
    void* context;
};

std::vector<Scope, StlAllocator<Scope, kMemGarbageCollector>> s_Scopes;
std::vector<Waiting, StlAllocator<Waiting, kMemGarbageCollector>> s_Waiting;
} // namespace

void BeginDeferredDestruction(DeferDestructionFilter filter, void* context) { s_Scopes.push_back(Scope{filter, context}); }

void EndDeferredDestruction()
{
    if (s_Scopes.empty())
        return;
    s_Scopes.pop_back();
    if (!s_Scopes.empty())
        return;
    // Destroying may run callbacks that ask for more; those are carried out at once (no scope is open).
    std::vector<Waiting, StlAllocator<Waiting, kMemGarbageCollector>> waiting;
    waiting.swap(s_Waiting);
    for (const Waiting& item : waiting)
        if (Object* object = Object::FindLoadedObjectUnlocked(item.instanceID))
            DestroyObjectFully(object, item.skipDependencyCheck);
}

bool DeferDestructionIfInScope(Object& object, bool skipDependencyCheck)
{
    for (const Scope& scope : s_Scopes)
        if (scope.filter != nullptr && scope.filter(object, scope.context))
        {
            const int32_t id = object.GetInstanceID();
            for (const Waiting& item : s_Waiting)
                if (item.instanceID == id)
                    return true;
            s_Waiting.push_back(Waiting{id, skipDependencyCheck});
            return true;
        }
    return false;
}
} // namespace Orvel
