// The runtime glue: strings, arrays, objects, handles, classes and methods as engine code sees them.
#include <gtest/gtest.h>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/Threads.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Tests/Runtime/Mono/MonoTestSupport.h"
#include "Tests/Runtime/Mono/TestScripts.h"

using monotest::LogCapture;

namespace
{
enum class Mood : uint8_t
{
    Calm,
    Angry
};
ORVEL_DECLARE_ENUM(Mood);
ORVEL_DEFINE_ENUM(Mood, "Assembly-CSharp.dll", "Game", "Mood");

TEST(ScriptingGlue, StringsConvertWithNullAsEmptyAndLoneSurrogatesKept)
{
    EXPECT_EQ(ScriptingStringToCpp(static_cast<ScriptingStringPtr>(nullptr)), "");
    ScriptingStringPtr nullSlot = nullptr;
    EXPECT_TRUE(ScriptingStringIsNull(&nullSlot));
    EXPECT_EQ(ScriptingStringToCpp(&nullSlot), "");

    ScriptingStringRef empty = ScriptingStringNew("");
    ASSERT_TRUE(empty);
    ScriptingStringPtr emptySlot = empty.Get();
    EXPECT_FALSE(ScriptingStringIsNull(&emptySlot));
    EXPECT_FALSE(ScriptingStringNew(nullptr));

    // A high surrogate without its partner is encoded on its own and comes back as that unit.
    const char16_t units[] = {u'a', 0xD800, u'b'};
    ScriptingStringRef lone = System::String::NewUtf16(units, 3);
    std::string utf8 = ScriptingStringToCpp(lone);
    EXPECT_EQ(utf8, "a\xED\xA0\x80"
                    "b");
    ScriptingStringRef back = ScriptingStringNewLength(utf8.data(), utf8.size());
    ASSERT_EQ(back->get_Length(), 3);
    EXPECT_EQ(back->Chars()[1], char16_t(0xD800));

    ScriptingStringRef accented = ScriptingStringNew("d\xC3\xA9j\xC3\xA0");
    EXPECT_EQ(accented->get_Length(), 4);
    EXPECT_EQ(ScriptingStringToCpp(accented), "d\xC3\xA9j\xC3\xA0");

    // Assigning stops at the first NUL of the converted text.
    ScriptingStringRef withNul = ScriptingStringNewLength("ab\0cd", 5);
    std::string assigned = "previous";
    ScriptingStringAssignToCpp(withNul, assigned);
    EXPECT_EQ(assigned, "ab");
    ScriptingStringAssignToCpp(nullptr, assigned);
    EXPECT_EQ(assigned, "");
}

TEST(ScriptingGlue, ElementSizesByKind)
{
    struct Case
    {
        const managed::ClassRecord* klass;
        uint32_t size;
    } cases[] = {
        {managed::core::Boolean(), 1},
        {managed::core::Char(), 2},
        {managed::core::Int32(), 4},
        {managed::core::Int64(), 8},
        {managed::core::Double(), 8},
        {System::String::Class(), 8},
        {Game::Player::Class(), 8},
        {Game::Player::Class()->GetArrayClass(), 8},
        {OrvelEngine::Vector3::Class(), 12},  // the instance size without the header
        {managed::ClassOf<Mood>(), 1},        // the underlying byte
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.klass->fullName);
        EXPECT_EQ(ScriptingArrayElementSize(c.klass), c.size);
        EXPECT_EQ(ScriptingArrayClassElementSize(ScriptingArrayClass(c.klass, 1)), c.size);
    }
    EXPECT_EQ(ScriptingClassGetInstanceSize(OrvelEngine::Vector3::Class()) - managed::kObjectHeaderSize, 12u);
    EXPECT_EQ(ScriptingClassGetEnumUnderlyingClass(managed::ClassOf<Mood>()), managed::core::Byte());
    EXPECT_EQ(ScriptingArrayClass(managed::core::Int32(), 2), nullptr);
}

