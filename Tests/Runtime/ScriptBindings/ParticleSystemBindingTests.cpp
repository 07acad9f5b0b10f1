// Script-side particle systems over their native bodies with the frame's jobs on real workers: reads that wait
// for the jobs (and a missing system that raises before any wait), the start size, play on inactive objects,
// the walks over a hierarchy of systems (a deep one too) and the renderer's length scale stored without a wait.
#include <vector>

#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Threads/JobScheduler.h"
#include "ScriptAPI/ParticleSystem.h"
#include "Tests/Runtime/Mono/Behaviour/ScriptComponentTestSupport.h"
#include "Tests/Runtime/ScriptBindings/RaisedText.h"

namespace
{
using managed::Ref;
namespace Script = OrvelEngine;
using bindingtest::RaisedText;

class ParticleSystemBindingTest : public scripttest::ScriptComponentTest
{
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        CreateJobScheduler(2);
    }
    void TearDown() override
    {
        ParticleSystem::SyncJobs();
        DestroyJobScheduler();
        ScriptComponentTest::TearDown();
    }
    // A game object with a system that emits 100 particles a second, each living 1 s; not playing yet.
    ::ParticleSystem* NewSystem(const char* name, Orvel::GameObject** owner = nullptr)
    {
        const char* const components[] = {"Transform", "ParticleSystem", nullptr};
        Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents(name, components);
        ::ParticleSystem* system = gameObject->QueryComponent<::ParticleSystem>();
        system->GetEmissionModule().data.rate.scalar = 100.0f;
        system->GetEmissionModule().data.rate.BuildOptimized();
        system->GetInitialModule().startLifetime.scalar = 1.0f;
        system->GetInitialModule().startLifetime.BuildOptimized();
        // Not playing on awake, and the start it made undone by a deactivation.
        system->GetSettings().playOnAwake = false;
        gameObject->SetActive(false);
        gameObject->SetActive(true);
        if (owner != nullptr)
            *owner = gameObject;
        return system;
    }
    static Ref<Script::ParticleSystem> Wrap(::ParticleSystem* system)
    {
        return Ref<Script::ParticleSystem>(reinterpret_cast<Script::ParticleSystem*>(ScriptingWrapperFor(system)));
    }
    static void Parent(::ParticleSystem* child, ::ParticleSystem* parent)
    {
        child->GetGameObjectPtr()->GetTransform()->SetParent(parent->GetGameObjectPtr()->GetTransform());
    }
    static void LinkLoaded(Orvel::Transform* child, Orvel::Transform* parent)
    {
        child->GetFatherInternal().Set(parent);
        parent->GetChildrenInternal().PushBack(Orvel::Transform::TransformRef(child));
    }
    static void Parent(Orvel::GameObject* child, Orvel::GameObject* parent)
    {
        child->GetTransform()->SetParent(parent->GetTransform());
    }
};

TEST_F(ParticleSystemBindingTest, ReadsWaitForTheFramesJobsAndAMissingSystemRaisesFirst)
{
    ::ParticleSystem* native = NewSystem("Sparks");
    Ref<Script::ParticleSystem> system = Wrap(native);
    system->Play(false);
    ASSERT_TRUE(system->get_isPlaying());
    RunFrame(0.02);

    ::ParticleSystem* gone = NewSystem("Gone");
    Ref<Script::ParticleSystem> destroyed = Wrap(gone);
    Script::Object::DestroyImmediate(destroyed.Get());

    // A frame of 0.1 s, then its particle jobs once more by hand: the step emits ten more particles.
    RunFrame(0.1);
    const size_t before = native->GetParticleCount();
    ParticleSystem::BeginUpdateAll();
    ASSERT_TRUE(ParticleSystem::AreJobsRunning());
    EXPECT_EQ(RaisedText([&] { destroyed->get_isPlaying(); }), "System.NullReferenceException: ");
    EXPECT_TRUE(ParticleSystem::AreJobsRunning()) << "raised before any wait";
    EXPECT_TRUE(system->get_isPlaying());
    EXPECT_FALSE(ParticleSystem::AreJobsRunning()) << "the read waited for the step";
    EXPECT_GT(native->GetParticleCount(), before);
    ParticleSystem::EndUpdateAll();
}

TEST_F(ParticleSystemBindingTest, StartSizeDelayAndPlayOnAnInactiveObject)
{
    Orvel::GameObject* owner = nullptr;
    Ref<Script::ParticleSystem> system = Wrap(NewSystem("Sparks", &owner));
    for (float size : {2.0f, 0.0f, 0.25f})
    {
        system->set_startSize(size);
        EXPECT_EQ(system->get_startSize(), size);
    }
    EXPECT_EQ(system->get_startDelay(), 0.0f);

    owner->SetActive(false);
    system->Play();
    EXPECT_FALSE(system->get_isPlaying()) << "an inactive object does not play";

    // Destroyed: the native side raises its empty NullReferenceException; the walks over children raise the
    // runtime's at the null list they collect.
    Script::Object::DestroyImmediate(system.Get());
    for (auto call : {+[](Script::ParticleSystem* s) { s->get_startSize(); },
                      +[](Script::ParticleSystem* s) { s->set_startSize(1.0f); },
                      +[](Script::ParticleSystem* s) { s->Play(false); },
                      +[](Script::ParticleSystem* s) { s->Clear(false); },
                      +[](Script::ParticleSystem* s) { s->IsAlive(false); }})
        EXPECT_EQ(RaisedText([&] { call(system.Get()); }), "System.NullReferenceException: ");
    for (auto call : {+[](Script::ParticleSystem* s) { s->Play(true); }, +[](Script::ParticleSystem* s) { s->Play(); },
                      +[](Script::ParticleSystem* s) { s->Clear(true); },
                      +[](Script::ParticleSystem* s) { s->IsAlive(true); }})
        EXPECT_EQ(RaisedText([&] { call(system.Get()); }).rfind("System.NullReferenceException: ", 0), 0u);
}

