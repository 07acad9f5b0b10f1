// The reverb zones' send: 32 playing channels mixed for one second of output with the listener inside one 3D
// reverb (every channel sent to the send reverb) against the same 32 sources rendered through OpenAL's own
// reverb effect on its loopback device, each source sent to one auxiliary reverb slot (the fair peer); and the
// same mix without a reverb, for the send's own share.
#include <cstring>
#include <mutex>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include "Bench/BenchMain.h"
#include "Platform/Audio/AudioState.h"
#include "Tools/AudioSynth/AudioSynth.h"

namespace
{
constexpr int32_t kRate = 48000;
constexpr int32_t kSources = 32;
constexpr int32_t kBlock = 1024;

std::vector<float> Tone() { return synth::Tone(440.0f, 0.2f, kRate, 1, kRate); }

struct LayerFixture
{
    explicit LayerFixture(bool reverb)
    {
        audio::CreateSystem(&system);
        system->SetOutput(audio::kOutputLoopback);
        system->Init(64, 0, nullptr);
        wav = synth::EncodeWav(Tone(), 1, kRate, synth::kWavPcm16);
        audio::CreateSoundInfo info;
        info.length = static_cast<uint32_t>(wav.size());
        system->CreateSound(reinterpret_cast<const char*>(wav.data()),
                            audio::kOpenMemory | audio::kCreateSample | audio::k2D | audio::kLoopNormal, &info, &sound);
        for (int32_t i = 0; i < kSources; ++i)
        {
            audio::Channel channel;
            system->PlaySound(sound, false, &channel);
            system->SetFrequency(channel, kRate * (0.9f + 0.01f * i));
        }
        if (reverb)
        {
            audio::Reverb3D* zone = nullptr;
            system->CreateReverb(&zone);
            const audio::Vector origin{0, 0, 0};
            system->SetReverb3DAttributes(zone, &origin, 10.0f, 15.0f);
            const audio::ReverbProperties hall{0,     0,   1.0f,   -1000, -1200, 0,       1.49f,  0.54f, 1.0f, -370,
                                               0.007f, 1030, 0.011f, 0.25f, 0.0f,  5000.0f, 250.0f, 100.0f, 60.0f, 0x3F};
            system->SetReverbProperties(zone, &hall);
            system->SetReverbActive(zone, true);
        }
        system->Update();
    }
    ~LayerFixture() { system->Release(); }

    audio::System* system = nullptr;
    audio::Sound* sound = nullptr;
    std::vector<uint8_t> wav;
};

void MixOneSecond(benchmark::State& state, bool reverb)
{
    LayerFixture fixture(reverb);
    audio::System::State& layer = *fixture.system->m_State;
    std::vector<float> out(size_t(kBlock) * 2);
    for (auto _ : state)
    {
        std::lock_guard<std::mutex> guard(layer.lock);
        for (int32_t done = 0; done < kRate; done += kBlock)
            layer.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}

void MixThirtyTwoChannelsInsideOneReverbZone(benchmark::State& state) { MixOneSecond(state, true); }
BENCHMARK(MixThirtyTwoChannelsInsideOneReverbZone)->Unit(benchmark::kMillisecond);

void MixThirtyTwoChannelsWithoutReverb(benchmark::State& state) { MixOneSecond(state, false); }
BENCHMARK(MixThirtyTwoChannelsWithoutReverb)->Unit(benchmark::kMillisecond);

// The peer: OpenAL's loopback device with the reverb effect in one auxiliary slot that every source feeds.
void OpenALReverbThirtyTwoSources(benchmark::State& state)
{
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (device == nullptr || render == nullptr || !alcIsExtensionPresent(device, "ALC_EXT_EFX"))
    {
        state.SkipWithError("OpenAL has no loopback device with effects");
        if (device != nullptr)
            alcCloseDevice(device);
        return;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY, kRate, ALC_MAX_AUXILIARY_SENDS, 1, 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    alcMakeContextCurrent(context);
#define ORVEL_AL_PROC(type, name) auto name = reinterpret_cast<type>(alGetProcAddress(#name))
    ORVEL_AL_PROC(LPALGENEFFECTS, alGenEffects);
    ORVEL_AL_PROC(LPALEFFECTI, alEffecti);
    ORVEL_AL_PROC(LPALEFFECTF, alEffectf);
    ORVEL_AL_PROC(LPALGENAUXILIARYEFFECTSLOTS, alGenAuxiliaryEffectSlots);
    ORVEL_AL_PROC(LPALAUXILIARYEFFECTSLOTI, alAuxiliaryEffectSloti);
    ORVEL_AL_PROC(LPALDELETEEFFECTS, alDeleteEffects);
    ORVEL_AL_PROC(LPALDELETEAUXILIARYEFFECTSLOTS, alDeleteAuxiliaryEffectSlots);
#undef ORVEL_AL_PROC
    ALuint effect = 0, slot = 0;
    alGenEffects(1, &effect);
    alEffecti(effect, AL_EFFECT_TYPE, AL_EFFECT_REVERB);
    alEffectf(effect, AL_REVERB_DECAY_TIME, 1.49f);
    alEffectf(effect, AL_REVERB_GAIN, 0.316f);
    alGenAuxiliaryEffectSlots(1, &slot);
    alAuxiliaryEffectSloti(slot, AL_EFFECTSLOT_EFFECT, ALint(effect));
    const std::vector<float> tone = Tone();
    std::vector<int16_t> pcm(tone.size());
    for (size_t i = 0; i < tone.size(); ++i)
        pcm[i] = int16_t(tone[i] * 32767.0f);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), ALsizei(pcm.size() * sizeof(int16_t)), kRate);
    std::vector<ALuint> sources(kSources);
    alGenSources(kSources, sources.data());
    for (int32_t i = 0; i < kSources; ++i)
    {
        alSourcei(sources[size_t(i)], AL_BUFFER, ALint(buffer));
        alSourcei(sources[size_t(i)], AL_LOOPING, AL_TRUE);
        alSourcef(sources[size_t(i)], AL_PITCH, 0.9f + 0.01f * float(i));
        alSourcei(sources[size_t(i)], AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3i(sources[size_t(i)], AL_AUXILIARY_SEND_FILTER, ALint(slot), 0, AL_FILTER_NULL);
        alSourcePlay(sources[size_t(i)]);
    }
    std::vector<float> out(size_t(kBlock) * 2);
    for (auto _ : state)
    {
        for (int32_t done = 0; done < kRate; done += kBlock)
            render(device, out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
    alDeleteSources(kSources, sources.data());
    alDeleteBuffers(1, &buffer);
    alDeleteAuxiliaryEffectSlots(1, &slot);
    alDeleteEffects(1, &effect);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
}
BENCHMARK(OpenALReverbThirtyTwoSources)->Unit(benchmark::kMillisecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
