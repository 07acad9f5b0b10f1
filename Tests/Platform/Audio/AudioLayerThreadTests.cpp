// The layer used from three threads at once: channel calls on the main thread, sounds created and
// released on a loading thread, and the mixer thread mixing all the while; the audio manager's record of
// the layer's last error written on the mixer thread while the main thread reads it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Audio/AudioKitError.h"
#include "Tools/AudioSynth/AudioSynth.h"

TEST(AudioLayerThreads, ChannelCallsLoadingAndMixingRunTogether)
{
    audio::System* system = nullptr;
    ASSERT_EQ(audio::CreateSystem(&system), audio::kOk);
    system->SetOutput(audio::kOutputNoSound);
    system->SetDSPBufferSize(256, 4);
    ASSERT_EQ(system->Init(16, 0, nullptr), audio::kOk);

    const std::vector<uint8_t> wav =
        synth::EncodeWav(synth::Tone(440.0f, 0.5f, 48000, 1, 2400), 1, 48000, synth::kWavPcm16);
    const std::vector<uint8_t> ogg = synth::EncodeOgg(synth::Tone(440.0f, 0.5f, 48000, 2, 9600), 2, 48000, 0.3f);
    auto create = [system](const std::vector<uint8_t>& bytes, uint32_t mode) {
        audio::CreateSoundInfo info;
        info.length = static_cast<uint32_t>(bytes.size());
        audio::Sound* sound = nullptr;
        system->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode | audio::kOpenMemory, &info, &sound);
        return sound;
    };
    audio::Sound* shared = create(wav, audio::kCreateSample | audio::k3D | audio::kLoopNormal);
    ASSERT_NE(shared, nullptr);

    std::atomic<bool> stop{false};
    std::atomic<int> loaded{0};
    std::thread loader([&] {
        const uint32_t modes[] = {audio::kCreateSample, audio::kCreateCompressedSample, audio::kCreateStream};
        for (int i = 0; !stop; ++i)
        {
            audio::Sound* sound = create(i % 2 == 0 ? wav : ogg, modes[i % 3] | audio::k2D);
            audio::Channel channel;
            if (sound != nullptr && system->PlaySound(sound, false, &channel) == audio::kOk)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                system->ReleaseSound(sound);
                ++loaded;
            }
        }
    });

    std::vector<audio::Channel> channels;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i)
    {
        audio::Channel channel;
        if (system->PlaySound(shared, i % 3 == 0, &channel) == audio::kOk)
            channels.push_back(channel);
        for (const audio::Channel& c : channels)
        {
            system->SetVolume(c, 0.5f);
            system->SetPan(c, (i % 5) * 0.25f - 0.5f);
            const audio::Vector position{float(i % 7), 0, 2}, velocity{0, 0, 1};
            system->Set3DAttributes(c, &position, &velocity);
            system->SetPaused(c, i % 2 == 0);
        }
        if (channels.size() > 8)
        {
            system->Stop(channels.front());
            channels.erase(channels.begin());
        }
        system->Update();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    stop = true;
    loader.join();
    EXPECT_GT(loaded.load(), 0);
    uint32_t high = 0, low = 0;
    system->GetDSPClock(&high, &low);
    EXPECT_GT(low, 0u);
    system->Release();
}

namespace
{
struct CustomUnitState
{
    std::atomic<int> blocks{0};
    int scratch[64] = {};
};

// A system mixing blocks of 64 frames on its own thread into no output, with a channel group for units.
audio::System* StartMixer(const char* groupName, audio::ChannelGroup*& group)
{
    audio::System* system = nullptr;
    if (audio::CreateSystem(&system) != audio::kOk)
        return nullptr;
    system->SetOutput(audio::kOutputNoSound);
    system->SetDSPBufferSize(64, 2);
    if (system->Init(16, 0, nullptr) != audio::kOk || system->CreateChannelGroup(groupName, &group) != audio::kOk)
    {
        system->Release();
        return nullptr;
    }
    return system;
}

int32_t TouchState(audio::Unit* unit, const float*, float* out, uint32_t length, int32_t channels, int32_t)
{
    auto* state = static_cast<CustomUnitState*>(audio::UnitUserData(unit));
    ++state->blocks;
    for (uint32_t i = 0; i < length * uint32_t(channels); ++i)
        out[i] *= float(++state->scratch[i % 64] & 1);
    return audio::kOk;
}

struct FailingUnitState
{
    AudioKitErrorRecord* record;
    std::atomic<int> blocks{0};
};

// What a sound made on the mixer thread does when the layer refuses it: the manager records the code.
int32_t RecordFailure(audio::Unit* unit, const float*, float*, uint32_t, int32_t, int32_t)
{
    auto* state = static_cast<FailingUnitState*>(audio::UnitUserData(unit));
    const int count = ++state->blocks;
    state->record->Record(count % 2 == 0 ? audio::kErrFormat : audio::kErrFileNotFound);
    return audio::kOk;
}
} // namespace

TEST(AudioLayerThreads, CustomUnitsAreReleasedWhileTheMixerRunsThem)
{
    audio::ChannelGroup* group = nullptr;
    audio::System* system = StartMixer("Wet Group", group);
    ASSERT_NE(system, nullptr);
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < end)
    {
        // The state dies right after the release: a block still running the unit would touch freed memory.
        auto state = std::make_unique<CustomUnitState>();
        audio::UnitDescription description;
        description.read = &TouchState;
        description.userData = state.get();
        audio::Unit* unit = nullptr;
        ASSERT_EQ(system->CreateUnit(&description, &unit), audio::kOk);
        system->AddUnit(group, unit, rounds % 2 == 0 ? audio::kUnitHead : audio::kUnitTail);
        system->SetUnitBypass(unit, rounds % 3 == 0);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        ASSERT_EQ(system->ReleaseUnit(unit), audio::kOk);
        ++rounds;
    }
    EXPECT_GT(rounds, 10);
    system->Release();
}

TEST(AudioLayerThreads, TheLastErrorIsRecordedOnTheMixerThreadAndReadOnTheMain)
{
    audio::ChannelGroup* group = nullptr;
    audio::System* system = StartMixer("Errors", group);
    ASSERT_NE(system, nullptr);
    AudioKitErrorRecord record;
    FailingUnitState state{&record};
    audio::UnitDescription description;
    description.read = &RecordFailure;
    description.userData = &state;
    audio::Unit* unit = nullptr;
    ASSERT_EQ(system->CreateUnit(&description, &unit), audio::kOk);
    system->AddUnit(group, unit, audio::kUnitHead);
    const auto start = std::chrono::steady_clock::now();
    int seen = 0;
    for (auto now = start; now < start + std::chrono::milliseconds(200) ||
                           (state.blocks.load() < 4 && now < start + std::chrono::seconds(10));
         now = std::chrono::steady_clock::now())
    {
        // Once recorded, a code is never 0 again: read first, it promises a text.
        const bool recorded = record.GetCode() != 0;
        const std::string text = record.GetText();
        if (recorded)
        {
            EXPECT_FALSE(text.empty());
            ++seen;
        }
        std::this_thread::yield();
    }
    ASSERT_EQ(system->ReleaseUnit(unit), audio::kOk);
    EXPECT_GT(seen, 0);
    EXPECT_TRUE(record.GetCode() == audio::kErrFormat || record.GetCode() == audio::kErrFileNotFound);
    system->Release();
}