TEST(ScriptingGlue, ArraysHoldPackedElementsAndCountedReferences)
{
    ScriptingArrayRef numbers = NewScriptingArray(managed::core::Int32(), 3);
    ASSERT_TRUE(numbers);
    EXPECT_EQ(ScriptingArrayLength(numbers), 3u);
    EXPECT_EQ(ScriptingArrayLength(nullptr), 0u);
    auto* data = static_cast<int32_t*>(ScriptingArrayElementPtr(numbers, 0, 4));
    EXPECT_EQ(reinterpret_cast<unsigned char*>(data) - reinterpret_cast<unsigned char*>(numbers.Get()), 32);
    *static_cast<int32_t*>(ScriptingArrayElementPtr(numbers, 2, 4)) = 7;
    EXPECT_EQ(data[2], 7);

    ScriptingArrayRef players = NewScriptingArray(Game::Player::Class(), 2);
    ScriptingObjectRef player = NewScriptingObject(Game::Player::Class());
    const uintptr_t before = player->GetRefCount();
    ScriptingArraySetElementRef(players, 1, player);
    EXPECT_EQ(player->GetRefCount(), before + 1);
    EXPECT_EQ(ScriptingArrayGetElementRef(players, 1), player.Get());
    EXPECT_EQ(ScriptingArrayGetElementRef(players, 0), nullptr);
    ScriptingArraySetElementRef(players, 1, nullptr);
    EXPECT_EQ(player->GetRefCount(), before);

    LogCapture capture;
    EXPECT_FALSE(NewScriptingArray(managed::core::Int32(), -1));
    EXPECT_FALSE(NewScriptingArray(managed::core::Int64(), INT32_MAX));
    EXPECT_EQ(capture.Count("NewScriptingArray"), 2u);
}

TEST(ScriptingGlue, MethodSearchFlags)
{
    ScriptingClassPtr player = Game::Player::Class();
    struct Case
    {
        const char* name;
        int32_t count;
        uint32_t flags;
        bool found;
    } cases[] = {
        {"Add", -1, 0, true},
        {"Add", 2, 0, true},
        {"Add", 1, 0, false},
        {"Add", -1, kScriptingInstanceMethodsOnly, true},
        {"Add", -1, kScriptingStaticMethodsOnly, false},
        {"Add", -1, kScriptingMethodsWithoutParameters, false},
        {"Twice", -1, kScriptingStaticMethodsOnly, true},
        {"Twice", -1, kScriptingInstanceMethodsOnly, false},
        {"Throw", -1, kScriptingMethodsWithoutParameters | kScriptingInstanceMethodsOnly, true},
        {"add", -1, 0, false},                                   // names compare byte by byte
        {"Jump", -1, 0, false},                                  // not declared anywhere
        {".ctor", 0, kScriptingDontSearchBaseClasses, true},     // its own constructor
        {"Update", -1, 0, false},                                // another class's method
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + " flags " + std::to_string(c.flags));
        ScriptingMethodPtr method = ScriptingClassFindMethod(player, c.name, c.count, c.flags);
        EXPECT_EQ(method != nullptr, c.found);
    }
    EXPECT_EQ(ScriptingClassGetMethodFromName(player, "Add", -1), ScriptingClassFindMethod(player, "Add", -1, 0));
    EXPECT_EQ(ScriptingClassFindMethod(nullptr, "Add", -1, 0), nullptr);

    // Base classes are searched unless flag 8 is set.
    EXPECT_NE(ScriptingClassFindMethod(player, "get_transform", -1, 0), nullptr);
    EXPECT_EQ(ScriptingClassFindMethod(player, "get_transform", -1, kScriptingDontSearchBaseClasses), nullptr);

    ScriptingMethodPtr add = ScriptingClassFindMethod(player, "Add", 2, 0);
    EXPECT_STREQ(ScriptingMethodGetName(add), "Add");
    EXPECT_EQ(ScriptingMethodGetClass(add), player);
    EXPECT_EQ(ScriptingMethodGetParamCount(add), 2);
    EXPECT_EQ(ScriptingClassFromType(ScriptingMethodGetParamType(add, 1)), managed::core::Int32());
    EXPECT_EQ(ScriptingMethodGetParamType(add, 2), nullptr);
    EXPECT_EQ(ScriptingClassFromType(ScriptingMethodGetReturnType(add)), managed::core::Int32());
    EXPECT_TRUE(ScriptingMethodIsInstance(add));
    EXPECT_FALSE(ScriptingMethodIsInstance(ScriptingClassFindMethod(player, "Twice", -1, 0)));
    std::vector<ScriptingMethodRef> methods;
    ScriptingClassGetMethods(player, methods);
    ASSERT_FALSE(methods.empty());
    EXPECT_EQ(methods[0].flags, 0);
}

