#include "Runtime/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioEffectFilters.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AudioSource)
IMPLEMENT_OBJECT_SERIALIZE(AudioSource)

namespace
{
constexpr int32_t kRigidbodyClass = 54;

// A curve's value at t: a single key's value, else the curve at t held inside its key range.
float CurveValue(AnimationCurve& curve, float t)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return 0.0f;
    if (count == 1)
        return curve.GetKey(0).value;
    const std::pair<float, float> range = curve.GetRange();
    return curve.Evaluate(std::clamp(t, range.first, range.second));
}

void SetSingleKey(AnimationCurve& curve, float time, float value)
{
    const AnimationCurve::Keyframe key(time, value);
    curve.Assign(&key, &key + 1);
}

// An empty curve gets its default keys; a single key's value is held in [0, 1].
void CheckCurve(AnimationCurve& curve, bool twoKeys, float value)
{
    if (curve.GetKeyCount() == 0)
    {
        if (twoKeys)
        {
            const AnimationCurve::Keyframe keys[] = {{0.0f, 1.0f}, {1.0f, 0.0f}};
            curve.Assign(keys, keys + 2);
        }
        else
            SetSingleKey(curve, 0.0f, value);
    }
    else if (curve.GetKeyCount() == 1)
    {
        AnimationCurve::Keyframe key = curve.GetKey(0);
        key.value = std::clamp(key.value, 0.0f, 1.0f);
        curve.Assign(&key, &key + 1);
    }
}

// Stops a channel the source lets go of, first taking the source (or its one-shot record) off the channel: an
// ended channel keeps naming its owner, and a clip walking its stream instances must not reach a source or a
// record that is gone.
void StopAndDisown(audio::System* system, audio::Channel channel)
{
    system->SetUserData(channel, nullptr);
    system->Stop(channel);
}
} // namespace

AudioSource::AudioSource(MemLabelId label, ObjectCreationMode mode) : AudioBehaviour(label, mode)
{
    SetupDefaultCurves();
}

AudioSource::~AudioSource()
{
    // The game object's other components may be gone already: only our own channels and groups.
    StopChannelsOnly();
    ReleaseGroups();
}

void AudioSource::StopChannelsOnly()
{
    audio::System* system = AudioKitSystem();
    hasScheduledStart = false;
    if (system != nullptr && !m_Channel.IsNull())
        StopAndDisown(system, m_Channel);
    m_Channel = audio::Channel{};
    for (AudioOneShotRecord* record : m_OneShots)
    {
        if (system != nullptr)
            StopAndDisown(system, record->channel);
        delete record;
    }
    m_OneShots.clear();
    m_PlayedUnit = nullptr;
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveSource(*this);
}

void AudioSource::StopPlayingScriptFilter()
{
    // The filter is going away: it forgets us itself, and its unit takes the channel with it.
    if (m_PlayedUnit != nullptr)
        if (audio::System* system = AudioKitSystem())
            system->DisconnectUnit(m_PlayedUnit);
    m_PlayedUnit = nullptr;
    StopChannelsOnly();
}

void AudioSource::InitializeClass()
{
    RegisterMessageMethod<AudioSource, &AudioSource::ApplyFilters>(kOnDidAddComponent);
}

void AudioSource::SetupDefaultCurves()
{
    SetSingleKey(m_PanLevelCustomCurve, 0.0f, 1.0f);
    SetSingleKey(m_SpreadCustomCurve, 0.0f, 0.0f);
}

