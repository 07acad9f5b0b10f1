#pragma once
// The audio manager (global manager 3): owns the audio layer's system and its fixed tree of channel
// groups, lists the live sources, listeners and reverb zones, pauses and resumes all sound together and
// runs the per-frame and per-fixed-step audio updates. Main thread only, except where noted.
#include <atomic>
#include <string>

#include "Platform/Audio/AudioLayer.h"
#include "Runtime/Audio/AudioKitError.h"
#include "Runtime/Audio/AudioLists.h"
#include "Runtime/Objects/GameManager.h"

namespace Orvel
{
class GameObject;
}
struct Vector3f;
class WWW;
class AudioClip;
class ScriptBufferPool;

class AudioManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager, 11)
    DECLARE_OBJECT_SERIALIZE()
public:
    AudioManager(MemLabelId label, ObjectCreationMode mode);
    ~AudioManager() override;

    void FinishLoad(int32_t mode) override;

    bool InitFMOD();
    bool InitOutput();
    void ShutdownKit();
    void RestartKit();
    // True for success; otherwise keeps the code and text as the last error and logs prefix + text.
    bool CheckKitResult(int32_t code, const char* prefix);

    void SetPause(bool paused);
    bool IsPaused() const { return m_Paused; }
    void StartQueuedSources();
    void Update();
    void FixedUpdate();

    audio::Sound* CreateKitSound(const char* nameOrData, audio::CreateSoundInfo info, uint32_t mode,
                                 bool hardwareDecoding, AudioClip* clip);
    audio::Sound* CreateDownloadSound(WWW* download, bool threeD, int32_t audioType, int32_t format, int32_t frequency,
                                      int32_t channels, bool stream, bool compressed);
    audio::Channel PlayKitSound(audio::Sound* sound, bool paused);
    void SetListenerAttributes(const audio::Vector& position, const audio::Vector& velocity,
                               const audio::Vector& forward, const audio::Vector& up);
    // 1 (fixed step) when the game object or an ancestor has a rigid body (class 54), else 2 (per frame).
    static int32_t ChooseVelocityUpdateMode(Orvel::GameObject* gameObject);

    // Lists.
    void MoveSourceToList(AudioListedSource& source, bool paused);
    void RemoveSource(AudioListedSource& source);
    void QueueSourcePlay(AudioListedSource& source, double delaySeconds);
    void AddListener(AudioListedBehaviour& listener) { m_Listeners.PushBack(listener.node); }
    void RemoveListener(AudioListedBehaviour& listener) { m_Listeners.Remove(listener.node); }
    AudioListedBehaviour* GetCurrentListener() const;
    void AddReverbZone(AudioListedBehaviour& zone) { m_ReverbZones.PushBack(zone.node); }
    void RemoveReverbZone(AudioListedBehaviour& zone) { m_ReverbZones.Remove(zone.node); }
    bool IsInPausedList(const AudioListedSource& source) const { return source.playNode.m_List == &m_PausedSources; }
    bool IsInPlayingList(const AudioListedSource& source) const { return source.playNode.m_List == &m_PlayingSources; }

    // Created once on first use (from any thread, the mixer's among them); never while shutting down.
    ScriptBufferPool* GetScriptBufferPool();

    audio::System* GetKitSystem() const { return m_System; }
    audio::ChannelGroup* GetChannelGroupFXIgnoreVolume() const { return m_FXIgnoreVolume; }
    audio::ChannelGroup* GetChannelGroupFXUseVolume() const { return m_FXUseVolume; }
    audio::ChannelGroup* GetChannelGroupNoFXIgnoreVolume() const { return m_NoFXIgnoreVolume; }
    audio::ChannelGroup* GetChannelGroupNoFXUseVolume() const { return m_NoFXUseVolume; }
    audio::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    float GetAppliedVolume() const { return m_AppliedVolume; }
    int32_t GetInitialisedSpeakerMode() const { return m_InitialisedSpeakerMode; }
    // The last layer error, recorded from whichever thread met it.
    std::string GetLastErrorText() const { return m_LastError.GetText(); }
    int32_t GetLastErrorCode() const { return m_LastError.GetCode(); }
    uint64_t GetAccumulatedPausedTime() const { return m_AccumulatedPausedTime; }
    void RecordKitError(int32_t code);

    // For tests: the output the next start-up uses (the layer's output types), and the mixing rate.
    static void SetOutputOverride(int32_t output);
    static void SetMixingRateOverride(int32_t rate);

    // Serialized settings.
    float m_Volume = 1.0f;
    float m_RolloffScale = 1.0f;
    float m_SpeedOfSound = 347.0f;
    float m_DopplerFactor = 1.0f;
    int32_t m_DefaultSpeakerMode = 2;
    int32_t m_DSPBufferSize = 0;
    bool m_DisableAudio = false;

private:
    // The mixer clock in samples (0 without a system).
    uint64_t MixerClock();

    float m_AppliedVolume = 1.0f;
    bool m_Paused = false;
    AudioList<AudioListedSource> m_PlayingSources;
    AudioList<AudioListedSource> m_PausedSources;
    AudioList<AudioListedBehaviour> m_Listeners;
    AudioList<AudioListedSource> m_ScheduledSources;
    AudioList<AudioListedBehaviour> m_ReverbZones;
    audio::System* m_System = nullptr;
    audio::ChannelGroup* m_MasterGroup = nullptr;
    audio::ChannelGroup* m_FXIgnoreVolume = nullptr;
    audio::ChannelGroup* m_FXUseVolume = nullptr;
    audio::ChannelGroup* m_NoFXIgnoreVolume = nullptr;
    audio::ChannelGroup* m_NoFXUseVolume = nullptr;
    int32_t m_InitialisedSpeakerMode = 2;
    int32_t m_DriverCaps = 0;
    int32_t m_DriverSpeakerMode = 2;
    AudioKitErrorRecord m_LastError;
    std::atomic<ScriptBufferPool*> m_ScriptBufferPool{nullptr};
    std::atomic<bool> m_ShuttingDown{false};
    uint64_t m_AccumulatedPausedTime = 0;
    uint64_t m_PauseStart = 0;
};

AudioManager& GetAudioManager();
AudioManager* FindAudioManager();

// A vector in the layer's form.
audio::Vector ToKit(const Vector3f& v);
// The memory label of a layer memory type.
MemLabelId KitMemoryLabel(uint32_t type);
void* KitAllocate(uint32_t size, uint32_t type);
void* KitReallocate(void* block, uint32_t size, uint32_t type);
void KitFree(void* block, uint32_t type);
// The start on the mixer clock of a source queued with a delay (seconds at rate samples per second).
uint64_t ScheduledStartSamples(double delaySeconds, int32_t rate, uint64_t now, uint64_t pausedTime);

template <class TransferFunction>
void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", 0x800);
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
    transfer.Transfer(m_DisableAudio, "m_DisableAudio");
}