TEST(ScriptingGlue, ClassAndFieldQueries)
{
    ScriptingClassPtr player = Game::Player::Class();
    ScriptingClassPtr engineObject = OrvelEngine::Object::Class();
    EXPECT_STREQ(ScriptingClassGetName(player), "Player");
    EXPECT_STREQ(ScriptingClassGetNamespace(player), "Game");
    EXPECT_STREQ(ScriptingClassGetAssemblyName(player), "Assembly-CSharp.dll");
    EXPECT_EQ(ScriptingClassFromImage(ScriptingImageFromName("Assembly-CSharp.dll"), "Game", "Player"), player);
    EXPECT_EQ(ScriptingClassFromImage(ScriptingGetCorlibImage(), "System", "String"), System::String::Class());
    EXPECT_EQ(ScriptingImageFromName("Missing.dll"), nullptr);
    EXPECT_EQ(ScriptingClassGetParent(player), OrvelEngine::MonoBehaviour::Class());
    EXPECT_TRUE(ScriptingClassIsSubclassOf(player, engineObject));
    EXPECT_TRUE(ScriptingClassIsSubclassOf(player, player));
    EXPECT_FALSE(ScriptingClassIsSubclassOf(engineObject, player));
    EXPECT_TRUE(ScriptingClassIsValueType(OrvelEngine::Vector3::Class()));
    EXPECT_TRUE(ScriptingClassIsEnum(managed::ClassOf<Mood>()));
    EXPECT_TRUE(ScriptingClassIsInterface(System::Collections::IEnumerator::Class()));
    EXPECT_TRUE(ScriptingClassIsAbstract(System::Collections::IEnumerator::Class()));
    EXPECT_EQ(ScriptingClassGetFlags(System::Collections::IEnumerator::Class()) & 0x20u, 0x20u);

    // The core library's List`1, closed or open, and its item array field.
    ScriptingClassPtr list = System::Collections::Generic::List<int32_t>::Class();
    EXPECT_TRUE(ScriptingClassIsGenericList(list));
    EXPECT_TRUE(ScriptingClassIsGeneric(list));
    EXPECT_FALSE(ScriptingClassIsGenericList(player));
    ScriptingFieldPtr items = ScriptingClassGetListItemsField(list);
    ASSERT_NE(items, nullptr);
    EXPECT_STREQ(ScriptingFieldGetName(items), "_items");
    EXPECT_EQ(ScriptingClassGetListItemsField(player), nullptr);

    // Type descriptors, type codes and names.
    ScriptingTypePtr arrayType = ScriptingClassGetType(ScriptingArrayClass(player, 1));
    EXPECT_EQ(ScriptingTypeGetType(arrayType), 29);
    EXPECT_EQ(ScriptingTypeGetElementClass(arrayType), player);
    EXPECT_EQ(ScriptingTypeGetElementClass(ScriptingClassGetType(player)), player);
    EXPECT_EQ(ScriptingTypeGetName(arrayType), "Game.Player[]");
    EXPECT_EQ(ScriptingTypeGetName(ScriptingClassGetType(managed::core::Int32())), "System.Int32");
    EXPECT_EQ(ScriptingClassFromTypeObject(reinterpret_cast<ScriptingObjectPtr>(ScriptingClassGetTypeObject(player))),
              player);
    EXPECT_EQ(ScriptingClassGetTypeObject(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassFromTypeObject(nullptr), nullptr);

    // Fields: own only, in declaration order, with their offsets from the object start.
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(engineObject, fields);
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_STREQ(ScriptingFieldGetName(fields[0]), "instanceID");
    EXPECT_EQ(ScriptingFieldGetOffset(fields[0]), 16);
    EXPECT_EQ(ScriptingFieldGetOffset(fields[1]), 24);
    EXPECT_EQ(ScriptingFieldGetParent(fields[1]), engineObject);
    EXPECT_FALSE(IsPublicFieldAttributes(ScriptingFieldGetAttributes(fields[0])));
    ScriptingFieldPtr last = ScriptingClassGetFieldFromName(player, "m_Last");
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(IsPublicFieldAttributes(ScriptingFieldGetAttributes(last)));
    EXPECT_EQ(ScriptingClassFromType(ScriptingFieldGetType(last)), managed::core::Int32());
    EXPECT_EQ(ScriptingClassGetFieldFromName(player, "m_InstanceID"), nullptr);  // a base's field
    EXPECT_FALSE(ScriptingFieldHasAttribute(last, OrvelEngine::HideInInspector::Class()));
}

TEST(ScriptingGlue, ObjectsWrapperFieldsAndThrowingConstructors)
{
    ScriptingObjectRef player = NewScriptingObject(Game::Player::Class());
    ASSERT_TRUE(player);
    EXPECT_EQ(ScriptingObjectGetClass(player), Game::Player::Class());
    EXPECT_EQ(reinterpret_cast<Game::Player*>(player.Get())->m_Last, 0);  // no constructor ran
    ScriptingObjectRef exception;
    ScriptingObjectInit(player, &exception);
    EXPECT_FALSE(exception);
    EXPECT_EQ(reinterpret_cast<Game::Player*>(player.Get())->m_Last, -1);

    {
        LogCapture capture;
        EXPECT_FALSE(NewScriptingObject(OrvelEngine::Behaviour::Class()->GetArrayClass()));
        EXPECT_FALSE(NewScriptingObject(nullptr));
    }

    // A throwing constructor is logged and the object is used all the same.
    Game::Player::s_ConstructorThrows = 1;
    ScriptingObjectRef refused = NewScriptingObject(Game::Player::Class());
    {
        LogCapture capture;
        RunParameterlessConstructor(refused);
        RunParameterlessConstructor(nullptr);
        ASSERT_EQ(capture.entries.size(), 1u);
        EXPECT_EQ(capture.entries[0].message, "InvalidOperationException: the constructor refused");
        EXPECT_EQ(capture.entries[0].logType, 4);
    }
    Game::Player::s_ConstructorThrows = 0;
    EXPECT_EQ(reinterpret_cast<Game::Player*>(refused.Get())->m_Last, -1);

    SetInstanceIDOnScriptingWrapper(player, -42);
    int marker = 0;
    SetCachedPtrOnScriptingWrapper(player, reinterpret_cast<Object*>(&marker));
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(player), -42);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(player), reinterpret_cast<Object*>(&marker));
    EXPECT_EQ(reinterpret_cast<OrvelEngine::Object*>(player.Get())->instanceID, -42);
    EXPECT_EQ(GetInstanceIDFromScriptingWrapper(nullptr), 0);
    EXPECT_EQ(GetCachedPtrFromScriptingWrapper(nullptr), nullptr);
    SetCachedPtrOnScriptingWrapper(player, nullptr);
    EXPECT_EQ(ScriptingNullObject(), nullptr);
}

