// The scripting manager's class-ID map; the common-classes table is filled by name elsewhere.
#include "Runtime/Mono/ScriptingManager.h"

#include <algorithm>
#include <functional>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Objects/ManagerContext.h"

ScriptingManager::ScriptingManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

ScriptingManager::~ScriptingManager()
{
    std::map<ScriptCacheKey, MonoScriptCache*> caches;
    {
        std::lock_guard<std::mutex> lock(m_ScriptCacheLock);
        caches.swap(m_ScriptCaches);
    }
    for (auto& entry : caches)
        ReleaseMonoScriptCache(entry.second);
}

MonoScriptCache* ScriptingManager::FindScriptCache(uint32_t keyHash, ScriptingClassPtr klass)
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheLock);
    auto found = m_ScriptCaches.find(ScriptCacheKey(keyHash, klass));
    if (found == m_ScriptCaches.end())
        return nullptr;
    // Retained under the lock: a registered record never reaches zero while the registry holds it.
    found->second->referenceCount.fetch_add(1, std::memory_order_acq_rel);
    return found->second;
}

bool ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheLock);
    return m_ScriptCaches.emplace(ScriptCacheKey(cache->keyHash, cache->klass), cache).second;
}

bool ScriptingManager::ReleaseScriptCache(uint32_t keyHash, ScriptingClassPtr klass, MonoScriptCache* cache)
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheLock);
    auto found = m_ScriptCaches.find(ScriptCacheKey(keyHash, klass));
    if (found == m_ScriptCaches.end() || found->second != cache ||
        cache->referenceCount.load(std::memory_order_acquire) > 1)
        return false;
    m_ScriptCaches.erase(found);
    return true;
}

size_t ScriptingManager::GetScriptCacheCount()
{
    std::lock_guard<std::mutex> lock(m_ScriptCacheLock);
    return m_ScriptCaches.size();
}

ScriptingClassPtr ScriptingManager::ClassIDToScriptingClass(int32_t classID) const
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_ClassIDToClass.size())
        return nullptr;
    return m_ClassIDToClass[static_cast<size_t>(classID)];
}

int32_t ScriptingManager::ScriptingClassToClassID(ScriptingClassPtr klass) const
{
    auto found = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                                  [](const ClassAndID& entry, ScriptingClassPtr k) {
                                      return std::less<ScriptingClassPtr>()(entry.first, k);
                                  });
    return (found != m_ClassToClassID.end() && found->first == klass) ? found->second : -1;
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int32_t> classIDs;
    Object::ListDerivedClasses(Object::kObjectClassID, classIDs, false);
    int32_t largest = -1;
    for (int32_t classID : classIDs)
        largest = std::max(largest, classID);

    m_ClassIDToClass.assign(static_cast<size_t>(largest + 1 > 0 ? largest + 1 : 1), nullptr);
    m_ClassToClassID.clear();

    ScriptingClassPtr engineObject = ScriptingClassFromName("OrvelEngine.dll", "OrvelEngine", "Object");
    ScriptingClassPtr scriptBehaviour = ScriptingClassFromName("OrvelEngine.dll", "OrvelEngine", "MonoBehaviour");
    // The managed class named like the engine class, when it is an engine object class. A script behaviour
    // of the same name is a script of its own, never the wrapper of an engine component.
    auto ownClass = [engineObject, scriptBehaviour](int32_t classID) -> ScriptingClassPtr {
        if (engineObject == nullptr)
            return nullptr;
        const char* name = Object::ClassNameOfID(classID);
        for (const char* namespaze : {"OrvelEngine", "OrvelEngine.Audio"})
        {
            ScriptingClassPtr klass = ScriptingClassFromName("OrvelEngine.dll", namespaze, name);
            if (klass != nullptr && klass->IsSubclassOf(engineObject) &&
                (klass == scriptBehaviour || scriptBehaviour == nullptr || !klass->IsSubclassOf(scriptBehaviour)))
                return klass;
        }
        return nullptr;
    };

    for (int32_t classID : classIDs)
    {
        ScriptingClassPtr klass = ownClass(classID);
        if (klass != nullptr)
            m_ClassToClassID.emplace_back(klass, classID);
        else
        {
            // The nearest engine base class that the script API exposes.
            for (int32_t base = classID, steps = 0; base != 0 && klass == nullptr && steps < Object::kClassIDCount;
                 ++steps)
            {
                base = Object::GetBaseClassID(base);
                klass = ownClass(base);
            }
        }
        m_ClassIDToClass[static_cast<size_t>(classID)] = klass;
    }

    std::stable_sort(m_ClassToClassID.begin(), m_ClassToClassID.end(), [](const ClassAndID& a, const ClassAndID& b) {
        return std::less<ScriptingClassPtr>()(a.first, b.first);
    });
    auto last = std::unique(m_ClassToClassID.begin(), m_ClassToClassID.end(),
                            [](const ClassAndID& a, const ClassAndID& b) { return a.first == b.first; });
    m_ClassToClassID.erase(last, m_ClassToClassID.end());
}

ScriptingObjectRef ScriptingManager::CreateScriptingObjectOfClass(ScriptingClassPtr klass)
{
    return klass != nullptr ? NewScriptingObject(klass) : ScriptingObjectRef();
}

ScriptingManager* GetScriptingManager()
{
    return GetMonoManager();
}

ScriptingManager* FindScriptingManager()
{
    return FindMonoManager();
}
