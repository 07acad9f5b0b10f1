// The native bodies behind the script-side AudioClip, AudioListener and AudioSource: clip length, the
// applied master volume, and a source's volume, pitch, clip, playing, stopping, one-shots, loop and
// play-on-awake. A null or destroyed receiver raises before any effect; a missing clip argument is
// accepted (set_clip clears, PlayOneShot plays nothing).
#include <cmath>
#include <cstdint>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/ScriptBindings/BindingConversions.h"
#include "Runtime/Utilities/Log.h"

namespace
{
// Seconds per sample of the script's play delay, negated: a negative delay counts from the mixer clock.
constexpr double kAudioDelaySecondsPerSample = -2.2675736961451248e-05;

AudioSource* AudioSourceOf(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<AudioSource>(self);
}

float AudioClip_Get_Length(ScriptingObjectPtr self)
{
    return GetNativeOrThrow<AudioClip>(self)->GetLength();
}

// Without an audio manager nothing is attenuated: the default volume.
float AudioListener_Get_Volume()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr ? manager->GetAppliedVolume() : 1.0f;
}

float AudioSource_Get_Volume(ScriptingObjectPtr self)
{
    return AudioSourceOf(self)->GetVolume();
}

void AudioSource_Set_Volume(ScriptingObjectPtr self, float volume)
{
    AudioSourceOf(self)->SetVolume(volume);
}

float AudioSource_Get_Pitch(ScriptingObjectPtr self)
{
    return AudioSourceOf(self)->GetPitch();
}

void AudioSource_Set_Pitch(ScriptingObjectPtr self, float pitch)
{
    if (std::isinf(pitch) || std::isnan(pitch))
    {
        AudioSource* source = ScriptingObjectToNative<AudioSource>(self);
        const int32_t context = source != nullptr ? source->GetInstanceID() : 0;
        if (std::isinf(pitch))
            WarningStringObject("Attempt to set pitch to infinite value from script ignored!", context);
        else
            WarningStringObject("Attempt to set pitch to NaN value from script ignored!", context);
        return;
    }
    AudioSourceOf(self)->SetPitch(pitch);
}

ScriptingObjectPtr AudioSource_Get_Clip(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(AudioSourceOf(self)->GetAudioClip());
}

void AudioSource_Set_Clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    AudioSource* source = AudioSourceOf(self);
    source->SetAudioClip(ScriptingObjectToNative<AudioClip>(clip));
}

// The delay is a count of samples at 44100 Hz; the audio manager saturates a start beyond its clock.
void AudioSource_Play(ScriptingObjectPtr self, uint64_t delay)
{
    AudioSource* source = AudioSourceOf(self);
    if (delay != 0)
        WarningStringObject("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            source->GetInstanceID());
    source->Play(static_cast<double>(delay) * kAudioDelaySecondsPerSample);
}

void AudioSource_Stop(ScriptingObjectPtr self)
{
    AudioSourceOf(self)->Stop(true);
}

bool AudioSource_Get_IsPlaying(ScriptingObjectPtr self)
{
    return AudioSourceOf(self)->IsPlaying();
}

void AudioSource_PlayOneShot(ScriptingObjectPtr self, ScriptingObjectPtr clip, float volumeScale)
{
    AudioSource* source = AudioSourceOf(self);
    AudioClip* native = ScriptingObjectToNative<AudioClip>(clip);
    if (native != nullptr)
        source->PlayOneShot(*native, volumeScale);
}

void AudioSource_Set_Loop(ScriptingObjectPtr self, bool loop)
{
    AudioSourceOf(self)->SetLoop(loop);
}

void AudioSource_Set_PlayOnAwake(ScriptingObjectPtr self, bool value)
{
    AudioSourceOf(self)->SetPlayOnAwake(value);
}

void RegisterAudioBindings()
{
    RegisterInternalCall("OrvelEngine.AudioClip::get_length", &AudioClip_Get_Length);
    RegisterInternalCall("OrvelEngine.AudioListener::get_volume", &AudioListener_Get_Volume);
    RegisterInternalCall("OrvelEngine.AudioSource::get_volume", &AudioSource_Get_Volume);
    RegisterInternalCall("OrvelEngine.AudioSource::set_volume", &AudioSource_Set_Volume);
    RegisterInternalCall("OrvelEngine.AudioSource::get_pitch", &AudioSource_Get_Pitch);
    RegisterInternalCall("OrvelEngine.AudioSource::set_pitch", &AudioSource_Set_Pitch);
    RegisterInternalCall("OrvelEngine.AudioSource::get_clip", &AudioSource_Get_Clip);
    RegisterInternalCall("OrvelEngine.AudioSource::set_clip", &AudioSource_Set_Clip);
    RegisterInternalCall("OrvelEngine.AudioSource::Play", &AudioSource_Play);
    RegisterInternalCall("OrvelEngine.AudioSource::Stop", &AudioSource_Stop);
    RegisterInternalCall("OrvelEngine.AudioSource::get_isPlaying", &AudioSource_Get_IsPlaying);
    RegisterInternalCall("OrvelEngine.AudioSource::PlayOneShot", &AudioSource_PlayOneShot);
    RegisterInternalCall("OrvelEngine.AudioSource::set_loop", &AudioSource_Set_Loop);
    RegisterInternalCall("OrvelEngine.AudioSource::set_playOnAwake", &AudioSource_Set_PlayOnAwake);
}

const bool s_AudioBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterAudioBindings);
    return true;
}();
} // namespace
