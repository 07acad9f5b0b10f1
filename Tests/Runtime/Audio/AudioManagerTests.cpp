// Start-up with its fallbacks, the group tree, pausing against the mixer clock, scheduled starts and
// restarts of the audio manager.
#include <cmath>
#include <limits>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"

using namespace audiotest;

TEST_F(AudioTest, StartupRecordsTheConfiguredSpeakerModeAndBuildsTheGroupTree)
{
    AudioManager& audio = StartManager(5);
    audio::System* system = audio.GetKitSystem();
    ASSERT_NE(system, nullptr);
    int32_t kitMode = 0;
    system->GetSpeakerMode(&kitMode);
    EXPECT_EQ(kitMode, 2); // the driver reports stereo, lower than 5
    EXPECT_EQ(audio.GetInitialisedSpeakerMode(), 5);
    audio.FinishLoad(0);
    EXPECT_EQ(audio.GetKitSystem(), system);
    EXPECT_TRUE(log.messages.empty());

    for (audio::ChannelGroup* group : {audio.GetChannelGroupFXIgnoreVolume(), audio.GetChannelGroupFXUseVolume(),
                                       audio.GetChannelGroupNoFXIgnoreVolume(), audio.GetChannelGroupNoFXUseVolume()})
        ASSERT_NE(group, nullptr);
    float volume = 0.0f;
    system->GetGroupVolume(audio.GetChannelGroupFXUseVolume(), &volume);
    EXPECT_EQ(volume, 1.0f);
}

TEST_F(AudioTest, RefusedSpeakerModeFallsBackToStereo)
{
    AudioManager& audio = StartManager(7);
    ASSERT_NE(audio.GetKitSystem(), nullptr);
    EXPECT_TRUE(log.Contains("FMOD could not set speaker mode to the one specified in the project settings. Falling back "
                             "to stereo."));
    int32_t kitMode = 0;
    audio.GetKitSystem()->GetSpeakerMode(&kitMode);
    EXPECT_EQ(kitMode, 2);
    EXPECT_NE(audio.GetChannelGroupFXUseVolume(), nullptr);
}

