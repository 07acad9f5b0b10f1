// The audio manager's frame update with 64 playing 3D sources against the same 3D arithmetic in a bare
// loop (the floor), and the layer's low-pass unit over one second of stereo against a plain biquad loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Bench/BenchMain.h"
#include "Platform/Audio/AudioEffects.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Scene/AddComponent.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Tests/Support/EngineTestStart.h"
#include "Tools/AudioSynth/AudioSynth.h"

namespace
{
constexpr int kSources = 64;
constexpr int32_t kRate = 48000;

template <class T>
T* Attach(Orvel::GameObject& gameObject)
{
    T* component = static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    component->Reset();
    gameObject.AttachComponent(*component);
    return component;
}

Orvel::GameObject* NewGameObject(const char* name, const Vector3f& position)
{
    const char* const names[] = {"Transform", nullptr};
    Orvel::GameObject* gameObject = Orvel::CreateGameObjectWithComponents(name, names);
    gameObject->GetTransform()->SetPosition(position);
    return gameObject;
}

// The engine with an audio manager on the loopback device, a listener and 64 looping 3D sources.
struct AudioScene
{
    AudioManager* manager = nullptr;
    std::vector<AudioSource*> sources;

    AudioScene()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        StartEngineForTests();
        AudioManager::SetOutputOverride(audio::kOutputLoopback);
        manager = static_cast<AudioManager*>(
            Object::CreateObjectByClassID(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kAudioManager, manager);
        manager->FinishLoad(0);
        Attach<AudioListener>(*NewGameObject("Ears", Vector3f(0.0f, 0.0f, 0.0f)));
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        const std::vector<uint8_t> bytes =
            synth::EncodeWav(synth::Tone(440.0f, 0.1f, kRate, 1, kRate), 1, kRate, synth::kWavPcm16);
        clip->SetDataFromMemory(bytes.data(), static_cast<uint32_t>(bytes.size()), true, false, 0, false,
                                audio::kTypeWav, 0);
        for (int i = 0; i < kSources; ++i)
        {
            const float angle = float(i) * 0.1f;
            Orvel::GameObject* gameObject =
                NewGameObject("Source", Vector3f(10.0f * std::cos(angle), 0.0f, 10.0f * std::sin(angle)));
            AudioSource* source = Attach<AudioSource>(*gameObject);
            source->m_PlayOnAwake = false;
            source->SetAudioClip(clip);
            source->SetLoop(true);
            source->Play(0.0);
            sources.push_back(source);
        }
    }
};

AudioScene& Scene()
{
    static AudioScene scene;
    return scene;
}

void ManagerUpdateWith64Sources(benchmark::State& state)
{
    AudioScene& scene = Scene();
    for (auto _ : state)
        scene.manager->Update();
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(ManagerUpdateWith64Sources);

// The floor: per source, distance and ratio to the listener, a logarithmic rolloff, the pan level of a
// single-key curve and the Doppler factor, over plain arrays.
void Bare3DArithmeticFor64Sources(benchmark::State& state)
{
    std::vector<audio::Vector> positions(kSources), velocities(kSources);
    for (int i = 0; i < kSources; ++i)
        positions[size_t(i)] = {10.0f * std::cos(float(i) * 0.1f), 0.0f, 10.0f * std::sin(float(i) * 0.1f)};
    const audio::Vector listener{0.0f, 0.0f, 0.0f}, still{0.0f, 0.0f, 0.0f};
    std::vector<float> out(size_t(kSources) * 3);
    for (auto _ : state)
    {
        for (int i = 0; i < kSources; ++i)
        {
            const audio::Vector& p = positions[size_t(i)];
            const float distance = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            out[size_t(i) * 3] = distance / 500.0f;
            out[size_t(i) * 3 + 1] = 1.0f / std::fmax(distance, 1e-6f);
            out[size_t(i) * 3 + 2] = audio::DopplerFactor(listener, still, p, velocities[size_t(i)], 1.0f);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kSources);
}
BENCHMARK(Bare3DArithmeticFor64Sources);

std::vector<float> OneSecondOfStereo()
{
    std::vector<float> tone = synth::Tone(1000.0f, 0.5f, kRate, 2, kRate);
    return tone;
}

void LowPassUnitOverOneSecond(benchmark::State& state)
{
    const std::vector<float> in = OneSecondOfStereo();
    std::vector<float> out(in.size());
    audio::Unit* unit = audio::MakeEffectUnit(audio::kUnitLowPass, kRate);
    for (auto _ : state)
    {
        unit->Process(in.data(), out.data(), kRate, 2);
        benchmark::DoNotOptimize(out.data());
    }
    delete unit;
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(LowPassUnitOverOneSecond);

void PlainBiquadOverOneSecond(benchmark::State& state)
{
    const std::vector<float> in = OneSecondOfStereo();
    std::vector<float> out(in.size());
    audio::Biquad f;
    f.SetLowPass(5000.0f, 1.0f, float(kRate));
    float z1[2] = {}, z2[2] = {};
    for (auto _ : state)
    {
        for (size_t i = 0; i < size_t(kRate); ++i)
            for (size_t c = 0; c < 2; ++c)
            {
                const float x = in[i * 2 + c];
                const float y = f.b0 * x + z1[c];
                z1[c] = f.b1 * x - f.a1 * y + z2[c];
                z2[c] = f.b2 * x - f.a2 * y;
                out[i * 2 + c] = y;
            }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(PlainBiquadOverOneSecond);
} // namespace

ORVEL_BENCHMARK_MAIN();