void AudioSource::Reset()
{
    Super::Reset();
    m_AudioClip = PPtr<AudioClip>();
    m_PlayOnAwake = true;
    m_Volume = 1.0f;
    m_Pitch = 1.0f;
    m_Loop = m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0f;
    m_MinDistance = 1.0f;
    m_MaxDistance = 500.0f;
    m_Pan2D = 0.0f;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = m_BypassListenerEffects = m_BypassReverbZones = false;
    m_RolloffCustomCurve.Assign(nullptr, nullptr);
    m_PanLevelCustomCurve.Assign(nullptr, nullptr);
    m_SpreadCustomCurve.Assign(nullptr, nullptr);
    CheckConsistency();
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    // Values that are not numbers take the defaults before the clamps, which NaN would slip through.
    m_Volume = ClampOrDefault(m_Volume, 0.0f, 1.0f, 1.0f);
    m_Pitch = ClampOrDefault(m_Pitch, -3.0f, 3.0f, 1.0f);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_DopplerLevel = ClampOrDefault(m_DopplerLevel, 0.0f, 5.0f, 1.0f);
    m_MinDistance = std::isfinite(m_MinDistance) ? std::max(m_MinDistance, 0.0f) : 1.0f;
    if (!std::isfinite(m_MaxDistance))
        m_MaxDistance = 500.0f;
    if (m_MaxDistance < m_MinDistance + 1e-6f)
        m_MaxDistance = m_MinDistance + 1e-6f;
    if (!std::isfinite(m_Pan2D))
        m_Pan2D = 0.0f;
    CheckCurve(m_RolloffCustomCurve, true, 0.0f);
    CheckCurve(m_PanLevelCustomCurve, false, 1.0f);
    CheckCurve(m_SpreadCustomCurve, false, 0.0f);
}

void AudioSource::FinishLoad(int32_t mode)
{
    const bool active = IsGameObjectActive();
    if (active)
        SetupGroups();
    ApplyParameters();
    if ((mode & (1 | 4 | 8)) != 0 && active)
        m_LastPosition = WorldPosition();
    Super::FinishLoad(mode);
}

void AudioSource::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    ReleaseGroups();
}

void AudioSource::JoinManagers()
{
    if (m_PlayOnAwake && IsScenePlaying() && !IsPlaying() && CanPlay())
        Play(0.0);
}

void AudioSource::LeaveManagers() { Stop(true); }

bool AudioSource::CanPlay() { return GetEnabled() && GetGameObjectPtr() != nullptr && IsGameObjectActive(); }

Vector3f AudioSource::WorldPosition()
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
}

AudioClip* AudioSource::GetAudioClip() const { return m_AudioClip.Get(); }

void AudioSource::SetAudioClip(AudioClip* clip)
{
    const int32_t id = clip != nullptr ? clip->GetInstanceID() : 0;
    if (id == m_AudioClip.GetInstanceID())
        return;
    Stop(true);
    m_AudioClip.SetInstanceID(id);
}

// ---- Groups and filters ----

void AudioSource::SetupGroups()
{
    AudioManager* manager = FindAudioManager();
    audio::System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    if (system == nullptr || manager->GetChannelGroupFXUseVolume() == nullptr)
        return;
    if (m_DryGroup == nullptr && !CheckAudioKitCall(system->CreateChannelGroup("Dry Group", &m_DryGroup)))
        m_DryGroup = nullptr;
    if (m_WetGroup == nullptr && !CheckAudioKitCall(system->CreateChannelGroup("Wet Group", &m_WetGroup)))
        m_WetGroup = nullptr;
    audio::ChannelGroup* target =
        m_BypassListenerEffects ? manager->GetChannelGroupNoFXUseVolume() : manager->GetChannelGroupFXUseVolume();
    if (m_DryGroup != nullptr)
    {
        if (m_BypassEffects)
            CheckAudioKitCall(system->AddGroup(target, m_DryGroup));
        else if (m_WetGroup != nullptr)
        {
            CheckAudioKitCall(system->AddGroup(m_WetGroup, m_DryGroup));
            CheckAudioKitCall(system->AddGroup(target, m_WetGroup));
        }
    }
    if (Orvel::GameObject* gameObject = GetGameObjectPtr())
        for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Orvel::Component* component = gameObject->GetComponentAtIndex(i);
            if (component == nullptr || !component->IsDerivedFromClassID(AudioFilter::kClassID))
                continue;
            if (audio::Unit* unit = static_cast<AudioFilter*>(component)->GetOrCreateUnit())
                system->SetUnitActive(unit, !m_BypassEffects);
        }
    audio::ReverbChannelProperties reverb;
    reverb.room = m_BypassReverbZones ? -10000 : 0;
    if (!m_Channel.IsNull())
        system->SetReverbProperties(m_Channel, &reverb);
    for (AudioOneShotRecord* record : m_OneShots)
        system->SetReverbProperties(record->channel, &reverb);
}