TEST_F(AudioTest, DisabledAudioRunsTheNoSoundOutputAndStartupGoesOn)
{
    AudioManager& audio = StartManager(2, true);
    ASSERT_NE(audio.GetKitSystem(), nullptr);
    int32_t output = -1;
    audio.GetKitSystem()->GetOutput(&output);
    EXPECT_EQ(output, audio::kOutputNoSound);
    EXPECT_NE(audio.GetChannelGroupNoFXUseVolume(), nullptr);
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(AudioTest, KitFailuresAreLoggedWithTheirTextAndUnknownCodesAsUnknownError)
{
    AudioManager& audio = StartManager();
    EXPECT_TRUE(audio.CheckKitResult(0, "never "));
    EXPECT_FALSE(audio.CheckKitResult(96, "FMOD failed to initialize ... "));
    EXPECT_TRUE(log.Contains("FMOD failed to initialize ... Unknown error."));
    EXPECT_EQ(audio.GetLastErrorCode(), 96);
    EXPECT_FALSE(audio.CheckKitResult(25, "prefix "));
    EXPECT_EQ(audio.GetLastErrorText(), "Unsupported file or audio format. ");

    const std::pair<uint32_t, const char*> labels[] = {
        {1, "FMODStream"}, {2, "FMODStream"}, {4, "FMODSample"}, {8, "FMODExtraDSP"}, {0, "FMOD"}, {16, "FMOD"}, {0x10004, "FMODSample"}};
    for (const auto& [type, name] : labels)
        EXPECT_STREQ(GetMemoryLabelName(KitMemoryLabel(type)), name) << type;
}

TEST_F(AudioTest, CallsOnAHalfStartedKitAnswerErrorsInsteadOfCrashing)
{
    AudioManager& audio = StartManager(2, false, false);
    audio.m_DSPBufferSize = 3; // refused by the layer: start-up stops before the groups exist
    audio.FinishLoad(0);
    EXPECT_TRUE(log.Contains("FMOD failed to set DSP Buffer size ... "));
    ASSERT_NE(audio.GetKitSystem(), nullptr);
    EXPECT_EQ(audio.GetChannelGroupFXUseVolume(), nullptr);
    audio.FinishLoad(0); // the null groups are refused by the layer
    audio.Update();
    audio.SetPause(true);
    audio.SetPause(false);
    EXPECT_TRUE(audio.PlayKitSound(nullptr, false).IsNull());
    EXPECT_NE(audio.GetLastErrorCode(), 0);
}

TEST(AudioScheduling, DelaysBecomeMixerClockStarts)
{
    const uint64_t max = std::numeric_limits<uint64_t>::max();
    const struct
    {
        double delay;
        int32_t rate;
        uint64_t now, paused, expected;
    } cases[] = {
        {0.5, 44100, 7000, 0, 22050},            // absolute, from the kit's start
        {0.5, 44100, 7000, 96000, 22050 + 96000}, // paused time added
        {-0.5, 44100, 7000, 0, 7000 + 22050},     // relative to now
        {1e30, 48000, 0, 5, max},                 // saturates
        {-1e30, 48000, 10, 0, max},
        {std::nan(""), 48000, 10, 0, 10},         // NaN counts as no delay
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScheduledStartSamples(c.delay, c.rate, c.now, c.paused), c.expected) << c.delay;
}

TEST_F(AudioTest, PauseIsCountedOnceAndShiftsScheduledStartsByItsLength)
{
    AudioManager& audio = StartManager();
    TestSource playing, scheduled;
    playing.manager = scheduled.manager = &audio;
    audio.MoveSourceToList(playing, false);
    audio.MoveSourceToList(scheduled, false);
    scheduled.hasScheduledStart = true;

    audio.SetPause(true);
    Render(48000);
    audio.SetPause(true); // a second pause changes nothing
    Render(48000);
    audio.SetPause(false);
    EXPECT_EQ(audio.GetAccumulatedPausedTime(), 96000u);
    EXPECT_EQ(playing.pausedForSystem, 1);
    EXPECT_EQ(playing.oneShotPauses, 1);
    EXPECT_EQ(playing.plays, 1);
    EXPECT_EQ(scheduled.shifts, std::vector<uint64_t>{96000});
    EXPECT_TRUE(audio.IsInPlayingList(playing));
    EXPECT_EQ(playing.oneShotResumes, 1);
}

TEST_F(AudioTest, APlayQueuedWhilePausedWaitsPausedUntilTheResume)
{
    AudioManager& audio = StartManager();
    const std::vector<uint8_t> wav = ToneWav();
    audio::Sound* sound = MemorySound(wav);
    ASSERT_NE(sound, nullptr);
    TestSource source;
    source.manager = &audio;
    source.channel = audio.PlayKitSound(sound, true);
    source.systemPaused = false;

    audio.SetPause(true);
    audio.QueueSourcePlay(source, 0.0);
    audio.Update();
    EXPECT_TRUE(audio.IsInPausedList(source));
    bool paused = false;
    audio.GetKitSystem()->GetPaused(source.channel, &paused);
    EXPECT_TRUE(paused);
    audio.SetPause(false);
    EXPECT_EQ(source.plays, 1);
    EXPECT_TRUE(audio.IsInPlayingList(source));
}

TEST_F(AudioTest, AQueuedDelayStartsTheChannelOnTheMixerClock)
{
    AudioManager::SetMixingRateOverride(44100);
    AudioManager& audio = StartManager();
    const std::vector<uint8_t> wav = ToneWav();
    audio::Sound* sound = MemorySound(wav);
    TestSource source;
    source.manager = &audio;
    source.channel = audio.PlayKitSound(sound, true);
    source.systemPaused = false;
    audio.QueueSourcePlay(source, 0.5);
    audio.Update();
    EXPECT_TRUE(source.hasScheduledStart);

    std::vector<float> out(2 * 441);
    int32_t firstSounding = -1;
    for (int32_t block = 0; block < 60 && firstSounding < 0; ++block)
    {
        audio.GetKitSystem()->RenderLoopback(out.data(), 441);
        for (float v : out)
            if (std::fabs(v) > 1e-4f)
            {
                firstSounding = block;
                break;
            }
    }
    EXPECT_NEAR(firstSounding, 22050 / 441, 1);
}

TEST_F(AudioTest, RestartGivesClipsWithDataNewSoundsAndReloadsTheOthers)
{
    const bool ownPersistentManager = GetPersistentManager() == nullptr;
    if (ownPersistentManager)
        CreatePersistentManager();
    AudioManager& audio = StartManager();
    auto* streamed = static_cast<AudioClip*>(Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    const std::vector<uint8_t> ogg = ToneOgg();
    ASSERT_TRUE(streamed->SetDataFromMemory(ogg.data(), static_cast<uint32_t>(ogg.size()), false, false, 1, false,
                                            audio::kTypeOggVorbis, 0));
    auto* decoded = static_cast<AudioClip*>(Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    const std::vector<uint8_t> wav = ToneWav();
    ASSERT_TRUE(decoded->SetDataFromMemory(wav.data(), static_cast<uint32_t>(wav.size()), false, false, 0, false,
                                           audio::kTypeWav, 0));
    EXPECT_FALSE(decoded->HasAudioDataInMemory());
    const audio::Sound* before = streamed->GetCurrentSound();

    audio.m_DefaultSpeakerMode = 5;
    audio.FinishLoad(0);
    EXPECT_EQ(audio.GetInitialisedSpeakerMode(), 5);
    EXPECT_NE(streamed->GetCurrentSound(), nullptr);
    EXPECT_NE(streamed->GetCurrentSound(), before);
    EXPECT_NEAR(streamed->GetLength(), 1.0f, 0.01f);
    EXPECT_EQ(decoded->GetCurrentSound(), nullptr);
    EXPECT_TRUE(log.Contains("Trying to reload asset from disk that is not stored on disk"));
    DeleteObjectImmediately(streamed);
    DeleteObjectImmediately(decoded);
    if (ownPersistentManager)
        CleanupPersistentManager();
}

TEST_F(AudioTest, ListsKeepOrderAndTheLastListenerIsCurrent)
{
    AudioManager& audio = StartManager();
    struct Listener : AudioListedBehaviour
    {
        void Update() override { order->push_back(id); }
        std::vector<int>* order = nullptr;
        int id = 0;
    };
    std::vector<int> order;
    Listener first, second;
    first.order = second.order = &order;
    first.id = 1;
    second.id = 2;
    EXPECT_EQ(audio.GetCurrentListener(), nullptr);
    audio.AddListener(first);
    audio.AddListener(second);
    EXPECT_EQ(audio.GetCurrentListener(), &second);
    audio.Update();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    TestSource a, b;
    a.manager = b.manager = &audio;
    audio.QueueSourcePlay(a, 1.0);
    audio.QueueSourcePlay(b, 0.0);
    audio.QueueSourcePlay(a, 2.0); // replaces the delay and moves a to the end
    EXPECT_EQ(a.scheduledDelay, 2.0);
    audio.RemoveSource(b);
    EXPECT_FALSE(b.scheduledNode.IsLinked());
    audio.RemoveListener(second);
    EXPECT_EQ(audio.GetCurrentListener(), &first);
    audio.RemoveListener(first);
}

TEST_F(AudioTest, VelocityIsUpdatedPerFrameWithoutARigidBodyAbove)
{
    // No class of this program is a rigid body (class 54): a child and its parent both answer per frame.
    Orvel::GameObject* parent = Orvel::CreateDefaultGameObject("Parent");
    Orvel::GameObject* child = Orvel::CreateDefaultGameObject("Child");
    child->GetTransform()->SetParent(parent->GetTransform());
    EXPECT_EQ(AudioManager::ChooseVelocityUpdateMode(child), 2);
    EXPECT_EQ(AudioManager::ChooseVelocityUpdateMode(parent), 2);
    EXPECT_EQ(AudioManager::ChooseVelocityUpdateMode(nullptr), 2);
    DestroyObjectFully(parent, false);
}
