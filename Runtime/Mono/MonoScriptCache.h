#pragma once
// The shared per-class record of a script class: the class, its script type and the slot that holds
// the class's serialization command lists (built on first transfer, published once, freed with the
// record). Holders count their references; the last release frees the record.
#include <atomic>
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

struct SerializationCommandCache;

struct MonoScriptCache
{
    std::atomic<int32_t> referenceCount{1};
    ScriptingClassPtr klass = nullptr;
    int32_t scriptType = -1;
    std::atomic<SerializationCommandCache*> serializationCommands{nullptr};
};

// A new record of the class (count 1, no command cache yet).
MonoScriptCache* CreateMonoScriptCache(ScriptingClassPtr klass);
MonoScriptCache* RetainMonoScriptCache(MonoScriptCache* cache);
// The last release frees the record and its command cache.
void ReleaseMonoScriptCache(MonoScriptCache* cache);