void AudioSource::ReleaseGroups()
{
    audio::System* system = AudioKitSystem();
    for (audio::ChannelGroup** group : {&m_DryGroup, &m_WetGroup})
    {
        if (*group != nullptr && system != nullptr)
            CheckAudioKitCall(system->ReleaseGroup(*group));
        *group = nullptr;
    }
}

bool AudioSource::GetFilterUnits(std::vector<audio::Unit*>& units, bool create)
{
    units.clear();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return false;
    for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
        if (Orvel::Component* component = gameObject->GetComponentAtIndex(i))
            if (audio::Unit* unit = FilterUnitOfComponent(*component, create))
                units.push_back(unit);
    return !units.empty();
}

void AudioSource::ApplyFilters()
{
    audio::System* system = AudioKitSystem();
    if (m_WetGroup == nullptr || system == nullptr)
        return;
    std::vector<audio::Unit*> units;
    GetFilterUnits(units, true);
    for (audio::Unit* unit : units)
    {
        if (unit == m_PlayedUnit)
            continue;
        CheckAudioKitCall(system->DisconnectUnit(unit));
        CheckAudioKitCall(system->AddUnit(m_WetGroup, unit, audio::kUnitHead));
    }
}

// ---- Parameters ----

void AudioSource::SetChannelMode(audio::Channel channel)
{
    AudioClip* clip = GetAudioClip();
    if (clip != nullptr && !channel.IsNull())
        if (audio::System* system = AudioKitSystem())
            system->SetMode(channel, clip->m_3D ? audio::k3D : audio::k2D);
}

void AudioSource::ApplyParameters()
{
    SetupGroups();
    SetDopplerLevel(m_DopplerLevel);
    SetPitch(m_Pitch);
    SetPriority(m_Priority);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan2D);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetChannelMode(m_Channel);
}

void AudioSource::ForEachChannel(const std::function<void(audio::System&, audio::Channel, AudioOneShotRecord*)>& apply)
{
    audio::System* system = AudioKitSystem();
    if (system == nullptr)
        return;
    if (!m_Channel.IsNull())
        apply(*system, m_Channel, nullptr);
    for (AudioOneShotRecord* record : m_OneShots)
        apply(*system, record->channel, record);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = ClampOrDefault(volume, 0.0f, 1.0f, m_Volume);
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord* record) {
        system.SetVolume(channel, record != nullptr ? m_Volume * record->volumeScale : m_Volume);
    });
}

void AudioSource::SetPitch(float pitch)
{
    if (!std::isfinite(pitch))
    {
        ErrorStringObject(std::isnan(pitch) ? "Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"
                                            : "Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!",
                          GetInstanceID());
        return;
    }
    m_Pitch = pitch;
    // The layer refuses a frequency that is not finite or beyond its bounds: such a channel keeps its own.
    const bool hasClip = GetAudioClip() != nullptr;
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord* record) {
        audio::Sound* sound = nullptr;
        float frequency = 0.0f;
        if ((record != nullptr || hasClip) && system.GetCurrentSound(channel, &sound) == audio::kOk &&
            system.GetDefaults(sound, &frequency) == audio::kOk)
            system.SetFrequency(channel, m_Pitch * frequency);
    });
}

void AudioSource::SetPriority(int32_t priority)
{
    m_Priority = std::clamp(priority, 0, 255);
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord*) {
        system.SetPriority(channel, m_Priority);
    });
}

void AudioSource::SetMinDistance(float distance)
{
    if (std::isfinite(distance))
        m_MinDistance = std::max(distance, 0.0f);
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord*) {
        system.Set3DMinMaxDistance(channel, m_MinDistance, m_MaxDistance);
    });
}

