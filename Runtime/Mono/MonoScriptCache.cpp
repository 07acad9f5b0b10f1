#include "Runtime/Mono/MonoScriptCache.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/Serialization/SerializationCommands.h"

MonoScriptCache* CreateMonoScriptCache(ScriptingClassPtr klass)
{
    MonoScriptCache* cache = ORVEL_NEW(MonoScriptCache, kMemScriptManager)();
    cache->klass = klass;
    return cache;
}

MonoScriptCache* RetainMonoScriptCache(MonoScriptCache* cache)
{
    if (cache != nullptr)
        cache->referenceCount.fetch_add(1, std::memory_order_relaxed);
    return cache;
}

void ReleaseMonoScriptCache(MonoScriptCache* cache)
{
    if (cache == nullptr || cache->referenceCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    DestroySerializationCommandCache(cache->serializationCommands.exchange(nullptr));
    ORVEL_DELETE(cache, kMemScriptManager);
}
