#include "Game/Fishing/SoundManager.h"

#include <array>
#include <cstdio>
#include <string>

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PlayerRecords.h"
#include "Game/Data/TableManager.h"
#include "Platform/Managed/Runtime.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaGameVolume.h"

using managed::Ref;
using OrvelEngine::AudioClip;
using OrvelEngine::AudioSource;
using System::String;

namespace
{
// Sound-table row of each sound id; 0 where the id has none.
constexpr std::array<int32_t, 42> kSoundRows = {
    1021, 1022, 1023, 1024, 1025, 1022, 1022, 1022, 1017, 1018, 1019, 1020, 1001, 1002,
    1004, 1005, 1012, 1013, 1003, 1011, 1010, 1014, 1015, 1006, 1007, 1008, 1009, 1016,
    1034, 1031, 1026, 1027, 1028, 1029, 1030, 1032, 0,    1033, 1035, 1038, 1036, 1037};

constexpr int32_t kSoundAlert = 15;
constexpr int32_t kSoundBulletHit = 27;
constexpr int32_t kSoundDrawMusic = 26;
constexpr int32_t kSoundFirstFire = 0;
constexpr int32_t kSoundFireClipCount = 8;
constexpr int32_t kSoundFirstTrack = 8;
constexpr int32_t kSoundTrackCount = 4;
constexpr float kSoundVoiceScale = 0.7f;
constexpr float kSoundAlertRepeatSeconds = 2.0f;

bool SoundManagerAlive(OrvelEngine::Object* target)
{
    return OrvelEngine::Object::op_Implicit(target);
}

// What the toolkit's sound components read: a side switched off reads as 0; no manager, nothing plays.
float SoundManagerToolkitVolume(bool isEffect)
{
    Ref<SoundManager> manager = SoundManager::Instance;
    if (!SoundManagerAlive(manager.Get()))
        return 0.0f;
    if (isEffect)
        return manager->EffectsEnabled ? manager->EffectVolume : 0.0f;
    return manager->get_enabled() ? manager->MusicVolume : 0.0f;
}

// The settings' volumes reach the live manager.
void SoundManagerTakeMusicVolume(float volume)
{
    Ref<SoundManager> manager = SoundManager::Instance;
    if (SoundManagerAlive(manager.Get()))
        manager->SetMusicVolume(volume);
}

void SoundManagerTakeEffectVolume(float volume)
{
    Ref<SoundManager> manager = SoundManager::Instance;
    if (SoundManagerAlive(manager.Get()))
        manager->SetEffectVolume(volume);
}

bool SoundManagerCutsVoice(int32_t soundId)
{
    return soundId == 16 || soundId == 17 || soundId == 22;
}

// Each clip the manager starts gets a line: a run without a sound device still shows what would be heard.
void SoundManagerLogStart(AudioSource* source, AudioClip* clip, float volume)
{
    // A line of the runtime's own (no script stack after it): one a clip keeps the log readable.
    managed::LogRuntimeMessage(managed::kLogInfo, "SoundManager: %s starts %s at volume %.2f",
                               source->get_gameObject()->get_name()->ToUtf8().c_str(), clip->get_name()->ToUtf8().c_str(),
                               static_cast<double>(volume));
}

// Plays the clip once on the channel at the given volume.
void SoundManagerPlayOnce(AudioSource* source, AudioClip* clip, float volume)
{
    source->set_clip(clip);
    source->set_loop(false);
    source->set_volume(volume);
    source->Play();
    SoundManagerLogStart(source, clip, volume);
}

// The settings pass their volumes on from boot: with no manager awake the slots' calls change nothing.
[[maybe_unused]] const bool s_VolumeSlotsFilled = [] {
    GameSettings::Slots() = {&SoundManagerTakeMusicVolume, &SoundManagerTakeEffectVolume};
    return true;
}();
} // namespace

ORVEL_DEFINE_CLASS(SoundManager, MonoSingleton<SoundManager>, "Assembly-CSharp.dll", "", "SoundManager")
{
}

void SoundManager::Ctor()
{
    Playlist = managed::New<ClipList>();
    FireClips = managed::New<ClipList>();
    PlaylistIndex = 0;
    EffectsEnabled = true;
    MusicVolume = 0.0f;
    EffectVolume = 0.0f;
}