void AudioSource::SetMaxDistance(float distance)
{
    if (std::isfinite(distance))
        m_MaxDistance = std::max(distance, m_MinDistance);
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord*) {
        system.Set3DMinMaxDistance(channel, m_MinDistance, m_MaxDistance);
    });
}

void AudioSource::SetPan(float pan)
{
    m_Pan2D = ClampOrDefault(pan, -1.0f, 1.0f, 0.0f);
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord*) {
        system.SetPan(channel, m_Pan2D);
    });
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = ClampOrDefault(level, 0.0f, 5.0f, 1.0f);
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord*) {
        system.Set3DDopplerLevel(channel, m_DopplerLevel);
    });
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    // One-shots never loop.
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord* record) {
        uint32_t mode = 0;
        if (system.GetMode(channel, &mode) != audio::kOk)
            return;
        mode &= ~uint32_t(audio::kLoopOff | audio::kLoopNormal);
        system.SetMode(channel, mode | (record == nullptr && m_Loop ? audio::kLoopNormal : audio::kLoopOff));
    });
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    ForEachChannel([&](audio::System& system, audio::Channel channel, AudioOneShotRecord*) {
        system.SetMute(channel, m_Mute);
    });
}

// ---- Playing ----

void AudioSource::RegisterWithManager()
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr)
        return;
    if (!m_Channel.IsNull())
        manager->GetKitSystem()->SetPaused(m_Channel, manager->IsPaused());
    manager->MoveSourceToList(*this, manager->IsPaused());
}

void AudioSource::Play(double delaySeconds)
{
    AudioManager* manager = FindAudioManager();
    audio::System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    if (manager == nullptr || manager->m_DisableAudio || system == nullptr)
        return;
    if (!CanPlay())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    AudioClip* clip = GetAudioClip();
    if (clip != nullptr && !clip->EnsureReadyToPlay())
        return;
    if (!m_Channel.IsNull())
    {
        if (m_DryGroup != nullptr)
            system->SetChannelGroup(m_Channel, m_DryGroup);
        bool paused = false;
        if (system->GetPaused(m_Channel, &paused) == audio::kOk && paused)
        {
            // Paused by the audio system: resume it.
            ApplyParameters();
            SetChannelMode(m_Channel);
            RegisterWithManager();
            return;
        }
        Stop(false);
    }
    if (clip != nullptr)
        m_Channel = clip->CreateChannel();
    else
    {
        std::vector<audio::Unit*> units;
        if (!GetFilterUnits(units, true))
        {
            Orvel::GameObject* gameObject = GetGameObjectPtr();
            WarningString(Format("Only custom filters can be played. Please add a custom filter or an audioclip to the "
                                 "audiosource (%s).",
                                 gameObject != nullptr ? gameObject->GetName() : "")
                              .c_str());
            return;
        }
        m_PlayedUnit = units.front();
        int32_t type = -1;
        if (system->GetUnitType(m_PlayedUnit, &type) == audio::kOk && type == audio::kUnitCustom)
            if (auto* filter = static_cast<AudioCustomFilter*>(audio::UnitUserData(m_PlayedUnit)))
                filter->SetPlayingSource(this);
        if (CheckAudioKitCall(system->PlayUnit(m_PlayedUnit, true, &m_Channel)))
            CheckAudioKitCall(system->SetMode(m_Channel, audio::k3D));
    }
    if (m_Channel.IsNull())
        return;
    if (m_DryGroup != nullptr)
        system->SetChannelGroup(m_Channel, m_DryGroup);
    ApplyFilters();
    system->SetUserData(m_Channel, static_cast<AudioListedSource*>(this));
    ApplyParameters();
    const Vector3f position = WorldPosition();
    if (Update3D(m_Channel, position, CurrentVelocity(position)))
        m_LastPosition = position;
    system->SetPosition(m_Channel, 0);
    manager->QueueSourcePlay(*this, delaySeconds);
    systemPaused = false;
    RegisterWithManager();
}

