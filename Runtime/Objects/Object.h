#pragma once
// The base of every native engine object: instance ID, flag word, event list and the managed
// wrapper slot, the virtual operations every class may override, and the class registry through
// which the engine creates, names and tests the derivation of its classes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Memory/MemoryLabels.h"

class Object;
class BinaryWriteTransfer;
class BinaryReadTransfer;
class RemapTransfer;
class TypeTreeTransfer;
struct ScriptingEngineObject;

// What CreateObjectByClassID does with the new object's instance ID.
enum ObjectCreationMode : int32_t
{
    kCreateObjectDefault = 0,           // register in the instance-ID map now, under the object-creation lock
    kCreateObjectFromNonMainThread = 1, // the caller supplied the ID; the loading thread registers it later
    kCreateObjectDefaultNoLock = 2,     // register now without locking: the caller holds the lock
};

// Event codes handed to object event callbacks.
enum ObjectEventCode : int32_t
{
    kWillDestroyEvent = 2,
};

typedef Object* (*ObjectFactoryFunction)(MemLabelId label, ObjectCreationMode mode);
typedef void (*ObjectEventCallback)(void* userData, Object* sender, int32_t eventCode);

struct ClassRecord
{
    const ClassRecord* base; // null for Object or when the base was not registered
    ObjectFactoryFunction factory;
    int32_t classID;
    const char* name;
    int32_t instanceSize;
    bool isAbstract;
};

struct ObjectEventEntry
{
    void* userData;
    ObjectEventEntry* next;
    ObjectEventCallback callback;
};

class Object
{
public:
    // The fixed space of class IDs: 0-235. No larger ID fits the registry.
    enum
    {
        kClassIDCount = 236,
        kObjectClassID = 0,
        kMonoBehaviourClassID = 114,
    };

    // Flag word layout.
    enum : uint32_t
    {
        kMemLabelMask = 0x1FFFu,
        kHeapBlockFlag = 1u << 13,
        kRegisteredFlag = 1u << 14,  // the ID map holds this object under its ID
        kHideFlagsShift = 15,
        kHideFlagsMask = 0xFu << kHideFlagsShift,
        kPersistentFlag = 1u << 19,
        kClassIDShift = 20,
        kClassIDBitsMask = 0xFFFu,
    };

    typedef Object Super;
    static constexpr int32_t kClassID = 0;
    static constexpr bool kIsAbstract = true;
    static const char* GetClassStringStatic() { return "Object"; }
    // The type of the "Base" node that opens an object's serialized data: its class name.
    static const char* GetTypeString() { return "Object"; }
    static const char* GetPPtrTypeString() { return "PPtr<Object>"; }
    static void RegisterClassRecord();

    explicit Object(MemLabelId label);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Virtual operations, in their fixed order.
    virtual ~Object();
    virtual bool CleanupOnMainThread() { return false; }
    virtual void FinishLoad(int32_t /*mode*/) {}
    virtual void FinishLoadThreaded() {}
    virtual void CheckConsistency() {}
    virtual void Reset() {}
    virtual void ApplyContextDefaults() {}
    virtual const char* GetName() const { return ""; }
    virtual void SetName(const char* /*name*/) {}
    virtual bool ReservedFlagQuery() const { return false; }
    virtual void SetHideFlags(uint32_t flags);
    virtual size_t GetMemoryFootprint() const { return 0; }
    virtual int32_t GetClassID() const { return kClassID; }
    virtual bool IsScriptBehaviour() const { return false; }
    virtual void TransferWrite(BinaryWriteTransfer& transfer);
    virtual void TransferRead(BinaryReadTransfer& transfer);
    virtual void TransferRemap(RemapTransfer& transfer);
    virtual void TransferTypeTree(TypeTreeTransfer& transfer);

