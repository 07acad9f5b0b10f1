// The audio source on the loopback device: what it plays is heard by frequency, level and pan; its
// channels, one-shots, setters, checks and 3D pass are read back from the layer.
#include <cmath>
#include <limits>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioEffectFilters.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tests/Runtime/Audio/AudioTestSupport.h"
#include "Tools/AudioSynth/AudioSynth.h"

using audiotest::AudioTest;

namespace
{
constexpr float kSourceToneAmplitude = 0.5f;

class AudioSourceTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        StartManager();
        system = manager->GetKitSystem();
        Orvel::GameObject& ears = NewGameObject("Ears");
        listener = audiotest::AttachComponent<AudioListener>(ears);
    }
    void TearDown() override
    {
        for (Orvel::GameObject* gameObject : made)
            Orvel::DestroyObjectFully(gameObject, false);
        for (AudioClip* clip : clips)
            DeleteObjectImmediately(clip);
        AudioTest::TearDown();
    }
    Orvel::GameObject& NewGameObject(const char* name)
    {
        const char* const names[] = {"Transform", nullptr};
        made.push_back(Orvel::CreateGameObjectWithComponents(name, names));
        return *made.back();
    }
    AudioClip* Tone(float frequency, bool threeD, int32_t frames = 48000)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<uint8_t> bytes = synth::EncodeWav(synth::Tone(frequency, kSourceToneAmplitude, 48000, 1, frames), 1,
                                                            48000, synth::kWavFloat32);
        EXPECT_TRUE(clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), threeD, false, 0, false,
                                            audio::kTypeWav, 0));
        clips.push_back(clip);
        return clip;
    }
    // A source on its own game object, not playing on awake.
    AudioSource* NewSource(AudioClip* clip, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        Orvel::GameObject& gameObject = NewGameObject("Source");
        gameObject.GetTransform()->SetPosition(position);
        AudioSource* source = audiotest::AttachComponent<AudioSource>(gameObject, false);
        source->m_PlayOnAwake = false;
        source->SetAudioClip(clip);
        source->SetEnabled(true);
        return source;
    }
    std::vector<float> Render(int32_t frames)
    {
        std::vector<float> out(size_t(frames) * 2);
        EXPECT_EQ(system->RenderLoopback(out.data(), frames), audio::kOk);
        return out;
    }
    float KitVolume(audio::Channel channel)
    {
        float volume = -1.0f;
        EXPECT_EQ(system->GetVolume(channel, &volume), audio::kOk);
        return volume;
    }

    audio::System* system = nullptr;
    AudioListener* listener = nullptr;
    std::vector<Orvel::GameObject*> made;
    std::vector<AudioClip*> clips;
};
} // namespace

TEST_F(AudioSourceTest, ATwoDToneIsHeardAtItsFrequencyVolumeAndPan)
{
    AudioClip* clip = Tone(1000.0f, false);
    for (float pan : {-1.0f, 0.0f, 0.6f})
    {
        SCOPED_TRACE(pan);
        AudioSource* source = NewSource(clip);
        source->SetVolume(0.8f);
        source->SetPan(pan);
        source->SetLoop(true);
        source->Play(0.0);
        manager->Update();
        const std::vector<float> out = Render(24000);
        const std::vector<float> left = audiotest::Plane(out, 0), right = audiotest::Plane(out, 1);
        float gainLeft = 0.0f, gainRight = 0.0f;
        audio::PanGains(pan, &gainLeft, &gainRight);
        const std::vector<float>& louder = gainLeft >= gainRight ? left : right;
        EXPECT_NEAR(audiotest::PeakFrequency(louder, 990.0, 1010.0), 1000.0, 1.0);
        for (const auto& [plane, gain] : {std::pair{&left, gainLeft}, std::pair{&right, gainRight}})
        {
            const double expected = kSourceToneAmplitude * 0.8 * gain;
            const double heard = audiotest::GoertzelAmplitude(*plane, 1000.0);
            if (expected < 1e-3)
            {
                EXPECT_LT(heard, 1e-3);
            }
            else
            {
                EXPECT_NEAR(audiotest::Decibels(heard / expected), 0.0, 0.5);
            }
        }
        source->Stop(true);
    }
}

