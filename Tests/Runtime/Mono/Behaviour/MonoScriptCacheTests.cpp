// The per-class script caches: which methods each fixed slot and message slot takes, the texts of
// refused methods, statuses of unusable classes, sharing through the registry and release.
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Tests/Runtime/Mono/Behaviour/BehaviourTestScripts.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"

using namespace scripttest;

namespace
{
class MonoScriptCacheTest : public ScriptComponentTest
{
public:
    MonoScriptCache* Acquire(ScriptingClassPtr klass)
    {
        MonoScriptCache* cache = AcquireMonoScriptCache(klass, nullptr);
        held.push_back(cache);
        return cache;
    }
    void TearDown() override
    {
        for (MonoScriptCache* cache : held)
            ReleaseMonoScriptCache(cache);
        ScriptComponentTest::TearDown();
    }
    std::vector<MonoScriptCache*> held;
};
} // namespace

TEST_F(MonoScriptCacheTest, StartAsCoroutineFillsOnlyTheCoroutineSlotSilently)
{
    MonoScriptCache* cache = Acquire(CoroutineStartScript::Class());
    EXPECT_EQ(cache->scriptType, kScriptTypeMonoBehaviour);
    EXPECT_FALSE(cache->HasMethod(kScriptMethodStart));
    EXPECT_TRUE(cache->HasMethod(kScriptMethodCoroutineStart));
    EXPECT_TRUE(log.messages.empty());

    MonoScriptCache* plain = Acquire(LifeCycleScript::Class());
    EXPECT_TRUE(plain->HasMethod(kScriptMethodStart));
    EXPECT_TRUE(plain->HasMethod(kScriptMethodCoroutineStart));
    EXPECT_TRUE(plain->HasMethod(kScriptMethodAwake));
    EXPECT_FALSE(plain->HasMethod(kScriptMethodLateUpdate));
}

TEST_F(MonoScriptCacheTest, RefusedFixedMethodsAreLoggedWithTheirTexts)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int32_t slot;
        const char* text;
        size_t times;
    };
    const Case cases[] = {
        {UpdateCoroutineScript::Class(), kScriptMethodUpdate,
         "Script error (UpdateCoroutineScript): Update() can not be a coroutine.", 1},
        {UpdateWithParameterScript::Class(), kScriptMethodUpdate,
         "Script error (UpdateWithParameterScript): Update() can not take parameters.", 1},
        {StartWithParameterScript::Class(), kScriptMethodCoroutineStart,
         "Script error (StartWithParameterScript): Start() can not take parameters.", 2},
    };
    for (const Case& c : cases)
    {
        log.messages.clear();
        MonoScriptCache* cache = Acquire(c.klass);
        EXPECT_FALSE(cache->HasMethod(c.slot)) << c.text;
        EXPECT_EQ(log.Count(c.text), c.times) << c.text;
        EXPECT_EQ(log.messages.size(), c.times) << c.text;
    }
}

TEST_F(MonoScriptCacheTest, MessageHandlersAreCheckedAgainstTheMessageData)
{
    MonoScriptCache* cache = Acquire(MessageRuleScript::Class());
    struct Case
    {
        const MessageIdentifier& message;
        bool accepted;
        const char* text;
    };
    const Case cases[] = {
        {kOnLevelWasLoaded, true, nullptr},
        {kOnApplicationQuit, true, nullptr},
        {kOnBecameVisible, false, "Script error: OnBecameVisible\nThe message may not have any parameters.\n"
                                  "The message will be ignored."},
        {kOnTriggerEnter, false, "Script error: OnTriggerEnter\nThe message must have 0 or 1 parameters.\n"
                                 "The message will be ignored."},
        {kOnApplicationPause, false, "Script error: OnApplicationPause\nThis message parameter has to be of type: \n"},
        // A game object is no component: the handler is refused, naming the data's class.
        {kOnParticleCollision, false, "Script error: OnParticleCollision\nThis message parameter has to be of type: "
                                      "GameObject\nThe message will be ignored."},
    };
    for (const Case& c : cases)
    {
        ASSERT_GE(c.message.messageIndex, 0) << c.message.messageName;
        EXPECT_EQ(cache->HasMethod(kScriptMethodFixedCount + c.message.messageIndex), c.accepted)
            << c.message.messageName;
        if (c.text != nullptr)
        {
            EXPECT_EQ(log.Count(c.text), 1u) << c.text;
        }
    }
    EXPECT_EQ(log.messages.size(), 4u);
}

