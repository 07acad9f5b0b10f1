#pragma once
// The scripting manager: where native code finds the managed classes and methods it needs by name
// (the common-classes table), the map from engine class IDs to the managed classes that stand for
// them, and the set of script assets. It is the base of MonoManager; both are one object, global
// manager slot 5. Filled once when MonoManager loads, read from the main thread afterwards.
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/PPtr.h"

struct MonoScriptCache;

// A reference to a MonoScript asset, held as its instance ID; the script set orders by ID.
class MonoScriptReference
{
public:
    MonoScriptReference() : m_InstanceID(0) {}
    explicit MonoScriptReference(int32_t instanceID) : m_InstanceID(instanceID) {}

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    Object* Resolve() const { return PPtrBase::Resolve(m_InstanceID); }

    static const char* GetTypeString() { return "PPtr<MonoScript>"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(*this);
    }
    bool operator<(const MonoScriptReference& other) const { return m_InstanceID < other.m_InstanceID; }
    bool operator==(const MonoScriptReference& other) const { return m_InstanceID == other.m_InstanceID; }

private:
    int32_t m_InstanceID;
};
typedef std::set<MonoScriptReference, std::less<MonoScriptReference>,
                 StlAllocator<MonoScriptReference, kMemScriptManager>>
    MonoScriptSet;

class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemLabelId label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    // Maps every registered engine class ID to the managed class of the same name in namespace
    // "OrvelEngine" (or "OrvelEngine.Audio") deriving from OrvelEngine.Object, falling back to the
    // nearest engine base class that has one.
    virtual void RebuildClassIDToScriptingClass();
    virtual bool ReservedScriptingQuery() const { return false; }

    // Looks up the common-classes table.
    static void FillCommonClasses(CommonScriptingClasses& table) { FillCommonScriptingClasses(table); }
    CommonScriptingClasses& GetCommonClasses() { return m_CommonClasses; }
    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    // The managed class of an engine class ID (null outside the table or when none maps).
    ScriptingClassPtr ClassIDToScriptingClass(int32_t classID) const;
    // The engine class ID whose own name the managed class carries; -1 for any other class.
    int32_t ScriptingClassToClassID(ScriptingClassPtr klass) const;

    MonoScriptSet& GetScripts() { return m_Scripts; }

    // A managed object of the class without a constructor; null for a null class.
    static ScriptingObjectRef CreateScriptingObjectOfClass(ScriptingClassPtr klass);

    // The shared script caches, keyed by key hash and class, so two classes whose keys hash alike keep
    // their own records. Caches are built and released on the loading thread too: one lock guards
    // the map and is held only for the map operation, never across a build, a log or a script call.
    // The registered record of the key with one more reference, or null.
    MonoScriptCache* FindScriptCache(uint32_t keyHash, ScriptingClassPtr klass);
    // Registers the cache unless one of that key is registered; the registry then holds one of the
    // cache's references. False when another record holds the key.
    bool RegisterScriptCache(MonoScriptCache* cache);
    // The registered record of the key is dropped when it is this cache and only the registry holds
    // it; true then, and the caller releases the registry's reference. The key is passed apart: the
    // caller's own reference is already gone, so an unregistered cache may be freed meanwhile.
    bool ReleaseScriptCache(uint32_t keyHash, ScriptingClassPtr klass, MonoScriptCache* cache);
    size_t GetScriptCacheCount();

protected:
    MonoScriptSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;

private:
    typedef std::pair<ScriptingClassPtr, int32_t> ClassAndID;
    typedef std::pair<uint32_t, ScriptingClassPtr> ScriptCacheKey;
    std::mutex m_ScriptCacheLock;
    std::map<ScriptCacheKey, MonoScriptCache*> m_ScriptCaches;
    std::vector<ScriptingClassPtr, StlAllocator<ScriptingClassPtr, kMemScriptManager>> m_ClassIDToClass;
    std::vector<ClassAndID, StlAllocator<ClassAndID, kMemScriptManager>> m_ClassToClassID;  // by class address
};

// The manager in global slot 5, or null while it is not loaded.
ScriptingManager* GetScriptingManager();
ScriptingManager* FindScriptingManager();
