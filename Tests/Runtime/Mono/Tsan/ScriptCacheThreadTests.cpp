// Script method caches acquired, shared and released on a loading thread and the main thread at once,
// as script behaviours are made while files load: the registry's lock keeps the map whole, every
// cache is freed by its last release, and no record outlives its references.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/Managed/Threads.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Tests/Runtime/Mono/Tsan/TsanScriptingStart.h"

namespace ScriptCacheThreadScripts
{
class Walker : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Walker)
public:
    ORVEL_DECLARE_METHOD(Update, void());
};
ORVEL_DEFINE_CLASS(Walker, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TsanWalker") {}
void Walker::Update() {}

class Swimmer : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(Swimmer)
public:
    ORVEL_DECLARE_METHOD(Start, void());
};
ORVEL_DEFINE_CLASS(Swimmer, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "TsanSwimmer") {}
void Swimmer::Start() {}

class Settings : public OrvelEngine::ScriptableObject
{
    ORVEL_CLASS(Settings)
};
ORVEL_DEFINE_CLASS(Settings, OrvelEngine::ScriptableObject, "Assembly-CSharp.dll", "", "TsanSettings") {}
} // namespace ScriptCacheThreadScripts

namespace
{
// Acquires each class's cache, shares it once more, and releases both, many times over.
void ScriptCacheThreadChurn(int rounds)
{
    const ScriptingClassPtr classes[] = {ScriptCacheThreadScripts::Walker::Class(),
                                         ScriptCacheThreadScripts::Swimmer::Class(),
                                         ScriptCacheThreadScripts::Settings::Class()};
    for (int round = 0; round < rounds; round++)
        for (ScriptingClassPtr klass : classes)
        {
            MonoScriptCache* cache = AcquireMonoScriptCache(klass, nullptr);
            ASSERT_NE(cache, nullptr);
            EXPECT_EQ(cache->klass, klass);
            MonoScriptCache* shared = RetainMonoScriptCache(cache);
            ReleaseMonoScriptCache(cache);
            ReleaseMonoScriptCache(shared);
        }
}

TEST(ScriptCacheThreads, CachesBuiltAndReleasedOnTheLoadingAndMainThreadsStayWhole)
{
    ScriptingManager* manager = StartTsanScripting();
    ASSERT_NE(manager, nullptr);
    // The main thread holds one cache throughout, so that one is shared rather than rebuilt.
    MonoScriptCache* held = AcquireMonoScriptCache(ScriptCacheThreadScripts::Walker::Class(), nullptr);
    std::thread loading([] {
        InitializeThreadMemory();
        managed::ThreadAttachScope attached;
        ScriptCacheThreadChurn(300);
    });
    ScriptCacheThreadChurn(300);
    loading.join();
    EXPECT_EQ(manager->GetScriptCacheCount(), 1u);
    EXPECT_EQ(held->referenceCount.load(), 2);  // the holder's and the registry's
    ReleaseMonoScriptCache(held);
    EXPECT_EQ(manager->GetScriptCacheCount(), 0u);
}
} // namespace
