// Script wrappers of engine objects, lookups by name and object searches for scripts.
#include <gtest/gtest.h>

#include "Platform/Managed/Collector.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Serialize/SerializeTypes.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/TestScripts.h"

using monotest::LogCapture;

namespace
{
Object* Create(int32_t classID)
{
    return Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

ScriptingObjectPtr TypeOf(ScriptingClassPtr klass)
{
    return reinterpret_cast<ScriptingObjectPtr>(ScriptingClassGetTypeObject(klass));
}

std::vector<int32_t> WrapperIDs(const ScriptingArrayRef& array)
{
    std::vector<int32_t> ids;
    for (uint32_t i = 0; array && i < ScriptingArrayLength(array); ++i)
        ids.push_back(GetInstanceIDFromScriptingWrapper(ScriptingArrayGetElementRef(array, static_cast<int32_t>(i))));
    return ids;
}

TEST(ScriptObjectServices, OneWrapperPerObjectBoundBothWays)
{
    Object* transform = Create(4);
    const size_t handles = managed::GCHandleCount();
    ScriptingObjectPtr wrapper = GetOrCreateScriptWrapper(transform);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), OrvelEngine::Transform::Class());
    EXPECT_EQ(GetOrCreateScriptWrapper(transform), wrapper);
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(wrapper), transform->GetInstanceID());
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(wrapper), transform);
    EXPECT_EQ(managed::GCHandleCount(), handles + 1);
    EXPECT_EQ(InstanceIDToScriptingWrapper(transform->GetInstanceID()), wrapper);
    EXPECT_EQ(InstanceIDToScriptingWrapperThreaded(transform->GetInstanceID(), kReadOnLoadingThread), wrapper);
    EXPECT_EQ(ScriptingObjectFromInstanceID(transform->GetInstanceID(), nullptr, 0), wrapper);

    // A second wrapper made meanwhile is dropped in favour of the bound one.
    ScriptingObjectRef late = NewScriptingObject(OrvelEngine::Transform::Class());
    EXPECT_EQ(ConnectScriptingWrapperToObject(late, transform), wrapper);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(late), nullptr);

    // Destroying the native object leaves the wrapper without its pointer and frees the handle.
    ScriptingObjectRef held(wrapper);
    DeleteObjectImmediately(transform);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(held), nullptr);
    EXPECT_EQ(managed::GCHandleCount(), handles);
}

TEST(ScriptObjectServices, WrappersTakeTheNearestScriptClassAndBehavioursGetNone)
{
    Object* halo = Create(122);
    Object* behaviour = Create(114);
    ScriptingObjectPtr wrapper = GetOrCreateScriptWrapper(halo);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(wrapper), OrvelEngine::Behaviour::Class());
    EXPECT_EQ(GetOrCreateScriptWrapper(behaviour), nullptr);
    EXPECT_EQ(GetOrCreateScriptWrapper(nullptr), nullptr);
    EXPECT_EQ(InstanceIDToScriptingWrapper(0), nullptr);
    EXPECT_EQ(InstanceIDToScriptingWrapper(-999999), nullptr);
    EXPECT_EQ(InstanceIDToScriptingWrapperThreaded(0, kReadOnLoadingThread), nullptr);
    EXPECT_EQ(InstantiateScriptingWrapperForClassID(9999), nullptr);
    DeleteObjectImmediately(halo);
    DeleteObjectImmediately(behaviour);
}

TEST(ScriptObjectServices, MethodsByNameWithSearchFlags)
{
    EXPECT_FALSE(FindMethodByName(nullptr, "Add", 0));
    EXPECT_TRUE(FindMethodByName(Game::Player::Class(), "get_transform", 0));
    EXPECT_FALSE(FindMethodByName(Game::Player::Class(), "get_transform", kScriptingDontSearchBaseClasses));
    EXPECT_TRUE(FindMethodByName(Game::Player::Class(), "Twice", kScriptingStaticMethodsOnly));
    EXPECT_FALSE(FindMethodByName(Game::Player::Class(), "Twice", kScriptingInstanceMethodsOnly));
    EXPECT_TRUE(FindMethodInNamedClass("", "Game", "Player", "get_transform", 0));
    EXPECT_FALSE(FindMethodInClass("", "Game", "Player", "get_transform"));
    EXPECT_TRUE(FindMethodInClass("Assembly-CSharp.dll", "Game", "Player", "Add"));
    EXPECT_FALSE(FindMethodInClass("", "Game", "Nobody", "Add"));
}