TEST(ScriptingGlue, CollectionFreesCyclesThatOnlyHandlesOrLocalsDoNotHold)
{
    const int alive = Game::Node::s_Alive;
    auto makeCycle = [] {
        managed::Ref<Game::Node> a = managed::New<Game::Node>();
        managed::Ref<Game::Node> b = managed::New<Game::Node>();
        a->m_Next = b;
        b->m_Next = a;
        return a;
    };
    makeCycle();
    EXPECT_EQ(Game::Node::s_Alive, alive + 2);
    ScriptingCollectGarbage();
    EXPECT_EQ(Game::Node::s_Alive, alive);

    managed::Ref<Game::Node> local = makeCycle();
    ScriptingGCHandle handle = ScriptingGCHandleNew(reinterpret_cast<ScriptingObjectPtr>(makeCycle().Get()));
    ScriptingCollectGarbage();
    EXPECT_EQ(Game::Node::s_Alive, alive + 4);
    EXPECT_TRUE(ScriptingGCHandleGetTarget(handle));
    ScriptingGCHandleFree(handle);
    EXPECT_FALSE(ScriptingGCHandleGetTarget(handle));
    local = nullptr;
    ScriptingCollectGarbage();
    EXPECT_EQ(Game::Node::s_Alive, alive);
}

TEST(ScriptingGlue, TheWalkReportsOnlyReachableObjectsOfTheFilterClass)
{
    managed::Ref<Game::Node> root = managed::New<Game::Node>();
    root->m_Next = managed::New<Game::Node>();
    managed::Ref<Game::Node> unreachable = managed::New<Game::Node>();
    std::vector<ScriptingObjectPtr> found;
    ScriptingLivenessState* state = ScriptingLivenessBegin(
        Game::Node::Class(), 8,
        [](ScriptingObjectPtr* objects, size_t count, void* user) {
            auto* out = static_cast<std::vector<ScriptingObjectPtr>*>(user);
            out->insert(out->end(), objects, objects + count);
        },
        &found, nullptr, nullptr);
    ScriptingLivenessFromRoot(reinterpret_cast<ScriptingObjectPtr>(root.Get()), state);
    ScriptingLivenessEnd(state);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(std::count(found.begin(), found.end(), reinterpret_cast<ScriptingObjectPtr>(unreachable.Get())), 0);
}

TEST(ScriptingGlue, ThreadsAttachToTheRootDomain)
{
    ASSERT_NE(ScriptingGetDomain(), nullptr);
    EXPECT_STREQ(ScriptingGetDomain()->name, "VELMAR Root Domain");
    ScriptingThreadPtr again = ScriptingThreadAttach(ScriptingGetDomain());  // counted per thread
    EXPECT_NE(again, nullptr);
    ScriptingThreadDetach(again);
    EXPECT_TRUE(managed::IsThreadAttached());
}
} // namespace
