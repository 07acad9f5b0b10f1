// The audio layer's mixer and Ogg decoding against their floors: 32 playing 3D channels mixed for one
// second of output against a plain loop adding 32 float buffers with gains, and (the fair floor) against a
// loop doing what the mixer does per channel: stepping through a looping 16-bit clip at the channel's own
// rate, interpolating between neighbouring samples and adding it into stereo with a gain pair; and an Ogg clip
// decoded through the layer against bare ov_read over the same bytes.
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include <vorbis/vorbisfile.h>

#include "Bench/BenchMain.h"
#include "Platform/Audio/AudioState.h"
#include "Tools/AudioSynth/AudioSynth.h"

namespace
{
constexpr int32_t kRate = 48000;
constexpr int32_t kChannels = 32;

struct MixFixture
{
    MixFixture()
    {
        audio::CreateSystem(&system);
        system->SetOutput(audio::kOutputLoopback);
        system->Init(64, 0, nullptr);
        wav = synth::EncodeWav(synth::Tone(440.0f, 0.2f, kRate, 1, kRate), 1, kRate, synth::kWavPcm16);
        audio::CreateSoundInfo info;
        info.length = static_cast<uint32_t>(wav.size());
        system->CreateSound(reinterpret_cast<const char*>(wav.data()),
                            audio::kOpenMemory | audio::kCreateSample | audio::k3D | audio::kLoopNormal, &info, &sound);
        for (int32_t i = 0; i < kChannels; ++i)
        {
            audio::Channel channel;
            system->PlaySound(sound, false, &channel);
            const audio::Vector position{float(i % 8) - 4.0f, 0.0f, float(i / 8) + 1.0f}, velocity{0.5f, 0.0f, -1.0f};
            system->Set3DAttributes(channel, &position, &velocity);
            system->SetFrequency(channel, kRate * (0.9f + 0.01f * i));
        }
        system->Update();
    }
    ~MixFixture() { system->Release(); }

    audio::System* system = nullptr;
    audio::Sound* sound = nullptr;
    std::vector<uint8_t> wav;
};

void MixThirtyTwo3DChannels(benchmark::State& state)
{
    MixFixture fixture;
    audio::System::State& layer = *fixture.system->m_State;
    std::vector<float> out(size_t(1024) * 2);
    for (auto _ : state)
    {
        std::lock_guard<std::mutex> guard(layer.lock);
        for (int32_t done = 0; done < kRate; done += 1024)
            layer.Mix(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(MixThirtyTwo3DChannels)->Unit(benchmark::kMillisecond);

// The floor: 32 mono buffers added into stereo with a gain pair each.
void AddThirtyTwoBuffersWithGains(benchmark::State& state)
{
    std::vector<std::vector<float>> inputs(kChannels, std::vector<float>(1024, 0.25f));
    std::vector<float> out(size_t(1024) * 2);
    for (auto _ : state)
    {
        for (int32_t done = 0; done < kRate; done += 1024)
        {
            std::memset(out.data(), 0, out.size() * sizeof(float));
            for (int32_t c = 0; c < kChannels; ++c)
            {
                const float left = 0.5f + 0.01f * c, right = 0.5f - 0.01f * c;
                const float* in = inputs[size_t(c)].data();
                for (int32_t i = 0; i < 1024; ++i)
                {
                    out[2 * size_t(i)] += in[i] * left;
                    out[2 * size_t(i) + 1] += in[i] * right;
                }
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(AddThirtyTwoBuffersWithGains)->Unit(benchmark::kMillisecond);

// The fair floor: 32 channels of the same looping 0.2 s clip (16-bit, as the fixture's), each read at its own
// rate (0.90 to 1.21 of the output's) with linear interpolation, wrapped at the clip's end and added into
// stereo with a gain pair.
void ResampleThirtyTwoLoopingChannels(benchmark::State& state)
{
    const int32_t length = kRate / 5;
    std::vector<int16_t> clip(size_t(length) + 1);
    for (int32_t i = 0; i < length; ++i)
        clip[size_t(i)] = int16_t(8000.0 * std::sin(6.283185307 * 440.0 * i / kRate));
    clip[size_t(length)] = clip[0]; // the neighbour of the last sample is the first
    std::vector<double> positions(kChannels, 0.0);
    std::vector<float> out(size_t(1024) * 2);
    for (auto _ : state)
    {
        for (int32_t done = 0; done < kRate; done += 1024)
        {
            std::memset(out.data(), 0, out.size() * sizeof(float));
            for (int32_t c = 0; c < kChannels; ++c)
            {
                const double step = 0.9 + 0.01 * c;
                const float left = (0.5f + 0.01f * c) / 32768.0f, right = (0.5f - 0.01f * c) / 32768.0f;
                double position = positions[size_t(c)];
                for (int32_t i = 0; i < 1024; ++i)
                {
                    const int32_t at = int32_t(position);
                    const float t = float(position - at);
                    const float sample = float(clip[size_t(at)]) + t * float(clip[size_t(at) + 1] - clip[size_t(at)]);
                    out[2 * size_t(i)] += sample * left;
                    out[2 * size_t(i) + 1] += sample * right;
                    position += step;
                    if (position >= length)
                        position -= length;
                }
                positions[size_t(c)] = position;
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(ResampleThirtyTwoLoopingChannels)->Unit(benchmark::kMillisecond);

const std::vector<uint8_t>& OggClip()
{
    static const std::vector<uint8_t> bytes =
        synth::EncodeOgg(synth::Sweep(220.0f, 880.0f, 0.5f, kRate, kRate * 4), 1, kRate, 0.4f);
    return bytes;
}

void DecodeOggThroughTheLayer(benchmark::State& state)
{
    audio::System* system = nullptr;
    audio::CreateSystem(&system);
    system->SetOutput(audio::kOutputLoopback);
    system->Init(8, 0, nullptr);
    const std::vector<uint8_t>& bytes = OggClip();
    audio::CreateSoundInfo info;
    info.length = static_cast<uint32_t>(bytes.size());
    for (auto _ : state)
    {
        audio::Sound* sound = nullptr;
        system->CreateSound(reinterpret_cast<const char*>(bytes.data()), audio::kOpenMemory | audio::kCreateSample,
                            &info, &sound);
        system->ReleaseSound(sound);
    }
    system->Release();
}
BENCHMARK(DecodeOggThroughTheLayer)->Unit(benchmark::kMillisecond);

struct MemoryReader
{
    const std::vector<uint8_t>* bytes;
    size_t position;
};

void DecodeOggWithBareOvRead(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = OggClip();
    const ov_callbacks callbacks = {
        [](void* ptr, size_t size, size_t count, void* data) -> size_t {
            auto* reader = static_cast<MemoryReader*>(data);
            const size_t n = std::min(size * count, reader->bytes->size() - reader->position);
            std::memcpy(ptr, reader->bytes->data() + reader->position, n);
            reader->position += n;
            return size != 0 ? n / size : 0;
        },
        nullptr, nullptr, nullptr};
    std::vector<char> pcm(4096 * 2);
    for (auto _ : state)
    {
        MemoryReader reader{&bytes, 0};
        OggVorbis_File file;
        if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0)
        {
            state.SkipWithError("the clip did not open");
            break;
        }
        int section = 0;
        while (ov_read(&file, pcm.data(), static_cast<int>(pcm.size()), 0, 2, 1, &section) > 0)
        {
        }
        ov_clear(&file);
    }
}
BENCHMARK(DecodeOggWithBareOvRead)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