TEST(ScriptObjectServices, FindAllObjectsOfTypeByMode)
{
    Object* plain = Create(4);
    Object* hidden = Create(4);
    hidden->SetHideFlags(4);
    Object* asset = Create(4);
    asset->SetIsPersistent(true);
    std::vector<int32_t> all = {plain->GetInstanceID(), hidden->GetInstanceID(), asset->GetInstanceID()};
    std::sort(all.begin(), all.end());
    auto without = [&](int32_t id) {
        std::vector<int32_t> ids = all;
        ids.erase(std::find(ids.begin(), ids.end(), id));
        return ids;
    };

    ScriptingObjectPtr type = TypeOf(OrvelEngine::Transform::Class());
    EXPECT_EQ(WrapperIDs(FindAllObjectsOfType(type, 0)), without(hidden->GetInstanceID()));
    EXPECT_EQ(WrapperIDs(FindAllObjectsOfType(type, 1)), (std::vector<int32_t>{plain->GetInstanceID()}));
    EXPECT_EQ(WrapperIDs(FindAllObjectsOfType(type, 2)), all);
    ScriptingArrayRef found = FindAllObjectsOfType(type, 2);
    EXPECT_EQ(found->GetClass()->elementClass, OrvelEngine::Transform::Class());

    // The scene decides what counts as active.
    SetFindObjectsActiveFunction([](Object*) { return false; });
    EXPECT_EQ(ScriptingArrayLength(FindAllObjectsOfType(type, 1).Borrow()), 0u);
    SetFindObjectsActiveFunction(nullptr);

    // A base type finds derived objects; wrappers of other classes are left out.
    Object* halo = Create(122);
    EXPECT_EQ(ScriptingArrayLength(FindAllObjectsOfType(TypeOf(OrvelEngine::Component::Class()), 2).Borrow()), 4u);
    EXPECT_EQ(ScriptingArrayLength(FindAllObjectsOfType(type, 2).Borrow()), 3u);

    LogCapture capture;
    EXPECT_FALSE(FindAllObjectsOfType(nullptr, 1));
    EXPECT_FALSE(FindAllObjectsOfType(TypeOf(System::String::Class()), 1));
    ASSERT_EQ(capture.entries.size(), 2u);
    EXPECT_EQ(capture.entries[0].message, "FindAllObjectsOfType: Invalid Type");
    EXPECT_EQ(capture.entries[1].message,
              "FindAllObjectsOfType: The type has to be derived from OrvelEngine.Object. Type is String.");
    for (Object* object : {plain, hidden, asset, halo})
        DeleteObjectImmediately(object);
}

TEST(ScriptObjectServices, ManyObjectsAreCollectedBeyondTheStackBuffer)
{
    std::vector<Object*> objects;
    for (int i = 0; i < 300; ++i)
        objects.push_back(Create(4));
    std::vector<int32_t> ids = WrapperIDs(FindAllObjectsOfType(TypeOf(OrvelEngine::Transform::Class()), 0));
    EXPECT_EQ(ids.size(), 300u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    for (Object* object : objects)
        DeleteObjectImmediately(object);
}

TEST(ScriptObjectServices, TrackedWrappersPointBackToTheirRecord)
{
    TrackedReferenceBase record{0};
    ScriptingObjectPtr wrapper = GetOrCreateTrackedWrapper(&record, Game::TrackedState::Class());
    ASSERT_NE(wrapper, nullptr);
    EXPECT_NE(record.m_MonoObjectReference, 0u);
    EXPECT_EQ(reinterpret_cast<Game::TrackedState*>(wrapper)->m_Record, &record);
    EXPECT_EQ(GetOrCreateTrackedWrapper(&record, Game::TrackedState::Class()), wrapper);
    EXPECT_EQ(GetOrCreateTrackedWrapper(nullptr, Game::TrackedState::Class()), nullptr);

    // A handle whose target is gone is replaced.
    ScriptingGCHandleFree(record.m_MonoObjectReference);
    ScriptingObjectPtr renewed = GetOrCreateTrackedWrapper(&record, Game::TrackedState::Class());
    ASSERT_NE(renewed, nullptr);
    EXPECT_EQ(reinterpret_cast<Game::TrackedState*>(renewed)->m_Record, &record);
    ScriptingGCHandleFree(record.m_MonoObjectReference);
}

TEST(ScriptObjectServices, RequiredComponentsComeFromTheScriptSide)
{
    ScriptingArrayRef types = GetRequiredComponentTypes(Game::Player::Class());
    ASSERT_TRUE(types);
    ASSERT_EQ(ScriptingArrayLength(types), 3u);
    EXPECT_EQ(ScriptingArrayGetElementRef(types, 0), TypeOf(OrvelEngine::Transform::Class()));
    EXPECT_EQ(ScriptingArrayGetElementRef(types, 1), TypeOf(Game::Player::Class()));
    EXPECT_EQ(ScriptingArrayGetElementRef(types, 2), nullptr);
    EXPECT_FALSE(GetRequiredComponentTypes(nullptr));
}

TEST(ScriptObjectServices, DestroyImmediateAndUnloadRemoveTheObject)
{
    Object* destroyed = Create(4);
    Object* unloaded = Create(4);
    const int32_t destroyedID = destroyed->GetInstanceID();
    const int32_t unloadedID = unloaded->GetInstanceID();
    DestroyObjectImmediateFromScripting(destroyed);
    UnloadObjectFromScripting(unloaded);
    UnloadObjectFromScripting(nullptr);
    EXPECT_EQ(Object::FindLoadedObject(destroyedID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(unloadedID), nullptr);
}
} // namespace
