// The engine reaches audio only through the registered module: its slots call nothing without one.
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/ScriptBufferPool.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

TEST_F(AudioTest, SlotsReachTheManagerThroughTheRegisteredModuleOnly)
{
    AudioManager& audio = StartManager();
    TestSource source;
    source.manager = &audio;
    audio.MoveSourceToList(source, false);
    PlayerLoopSlots& loop = GetPlayerLoopSlots();
    EngineStartupSlots& startup = GetEngineStartupSlots();
    ASSERT_NE(loop.audioFixedUpdate, nullptr);
    ASSERT_NE(loop.audioUpdate, nullptr);
    ASSERT_NE(startup.setAudioPause, nullptr);

    loop.audioFixedUpdate();
    loop.audioUpdate();
    EXPECT_EQ(source.fixedUpdates, 1);
    EXPECT_EQ(source.updates, 1);
    startup.setAudioPause(true);
    EXPECT_TRUE(audio.IsPaused());
    startup.setAudioPause(false);

    IAudio* module = GetIAudio();
    ASSERT_NE(module, nullptr);
    SetIAudio(nullptr);
    loop.audioFixedUpdate();
    loop.audioUpdate();
    loop.updateVideoTextures();
    startup.setAudioPause(true);
    CallSlot(startup.pauseVideoTextures);
    CallSlot(startup.stopVideoTextures);
    EXPECT_EQ(source.fixedUpdates, 1);
    EXPECT_EQ(source.updates, 1);
    EXPECT_FALSE(audio.IsPaused());
    SetIAudio(module);
    audio.RemoveSource(source);
}

TEST_F(AudioTest, ReloadingTheSettingsThroughTheModuleAppliesTheVolume)
{
    AudioManager& audio = StartManager();
    audio.m_Volume = 0.25f;
    GetIAudio()->ReloadAudioSettings(0);
    EXPECT_EQ(audio.GetAppliedVolume(), 0.25f);
    float volume = 0.0f;
    audio.GetKitSystem()->GetGroupVolume(audio.GetChannelGroupNoFXUseVolume(), &volume);
    EXPECT_EQ(volume, 0.25f);
    EXPECT_EQ(Object::ClassNameOfID(11), std::string("AudioManager"));
    EXPECT_EQ(Object::ClassNameOfID(83), std::string("AudioClip"));
}

TEST_F(AudioTest, TheScriptBufferPoolIsMadeOnceFromTheMixerSize)
{
    AudioManager& audio = StartManager();
    ScriptBufferPool* pool = audio.GetScriptBufferPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(audio.GetScriptBufferPool(), pool);
    EXPECT_EQ(pool->GetPooledLength(), 1024 * 8);
    EXPECT_EQ(pool->GetFilterArray(1024 * 8), pool->GetFilterArray(1024 * 8));
    EXPECT_EQ(pool->GetFilterArray(16)->get_Length(), 16);
    audio.ShutdownKit();
    EXPECT_EQ(audio.GetScriptBufferPool(), nullptr) << "the closed kit makes no new pool";
}