void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = FindAudioManager();
    audio::System* system = manager != nullptr ? manager->GetKitSystem() : nullptr;
    if (manager == nullptr || manager->m_DisableAudio || system == nullptr)
        return;
    if (!CanPlay())
    {
        WarningStringObject("Can not play a disabled audio source", GetInstanceID());
        return;
    }
    SetupGroups();
    auto* record = new AudioOneShotRecord();
    record->channel = clip.CreateChannel();
    ApplyFilters();
    if (record->channel.IsNull())
    {
        delete record;
        return;
    }
    system->SetUserData(record->channel, reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(record) | 1));
    record->clip = &clip;
    record->volumeScale = std::isfinite(volumeScale) ? volumeScale : 1.0f;
    record->owner = this;
    if (m_DryGroup != nullptr)
        system->SetChannelGroup(record->channel, m_DryGroup);
    const audio::Vector position = ToKit(WorldPosition());
    const audio::Vector still{0.0f, 0.0f, 0.0f};
    system->Set3DAttributes(record->channel, &position, &still);
    m_OneShots.push_back(record);
    ApplyParameters();
    system->SetMode(record->channel, clip.m_3D ? audio::k3D : audio::k2D);
    system->SetPaused(record->channel, manager->IsPaused());
    manager->MoveSourceToList(*this, manager->IsPaused());
}

void AudioSource::ForgetPlayedUnit()
{
    if (m_PlayedUnit == nullptr)
        return;
    if (audio::System* system = AudioKitSystem())
    {
        int32_t type = -1;
        if (system->GetUnitType(m_PlayedUnit, &type) == audio::kOk && type == audio::kUnitCustom)
            if (auto* filter = static_cast<AudioCustomFilter*>(audio::UnitUserData(m_PlayedUnit)))
                filter->SetPlayingSource(nullptr);
        CheckAudioKitCall(system->DisconnectUnit(m_PlayedUnit));
    }
    m_PlayedUnit = nullptr;
}

void AudioSource::LeaveManagerWhenSilent()
{
    if (!m_Channel.IsNull() || !m_OneShots.empty())
        return;
    if (audio::System* system = AudioKitSystem())
    {
        std::vector<audio::Unit*> units;
        GetFilterUnits(units, false);
        for (audio::Unit* unit : units)
            CheckAudioKitCall(system->DisconnectUnit(unit));
    }
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveSource(*this);
}

void AudioSource::Stop(bool stopOneShots)
{
    audio::System* system = AudioKitSystem();
    hasScheduledStart = false;
    if (!m_Channel.IsNull() && system != nullptr)
        StopAndDisown(system, m_Channel);
    m_Channel = audio::Channel{};
    if (stopOneShots)
    {
        for (AudioOneShotRecord* record : m_OneShots)
        {
            if (system != nullptr)
                StopAndDisown(system, record->channel);
            delete record;
        }
        m_OneShots.clear();
    }
    ForgetPlayedUnit();
    if (m_OneShots.empty())
        LeaveManagerWhenSilent();
}

void AudioSource::ReleaseChannel(audio::Channel channel)
{
    audio::System* system = AudioKitSystem();
    if (channel == m_Channel)
    {
        hasScheduledStart = false;
        if (system != nullptr)
            StopAndDisown(system, m_Channel);
        m_Channel = audio::Channel{};
        ForgetPlayedUnit();
    }
    else
    {
        auto found = std::find_if(m_OneShots.begin(), m_OneShots.end(),
                                  [&](const AudioOneShotRecord* record) { return record->channel == channel; });
        if (found != m_OneShots.end())
        {
            AudioOneShotRecord* record = *found;
            m_OneShots.erase(found);
            if (system != nullptr)
                StopAndDisown(system, record->channel);
            delete record;
        }
    }
    LeaveManagerWhenSilent();
}

bool AudioSource::IsPlaying()
{
    audio::System* system = AudioKitSystem();
    bool paused = false;
    if (m_Channel.IsNull() || system == nullptr || system->GetPaused(m_Channel, &paused) != audio::kOk)
        return false;
    if (!systemPaused)
        return true;
    bool playing = false;
    return system->IsPlaying(m_Channel, &playing) == audio::kOk && playing && !paused;
}

