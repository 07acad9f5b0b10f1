#pragma once
// The audio manager on the loopback device for a test: made and installed by Start, gone again with Stop (the
// clips made through it too). Level makes a clip of a steady level, whose one-shots are told apart by how loud
// the next rendered block is.
#include <cstdlib>
#include <vector>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Objects/ManagerContext.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "ScriptAPI/Audio/AudioClip.h"
#include "Tools/AudioSynth/AudioSynth.h"

class LoopbackAudio
{
public:
    static constexpr int32_t kRate = 48000;

    void Start()
    {
        setenv("ALSOFT_DRIVERS", "null", 0);
        m_PreviousModule = GetIAudio();
        SetIAudio(&m_Module);
        AudioManager::SetOutputOverride(audio::kOutputLoopback);
        AudioManager::SetMixingRateOverride(kRate);
        manager = static_cast<AudioManager*>(
            Object::CreateObjectByClassID(AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetGlobalManager(kAudioManager, manager);
        manager->FinishLoad(0);
        system = manager->GetKitSystem();
    }
    void Stop()
    {
        for (AudioClip* clip : m_Clips)
            DeleteObjectImmediately(clip);
        m_Clips.clear();
        SetGlobalManager(kAudioManager, nullptr);
        DeleteObjectImmediately(manager);
        manager = nullptr;
        system = nullptr;
        AudioManager::SetMixingRateOverride(0);
        SetIAudio(m_PreviousModule);
    }
    // A clip of a steady level: a tone would make the overlapping sums depend on phase.
    managed::Ref<OrvelEngine::AudioClip> Level(float level, float seconds = 0.5f)
    {
        auto* clip = static_cast<AudioClip*>(
            Object::CreateObjectByClassID(AudioClip::kClassID, 0, kMemAudio, kCreateObjectDefault));
        std::vector<float> samples(size_t(kRate * seconds), level);
        const std::vector<uint8_t> bytes = synth::EncodeWav(samples, 1, kRate, synth::kWavFloat32);
        clip->SetDataFromMemory(bytes.data(), uint32_t(bytes.size()), false, false, 0, false, audio::kTypeWav, 0);
        m_Clips.push_back(clip);
        return managed::Ref<OrvelEngine::AudioClip>(reinterpret_cast<OrvelEngine::AudioClip*>(ScriptingWrapperFor(clip)));
    }
    // The middle sample's level of the next rendered block (left channel).
    float Sound(int32_t frames = 2400)
    {
        std::vector<float> out(size_t(frames) * 2);
        if (system == nullptr || system->RenderLoopback(out.data(), frames) != audio::kOk)
            return -1.0f;
        return out[size_t(frames)];
    }

    AudioManager* manager = nullptr;
    audio::System* system = nullptr;

private:
    AudioModule m_Module;
    IAudio* m_PreviousModule = nullptr;
    std::vector<AudioClip*> m_Clips;
};
