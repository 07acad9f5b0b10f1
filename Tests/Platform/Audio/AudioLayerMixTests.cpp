// The mixer heard through OpenAL's loopback device: tones found by frequency, start sample and level.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tools/AudioSynth/AudioSynth.h"

using namespace audiotest;

namespace
{
constexpr int32_t kBlock = 480;
constexpr float kToneAmplitude = 0.5f;

std::vector<uint8_t> ToneWav(int32_t seconds = 1)
{
    return synth::EncodeWav(synth::Tone(440.0f, kToneAmplitude, kRate, 1, kRate * seconds), 1, kRate, synth::kWavPcm16);
}

std::vector<uint8_t> ToneOgg()
{
    return synth::EncodeOgg(synth::Tone(440.0f, kToneAmplitude, kRate, 1, kRate), 1, kRate, 0.6f);
}

// Index of the first block of the signal with any sound in it, or -1.
int32_t FirstSoundingBlock(const std::vector<float>& stereo)
{
    for (size_t i = 0; i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) > 1e-4f)
            return static_cast<int32_t>(i / 2 / kBlock);
    return -1;
}

std::vector<float> RenderBlocks(LoopbackSystem& loopback, int32_t blocks)
{
    std::vector<float> all;
    for (int32_t b = 0; b < blocks; ++b)
    {
        const std::vector<float> block = loopback.Render(kBlock);
        all.insert(all.end(), block.begin(), block.end());
    }
    return all;
}

struct ClipCase
{
    const char* name;
    bool ogg;
    uint32_t mode;
};
} // namespace

TEST(AudioLayerMix, ToneStartsOnTheMixerClockAtTheGroupAndChannelVolumes)
{
    const ClipCase cases[] = {
        {"wav sample", false, audio::kCreateSample},
        {"ogg sample", true, audio::kCreateSample},
        {"ogg compressed", true, audio::kCreateCompressedSample},
        {"ogg stream", true, audio::kCreateStream},
    };
    for (const ClipCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackSystem loopback;
        audio::System& system = *loopback.system;
        audio::Sound* sound = loopback.Create(c.ogg ? ToneOgg() : ToneWav(), c.mode | audio::k2D);
        ASSERT_NE(sound, nullptr);
        audio::ChannelGroup* group = nullptr;
        ASSERT_EQ(system.CreateChannelGroup("FX_UseVol", &group), audio::kOk);
        ASSERT_EQ(system.SetGroupVolume(group, 0.5f), audio::kOk);
        audio::Channel channel;
        ASSERT_EQ(system.PlaySound(sound, true, &channel), audio::kOk);
        ASSERT_EQ(system.SetChannelGroup(channel, group), audio::kOk);
        ASSERT_EQ(system.SetVolume(channel, 0.8f), audio::kOk);
        const uint32_t start = 10 * kBlock;
        ASSERT_EQ(system.SetDelay(channel, 0, start), audio::kOk);
        ASSERT_EQ(system.SetPaused(channel, false), audio::kOk);

        const std::vector<float> out = RenderBlocks(loopback, 60);
        EXPECT_NEAR(FirstSoundingBlock(out), 10, 1);
        uint32_t high = 0, low = 0;
        system.GetDSPClock(&high, &low);
        EXPECT_EQ(low, 60u * kBlock);

        const std::vector<float> left = Plane(out, 0, start + kBlock);
        EXPECT_NEAR(PeakFrequency(left, 430, 450), 440.0, 1.0);
        float gainLeft, gainRight;
        audio::PanGains(0.0f, &gainLeft, &gainRight);
        const double expected = kToneAmplitude * 0.5 * 0.8 * gainLeft;
        EXPECT_NEAR(Decibels(GoertzelAmplitude(left, 440.0) / expected), 0.0, 0.5);
        EXPECT_NEAR(Decibels(GoertzelAmplitude(Plane(out, 1, start + kBlock), 440.0) / expected), 0.0, 0.5);
    }
}

TEST(AudioLayerMix, PausedChannelIsSilentAndMasterVolumeHalvesTheAmplitude)
{
    LoopbackSystem loopback;
    audio::System& system = *loopback.system;
    audio::Sound* sound = loopback.Create(ToneWav(), audio::kCreateSample | audio::k2D | audio::kLoopNormal);
    audio::Channel channel;
    ASSERT_EQ(system.PlaySound(sound, true, &channel), audio::kOk);
    const std::vector<float> paused = loopback.Render(4800);
    EXPECT_EQ(FirstSoundingBlock(paused), -1);

    system.SetPaused(channel, false);
    const double full = GoertzelAmplitude(Plane(loopback.Render(24000), 0), 440.0);
    audio::ChannelGroup* master = nullptr;
    ASSERT_EQ(system.GetMasterChannelGroup(&master), audio::kOk);
    system.SetGroupVolume(master, 0.5f);
    const double half = GoertzelAmplitude(Plane(loopback.Render(24000), 0), 440.0);
    EXPECT_NEAR(half / full, 0.5, 0.01);
}

