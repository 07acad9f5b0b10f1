#pragma once
// OrvelEngine.AudioSource and OrvelEngine.AudioListener: the audio components seen from scripts.
// Every member is an internal call; the shorter overloads fill in their defaults (no delay, volume
// scale 1).
#include <cstdint>

#include "ScriptAPI/Audio/AudioClip.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class AudioListener : public Behaviour
{
    ORVEL_CLASS(AudioListener)
public:
    // The volume the audio manager applies to everything heard.
    static float get_volume();
    ORVEL_EXPOSE(get_volume);
};

class AudioSource : public Behaviour
{
    ORVEL_CLASS(AudioSource)
public:
    float get_volume();
    ORVEL_EXPOSE(get_volume);
    // Clamped to 0 ... 1 by the source.
    void set_volume(float value);
    ORVEL_EXPOSE(set_volume);
    float get_pitch();
    ORVEL_EXPOSE(get_pitch);
    // An infinite or NaN pitch is refused with a warning.
    void set_pitch(float value);
    ORVEL_EXPOSE(set_pitch);
    managed::Ref<AudioClip> get_clip();
    ORVEL_EXPOSE(get_clip);
    // Null or destroyed clears the clip.
    void set_clip(AudioClip* value);
    ORVEL_EXPOSE(set_clip);
    // delay: samples at 44100 Hz (deprecated: it warns when not 0).
    void Play(uint64_t delay);
    ORVEL_EXPOSE_AS(Play, void (AudioSource::*)(uint64_t));
    void Play() { Play(0); }
    void Stop();
    ORVEL_EXPOSE(Stop);
    bool get_isPlaying();
    ORVEL_EXPOSE(get_isPlaying);
    // A null or destroyed clip plays nothing.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    ORVEL_EXPOSE_AS(PlayOneShot, void (AudioSource::*)(AudioClip*, float));
    void PlayOneShot(AudioClip* clip) { PlayOneShot(clip, 1.0f); }
    void set_loop(bool value);
    ORVEL_EXPOSE(set_loop);
    void set_playOnAwake(bool value);
    ORVEL_EXPOSE(set_playOnAwake);
};
} // namespace OrvelEngine
