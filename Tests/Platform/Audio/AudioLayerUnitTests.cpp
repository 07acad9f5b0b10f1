// Effect units heard through the loopback device: filters by their response, the echo's repeats, the
// reverb's tail, custom units, chain order and units played as a channel's source.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tools/AudioSynth/AudioSynth.h"

using namespace audiotest;

namespace
{
// A looping 2D tone on its own group, with the unit (when any) on that group.
struct ToneThroughUnit
{
    ToneThroughUnit(LoopbackSystem& loopback, float frequency, audio::Unit* unit)
    {
        audio::System& system = *loopback.system;
        sound = loopback.Create(synth::EncodeWav(synth::Tone(frequency, 0.5f, kRate, 1, kRate), 1, kRate, synth::kWavFloat32),
                                audio::kCreateSample | audio::k2D | audio::kLoopNormal);
        EXPECT_EQ(system.CreateChannelGroup("Wet Group", &group), audio::kOk);
        if (unit != nullptr)
        {
            EXPECT_EQ(system.AddUnit(group, unit), audio::kOk);
        }
        EXPECT_EQ(system.PlaySound(sound, true, &channel), audio::kOk);
        EXPECT_EQ(system.SetChannelGroup(channel, group), audio::kOk);
        EXPECT_EQ(system.SetPaused(channel, false), audio::kOk);
    }
    audio::Sound* sound = nullptr;
    audio::ChannelGroup* group = nullptr;
    audio::Channel channel;
};

double ToneLevel(float frequency, audio::Unit* (*make)(audio::System&))
{
    LoopbackSystem loopback;
    audio::Unit* unit = make != nullptr ? make(*loopback.system) : nullptr;
    ToneThroughUnit tone(loopback, frequency, unit);
    loopback.Render(4800); // the filter settles
    return GoertzelAmplitude(Plane(loopback.Render(24000), 0), frequency);
}

audio::Unit* LowPass500(audio::System& system)
{
    audio::Unit* unit = nullptr;
    EXPECT_EQ(system.CreateUnitByType(audio::kUnitLowPass, &unit), audio::kOk);
    EXPECT_EQ(system.SetUnitParameter(unit, 0, 500.0f), audio::kOk);
    return unit;
}

audio::Unit* HighPass500(audio::System& system)
{
    audio::Unit* unit = nullptr;
    EXPECT_EQ(system.CreateUnitByType(audio::kUnitHighPass, &unit), audio::kOk);
    EXPECT_EQ(system.SetUnitParameter(unit, 0, 500.0f), audio::kOk);
    return unit;
}

// A mono sound of one full-scale sample followed by silence.
std::vector<uint8_t> ClickWav(int32_t frames)
{
    std::vector<float> samples(size_t(frames), 0.0f);
    samples[0] = 1.0f;
    return synth::EncodeWav(samples, 1, kRate, synth::kWavFloat32);
}

int32_t Doubling(audio::Unit*, const float* in, float* out, uint32_t length, int32_t inChannels, int32_t outChannels)
{
    EXPECT_EQ(inChannels, outChannels);
    for (uint32_t i = 0; i < length * uint32_t(inChannels); ++i)
        out[i] = 2.0f * in[i];
    return audio::kOk;
}

int32_t WritesNothing(audio::Unit*, const float*, float*, uint32_t, int32_t, int32_t)
{
    return audio::kOk;
}

int32_t ConstantHalf(audio::Unit* unit, const float*, float* out, uint32_t length, int32_t channels, int32_t)
{
    ++*static_cast<int*>(audio::UnitUserData(unit));
    std::fill(out, out + length * uint32_t(channels), 0.5f);
    return audio::kOk;
}
} // namespace

