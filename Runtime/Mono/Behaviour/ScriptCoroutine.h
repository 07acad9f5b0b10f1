#pragma once
// The native record of a running coroutine: a script enumerator a behaviour steps over several
// frames. Each step calls MoveNext; the value of Current decides when the next step runs (a delayed
// call, the end of another coroutine). Records are counted: creation, every running step and every
// scheduled continuation hold one reference; a managed Coroutine object may claim the record too.
#include <cstdint>

#include "Runtime/Mono/Behaviour/MonoBehaviour.h"

class AsyncOperation;
class Object;

namespace Orvel
{
struct ScriptCoroutine : CoroutineListNode
{
    ScriptingObjectRef enumerator;
    ScriptingMethodRef method;  // the script method that returned the enumerator; empty when given directly
    ScriptingMethodRef moveNext;
    ScriptingMethodRef current;
    MonoBehaviour* behaviour = nullptr;
    int32_t refCount = 0;
    bool scriptClaim = false;
    bool done = false;
    ScriptCoroutine* waiter = nullptr;   // the one coroutine waiting for this one to end
    ScriptCoroutine* awaited = nullptr;  // the coroutine this one waits for
    AsyncOperation* operation = nullptr; // the operation whose completion resumes this one (one reference held)
};

// Runs steps of the coroutine (and of waiters its end resumes) in a loop, never nesting one step in
// another, in the order nested resumes would have had.
void RunCoroutine(ScriptCoroutine* coroutine);
// The continuation callback and its cleanup.
void ResumeCoroutine(Object* object, void* userData);
void ReleaseCoroutine(void* userData);
void DetachCoroutine(ScriptCoroutine* coroutine);
// The managed Coroutine object of a record (null for null); its finalizer calls ReleaseCoroutineFromScript.
ScriptingObjectRef CreateManagedCoroutineWrapper(ScriptCoroutine* coroutine);
void ReleaseCoroutineFromScript(ScriptCoroutine* coroutine);
// Calls visit with the enumerator of each of the behaviour's coroutines (roots for the unused-asset walk).
void ForEachCoroutineEnumerator(MonoBehaviour& behaviour, void (*visit)(ScriptingObjectPtr, void*), void* context);
// The record a managed Coroutine object points at, or null.
ScriptCoroutine* CoroutineFromManagedWrapper(ScriptingObjectPtr wrapper);
// Forgets the record in a managed Coroutine object (after its claim was given back).
void ClearManagedCoroutineWrapper(ScriptingObjectPtr wrapper);
} // namespace Orvel