TEST(AudioLayerMix, PanFollowsTheConstantPowerLaw)
{
    for (float pan : {-1.0f, -0.5f, 0.0f, 0.3f, 1.0f})
    {
        SCOPED_TRACE(pan);
        LoopbackSystem loopback;
        audio::System& system = *loopback.system;
        audio::Sound* sound = loopback.Create(ToneWav(), audio::kCreateSample | audio::k2D);
        audio::Channel channel;
        ASSERT_EQ(system.PlaySound(sound, false, &channel), audio::kOk);
        ASSERT_EQ(system.SetPan(channel, pan), audio::kOk);
        const std::vector<float> out = loopback.Render(24000);
        float left, right;
        audio::PanGains(pan, &left, &right);
        EXPECT_NEAR(GoertzelAmplitude(Plane(out, 0), 440.0), kToneAmplitude * left, 0.01);
        EXPECT_NEAR(GoertzelAmplitude(Plane(out, 1), 440.0), kToneAmplitude * right, 0.01);
    }
}

TEST(AudioLayerMix, ThreeDChannelsTakeDopplerAndTheRolloffCallback)
{
    LoopbackSystem loopback;
    audio::System& system = *loopback.system;
    audio::Sound* sound = loopback.Create(ToneWav(), audio::kCreateSample | audio::k3D | audio::kLoopNormal);
    audio::Channel channel;
    ASSERT_EQ(system.PlaySound(sound, false, &channel), audio::kOk);
    const audio::Vector position{0, 0, 10}, velocity{0, 0, -34};
    ASSERT_EQ(system.Set3DAttributes(channel, &position, &velocity), audio::kOk);
    ASSERT_EQ(system.Set3DPanLevel(channel, 0.0f), audio::kOk);
    system.Set3DRolloffCallback([](audio::Channel, float distance) { return distance > 9.0f ? 0.25f : 1.0f; });
    ASSERT_EQ(system.Update(), audio::kOk);

    const std::vector<float> left = Plane(loopback.Render(kRate / 2), 0);
    const float factor = audio::DopplerFactor({0, 0, 0}, {0, 0, 0}, position, velocity, 1.0f);
    EXPECT_NEAR(factor, 340.0f / 306.0f, 1e-4f);
    EXPECT_NEAR(PeakFrequency(left, 470, 510), 440.0 * factor, 1.0);
    float gainLeft, gainRight;
    audio::PanGains(0.0f, &gainLeft, &gainRight);
    EXPECT_NEAR(Decibels(GoertzelAmplitude(left, 440.0 * factor) / (kToneAmplitude * 0.25 * gainLeft)), 0.0, 0.5);
}

TEST(AudioLayerMix, DopplerFactorFollowsItsFormulaAndIsClamped)
{
    const audio::Vector origin{0, 0, 0}, ahead{0, 0, 5};
    EXPECT_FLOAT_EQ(audio::DopplerFactor(origin, {0, 0, 34}, ahead, origin, 1.0f), (340.0f + 34.0f) / 340.0f);
    EXPECT_FLOAT_EQ(audio::DopplerFactor(origin, origin, ahead, {0, 0, 34}, 2.0f), 340.0f / (340.0f + 68.0f));
    EXPECT_FLOAT_EQ(audio::DopplerFactor(origin, origin, ahead, {0, 0, -1000}, 1.0f), audio::kMaxDopplerFactor);
    EXPECT_FLOAT_EQ(audio::DopplerFactor(origin, origin, origin, {0, 0, 50}, 1.0f), 1.0f);
}

