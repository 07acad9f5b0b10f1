#pragma once
// SoundManager: the game's sounds. Music rotates through the background tracks on the manager's own
// audio source; short sounds go to four child channels (effects, voices, bullet hits, cannon fire) so
// that one kind never cuts off another. Sounds are named by sound id; the id leads to a sound-table row
// whose text is the clip's resource name. A volume of 0 switches its side off.
#include <cstdint>
#include "Game/Data/MonoSingleton.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/Coroutine.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/List.h"

// The scene's one SoundManager is MonoSingleton<SoundManager>::Instance, null outside its scene.
class SoundManager : public MonoSingleton<SoundManager>
{
    ORVEL_CLASS(SoundManager)
public:
    using ClipList = System::Collections::Generic::List<OrvelEngine::AudioClip>;
    using ClipMap = System::Collections::Generic::Dictionary<System::String, OrvelEngine::AudioClip>;

    // Loaded clips by resource name, for the whole run.
    ORVEL_DECLARE_STATIC_FIELD(ClipCache, managed::Ref<ClipMap>);

    ORVEL_DECLARE_FIELD(MusicSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(EffectSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(VoiceSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(HitSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(FireSource, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(Playlist, managed::Ref<ClipList>);
    ORVEL_DECLARE_FIELD(FireClips, managed::Ref<ClipList>);
    ORVEL_DECLARE_FIELD(PlaylistIndex, int32_t);
    ORVEL_DECLARE_FIELD(EffectsEnabled, bool);
    ORVEL_DECLARE_FIELD(LastClip, managed::Ref<OrvelEngine::AudioClip>);
    ORVEL_DECLARE_FIELD(MusicVolume, float);
    ORVEL_DECLARE_FIELD(EffectVolume, float);

    // The child objects of the four short-sound channels, and of the music when the manager's own object has no
    // audio source.
    static constexpr const char* kMusicChannelName = "MusicChannel";
    static constexpr const char* kEffectChannelName = "EffectChannel";
    static constexpr const char* kVoiceChannelName = "VoiceChannel";
    static constexpr const char* kHitChannelName = "HitChannel";
    static constexpr const char* kFireChannelName = "FireChannel";

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Update, void());

    // The clip's resource name for a sound id; null for an id without a row, empty for a missing row.
    ORVEL_DECLARE_STATIC_METHOD(ClipNameForId, managed::Ref<System::String>(int32_t soundId));
    // Loads once per name; a failed load caches nothing and is tried again next time.
    ORVEL_DECLARE_STATIC_METHOD(LoadClip, managed::Ref<OrvelEngine::AudioClip>(System::String* name));
    ORVEL_DECLARE_STATIC_METHOD(LoadClipById, managed::Ref<OrvelEngine::AudioClip>(int32_t soundId));

    ORVEL_DECLARE_METHOD(PlayEffect, void(int32_t soundId, float volumeScale));
    ORVEL_DECLARE_METHOD(PlayVoice, void(int32_t soundId));
    ORVEL_DECLARE_METHOD(PlayFishSound, void(OrvelEngine::AudioClip* clip));
    ORVEL_DECLARE_METHOD(PlayHitSound, void());
    ORVEL_DECLARE_METHOD(PlayFireSound, void(int32_t gunId));
    ORVEL_DECLARE_METHOD(GetFireClip, managed::Ref<OrvelEngine::AudioClip>(int32_t gunId));
    ORVEL_DECLARE_METHOD(PlayDrawMusic, void());
    ORVEL_DECLARE_METHOD(ResumeBackgroundMusic, void());
    ORVEL_DECLARE_METHOD(SetMusicVolume, void(float value));
    ORVEL_DECLARE_METHOD(SetEffectVolume, void(float value));
    ORVEL_DECLARE_METHOD(get_MusicVolume, float());
    ORVEL_DECLARE_METHOD(get_EffectVolume, float());

    // Sound 15 plays twice more, 2 s apart, each time only when the effect channel is free.
    ORVEL_DECLARE_METHOD(RepeatAlert, managed::Enumerator());

private:
    // The channel's source, created again (child object, audio source, at EffectVolume) when it is gone.
    managed::Ref<OrvelEngine::AudioSource> Channel(managed::Ref<OrvelEngine::AudioSource>& source, const char* name);
    managed::Ref<OrvelEngine::AudioSource> NewChildSource(const char* name, float volume);
    // Plays the clip once on the channel unless the channel is busy (the request is then dropped).
    void PlayWhenFree(managed::Ref<OrvelEngine::AudioSource>& source, const char* name, OrvelEngine::AudioClip* clip,
                      float volume);
    void FillPlaylist();
};
