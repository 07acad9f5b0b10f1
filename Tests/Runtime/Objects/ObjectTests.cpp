#include <gtest/gtest.h>

#include "ObjectsTestSupport.h"
#include "Runtime/Objects/ScriptingWrapper.h"
#include "Runtime/Objects/SubsystemSlots.h"

using namespace testclasses;

namespace
{
Object* Create(int32_t classID, int32_t instanceID = 0, ObjectCreationMode mode = kCreateObjectDefault)
{
    return Object::CreateObjectByClassID(classID, instanceID, kMemBaseObject, mode);
}

TEST(ObjectInstanceIDs, FirstRuntimeObjectsGetMinusTwelveThenMinusFourteen)
{
    EXPECT_EQ(g_FirstRuntimeInstanceIDs[0], -12);
    EXPECT_EQ(g_FirstRuntimeInstanceIDs[1], -14);
}

TEST(ObjectInstanceIDs, CreatedObjectCarriesClassAndLabelInItsFlagWord)
{
    Object* object = Object::CreateObjectByClassID(23, 0, kMemRenderer, kCreateObjectDefault);
    ASSERT_NE(object, nullptr);
    EXPECT_LT(object->GetInstanceID(), 0);
    EXPECT_EQ(object->GetInstanceID() % 2, 0);
    EXPECT_EQ(object->GetCachedClassID(), 23);
    EXPECT_EQ(object->GetMemoryLabel(), kMemRenderer);
    EXPECT_STREQ(object->GetClassName(), "MeshRenderer");
    EXPECT_EQ(Object::FindLoadedObject(object->GetInstanceID()), object);
    object->SetHideFlags(0x1F);
    EXPECT_EQ(object->GetHideFlags(), 0xFu);
    EXPECT_EQ(object->GetMemoryLabel(), kMemRenderer);
    DeleteObjectImmediately(object);
}

// Abstract classes, unregistered classes and IDs outside the class space create nothing and
// consume no instance ID.
TEST(ObjectInstanceIDs, UncreatableClassesGiveNullAndUseNoID)
{
    Object* before = Create(18);
    for (int32_t classID : {3, 0, 8, 130, 7, 235, 236, -1, 4095, 100000})
        EXPECT_EQ(Create(classID), nullptr) << classID;
    Object* after = Create(18);
    EXPECT_EQ(after->GetInstanceID(), before->GetInstanceID() - 2);
    DeleteObjectImmediately(before);
    DeleteObjectImmediately(after);
}

TEST(ObjectInstanceIDs, GivenIDsFollowTheCreationMode)
{
    Object* registered = Create(4, 5000, kCreateObjectDefault);
    Object* unregistered = Create(4, 5002, kCreateObjectFromNonMainThread);
    BeginObjectCreationLock();
    Object* noLock = Create(4, 5004, kCreateObjectDefaultNoLock);
    EndObjectCreationLock();

    EXPECT_EQ(Object::FindLoadedObject(5000), registered);
    EXPECT_EQ(Object::FindLoadedObject(5002), nullptr);
    EXPECT_EQ(unregistered->GetCachedClassID(), 4);
    EXPECT_EQ(Object::FindLoadedObject(5004), noLock);

    EXPECT_TRUE(Object::RegisterInstanceIDLocked(unregistered));
    EXPECT_EQ(Object::FindLoadedObject(5002), unregistered);
    for (Object* object : {registered, unregistered, noLock})
        DeleteObjectImmediately(object);
    EXPECT_EQ(Object::FindLoadedObject(5000), nullptr);
}

// A second object registered under a live ID is refused, and deleting it leaves the first one mapped.
TEST(ObjectInstanceIDs, DuplicateRegistrationKeepsTheFirstObjectThroughDeletion)
{
    Object* first = Create(4, 6000);
    Object* second = Create(4, 6000, kCreateObjectFromNonMainThread);
    EXPECT_FALSE(Object::RegisterInstanceIDLocked(second));
    EXPECT_EQ(Object::FindLoadedObject(6000), first);

    DeleteObjectImmediately(second);
    EXPECT_EQ(Object::FindLoadedObject(6000), first);
    DeleteObjectImmediately(first);
    EXPECT_EQ(Object::FindLoadedObject(6000), nullptr);
}

TEST(ObjectInstanceIDs, ReservedIDsAreNeverRegistered)
{
    for (int32_t reserved : {-1, -2})
    {
        std::string output = CaptureOutput([&] {
            Object* object = Create(4, reserved);
            EXPECT_EQ(Object::FindLoadedObject(reserved), nullptr);
            DeleteObjectImmediately(object);
        });
        EXPECT_NE(output.find("is not a valid instance ID"), std::string::npos) << output;
    }
}

TEST(ObjectInstanceIDs, ListsObjectsOfDerivedClassesSortedByID)
{
    const int32_t everything = Object::ListObjectsOfClass(0, nullptr, false);
    Object* camera = Create(20, 7004);
    Object* transform = Create(4, 7000);
    Object* renderer = Create(23, 7002);
    Object* game = Create(1, 7006);

    EXPECT_EQ(Object::ListObjectsOfClass(0, nullptr, false), everything + 4);
    std::vector<Object*> components;
    EXPECT_EQ(Object::ListObjectsOfClass(2, &components, true), 3);
    EXPECT_EQ(components, (std::vector<Object*>{transform, renderer, camera}));
    std::vector<int32_t> behaviours;
    EXPECT_EQ(Object::ListObjectIDsOfClass(8, &behaviours, true), 1);
    EXPECT_EQ(behaviours, std::vector<int32_t>{7004});

    int32_t ids[] = {7000, 7001, 7006, -40};
    BeginObjectCreationLock();
    ClearLoadedInstanceIDs(ids, 4);
    EndObjectCreationLock();
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 7001);
    EXPECT_EQ(ids[2], 0);
    EXPECT_EQ(ids[3], -40);
    for (Object* object : {camera, transform, renderer, game})
        DeleteObjectImmediately(object);
}