TEST_F(AudioSourceTest, AThreeDSourceToTheListenersRightIsRightDominantAndRollsOffLinearly)
{
    AudioSource* source = NewSource(Tone(1000.0f, true), Vector3f(5.0f, 0.0f, 0.0f));
    source->m_RolloffMode = AudioSource::kRolloffLinear;
    source->SetMinDistance(0.0f);
    source->SetMaxDistance(10.0f);
    source->SetLoop(true);
    source->Play(0.0);
    manager->Update();
    const std::vector<float> out = Render(24000);
    const double left = audiotest::GoertzelAmplitude(audiotest::Plane(out, 0), 1000.0);
    const double right = audiotest::GoertzelAmplitude(audiotest::Plane(out, 1), 1000.0);
    EXPECT_LT(left, right * 0.01);
    EXPECT_NEAR(right / kSourceToneAmplitude, 0.5, 0.01);
}

TEST_F(AudioSourceTest, FiltersOnTheSourceProcessItsWetGroup)
{
    struct Case
    {
        const char* name;
        bool lowPass;
        double minLossDb;
    } cases[] = {{"no filter", false, -0.5}, {"low-pass at 500 Hz", true, 20.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioSource* source = NewSource(Tone(5000.0f, false));
        if (c.lowPass)
            audiotest::AttachComponent<AudioLowPassFilter>(*source->GetGameObjectPtr())->m_CutoffFrequency = 500.0f;
        source->SetLoop(true);
        source->Play(0.0);
        if (c.lowPass)
        {
            auto* filter = static_cast<AudioLowPassFilter*>(
                source->GetGameObjectPtr()->FindComponentByClass(AudioLowPassFilter::kClassID));
            filter->ApplyParameters();
            audio::ChannelGroup* group = nullptr;
            system->GetUnitGroup(filter->GetUnit(), &group);
            EXPECT_EQ(group, source->GetWetGroup());
        }
        Render(4800);
        const double heard = audiotest::GoertzelAmplitude(audiotest::Plane(Render(24000), 0), 5000.0);
        const double loss = audiotest::Decibels(kSourceToneAmplitude * std::sqrt(0.5) / heard);
        EXPECT_GE(loss, c.minLossDb);
        if (!c.lowPass)
        {
            EXPECT_LE(loss, 0.5);
        }
        source->Stop(true);
    }
}

TEST_F(AudioSourceTest, PlayRestartsTheMainChannelAndLeavesOneShotsAlone)
{
    AudioClip* clip = Tone(440.0f, false);
    AudioSource* source = NewSource(clip);
    source->Play(0.0);
    const audio::Channel first = source->GetMainChannel();
    source->PlayOneShot(*clip, 0.5f);
    ASSERT_EQ(source->GetOneShotCount(), 1u);
    const audio::Channel oneShot = source->GetOneShotChannel(0);
    source->Play(0.0);
    EXPECT_NE(source->GetMainChannel(), first);
    bool playing = false;
    EXPECT_EQ(system->IsPlaying(first, &playing), audio::kErrInvalidHandle);
    EXPECT_EQ(system->IsPlaying(oneShot, &playing), audio::kOk);
    EXPECT_TRUE(playing);

    // Only one-shots playing: the source does not count as playing, but stays listed.
    source->Stop(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetOneShotCount(), 1u);
    EXPECT_TRUE(manager->IsInPlayingList(*source));

    // Disabling stops everything.
    source->Play(0.0);
    source->SetEnabled(false);
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_EQ(source->GetOneShotCount(), 0u);
    EXPECT_EQ(system->IsPlaying(oneShot, &playing), audio::kErrInvalidHandle);
    EXPECT_FALSE(manager->IsInPlayingList(*source));
}

TEST_F(AudioSourceTest, PlayWhileTheAudioSystemIsPausedStaysPausedUntilResumed)
{
    AudioSource* source = NewSource(Tone(440.0f, false));
    manager->SetPause(true);
    source->Play(0.0);
    bool paused = false;
    ASSERT_EQ(system->GetPaused(source->GetMainChannel(), &paused), audio::kOk);
    EXPECT_TRUE(paused);
    EXPECT_TRUE(manager->IsInPausedList(*source));
    manager->SetPause(false);
    ASSERT_EQ(system->GetPaused(source->GetMainChannel(), &paused), audio::kOk);
    EXPECT_FALSE(paused);
    EXPECT_TRUE(manager->IsInPlayingList(*source));
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SettersClampAndReachEveryChannel)
{
    AudioClip* clip = Tone(440.0f, false);
    AudioSource* source = NewSource(clip);
    source->Play(0.0);
    source->PlayOneShot(*clip, 0.5f);
    source->SetVolume(1.5f);
    EXPECT_EQ(source->GetVolume(), 1.0f);
    EXPECT_EQ(KitVolume(source->GetMainChannel()), 1.0f);
    EXPECT_EQ(KitVolume(source->GetOneShotChannel(0)), 0.5f);

    float frequency = 0.0f;
    source->SetPitch(2.0f);
    system->GetFrequency(source->GetMainChannel(), &frequency);
    EXPECT_EQ(frequency, 96000.0f);
    for (float bad : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        source->SetPitch(bad);
    EXPECT_EQ(source->GetPitch(), 2.0f);
    EXPECT_TRUE(log.Contains("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"));
    EXPECT_TRUE(log.Contains("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    // A finite pitch beyond the layer's bounds is stored; the channel keeps a frequency it can play.
    source->SetPitch(1e30f);
    EXPECT_EQ(source->GetPitch(), 1e30f);
    system->GetFrequency(source->GetMainChannel(), &frequency);
    EXPECT_EQ(frequency, 96000.0f);
    source->SetPitch(-1.0f);
    system->GetFrequency(source->GetMainChannel(), &frequency);
    EXPECT_EQ(frequency, -48000.0f);
}

TEST_F(AudioSourceTest, CheckConsistencyHoldsDistancesCurvesAndNumbers)
{
    AudioSource* source = NewSource(nullptr);
    source->m_MinDistance = 5.0f;
    source->m_MaxDistance = 2.0f;
    source->m_Volume = std::numeric_limits<float>::quiet_NaN();
    source->m_DopplerLevel = std::numeric_limits<float>::infinity();
    source->m_Priority = 900;
    source->m_RolloffCustomCurve.Assign(nullptr, nullptr);
    const AnimationCurve::Keyframe wide(0.0f, 2.0f);
    source->m_SpreadCustomCurve.Assign(&wide, &wide + 1);
    source->CheckConsistency();
    EXPECT_EQ(source->m_MaxDistance, 5.0f + 1e-6f);
    EXPECT_EQ(source->m_Volume, 1.0f);
    EXPECT_EQ(source->m_DopplerLevel, 1.0f);
    EXPECT_EQ(source->m_Priority, 255);
    ASSERT_EQ(source->m_RolloffCustomCurve.GetKeyCount(), 2);
    EXPECT_EQ(source->m_RolloffCustomCurve.GetKey(0).value, 1.0f);
    EXPECT_EQ(source->m_RolloffCustomCurve.GetKey(1).time, 1.0f);
    EXPECT_EQ(source->m_RolloffCustomCurve.GetKey(1).value, 0.0f);
    EXPECT_EQ(source->m_SpreadCustomCurve.GetKey(0).value, 1.0f);
}

TEST_F(AudioSourceTest, RolloffAttenuationByMode)
{
    AudioSource* source = NewSource(nullptr);
    struct Case
    {
        const char* name;
        int32_t mode;
        float minDistance, maxDistance, distance, expected;
    } cases[] = {
        {"custom with no range", AudioSource::kRolloffCustom, 0.0f, 0.0f, 3.0f, 1.0f},
        {"custom halfway", AudioSource::kRolloffCustom, 0.0f, 10.0f, 5.0f, 0.5f},
        {"linear with min = max", AudioSource::kRolloffLinear, 4.0f, 4.0f, 2.0f, 1.0f},
        {"linear beyond max", AudioSource::kRolloffLinear, 0.0f, 10.0f, 20.0f, 0.0f},
        {"logarithmic at 0", AudioSource::kRolloffLogarithmic, 1.0f, 500.0f, 0.0f, 1.0f},
        {"logarithmic at 4", AudioSource::kRolloffLogarithmic, 1.0f, 500.0f, 4.0f, 0.25f},
        {"unknown mode", 7, 1.0f, 500.0f, 40.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        source->m_RolloffMode = c.mode;
        source->m_MinDistance = c.minDistance;
        source->m_MaxDistance = c.maxDistance;
        EXPECT_NEAR(source->GetRolloffAttenuation(c.distance), c.expected, 1e-5f);
    }
    // A channel that carries no source gets nothing.
    audio::Channel bare;
    ASSERT_EQ(system->PlaySound(Tone(440.0f, true)->GetCurrentSound(), true, &bare), audio::kOk);
    EXPECT_EQ(AudioSource::RolloffCallback(bare, 1.0f), 0.0f);
}

TEST_F(AudioSourceTest, ALowPassCurveSetsTheCutoffByDistanceWhenItHasTwoKeys)
{
    AudioSource* source = NewSource(Tone(440.0f, true), Vector3f(0.0f, 0.0f, 5.0f));
    source->SetMaxDistance(10.0f);
    auto* lowPass = audiotest::AttachComponent<AudioLowPassFilter>(*source->GetGameObjectPtr());
    source->SetLoop(true);
    source->Play(0.0);
    EXPECT_EQ(lowPass->m_LowpassLevelCustomCurve.GetKeyCount(), 1);
    EXPECT_EQ(lowPass->m_CutoffFrequency, 5000.0f);
    const AnimationCurve::Keyframe keys[] = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    lowPass->m_LowpassLevelCustomCurve.Assign(keys, keys + 2);
    manager->Update();
    EXPECT_FLOAT_EQ(lowPass->m_CutoffFrequency, 11005.0f);
    float sent = 0.0f;
    system->GetUnitParameter(lowPass->GetUnit(), 0, &sent);
    EXPECT_FLOAT_EQ(sent, 11005.0f);
}

TEST_F(AudioSourceTest, WithoutAClipOrFilterNothingPlays)
{
    AudioSource* source = NewSource(nullptr);
    source->Play(0.0);
    EXPECT_TRUE(source->GetMainChannel().IsNull());
    EXPECT_TRUE(log.Contains("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                             "audiosource (Source)."));
    source->SetEnabled(false);
    source->Play(0.0);
    EXPECT_TRUE(log.Contains("Can not play a disabled audio source"));
}

TEST_F(AudioSourceTest, TheListenerVolumeScalesWhatSourcesPlay)
{
    AudioSource* source = NewSource(Tone(1000.0f, false));
    source->SetLoop(true);
    source->Play(0.0);
    const double full = audiotest::GoertzelAmplitude(audiotest::Plane(Render(24000), 0), 1000.0);
    manager->m_Volume = 0.5f;
    manager->FinishLoad(0);
    EXPECT_EQ(manager->GetAppliedVolume(), 0.5f);
    const double half = audiotest::GoertzelAmplitude(audiotest::Plane(Render(24000), 0), 1000.0);
    EXPECT_NEAR(half / full, 0.5, 0.01);
}

// A streamed clip keeps its channels and asks each one's owner to let go when it hands the channel out again:
// a source destroyed while its channel plays, or after the channel ended by itself, is never asked.
TEST_F(AudioSourceTest, AStreamedClipNeverReachesASourceDestroyedBeforeItsChannelIsReused)
{
    auto* clip = static_cast<AudioClip*>(
        Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
    const std::vector<uint8_t> ogg = audiotest::ToneOgg(4800);
    ASSERT_TRUE(clip->SetDataFromMemory(ogg.data(), static_cast<uint32_t>(ogg.size()), false, false, 1, false,
                                        audio::kTypeOggVorbis, 0));
    clips.push_back(clip);
    for (const bool endedFirst : {false, true})
    {
        SCOPED_TRACE(endedFirst ? "the channel ended by itself" : "the channel still playing");
        AudioSource* source = NewSource(clip);
        source->Play(0.0);
        const audio::Channel played = source->GetMainChannel();
        ASSERT_FALSE(played.IsNull());
        if (endedFirst)
            Render(4800 * 2);
        Orvel::GameObject* gameObject = made.back();
        made.pop_back();
        Orvel::DestroyObjectFully(gameObject, false);
        void* owner = &owner;
        system->GetUserData(played, &owner);
        EXPECT_EQ(owner, nullptr) << "the channel still names the destroyed source";
        // Every instance is handed out again; none may reach the source that is gone.
        for (size_t i = 0; i <= clip->GetStreamInstanceCount(); ++i)
            EXPECT_FALSE(clip->CreateChannel().IsNull());
    }
}
