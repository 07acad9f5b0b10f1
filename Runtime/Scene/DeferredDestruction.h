#pragma once
// A scope in which destroying certain objects waits: while one is open, a destruction the scope's filter picks
// is queued instead of carried out, and the queue is worked off in order when the outermost scope closes. A
// camera's pass uses it so that nothing its culling result points at is freed under it.
#include <cstdint>

class Object;

namespace Orvel
{
// True when the object's destruction must wait for the scope to close.
typedef bool (*DeferDestructionFilter)(Object& object, void* context);

void BeginDeferredDestruction(DeferDestructionFilter filter, void* context);
// Closing the outermost scope destroys the queued objects that still exist, in the order they were asked for.
void EndDeferredDestruction();
// Queues the destruction when a scope is open and its filter picks the object.
bool DeferDestructionIfInScope(Object& object, bool skipDependencyCheck);
} // namespace Orvel