TEST(ObjectDeletion, PersistentObjectIsDetachedFromItsFileFirst)
{
    static std::vector<std::pair<int32_t, bool>> detached;
    detached.clear();
    PersistentManagerHooks hooks = {};
    hooks.detachObjectFromFile = [](int32_t id, bool remove) { detached.emplace_back(id, remove); };
    SetPersistentManagerHooks(hooks);

    Object* persistent = Create(4, 8000);
    persistent->SetIsPersistent(true);
    Object* plain = Create(4, 8002);
    DeleteObjectImmediately(persistent);
    DeleteObjectLocked(plain);
    EXPECT_EQ(detached, (std::vector<std::pair<int32_t, bool>>{{8000, true}}));
    SetPersistentManagerHooks(PersistentManagerHooks{});
}

struct EventLog
{
    std::vector<std::pair<int, int32_t>> calls; // (callback tag, event code)
    Object* selfRemoving = nullptr;
};

void FirstCallback(void* user, Object*, int32_t code) { static_cast<EventLog*>(user)->calls.emplace_back(1, code); }
void SecondCallback(void* user, Object*, int32_t code) { static_cast<EventLog*>(user)->calls.emplace_back(2, code); }
void SelfRemovingCallback(void* user, Object* sender, int32_t code)
{
    static_cast<EventLog*>(user)->calls.emplace_back(3, code);
    sender->RemoveEvent(SelfRemovingCallback, user);
}

TEST(ObjectEvents, NewestFirstSelfRemovalAndWillDestroyOnDeletion)
{
    EventLog log;
    Object* object = Create(1);
    object->AddEvent(FirstCallback, &log);
    object->AddEvent(SelfRemovingCallback, &log);
    object->AddEvent(SecondCallback, &log);
    object->RemoveEvent(FirstCallback, nullptr); // never added with this user data: nothing changes
    EXPECT_TRUE(object->HasEvent(FirstCallback, &log));

    object->InvokeEvent(7);
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int32_t>>{{2, 7}, {3, 7}, {1, 7}}));
    EXPECT_FALSE(object->HasEvent(SelfRemovingCallback, &log));

    log.calls.clear();
    DeleteObjectImmediately(object);
    EXPECT_EQ(log.calls, (std::vector<std::pair<int, int32_t>>{{2, kWillDestroyEvent}, {1, kWillDestroyEvent}}));
}

TEST(ObjectWrappers, CompareBaseObjectsTreatsDestroyedObjectsAsNull)
{
    Object* transform = Create(4);
    Object* other = Create(4);
    ScriptingEngineObject live = {nullptr, 0, transform->GetInstanceID(), transform};
    ScriptingEngineObject sameByID = {nullptr, 0, transform->GetInstanceID(), nullptr};
    ScriptingEngineObject otherLive = {nullptr, 0, other->GetInstanceID(), other};
    ScriptingEngineObject destroyed = {nullptr, 0, -999998, nullptr};

    EXPECT_TRUE(CompareBaseObjects(nullptr, nullptr));
    EXPECT_TRUE(CompareBaseObjects(&destroyed, nullptr));
    EXPECT_FALSE(CompareBaseObjects(&live, nullptr));
    EXPECT_TRUE(CompareBaseObjects(&destroyed, &destroyed));
    EXPECT_FALSE(CompareBaseObjects(&destroyed, &live));
    EXPECT_TRUE(CompareBaseObjects(&live, &sameByID)); // resolves by ID without the native pointer
    EXPECT_FALSE(CompareBaseObjects(&live, &otherLive));

    // A script behaviour whose wrapper lost its native pointer counts as destroyed.
    Object* behaviour = Create(114);
    ScriptingEngineObject detachedBehaviour = {nullptr, 0, behaviour->GetInstanceID(), nullptr};
    EXPECT_FALSE(IsNativeObjectAlive(&detachedBehaviour));

    // Releasing the wrapper clears its native pointer and frees its handle.
    static std::vector<uint32_t> freed;
    SetScriptingHandleSlots(ScriptingHandleSlots{[](ScriptingEngineObject*) -> uint32_t { return 77; },
                                                 [](uint32_t handle) { freed.push_back(handle); }});
    transform->SetCachedScriptingObject(&live);
    EXPECT_EQ(transform->GetScriptingGCHandle(), 77u);
    DeleteObjectImmediately(transform);
    EXPECT_EQ(live.m_CachedPtr, nullptr);
    EXPECT_EQ(freed, std::vector<uint32_t>{77});
    SetScriptingHandleSlots(ScriptingHandleSlots{});
    DeleteObjectImmediately(other);
    DeleteObjectImmediately(behaviour);
}
} // namespace