void SoundManager::Awake()
{
    MonoSingleton<SoundManager>::Awake();
    MusicSource = GetComponent<AudioSource>();
    // A manager placed without a music source still rotates its tracks, on a child of its own.
    if (!SoundManagerAlive(MusicSource.Get()))
        MusicSource = NewChildSource(kMusicChannelName, MusicVolume);
    Channel(EffectSource, kEffectChannelName);
    Channel(VoiceSource, kVoiceChannelName);
    Channel(HitSource, kHitChannelName);
    Channel(FireSource, kFireChannelName);
    PexaGameVolume::reader = PexaGameVolume::Reader::Create<&SoundManagerToolkitVolume>();
    GameSettings::Slots() = {&SoundManagerTakeMusicVolume, &SoundManagerTakeEffectVolume};
}

Ref<AudioSource> SoundManager::Channel(Ref<AudioSource>& source, const char* name)
{
    if (SoundManagerAlive(source.Get()))
        return source;
    // A channel made again keeps the player's effect volume, not the source's default.
    source = NewChildSource(name, EffectVolume);
    return source;
}

Ref<AudioSource> SoundManager::NewChildSource(const char* name, float volume)
{
    Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(String::New(name));
    // Added while inactive, so that the new source does not try to play on awake without a clip.
    holder->SetActive(false);
    holder->get_transform()->set_parent(get_transform().Get());
    Ref<AudioSource> made = holder->AddComponent<AudioSource>();
    made->set_playOnAwake(false);
    made->set_volume(volume);
    holder->SetActive(true);
    return made;
}

void SoundManager::PlayWhenFree(Ref<AudioSource>& source, const char* name, AudioClip* clip, float volume)
{
    Ref<AudioSource> channel = Channel(source, name);
    if (!channel->get_isPlaying())
        SoundManagerPlayOnce(channel.Get(), clip, volume);
}

Ref<String> SoundManager::ClipNameForId(int32_t soundId)
{
    if (soundId < 0 || soundId >= static_cast<int32_t>(kSoundRows.size()) || kSoundRows[soundId] == 0)
        return nullptr;
    Ref<SoundTable> table = TableManager::get_Instance()->soundTable;
    if (!table)
        return String::New("");
    return table->GetClipName(kSoundRows[soundId]);
}

Ref<AudioClip> SoundManager::LoadClip(String* name)
{
    if (name == nullptr || name->get_Length() == 0)
        return nullptr;
    if (!ClipCache)
        ClipCache = managed::New<ClipMap>();
    Ref<AudioClip> cached;
    if (ClipCache->TryGetValue(name, cached))
    {
        if (SoundManagerAlive(cached.Get()))
            return cached;
        ClipCache->Remove(name);
    }
    Ref<AudioClip> loaded = OrvelEngine::Resources::Load<AudioClip>(name);
    if (SoundManagerAlive(loaded.Get()))
        ClipCache->set_Item(name, loaded.Get());
    return loaded;
}

Ref<AudioClip> SoundManager::LoadClipById(int32_t soundId)
{
    return LoadClip(ClipNameForId(soundId).Get());
}

void SoundManager::PlayEffect(int32_t soundId, float volumeScale)
{
    HandlerCalls::Record("SoundManager.PlayEffect");
    if (!EffectsEnabled)
        return;
    LastClip = LoadClipById(soundId);
    if (!SoundManagerAlive(LastClip.Get()))
        return;
    PlayWhenFree(EffectSource, kEffectChannelName, LastClip.Get(), EffectVolume * volumeScale);
    if (soundId == kSoundAlert)
        StartCoroutine(RepeatAlert());
}

managed::Enumerator SoundManager::RepeatAlert()
{
    for (int32_t repeat = 0; repeat < 2; ++repeat)
    {
        co_yield managed::New<OrvelEngine::WaitForSeconds>(kSoundAlertRepeatSeconds);
        Ref<AudioClip> clip = LoadClipById(kSoundAlert);
        if (SoundManagerAlive(clip.Get()))
            PlayWhenFree(EffectSource, kEffectChannelName, clip.Get(), EffectVolume);
    }
}

void SoundManager::PlayVoice(int32_t soundId)
{
    HandlerCalls::Record("SoundManager.PlayVoice");
    if (!EffectsEnabled)
        return;
    LastClip = LoadClipById(soundId);
    if (!SoundManagerAlive(LastClip.Get()))
        return;
    Ref<AudioSource> source = Channel(VoiceSource, kVoiceChannelName);
    if (source->get_isPlaying())
    {
        if (!SoundManagerCutsVoice(soundId))
            return;
        source->Stop();
    }
    SoundManagerPlayOnce(source.Get(), LastClip.Get(), EffectVolume * kSoundVoiceScale);
}

