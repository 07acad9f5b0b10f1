// 3D reverbs heard through OpenAL's loopback device: a click leaves a tail where the listener stands inside a
// reverb, a fainter one halfway out, none beyond it, none from an inactive or silenced reverb, none from a
// channel kept out of the reverbs.
#include <gtest/gtest.h>

#include <cmath>

#include "Tests/Platform/Audio/LoopbackSystem.h"
#include "Tools/AudioSynth/AudioSynth.h"

using namespace audiotest;

namespace
{
constexpr int32_t kReverbBlock = 480;

// A hall: a strong room and a decay of a second and a half.
audio::ReverbProperties Hall()
{
    return audio::ReverbProperties{0,    -1,    1.0f,  -1000, -100,  0,     1.5f,  0.83f, 1.0f,   -2602,
                                   0.02f, 200, 0.011f, 0.25f, 0.0f, 5000.0f, 250.0f, 100.0f, 100.0f, 0x3F};
}

// The energy from 50 to 300 ms after a 2 ms click: only a reverb's tail lasts that long.
double TailEnergy(LoopbackSystem& loopback, int32_t channelRoom)
{
    std::vector<float> click(96, 0.8f);
    click.resize(4800, 0.0f);
    audio::Sound* sound =
        loopback.Create(synth::EncodeWav(click, 1, kRate, synth::kWavFloat32), audio::kCreateSample | audio::k2D);
    audio::Channel channel;
    EXPECT_EQ(loopback.system->PlaySound(sound, true, &channel), audio::kOk);
    audio::ReverbChannelProperties send;
    send.room = channelRoom;
    EXPECT_EQ(loopback.system->SetReverbProperties(channel, &send), audio::kOk);
    EXPECT_EQ(loopback.system->SetPaused(channel, false), audio::kOk);
    std::vector<float> all;
    for (int32_t b = 0; b < 31; ++b)
    {
        const std::vector<float> block = loopback.Render(kReverbBlock);
        all.insert(all.end(), block.begin(), block.end());
    }
    double energy = 0.0;
    for (size_t i = size_t(kRate / 20) * 2; i < size_t(kRate * 3 / 10) * 2; ++i)
        energy += double(all[i]) * all[i];
    loopback.system->ReleaseSound(sound);
    return energy;
}

struct ReverbCase
{
    const char* name;
    float listenerDistance;
    bool active;
    int32_t reverbRoom;
    int32_t channelRoom;
};
} // namespace

TEST(AudioLayerReverb, AClicksTailFollowsTheListenersPlaceInTheReverbAndTheChannelsSend)
{
    // The reverb sits at the origin, full within 5 units and gone beyond 15.
    const ReverbCase cases[] = {
        {"inside", 2.0f, true, -1000, 0},         {"halfway", 10.0f, true, -1000, 0},
        {"beyond", 20.0f, true, -1000, 0},        {"inactive", 2.0f, false, -1000, 0},
        {"room silenced", 2.0f, true, -10000, 0}, {"channel kept out", 2.0f, true, -1000, -10000},
    };
    double inside = 0.0, halfway = 0.0;
    for (const ReverbCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoopbackSystem loopback;
        audio::Reverb3D* reverb = nullptr;
        ASSERT_EQ(loopback.system->CreateReverb(&reverb), audio::kOk);
        const audio::Vector origin{0, 0, 0}, listener{c.listenerDistance, 0, 0};
        ASSERT_EQ(loopback.system->SetReverb3DAttributes(reverb, &origin, 5.0f, 15.0f), audio::kOk);
        audio::ReverbProperties properties = Hall();
        properties.Room = c.reverbRoom;
        ASSERT_EQ(loopback.system->SetReverbProperties(reverb, &properties), audio::kOk);
        ASSERT_EQ(loopback.system->SetReverbActive(reverb, c.active), audio::kOk);
        ASSERT_EQ(loopback.system->Set3DListenerAttributes(0, &listener, nullptr, nullptr, nullptr), audio::kOk);
        const double energy = TailEnergy(loopback, c.channelRoom);
        if (std::string(c.name) == "inside")
            inside = energy;
        else if (std::string(c.name) == "halfway")
            halfway = energy;
        else
            EXPECT_LT(energy, 1e-9) << "no tail";
        EXPECT_EQ(loopback.system->ReleaseReverb(reverb), audio::kOk);
    }
    EXPECT_GT(inside, 1.0) << "a full reverb's tail";
    EXPECT_GT(halfway, inside * 0.1) << "a tail halfway out";
    EXPECT_LT(halfway, inside * 0.5) << "fainter halfway out";
}

TEST(AudioLayerReverb, ReverbCallsRefuseUnknownHandlesAndValuesThatAreNotNumbers)
{
    LoopbackSystem loopback;
    audio::Reverb3D* reverb = nullptr;
    ASSERT_EQ(loopback.system->CreateReverb(&reverb), audio::kOk);
    bool active = true;
    ASSERT_EQ(loopback.system->GetReverbActive(reverb, &active), audio::kOk);
    EXPECT_FALSE(active) << "a new reverb waits to be switched on";
    const audio::Vector origin{0, 0, 0};
    EXPECT_EQ(loopback.system->SetReverb3DAttributes(reverb, &origin, NAN, 15.0f), audio::kErrInvalidParam);
    EXPECT_EQ(loopback.system->SetReverb3DAttributes(reverb, &origin, 5.0f, 2.0f), audio::kErrInvalidParam);
    audio::ReverbProperties properties = Hall();
    properties.DecayTime = INFINITY;
    EXPECT_EQ(loopback.system->SetReverbProperties(reverb, &properties), audio::kErrInvalidParam);
    EXPECT_EQ(loopback.system->ReleaseReverb(reverb), audio::kOk);
    EXPECT_EQ(loopback.system->ReleaseReverb(reverb), audio::kErrInvalidHandle);
    EXPECT_EQ(loopback.system->SetReverbActive(reverb, true), audio::kErrInvalidHandle);
}
