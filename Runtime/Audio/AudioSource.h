#pragma once
// The component that plays sound at a game object's position: one main channel for its clip, any
// number of one-shot channels, and a private dry and wet group through which the filters on the game
// object apply (channel -> dry group -> wet group with the filters -> the manager's group). It computes
// 3D attenuation by its rolloff mode, feeds the layer position and velocity for Doppler, and drives pan
// level, spread and a low-pass cutoff from distance curves.
#include <functional>
#include <vector>

#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioLists.h"
#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Objects/PPtr.h"

class AudioClip;

class AudioSource : public AudioBehaviour, public AudioListedSource, public ScriptFilterPlayer
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour, 82)
    DECLARE_OBJECT_SERIALIZE()
public:
    enum RolloffMode
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    AudioSource(MemLabelId label, ObjectCreationMode mode);
    ~AudioSource() override;
    static void InitializeClass();

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoad(int32_t mode) override;
    void Deactivate(int32_t operation) override;
    // Play on awake; leaving stops everything.
    void JoinManagers() override;
    void LeaveManagers() override;

    // What the audio manager asks.
    bool IsPlaying() override;
    void PauseForSystem() override;
    void PauseOneShots() override;
    void ResumeOneShots() override;
    void Play(double delaySeconds) override;
    void ShiftScheduledStart(uint64_t ticks) override;
    void Update() override;
    void FixedUpdate() override;
    audio::Channel GetMainChannel() override { return m_Channel; }
    void ReleaseChannel(audio::Channel channel) override;
    void StopPlayingScriptFilter() override;

    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Stop(bool stopOneShots);
    // Audio shutdown: everything stopped, the filter units and the groups released.
    void Cleanup();

    void SetAudioClip(AudioClip* clip);
    AudioClip* GetAudioClip() const;
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    void SetLoop(bool loop);
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    void SetPriority(int32_t priority);
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    void SetPan(float pan);
    void SetDopplerLevel(float level);
    void SetMute(bool mute);

    void ApplyParameters();
    void SetupGroups();
    void ReleaseGroups();
    // The units of the game object's filters in component order; true when any was found.
    bool GetFilterUnits(std::vector<audio::Unit*>& units, bool create);
    void ApplyFilters();
    void UpdateChannels();

    float GetRolloffAttenuation(float distance);
    // The layer's rolloff callback: the channel's source answers, a channel without one gets 0.
    static float RolloffCallback(audio::Channel channel, float distance);
    static AudioSource* GetAudioSourceFromChannel(audio::Channel channel);

    audio::ChannelGroup* GetDryGroup() const { return m_DryGroup; }
    audio::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    size_t GetOneShotCount() const { return m_OneShots.size(); }
    audio::Channel GetOneShotChannel(size_t index) const { return m_OneShots[index]->channel; }
    audio::Unit* GetDirectlyPlayedUnit() const { return m_PlayedUnit; }
    int32_t GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }

    // Serialized fields.
    PPtr<AudioClip> m_AudioClip;
    bool m_PlayOnAwake = true;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_Mute = false;
    int32_t m_Priority = 128;
    float m_DopplerLevel = 1.0f;
    float m_MinDistance = 1.0f;
    float m_MaxDistance = 500.0f;
    float m_Pan2D = 0.0f;
    int32_t m_RolloffMode = kRolloffLogarithmic;
    bool m_BypassEffects = false;
    bool m_BypassListenerEffects = false;
    bool m_BypassReverbZones = false;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

private:
    // The main channel (record null), then each one-shot with its record; nothing without a layer.
    void ForEachChannel(const std::function<void(audio::System&, audio::Channel, AudioOneShotRecord*)>& apply);
    // One 3D update of a channel; false when the channel is none or gone.
    bool Update3D(audio::Channel channel, const Vector3f& position, const Vector3f& velocity);
    Vector3f CurrentVelocity(const Vector3f& position);
    Vector3f WorldPosition();
    void SetupDefaultCurves();
    void ForgetPlayedUnit();
    // Stops every channel and leaves the manager without touching other components (destruction).
    void StopChannelsOnly();
    void LeaveManagerWhenSilent();
    void SetChannelMode(audio::Channel channel);
    void RegisterWithManager();
    bool CanPlay();

    audio::Channel m_Channel;
    std::vector<AudioOneShotRecord*> m_OneShots;
    audio::ChannelGroup* m_DryGroup = nullptr;
    audio::ChannelGroup* m_WetGroup = nullptr;
    audio::Unit* m_PlayedUnit = nullptr;
    int32_t m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition = Vector3f(0.0f, 0.0f, 0.0f);
};

template <class TransferFunction>
void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_AudioClip, "m_audioClip");
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", 0x800);
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan2D, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Transfer(m_BypassListenerEffects, "BypassListenerEffects");
    transfer.Transfer(m_BypassReverbZones, "BypassReverbZones");
    transfer.Align();
    ORVEL_TRANSFER_CHECKED_CURVE(transfer, m_RolloffCustomCurve, "rolloffCustomCurve");
    ORVEL_TRANSFER_CHECKED_CURVE(transfer, m_PanLevelCustomCurve, "panLevelCustomCurve");
    ORVEL_TRANSFER_CHECKED_CURVE(transfer, m_SpreadCustomCurve, "spreadCustomCurve");
}