void SoundManager::PlayFishSound(AudioClip* clip)
{
    if (!EffectsEnabled)
        return;
    LastClip = clip;
    if (!SoundManagerAlive(clip))
        return;
    PlayWhenFree(VoiceSource, kVoiceChannelName, clip, EffectVolume * kSoundVoiceScale);
}

void SoundManager::PlayHitSound()
{
    if (!EffectsEnabled)
        return;
    LastClip = LoadClipById(kSoundBulletHit);
    if (!SoundManagerAlive(LastClip.Get()))
        return;
    PlayWhenFree(HitSource, kHitChannelName, LastClip.Get(), EffectVolume);
}

void SoundManager::PlayFireSound(int32_t gunId)
{
    if (!EffectsEnabled)
        return;
    Ref<AudioClip> clip = GetFireClip(gunId);
    if (!SoundManagerAlive(clip.Get()))
        return;
    Ref<AudioSource> source = Channel(FireSource, kFireChannelName);
    if (source->get_isPlaying())
        source->Stop();
    SoundManagerPlayOnce(source.Get(), clip.Get(), EffectVolume);
}

Ref<AudioClip> SoundManager::GetFireClip(int32_t gunId)
{
    if (gunId == 21 || gunId == 22)
        gunId = 0;
    if (FireClips->get_Count() == 0)
        for (int32_t id = kSoundFirstFire; id < kSoundFirstFire + kSoundFireClipCount; ++id)
            FireClips->Add(LoadClipById(id).Get());
    // Guns outside the list have no fire sound.
    if (gunId < 0 || gunId >= FireClips->get_Count())
        return nullptr;
    return FireClips->get_Item(gunId);
}

void SoundManager::FillPlaylist()
{
    if (Playlist->get_Count() != 0)
        return;
    for (int32_t id = kSoundFirstTrack; id < kSoundFirstTrack + kSoundTrackCount; ++id)
        Playlist->Add(LoadClipById(id).Get());
}

void SoundManager::Update()
{
    if (MusicSource->get_isPlaying())
        return;
    FillPlaylist();
    Ref<AudioClip> track = Playlist->get_Item(PlaylistIndex);
    MusicSource->set_clip(track.Get());
    PlaylistIndex = PlaylistIndex + 1;
    if (PlaylistIndex >= Playlist->get_Count())
        PlaylistIndex = 0;
    // A track whose clip did not load is skipped silently: the source warns when played without a clip.
    if (SoundManagerAlive(track.Get()))
    {
        MusicSource->Play();
        SoundManagerLogStart(MusicSource.Get(), track.Get(), MusicSource->get_volume());
    }
}

void SoundManager::PlayDrawMusic()
{
    if (MusicSource->get_isPlaying())
        MusicSource->Stop();
    Ref<AudioClip> music = LoadClipById(kSoundDrawMusic);
    MusicSource->set_clip(music.Get());
    MusicSource->set_loop(true);
    MusicSource->set_volume(MusicVolume);
    if (EffectsEnabled && SoundManagerAlive(music.Get()))
    {
        MusicSource->Play();
        SoundManagerLogStart(MusicSource.Get(), music.Get(), MusicVolume);
    }
}

void SoundManager::ResumeBackgroundMusic()
{
    if (MusicSource->get_isPlaying())
        MusicSource->Stop();
    FillPlaylist();
    Ref<AudioClip> first = Playlist->get_Item(0);
    MusicSource->set_clip(first.Get());
    MusicSource->set_loop(false);
    MusicSource->set_volume(MusicVolume);
    if (EffectsEnabled && SoundManagerAlive(first.Get()))
    {
        MusicSource->Play();
        SoundManagerLogStart(MusicSource.Get(), first.Get(), MusicVolume);
    }
}

void SoundManager::SetMusicVolume(float value)
{
    set_enabled(value > 0.0f);
    MusicVolume = value;
    MusicSource->set_volume(value);
}

void SoundManager::SetEffectVolume(float value)
{
    EffectsEnabled = value > 0.0f;
    EffectVolume = value;
    for (Ref<AudioSource> source : {EffectSource, VoiceSource, HitSource, FireSource})
        if (SoundManagerAlive(source.Get()))
            source->set_volume(value);
}

float SoundManager::get_MusicVolume()
{
    return MusicVolume;
}

float SoundManager::get_EffectVolume()
{
    return EffectVolume;
}