void AudioSource::PauseForSystem()
{
    systemPaused = true;
    if (audio::System* system = AudioKitSystem())
        if (!m_Channel.IsNull())
            system->SetPaused(m_Channel, true);
}

void AudioSource::PauseOneShots()
{
    if (audio::System* system = AudioKitSystem())
        for (AudioOneShotRecord* record : m_OneShots)
            system->SetPaused(record->channel, true);
}

void AudioSource::ResumeOneShots()
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr || manager->GetKitSystem() == nullptr)
        return;
    for (AudioOneShotRecord* record : m_OneShots)
        manager->GetKitSystem()->SetPaused(record->channel, manager->IsPaused());
}

void AudioSource::ShiftScheduledStart(uint64_t ticks)
{
    audio::System* system = AudioKitSystem();
    uint32_t high = 0, low = 0;
    if (!hasScheduledStart || system == nullptr || system->GetDelay(m_Channel, &high, &low) != audio::kOk)
        return;
    const uint64_t start = ((uint64_t(high) << 32) | low) + ticks;
    system->SetDelay(m_Channel, static_cast<uint32_t>(start >> 32), static_cast<uint32_t>(start));
}

void AudioSource::Cleanup()
{
    Stop(true);
    if (Orvel::GameObject* gameObject = GetGameObjectPtr())
        for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
        {
            Orvel::Component* component = gameObject->GetComponentAtIndex(i);
            if (component == nullptr)
                continue;
            if (component->IsDerivedFromClassID(AudioFilter::kClassID))
                static_cast<AudioFilter*>(component)->ReleaseUnit();
            else if (component->IsDerivedFromClassID(Orvel::MonoBehaviour::kClassID))
                if (audio::Unit* unit = static_cast<Orvel::MonoBehaviour*>(component)->GetAudioCustomFilterDSP())
                    if (auto* filter = static_cast<AudioCustomFilter*>(audio::UnitUserData(unit)))
                        filter->ReleaseUnit();
        }
    ReleaseGroups();
}

// ---- 3D ----

void AudioSource::Update()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::ChooseVelocityUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 2)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (m_VelocityUpdateMode == 0)
        m_VelocityUpdateMode = AudioManager::ChooseVelocityUpdateMode(GetGameObjectPtr());
    if (m_VelocityUpdateMode == 1)
        UpdateChannels();
}

Vector3f AudioSource::CurrentVelocity(const Vector3f& position)
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr)
        if (Orvel::Component* body = gameObject->FindComponentByClass(kRigidbodyClass))
            if (IPhysics* physics = GetIPhysics())
                // The physics module's rigid body is that component itself (its only base is Component).
                return physics->GetRigidBodyVelocity(*reinterpret_cast<Rigidbody*>(body));
    TimeManager* time = GetTimeManager();
    const float inverseDelta = time != nullptr ? time->GetInvDeltaTime() : 0.0f;
    return (position - m_LastPosition) * inverseDelta;
}

