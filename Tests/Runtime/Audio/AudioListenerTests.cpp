// The audio listener: the layer's listener follows the last enabled one with its velocity, and the
// filters on its game object sit on the listener-side group.
#include "Runtime/Audio/AudioEffectFilters.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

namespace
{
double s_Now = 0.0;
double FakeClock() { return s_Now; }

class AudioListenerTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartManager();
        time = static_cast<TimeManager*>(
            Object::CreateObjectByClassID(TimeManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        time->SetClock(&FakeClock);
        time->ResetClocks();
        SetGlobalManager(kTimeManager, time);
        time->Update();
        time->Update();
    }
    void TearDown() override
    {
        for (Orvel::GameObject* gameObject : made)
            Orvel::DestroyObjectFully(gameObject, false);
        SetGlobalManager(kTimeManager, nullptr);
        DeleteObjectImmediately(time);
        AudioTest::TearDown();
    }
    Orvel::GameObject& NewGameObject(const char* name)
    {
        const char* const names[] = {"Transform", nullptr};
        made.push_back(Orvel::CreateGameObjectWithComponents(name, names));
        return *made.back();
    }
    void Frame(double seconds)
    {
        s_Now += seconds;
        time->Update();
        manager->Update();
    }
    audio::Vector KitListener(audio::Vector* velocity = nullptr)
    {
        audio::Vector position{};
        manager->GetKitSystem()->Get3DListenerAttributes(0, &position, velocity, nullptr, nullptr);
        return position;
    }

    TimeManager* time = nullptr;
    std::vector<Orvel::GameObject*> made;
};
} // namespace

TEST_F(AudioListenerTest, FrameUpdatesGiveTheLayerPositionAndVelocity)
{
    Orvel::GameObject& ears = NewGameObject("Ears");
    AudioListener* listener = audiotest::AttachComponent<AudioListener>(ears);
    ears.GetTransform()->SetPosition(Vector3f(1.0f, 0.0f, 0.0f));
    Frame(0.02);
    audio::Vector velocity{};
    const audio::Vector position = KitListener(&velocity);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    EXPECT_NEAR(velocity.x, 50.0f, 0.01f);
    EXPECT_EQ(velocity.y, 0.0f);
    EXPECT_EQ(listener->GetVelocityUpdateMode(), 2);

    // Without a rigid body the fixed step leaves the layer's listener alone.
    ears.GetTransform()->SetPosition(Vector3f(3.0f, 0.0f, 0.0f));
    manager->FixedUpdate();
    EXPECT_FLOAT_EQ(KitListener().x, 1.0f);
    Frame(0.02);
    EXPECT_FLOAT_EQ(KitListener(&velocity).x, 3.0f);
    EXPECT_NEAR(velocity.x, 100.0f, 0.02f);
}

TEST_F(AudioListenerTest, TheListenerEnabledLastWins)
{
    Orvel::GameObject& first = NewGameObject("First");
    Orvel::GameObject& second = NewGameObject("Second");
    first.GetTransform()->SetPosition(Vector3f(5.0f, 0.0f, 0.0f));
    second.GetTransform()->SetPosition(Vector3f(-5.0f, 0.0f, 0.0f));
    audiotest::AttachComponent<AudioListener>(first);
    AudioListener* last = audiotest::AttachComponent<AudioListener>(second);
    EXPECT_EQ(manager->GetCurrentListener(), static_cast<AudioListedBehaviour*>(last));
    Frame(0.02);
    EXPECT_FLOAT_EQ(KitListener().x, -5.0f);
    last->SetEnabled(false);
    Frame(0.02);
    EXPECT_FLOAT_EQ(KitListener().x, 5.0f);
}

TEST_F(AudioListenerTest, FiltersJoinTheListenerSideGroupAndStayWhenItIsDisabled)
{
    Orvel::GameObject& ears = NewGameObject("Ears");
    AudioListener* listener = audiotest::AttachComponent<AudioListener>(ears);
    AudioLowPassFilter* lowPass = audiotest::AttachComponent<AudioLowPassFilter>(ears);
    AudioEchoFilter* echo = audiotest::AttachComponent<AudioEchoFilter>(ears, false);
    audio::System& system = *manager->GetKitSystem();
    for (AudioFilter* filter : {static_cast<AudioFilter*>(lowPass), static_cast<AudioFilter*>(echo)})
    {
        ASSERT_NE(filter->GetUnit(), nullptr);
        audio::ChannelGroup* group = nullptr;
        ASSERT_EQ(system.GetUnitGroup(filter->GetUnit(), &group), audio::kOk);
        EXPECT_EQ(group, manager->GetChannelGroupFXIgnoreVolume());
    }
    int32_t count = 0;
    system.GetNumUnits(manager->GetChannelGroupFXIgnoreVolume(), &count);
    EXPECT_EQ(count, 2);

    listener->SetEnabled(false);
    EXPECT_EQ(manager->GetCurrentListener(), nullptr);
    audio::ChannelGroup* group = nullptr;
    system.GetUnitGroup(lowPass->GetUnit(), &group);
    EXPECT_EQ(group, manager->GetChannelGroupFXIgnoreVolume());

    // The units go with the layer at shutdown, and come back on demand after a restart.
    listener->ReleaseFilterUnits();
    EXPECT_EQ(lowPass->GetUnit(), nullptr);
    manager->RestartKit();
    listener->ApplyFilters();
    ASSERT_NE(lowPass->GetUnit(), nullptr);
    system.GetUnitGroup(lowPass->GetUnit(), &group);
    EXPECT_EQ(group, manager->GetChannelGroupFXIgnoreVolume());
}