TEST_F(MonoScriptCacheTest, UnusableClassesGetTheirStatusAndNoMethods)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int32_t status;
        const char* key;
    };
    const Case cases[] = {
        {nullptr, kScriptTypeMissing, "ClassNotFound"},
        {AbstractScript::Class(), kScriptTypeAbstract, "Assembly-CSharp.dll::AbstractScript"},
        {PlainClass::Class(), kScriptTypeNotDerived, "Assembly-CSharp.dll::PlainClass"},
        {SampleAsset::Class(), kScriptTypeScriptableObject, "Assembly-CSharp.dll::SampleAsset"},
    };
    for (const Case& c : cases)
    {
        MonoScriptCache* cache = Acquire(c.klass);
        EXPECT_EQ(cache->scriptType, c.status) << c.key;
        EXPECT_EQ(MonoScriptCacheKey(c.klass), c.key);
        EXPECT_EQ(cache->keyHash, MonoScriptCacheKeyHash(c.key));
        if (c.status < 0)
        {
            EXPECT_TRUE(cache->methods.empty()) << c.key;
            EXPECT_TRUE(cache->methodsByName.empty()) << c.key;
        }
    }
    EXPECT_EQ(GetScriptCacheStatusMessage(kScriptTypeMissing, ""), "The referenced script on this Behaviour is missing!");
    EXPECT_EQ(GetScriptCacheStatusMessage(kScriptTypeAbstract, ""),
              "The class named 'Unknown' is abstract. The script class can't be abstract!");
    EXPECT_EQ(GetScriptCacheStatusMessage(kScriptTypeGeneric, "G"),
              "The class named 'G' is generic. Generic MonoBehaviours are not supported!");
    EXPECT_EQ(GetScriptCacheStatusMessage(5, "X"), "");
}

TEST_F(MonoScriptCacheTest, HoldersShareOneCacheAndTheLastReleaseFreesIt)
{
    ScriptingManager* manager = GetScriptingManager();
    const size_t before = manager->GetScriptCacheCount();
    MonoScriptCache* first = AcquireMonoScriptCache(ReceiverScript::Class(), nullptr);
    MonoScriptCache* second = AcquireMonoScriptCache(ReceiverScript::Class(), nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->referenceCount.load(), 3);  // the registry and two holders
    EXPECT_EQ(manager->GetScriptCacheCount(), before + 1);
    ReleaseMonoScriptCache(first);
    EXPECT_EQ(manager->GetScriptCacheCount(), before + 1);
    ReleaseMonoScriptCache(second);
    EXPECT_EQ(manager->GetScriptCacheCount(), before);
}

TEST_F(MonoScriptCacheTest, ClassesWhoseKeysHashAlikeKeepTheirOwnCaches)
{
    ScriptingManager* manager = GetScriptingManager();
    MonoScriptCache* a = BuildMonoScriptCache(ReceiverScript::Class(), nullptr);
    MonoScriptCache* b = BuildMonoScriptCache(WaiterScript::Class(), nullptr);
    b->keyHash = a->keyHash;  // as two colliding keys would
    ASSERT_TRUE(manager->RegisterScriptCache(RetainMonoScriptCache(a)));
    ASSERT_TRUE(manager->RegisterScriptCache(RetainMonoScriptCache(b)));
    MonoScriptCache* foundA = manager->FindScriptCache(a->keyHash, ReceiverScript::Class());
    MonoScriptCache* foundB = manager->FindScriptCache(a->keyHash, WaiterScript::Class());
    EXPECT_EQ(foundA, a);
    EXPECT_EQ(foundB, b);
    for (MonoScriptCache* cache : {foundA, foundB, a, b})
        ReleaseMonoScriptCache(cache);
}

TEST_F(MonoScriptCacheTest, ScriptAssetsResolveTheirClassAndShareItsCache)
{
    MonoScript* script = CreateMonoScriptForClass(LifeCycleScript::Class());
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->GetClass(), LifeCycleScript::Class());
    EXPECT_EQ(script->GetScriptType(), kScriptTypeMonoBehaviour);
    EXPECT_EQ(script->GetScriptFullClassName(), "LifeCycleScript");
    EXPECT_EQ(script->GetAssemblyName(), "Assembly-CSharp.dll");
    EXPECT_EQ(FindMonoScriptOfClass(LifeCycleScript::Class()), script);
    MonoScriptCache* shared = Acquire(LifeCycleScript::Class());
    EXPECT_EQ(shared, script->GetScriptCache());
    GetScriptingManager()->GetScripts().erase(MonoScriptReference(script->GetInstanceID()));
    DeleteObjectImmediately(script);
}