TEST_F(ParticleSystemBindingTest, HierarchyWalksSkipASubtreeWithoutASystem)
{
    // root (system) > plain (none) > hidden (system); root > near (system) > deep (system).
    ::ParticleSystem* root = NewSystem("Root");
    const char* const plainComponents[] = {"Transform", nullptr};
    Orvel::GameObject* plain = Orvel::CreateGameObjectWithComponents("Plain", plainComponents);
    ::ParticleSystem* hidden = NewSystem("Hidden");
    ::ParticleSystem* nearSystem = NewSystem("Near");
    ::ParticleSystem* deep = NewSystem("Deep");
    Parent(plain, root->GetGameObjectPtr());
    Parent(hidden->GetGameObjectPtr(), plain);
    Parent(nearSystem, root);
    Parent(deep, nearSystem);

    Ref<managed::Array<Script::ParticleSystem>> systems = Script::ParticleSystem::CollectSystems(Wrap(root).Get());
    ASSERT_NE(systems, nullptr);
    std::vector<::ParticleSystem*> order;
    for (Ref<Script::ParticleSystem> system : *systems)
        order.push_back(ScriptingObjectToNative<::ParticleSystem>(reinterpret_cast<ScriptingObjectPtr>(system.Get())));
    EXPECT_EQ(order, (std::vector<::ParticleSystem*>{root, nearSystem, deep}));

    Wrap(root)->Play();
    EXPECT_TRUE(root->IsPlaying());
    EXPECT_TRUE(nearSystem->IsPlaying());
    EXPECT_TRUE(deep->IsPlaying());
    EXPECT_FALSE(hidden->IsPlaying()) << "under a child without a system";

    RunFrame(0.1);
    ASSERT_GT(deep->GetParticleCount(), 0u);
    Wrap(root)->Clear(true);
    EXPECT_EQ(deep->GetParticleCount(), 0u);
    EXPECT_EQ(nearSystem->GetParticleCount(), 0u);

    // Alive with children: the first alive system answers.
    nearSystem->GetSettings().looping = false;
    EXPECT_TRUE(Wrap(nearSystem)->IsAlive(true));

    Ref<Script::ParticleSystem> destroyed = Wrap(root);
    Script::Object::DestroyImmediate(destroyed.Get());
    EXPECT_EQ(Script::ParticleSystem::CollectSystems(destroyed.Get()), nullptr);
}

TEST_F(ParticleSystemBindingTest, AHundredThousandDeepChainIsCollectedInOrder)
{
    constexpr int kDepth = 100000;
    std::vector<Orvel::GameObject*> chain;
    chain.reserve(kDepth);
    const char* const components[] = {"Transform", "ParticleSystem", nullptr};
    // Linked as a loaded file links them, without the parenting checks that walk the chain.
    for (int i = 0; i < kDepth; ++i)
    {
        chain.push_back(Orvel::CreateGameObjectWithComponents("Link", components));
        if (i > 0)
            LinkLoaded(chain[i]->GetTransform(), chain[i - 1]->GetTransform());
    }
    Ref<Script::ParticleSystem> root = Wrap(chain[0]->QueryComponent<::ParticleSystem>());
    Ref<managed::Array<Script::ParticleSystem>> systems = Script::ParticleSystem::CollectSystems(root.Get());
    ASSERT_NE(systems, nullptr);
    ASSERT_EQ(systems->get_Length(), kDepth);
    for (int i : {0, 1, kDepth / 2, kDepth - 1})
        EXPECT_EQ(ScriptingObjectToNative<::ParticleSystem>(reinterpret_cast<ScriptingObjectPtr>((*systems)[i].Get())),
                  chain[i]->QueryComponent<::ParticleSystem>())
            << i;
    // Unlinked again, so that the objects go one by one.
    for (Orvel::GameObject* link : chain)
    {
        link->GetTransform()->GetChildrenInternal().Clear();
        link->GetTransform()->GetFatherInternal().Set(nullptr);
    }
}

TEST_F(ParticleSystemBindingTest, TheLengthScaleIsStoredWithoutWaiting)
{
    const char* const components[] = {"Transform", "ParticleSystem", "ParticleSystemRenderer", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents("Beam", components);
    ::ParticleSystemRenderer* native = gameObject->QueryComponent<::ParticleSystemRenderer>();
    Ref<Script::ParticleSystemRenderer> renderer(
        reinterpret_cast<Script::ParticleSystemRenderer*>(ScriptingWrapperFor(native)));
    gameObject->QueryComponent<::ParticleSystem>()->Play(true);
    RunFrame(0.1);
    ParticleSystem::BeginUpdateAll();
    ASSERT_TRUE(ParticleSystem::AreJobsRunning());
    renderer->set_lengthScale(5.0f);
    EXPECT_TRUE(ParticleSystem::AreJobsRunning());
    EXPECT_EQ(native->GetLengthScale(), 5.0f);
    ParticleSystem::EndUpdateAll();
}
} // namespace