TEST(AudioLayerMix, EndedAndReclaimedChannelsAnswerInvalidHandle)
{
    LoopbackSystem loopback(2);
    audio::System& system = *loopback.system;
    audio::Sound* shortSound = loopback.Create(
        synth::EncodeWav(synth::Tone(440.0f, 0.5f, kRate, 1, 1000), 1, kRate, synth::kWavPcm16), audio::kCreateSample);
    audio::Sound* longSound = loopback.Create(ToneWav(), audio::kCreateSample | audio::kLoopNormal);
    audio::Channel ending, important, unimportant, newcomer;
    ASSERT_EQ(system.PlaySound(shortSound, false, &ending), audio::kOk);
    loopback.Render(2000);
    bool playing = false;
    EXPECT_EQ(system.IsPlaying(ending, &playing), audio::kErrInvalidHandle);

    ASSERT_EQ(system.PlaySound(longSound, false, &important), audio::kOk);
    ASSERT_EQ(system.PlaySound(longSound, false, &unimportant), audio::kOk);
    system.SetPriority(important, 10);
    system.SetPriority(unimportant, 200);
    ASSERT_EQ(system.PlaySound(longSound, false, &newcomer), audio::kOk);
    EXPECT_EQ(system.IsPlaying(unimportant, &playing), audio::kErrInvalidHandle);
    EXPECT_EQ(system.SetVolume(unimportant, 1.0f), audio::kErrInvalidHandle);
    EXPECT_EQ(system.IsPlaying(important, &playing), audio::kOk);
    EXPECT_EQ(newcomer.index, unimportant.index);

    EXPECT_EQ(system.Stop(newcomer), audio::kOk);
    EXPECT_EQ(system.Stop(newcomer), audio::kErrInvalidHandle);
    EXPECT_EQ(system.Stop(audio::Channel{}), audio::kErrInvalidHandle);
    EXPECT_EQ(system.ReleaseSound(nullptr), audio::kErrInvalidHandle);
    EXPECT_EQ(system.SetGroupVolume(nullptr, 1.0f), audio::kErrInvalidHandle);
    audio::Channel none;
    EXPECT_EQ(system.PlaySound(nullptr, false, &none), audio::kErrInvalidHandle);
    EXPECT_TRUE(none.IsNull());
}

TEST(AudioLayerMix, NegativeFrequencyPlaysBackwards)
{
    LoopbackSystem loopback;
    audio::System& system = *loopback.system;
    // A ramp from 0 up to 1 over 4800 frames, then played backwards from its middle.
    std::vector<float> ramp(4800);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / float(ramp.size());
    audio::Sound* sound = loopback.Create(synth::EncodeWav(ramp, 1, kRate, synth::kWavFloat32), audio::kCreateSample | audio::k2D);
    audio::Channel channel;
    ASSERT_EQ(system.PlaySound(sound, true, &channel), audio::kOk);
    ASSERT_EQ(system.SetPosition(channel, 50), audio::kOk); // frame 2400
    ASSERT_EQ(system.SetFrequency(channel, -float(kRate)), audio::kOk);
    ASSERT_EQ(system.SetPaused(channel, false), audio::kOk);
    const std::vector<float> left = Plane(loopback.Render(4800), 0);
    EXPECT_GT(left[10], left[1000]);
    EXPECT_EQ(left[3000], 0.0f); // ended at the start
}

TEST(AudioLayerSystem, SpeakerModesAndErrorTexts)
{
    audio::System* system = nullptr;
    ASSERT_EQ(audio::CreateSystem(&system), audio::kOk);
    for (int32_t mode : {1, 2, 3, 5, 6})
        EXPECT_EQ(system->SetSpeakerMode(mode), audio::kOk) << mode;
    for (int32_t mode : {0, 4, 7, 8, -1})
        EXPECT_NE(system->SetSpeakerMode(mode), audio::kOk) << mode;
    system->Release();

    EXPECT_STREQ(audio::ErrorText(25), "Unsupported file or audio format. ");
    for (int32_t code = 0; code < 96; ++code)
        EXPECT_NE(audio::ErrorText(code), nullptr) << code;
    EXPECT_EQ(audio::ErrorText(96), nullptr);
    EXPECT_EQ(audio::ErrorText(-1), nullptr);
}

TEST(AudioLayerSystem, NoSoundOutputRunsTheMixerClock)
{
    audio::System* system = nullptr;
    ASSERT_EQ(audio::CreateSystem(&system), audio::kOk);
    ASSERT_EQ(system->SetOutput(audio::kOutputNoSound), audio::kOk);
    ASSERT_EQ(system->Init(100, 0, nullptr), audio::kOk);
    uint32_t high = 0, low = 0;
    for (int i = 0; i < 24000 && low == 0; ++i)  // two minutes at most: a bound against a hang only
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        system->GetDSPClock(&high, &low);
    }
    EXPECT_GT(low, 0u);
    system->Release();
}
