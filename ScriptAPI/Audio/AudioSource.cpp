#include "ScriptAPI/Audio/AudioSource.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
ORVEL_DEFINE_CLASS(AudioListener, Behaviour, "OrvelEngine.dll", "OrvelEngine", "AudioListener")
{
    c.Sealed();
}
ORVEL_DEFINE_CLASS(AudioSource, Behaviour, "OrvelEngine.dll", "OrvelEngine", "AudioSource")
{
    c.Sealed();
}

float AudioListener::get_volume()
{
    return ORVEL_ICALL(float (*)(), "OrvelEngine.AudioListener::get_volume()")();
}

float AudioSource::get_volume()
{
    return ORVEL_ICALL(float (*)(AudioSource*), "OrvelEngine.AudioSource::get_volume()")(this);
}

void AudioSource::set_volume(float value)
{
    ORVEL_ICALL(void (*)(AudioSource*, float), "OrvelEngine.AudioSource::set_volume(System.Single)")(this, value);
}

float AudioSource::get_pitch()
{
    return ORVEL_ICALL(float (*)(AudioSource*), "OrvelEngine.AudioSource::get_pitch()")(this);
}

void AudioSource::set_pitch(float value)
{
    ORVEL_ICALL(void (*)(AudioSource*, float), "OrvelEngine.AudioSource::set_pitch(System.Single)")(this, value);
}

managed::Ref<AudioClip> AudioSource::get_clip()
{
    return ORVEL_ICALL(AudioClip* (*)(AudioSource*), "OrvelEngine.AudioSource::get_clip()")(this);
}

void AudioSource::set_clip(AudioClip* value)
{
    ORVEL_ICALL(void (*)(AudioSource*, AudioClip*), "OrvelEngine.AudioSource::set_clip(OrvelEngine.AudioClip)")(this,
                                                                                                                value);
}

void AudioSource::Play(uint64_t delay)
{
    ORVEL_ICALL(void (*)(AudioSource*, uint64_t), "OrvelEngine.AudioSource::Play(System.UInt64)")(this, delay);
}

void AudioSource::Stop()
{
    ORVEL_ICALL(void (*)(AudioSource*), "OrvelEngine.AudioSource::Stop()")(this);
}

bool AudioSource::get_isPlaying()
{
    return ORVEL_ICALL(bool (*)(AudioSource*), "OrvelEngine.AudioSource::get_isPlaying()")(this);
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale)
{
    ORVEL_ICALL(void (*)(AudioSource*, AudioClip*, float),
                "OrvelEngine.AudioSource::PlayOneShot(OrvelEngine.AudioClip,System.Single)")(this, clip, volumeScale);
}

void AudioSource::set_loop(bool value)
{
    ORVEL_ICALL(void (*)(AudioSource*, bool), "OrvelEngine.AudioSource::set_loop(System.Boolean)")(this, value);
}

void AudioSource::set_playOnAwake(bool value)
{
    ORVEL_ICALL(void (*)(AudioSource*, bool), "OrvelEngine.AudioSource::set_playOnAwake(System.Boolean)")(this, value);
}
} // namespace OrvelEngine