    // Object itself has no serialized fields.
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }

    MemLabelId GetMemoryLabel() const { return static_cast<MemLabelId>(m_Flags & kMemLabelMask); }
    uint32_t GetHideFlags() const { return (m_Flags & kHideFlagsMask) >> kHideFlagsShift; }
    bool IsPersistent() const { return (m_Flags & kPersistentFlag) != 0; }
    void SetIsPersistent(bool persistent);
    bool IsHeapBlock() const { return (m_Flags & kHeapBlockFlag) != 0; }
    bool IsRegisteredInstance() const { return (m_Flags & kRegisteredFlag) != 0; }
    // The class ID stored in the flag word when the object received its instance ID.
    int32_t GetCachedClassID() const { return static_cast<int32_t>(m_Flags >> kClassIDShift); }
    void SetCachedClassID(int32_t classID);
    uint32_t GetFlagWord() const { return m_Flags; }
    const char* GetClassName() const;
    bool IsDerivedFromClassID(int32_t baseClassID) const { return IsDerivedFrom(GetCachedClassID(), baseClassID); }

    // Events: the newest entry is called first; a callback may remove its own entry.
    void AddEvent(ObjectEventCallback callback, void* userData);
    void RemoveEvent(ObjectEventCallback callback, void* userData);
    bool HasEvent(ObjectEventCallback callback, void* userData) const;
    void InvokeEvent(int32_t eventCode);

    // The script-side wrapper: with a wrapper, a pinned GC handle is taken for it; with null, the
    // wrapper loses its native pointer and the handle is freed.
    void SetCachedScriptingObject(ScriptingEngineObject* wrapper);
    ScriptingEngineObject* GetCachedScriptingObject() const { return m_ScriptingObject; }
    uint32_t GetScriptingGCHandle() const { return m_ScriptingGCHandle; }

    // Class registry.
    // Adds a record; false (with a logged error) for a class ID outside 0-235 or without a name.
    // An ID that is already registered keeps its record.
    static bool RegisterClass(int32_t classID, int32_t baseClassID, const char* name, int32_t instanceSize,
                              ObjectFactoryFunction factory, bool isAbstract);
    static const ClassRecord* GetClassRecord(int32_t classID);
    static bool IsDerivedFrom(int32_t derivedClassID, int32_t baseClassID);
    static int32_t ClassIDOfName(const char* name);
    static const char* ClassNameOfID(int32_t classID);
    static int32_t GetBaseClassID(int32_t classID);
    static void ListDerivedClasses(int32_t baseClassID, std::vector<int32_t>& out, bool onlyNonAbstract);

    // Objects and instance IDs.
    static Object* CreateObjectByClassID(int32_t classID, int32_t instanceID, MemLabelId label,
                                         ObjectCreationMode mode);
    static void AssignNewInstanceID(Object* object);
    // Inserts (instance ID, object) into the map; the caller holds the object-creation lock.
    // False when the ID is reserved or already registered (the registered object stays).
    static bool RegisterInstanceID(Object* object);
    static bool RegisterInstanceIDLocked(Object* object);
    static bool RegisterInstanceIDWithClassID(Object* object);
    static void UnregisterInstance(Object* object);
    static Object* FindLoadedObject(int32_t instanceID);
    static Object* FindLoadedObjectUnlocked(int32_t instanceID);
    // Counts the objects taken out of the ID map or freed. While it stands still, an object known to be
    // alive and registered earlier still is, without asking the map.
    static uint64_t RemovedObjectCount();
    static int32_t ListObjectsOfClass(int32_t classID, std::vector<Object*>* out, bool sorted);
    static int32_t ListObjectIDsOfClass(int32_t classID, std::vector<int32_t>* out, bool sorted);
    // Once the global managers are loaded, run-time IDs continue below the given value.
    static void LowerRuntimeInstanceIDCounter(int32_t limit);

private:
    // Unregistering: every event is called with the will-destroy code, then the list is freed.
    void InvokeWillDestroyAndReleaseEvents();
    void SetRegisteredInstance(bool registered)
    {
        m_Flags = registered ? (m_Flags | kRegisteredFlag) : (m_Flags & ~kRegisteredFlag);
    }

    int32_t m_InstanceID;
    uint32_t m_Flags;
    ObjectEventEntry* m_EventIndex;
    uint32_t m_ScriptingGCHandle;
    ScriptingEngineObject* m_ScriptingObject;
};

// Class callbacks: each class registers its register function and optional initialise,
// post-initialise and cleanup functions, all called in class-ID order.
typedef void (*ClassCallbackFunction)();
void RegisterClassCallbacks(int32_t classID, ClassCallbackFunction registerClass, ClassCallbackFunction initialize,
                            ClassCallbackFunction postInitialize, ClassCallbackFunction cleanup);
void InitializeAllClasses();
void CallInitializeClassCallbacks();
void CallPostInitializeClassCallbacks();
void CallCleanupClassCallbacks();
// Registers the class callbacks of the object model's own classes, then those of the libraries
// built on it (LibraryClassRegistration.h), then the engine modules'.
void RegisterAllClasses();

// The object-creation lock: a recursive mutex guarding the instance-ID map and the ID counter.
void BeginObjectCreationLock();
void EndObjectCreationLock();

// Sets to 0 every ID of the array that is registered in the instance-ID map; the caller holds the lock.
void ClearLoadedInstanceIDs(int32_t* instanceIDs, int32_t count);

// Deletion steps.
void DeleteObjectImmediately(Object* object); // detaches a persistent object from its file, then deletes it
void DeleteObjectLocked(Object* object);      // deletes under the lock, without the file step
void DeleteObjectInternal(Object* object);    // unregisters, destroys and frees; the caller holds the lock
void DestroyObjectMemory(Object* object);     // destroys and frees an already unregistered object

// Global object-model flags.
void SetImmediateDestroyBlocked(bool blocked);
bool GetImmediateDestroyBlocked();
// The world-is-playing byte: 1 from the start, and the player never changes it (it always plays its
// scene); edit-mode behaviour is reached by clearing it, which only tests do.
bool IsScenePlaying();
void SetIsScenePlaying(bool playing);