void AudioSource::UpdateChannels()
{
    audio::System* system = AudioKitSystem();
    if (system == nullptr || !CanPlay())
        return;
    const Vector3f position = WorldPosition();
    const Vector3f velocity = CurrentVelocity(position);
    bool ran = false;
    for (size_t i = 0; i < m_OneShots.size();)
    {
        AudioOneShotRecord* record = m_OneShots[i];
        bool playing = false;
        if (system->IsPlaying(record->channel, &playing) == audio::kOk && playing &&
            Update3D(record->channel, position, velocity))
        {
            ran = true;
            ++i;
            continue;
        }
        StopAndDisown(system, record->channel);
        delete record;
        m_OneShots.erase(m_OneShots.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!m_Channel.IsNull())
    {
        bool paused = false;
        const int32_t result = system->GetPaused(m_Channel, &paused);
        if (result == audio::kErrInvalidHandle)
        {
            hasScheduledStart = false;
            m_Channel = audio::Channel{};
        }
        else if (result == audio::kOk && !paused)
            ran = Update3D(m_Channel, position, velocity) || ran;
    }
    if (ran)
        m_LastPosition = position;
}

bool AudioSource::Update3D(audio::Channel channel, const Vector3f& position, const Vector3f& velocity)
{
    audio::System* system = AudioKitSystem();
    if (channel.IsNull() || system == nullptr)
        return false;
    const audio::Vector kitPosition = ToKit(position), kitVelocity = ToKit(velocity);
    if (system->Set3DAttributes(channel, &kitPosition, &kitVelocity) == audio::kErrInvalidHandle)
        return false;
    AudioManager* manager = FindAudioManager();
    auto* listener = dynamic_cast<AudioListener*>(manager->GetCurrentListener());
    Orvel::GameObject* listenerObject = listener != nullptr ? listener->GetGameObjectPtr() : nullptr;
    Orvel::Transform* listenerTransform = listenerObject != nullptr ? listenerObject->GetTransform() : nullptr;
    if (listenerTransform == nullptr)
        return true;
    const Vector3f offset = position - listenerTransform->GetPosition();
    const float distance = std::sqrt(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    const float ratio = m_MaxDistance > 0.0f ? distance / m_MaxDistance : 0.0f;
    system->Set3DPanLevel(channel, CurveValue(m_PanLevelCustomCurve, ratio));
    if (GetAudioClip() != nullptr)
        system->Set3DSpread(channel, CurveValue(m_SpreadCustomCurve, ratio) * 360.0f);
    if (Orvel::GameObject* gameObject = GetGameObjectPtr())
        if (auto* lowPass = static_cast<AudioLowPassFilter*>(gameObject->FindComponentByClass(AudioLowPassFilter::kClassID)))
            if (lowPass->m_LowpassLevelCustomCurve.GetKeyCount() >= 2)
            {
                lowPass->m_CutoffFrequency = 22000.0f - 21990.0f * CurveValue(lowPass->m_LowpassLevelCustomCurve, ratio);
                lowPass->ApplyParameters();
            }
    return true;
}

float AudioSource::GetRolloffAttenuation(float distance)
{
    float attenuation = 1.0f;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        AudioManager* manager = FindAudioManager();
        const float scale = manager != nullptr ? manager->m_RolloffScale : 1.0f;
        if (m_MinDistance < distance && scale != 1.0f)
            distance = m_MinDistance + scale * (distance - m_MinDistance);
        attenuation = m_MinDistance / std::max(distance, 1e-6f);
        break;
    }
    case kRolloffLinear:
    {
        const float range = m_MaxDistance - m_MinDistance;
        attenuation = range <= 0.0f ? 1.0f : (m_MaxDistance - distance) / range;
        break;
    }
    case kRolloffCustom:
        attenuation = m_MaxDistance <= 0.0f ? 1.0f : m_RolloffCustomCurve.Evaluate(distance / m_MaxDistance);
        break;
    default: break;
    }
    if (!(attenuation >= 0.0f))
        return 0.0f;
    return std::min(attenuation, 1.0f);
}

AudioSource* AudioSource::GetAudioSourceFromChannel(audio::Channel channel)
{
    audio::System* system = AudioKitSystem();
    void* data = nullptr;
    if (system == nullptr)
        return nullptr;
    system->GetUserData(channel, &data);
    if (data == nullptr)
        return nullptr;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(data);
    AudioListedSource* listed = (bits & 1) != 0 ? reinterpret_cast<AudioOneShotRecord*>(bits & ~uintptr_t(1))->owner
                                                : static_cast<AudioListedSource*>(data);
    return dynamic_cast<AudioSource*>(listed);
}

float AudioSource::RolloffCallback(audio::Channel channel, float distance)
{
    AudioSource* source = GetAudioSourceFromChannel(channel);
    return source != nullptr ? source->GetRolloffAttenuation(distance) : 0.0f;
}
