#include "Runtime/Audio/AudioModule.h"

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioEffectFilters.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Video/WebCamTexture.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Objects/ModuleRegistry.h"
#include "Runtime/Player/EngineStartupSlots.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
// The slots call through the registered module, so nothing happens without one.
void AudioFixedUpdateSlot()
{
    if (IAudio* module = GetIAudio())
        module->FixedStep();
}
void AudioUpdateSlot()
{
    if (IAudio* module = GetIAudio())
        module->FrameUpdate();
}
void VideoUpdateSlot()
{
    if (IAudio* module = GetIAudio())
        module->UpdateAllVideo();
}
void AudioPauseSlot(bool paused)
{
    if (IAudio* module = GetIAudio())
        module->SetAudioPaused(paused);
}
void VideoPauseSlot()
{
    if (IAudio* module = GetIAudio())
        module->PauseAllVideo();
}
void VideoStopSlot()
{
    if (IAudio* module = GetIAudio())
        module->StopAllVideo();
}
} // namespace

void AudioModule::SetAudioPaused(bool paused)
{
    if (AudioManager* manager = FindAudioManager())
        manager->SetPause(paused);
}

void AudioModule::FixedStep()
{
    if (AudioManager* manager = FindAudioManager())
        manager->FixedUpdate();
}

void AudioModule::FrameUpdate()
{
    if (AudioManager* manager = FindAudioManager())
        manager->Update();
}

AudioClip* AudioModule::CreateClipFromDownload(WWW* download, bool threeD, bool stream, bool compressed,
                                               int32_t audioType)
{
    return AudioClip::CreateClipFromDownload(download, threeD, stream, compressed, audioType);
}

AudioClip* AudioModule::CreateCompressedClip(WWW* source) { return AudioClip::CreateCompressedClip(source); }

bool AudioModule::IsAudioExtensionSupported(const char* text)
{
    const int32_t type = AudioClip::TypeFromExtension(text != nullptr ? text : "");
    return type != audio::kTypeUnknown && type != audio::kTypeOggVorbis;
}

audio::Unit* AudioModule::GetScriptFilterUnit(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetOrCreateUnit() : nullptr;
}

AudioCustomFilter* AudioModule::CreateScriptFilter(Object* scriptBehaviour)
{
    if (scriptBehaviour == nullptr || !scriptBehaviour->IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
        return nullptr;
    return new AudioCustomFilter(static_cast<Orvel::MonoBehaviour*>(scriptBehaviour));
}

void AudioModule::DestroyScriptFilter(AudioCustomFilter* filter)
{
    delete filter;
}

audio::Unit* AudioModule::FindScriptFilterUnit(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetUnit() : nullptr;
}

void AudioModule::SetUnitBypass(audio::Unit* unit, bool bypass)
{
    audio::System* system = AudioKitSystem();
    int32_t type = -1;
    if (unit == nullptr || system == nullptr || system->GetUnitType(unit, &type) != audio::kOk)
        return;
    if (type == audio::kUnitCustom)
    {
        if (auto* filter = static_cast<AudioCustomFilter*>(audio::UnitUserData(unit)))
            filter->SetBypass(bypass);
        return;
    }
    system->SetUnitBypass(unit, bypass);
}

void AudioModule::StopAllVideo() { BaseVideoTexture::StopAll(); }
void AudioModule::UpdateAllVideo() { BaseVideoTexture::UpdateAll(); }
void AudioModule::PauseAllVideo() { BaseVideoTexture::PauseAll(); }

void AudioModule::ReloadAudioSettings(int32_t mode)
{
    if (AudioManager* manager = FindAudioManager())
        manager->FinishLoad(mode);
}

void RegisterAudioClasses()
{
    // The audio components and video textures register here as they arrive.
    REGISTER_CLASS_CALLBACKS(AudioManager, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioClip, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioBehaviour, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioListener, &AudioListener::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioSource, &AudioSource::InitializeClass, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioLowPassFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioHighPassFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioEchoFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioDistortionFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioChorusFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioReverbFilter, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(AudioReverbZone, nullptr, nullptr, nullptr);
    REGISTER_CLASS_CALLBACKS(WebCamTexture, nullptr, nullptr, nullptr);
}

void RegisterModule_Audio()
{
    static AudioModule s_Module;
    SetBuiltinModuleCallbacks(kAudioModule, &RegisterAudioClasses, nullptr);
    SetIAudio(&s_Module);
    PlayerLoopSlots& loop = GetPlayerLoopSlots();
    loop.audioFixedUpdate = &AudioFixedUpdateSlot;
    loop.audioUpdate = &AudioUpdateSlot;
    loop.updateVideoTextures = &VideoUpdateSlot;
    EngineStartupSlots& startup = GetEngineStartupSlots();
    startup.setAudioPause = &AudioPauseSlot;
    startup.pauseVideoTextures = &VideoPauseSlot;
    startup.stopVideoTextures = &VideoStopSlot;
}

namespace
{
[[maybe_unused]] const bool s_AudioModuleRegistered = (RegisterModule_Audio(), true);
} // namespace