TEST(AudioLayerUnits, FiltersPassTheirBandAndCutTheOther)
{
    struct Case
    {
        const char* name;
        float frequency;
        audio::Unit* (*make)(audio::System&);
        double minLossDb, maxLossDb;
    };
    const Case cases[] = {
        {"low-pass cuts 5 kHz", 5000.0f, &LowPass500, 20.0, 200.0},
        {"low-pass keeps 50 Hz", 50.0f, &LowPass500, -0.5, 0.5},
        {"high-pass keeps 5 kHz", 5000.0f, &HighPass500, -0.5, 0.5},
        {"high-pass cuts 50 Hz", 50.0f, &HighPass500, 20.0, 200.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double loss = Decibels(ToneLevel(c.frequency, nullptr) / ToneLevel(c.frequency, c.make));
        EXPECT_GE(loss, c.minLossDb);
        EXPECT_LE(loss, c.maxLossDb);
    }
}

TEST(AudioLayerUnits, EchoRepeatsAfterItsDelayScaledByTheDecay)
{
    LoopbackSystem loopback;
    audio::System& system = *loopback.system;
    audio::Unit* echo = nullptr;
    ASSERT_EQ(system.CreateUnitByType(audio::kUnitEcho, &echo), audio::kOk);
    ASSERT_EQ(system.SetUnitParameter(echo, 0, 100.0f), audio::kOk);
    ASSERT_EQ(system.SetUnitParameter(echo, 1, 0.5f), audio::kOk);
    audio::Sound* click = loopback.Create(ClickWav(480), audio::kCreateSample | audio::k2D);
    audio::ChannelGroup* group = nullptr;
    ASSERT_EQ(system.CreateChannelGroup("Wet Group", &group), audio::kOk);
    ASSERT_EQ(system.AddUnit(group, echo), audio::kOk);
    audio::Channel channel;
    ASSERT_EQ(system.PlaySound(click, true, &channel), audio::kOk);
    ASSERT_EQ(system.SetChannelGroup(channel, group), audio::kOk);
    ASSERT_EQ(system.SetPaused(channel, false), audio::kOk);
    const std::vector<float> left = Plane(loopback.Render(kRate / 2), 0);

    // The peaks after the click: one per 100 ms (4800 frames), each half the one before.
    const int32_t delay = kRate / 10;
    double previous = std::fabs(left[0]);
    ASSERT_GT(previous, 0.5);
    for (int32_t repeat = 1; repeat <= 3; ++repeat)
    {
        SCOPED_TRACE(repeat);
        const auto from = left.begin() + (repeat * delay - delay / 2);
        const auto peak = std::max_element(from, from + delay, [](float a, float b) { return std::fabs(a) < std::fabs(b); });
        EXPECT_NEAR(double(peak - left.begin()), double(repeat * delay), kRate / 1000.0);
        EXPECT_NEAR(std::fabs(*peak) / previous, 0.5, 0.01);
        previous = std::fabs(*peak);
    }
}

TEST(AudioLayerUnits, ReverbLeavesATailUnlessTheRoomIsSilent)
{
    for (float room : {0.0f, -10000.0f})
    {
        SCOPED_TRACE(room);
        LoopbackSystem loopback;
        audio::System& system = *loopback.system;
        audio::Unit* reverb = nullptr;
        ASSERT_EQ(system.CreateUnitByType(audio::kUnitSfxReverb, &reverb), audio::kOk);
        ASSERT_EQ(system.SetUnitParameter(reverb, 1, room), audio::kOk);
        ASSERT_EQ(system.SetUnitParameter(reverb, 3, 2.0f), audio::kOk);
        audio::Sound* click = loopback.Create(ClickWav(480), audio::kCreateSample | audio::k2D);
        audio::ChannelGroup* group = nullptr;
        ASSERT_EQ(system.CreateChannelGroup("Wet Group", &group), audio::kOk);
        ASSERT_EQ(system.AddUnit(group, reverb), audio::kOk);
        audio::Channel channel;
        ASSERT_EQ(system.PlaySound(click, false, &channel), audio::kOk);
        ASSERT_EQ(system.SetChannelGroup(channel, group), audio::kOk);
        const std::vector<float> out = loopback.Render(kRate / 2);
        // After 200 ms the click itself is long gone: what remains is the tail.
        float tail = 0.0f;
        for (size_t i = size_t(kRate / 5) * 2; i < out.size(); ++i)
            tail = std::max(tail, std::fabs(out[i]));
        if (room == 0.0f)
        {
            EXPECT_GT(tail, 1e-3f);
        }
        else
        {
            EXPECT_LT(tail, 1e-5f);
        }
    }
}

TEST(AudioLayerUnits, CustomUnitsProcessBlocksAndBypassPassesTheSignal)
{
    struct Case
    {
        const char* name;
        audio::UnitReadCallback read;
        bool bypass;
        double ratio;
    };
    const Case cases[] = {
        {"doubling", &Doubling, false, 2.0},
        {"writes nothing", &WritesNothing, false, 1.0},
        {"bypassed", &Doubling, true, 1.0},
    };
    const double plain = ToneLevel(440.0f, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackSystem loopback;
        audio::System& system = *loopback.system;
        audio::UnitDescription description;
        description.read = c.read;
        audio::Unit* unit = nullptr;
        ASSERT_EQ(system.CreateUnit(&description, &unit), audio::kOk);
        ASSERT_EQ(system.SetUnitBypass(unit, c.bypass), audio::kOk);
        ToneThroughUnit tone(loopback, 440.0f, unit);
        const double level = GoertzelAmplitude(Plane(loopback.Render(24000), 0), 440.0);
        EXPECT_NEAR(level / plain, c.ratio, 0.01);
    }
}

TEST(AudioLayerUnits, ChainsRunFromTheTailToTheHead)
{
    LoopbackSystem loopback;
    audio::System& system = *loopback.system;
    audio::ChannelGroup* group = nullptr;
    ASSERT_EQ(system.CreateChannelGroup("Wet Group", &group), audio::kOk);
    // Distortion before doubling differs from doubling before distortion.
    audio::UnitDescription description;
    description.read = &Doubling;
    audio::Unit *doubling = nullptr, *distortion = nullptr;
    ASSERT_EQ(system.CreateUnit(&description, &doubling), audio::kOk);
    ASSERT_EQ(system.CreateUnitByType(audio::kUnitDistortion, &distortion), audio::kOk);
    ASSERT_EQ(system.AddUnit(group, doubling), audio::kOk);
    ASSERT_EQ(system.AddUnit(group, distortion, audio::kUnitTail), audio::kOk);
    EXPECT_EQ(system.AddUnit(group, distortion), audio::kErrInvalidParam); // already connected
    audio::Unit* head = nullptr;
    ASSERT_EQ(system.GetUnit(group, 0, &head), audio::kOk);
    EXPECT_EQ(head, doubling);

    // A constant 0.5 from a played unit: distortion (k = 2 at level 0.5) gives 0.75, then doubled 1.5.
    int blocks = 0;
    audio::UnitDescription sourceDescription;
    sourceDescription.read = &ConstantHalf;
    sourceDescription.userData = &blocks;
    audio::Unit* source = nullptr;
    ASSERT_EQ(system.CreateUnit(&sourceDescription, &source), audio::kOk);
    audio::Channel channel;
    ASSERT_EQ(system.PlayUnit(source, false, &channel), audio::kOk);
    ASSERT_EQ(system.SetChannelGroup(channel, group), audio::kOk);
    const std::vector<float> out = loopback.Render(960);
    EXPECT_NEAR(out[100], 1.5f, 1e-5f);
    EXPECT_GT(blocks, 0);

    // Releasing the played unit ends its channel; disconnecting takes a unit out of its chain.
    ASSERT_EQ(system.ReleaseUnit(source), audio::kOk);
    bool playing = true;
    EXPECT_EQ(system.IsPlaying(channel, &playing), audio::kErrInvalidHandle);
    ASSERT_EQ(system.DisconnectUnit(doubling), audio::kOk);
    int32_t count = 0;
    ASSERT_EQ(system.GetNumUnits(group, &count), audio::kOk);
    EXPECT_EQ(count, 1);
    audio::ChannelGroup* holder = group;
    ASSERT_EQ(system.GetUnitGroup(doubling, &holder), audio::kOk);
    EXPECT_EQ(holder, nullptr);
}

TEST(AudioLayerUnits, ParametersAreClampedAndNonFiniteOnesRefused)
{
    LoopbackSystem loopback;
    audio::System& system = *loopback.system;
    audio::Unit* echo = nullptr;
    ASSERT_EQ(system.CreateUnitByType(audio::kUnitEcho, &echo), audio::kOk);
    float value = 0.0f;
    ASSERT_EQ(system.GetUnitParameter(echo, 0, &value), audio::kOk);
    EXPECT_EQ(value, 500.0f);
    EXPECT_EQ(system.SetUnitParameter(echo, 0, 70000.0f), audio::kOk);
    system.GetUnitParameter(echo, 0, &value);
    EXPECT_EQ(value, 5000.0f);
    EXPECT_EQ(system.SetUnitParameter(echo, 1, NAN), audio::kErrInvalidParam);
    EXPECT_EQ(system.SetUnitParameter(echo, 5, 1.0f), audio::kErrInvalidParam);
    audio::Unit* none = nullptr;
    EXPECT_EQ(system.CreateUnitByType(99, &none), audio::kErrInvalidParam);
    EXPECT_EQ(system.ReleaseUnit(echo), audio::kOk);
    EXPECT_EQ(system.SetUnitBypass(echo, true), audio::kErrInvalidHandle);
}
