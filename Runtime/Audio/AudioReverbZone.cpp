#include "Runtime/Audio/AudioReverbZone.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioKitError.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AudioReverbZone)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbZone)

namespace
{
// Stored levels are whole millibels: clamped into their range.
int32_t ClampLevel(int32_t value, int32_t min, int32_t max) { return std::clamp(value, min, max); }

bool IsTablePreset(int32_t preset) { return preset >= 0 && preset < kReverbPresetCount; }
} // namespace

AudioReverbZone::AudioReverbZone(MemLabelId label, ObjectCreationMode mode) : Orvel::Behaviour(label, mode)
{
    CopyPresetToFields();
}

AudioReverbZone::~AudioReverbZone()
{
    ReleaseReverb();
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveReverbZone(*this);
}

void AudioReverbZone::Reset()
{
    Super::Reset();
    m_MinDistance = 10.0f;
    m_MaxDistance = 15.0f;
    m_ReverbPreset = 1;
    CopyPresetToFields();
}

void AudioReverbZone::CheckConsistency()
{
    Super::CheckConsistency();
    // A stored value that is no number would reach the mixer as it is: it takes the default instead.
    const ReverbProperties& row = ReverbPresetTable(1);
    m_MinDistance = std::isfinite(m_MinDistance) ? std::max(m_MinDistance, 0.0f) : 10.0f;
    m_MaxDistance = std::isfinite(m_MaxDistance) ? std::max(m_MaxDistance, m_MinDistance) : std::max(15.0f, m_MinDistance);
    m_Room = ClampLevel(m_Room, -10000, 0);
    m_RoomHF = ClampLevel(m_RoomHF, -10000, 0);
    m_DecayTime = ClampOrDefault(m_DecayTime, 0.1f, 20.0f, row.DecayTime);
    m_DecayHFRatio = ClampOrDefault(m_DecayHFRatio, 0.1f, 2.0f, row.DecayHFRatio);
    m_Reflections = ClampLevel(m_Reflections, -10000, 1000);
    m_ReflectionsDelay = ClampOrDefault(m_ReflectionsDelay, 0.0f, 0.3f, row.ReflectionsDelay);
    m_Reverb = ClampLevel(m_Reverb, -10000, 2000);
    m_ReverbDelay = ClampOrDefault(m_ReverbDelay, 0.0f, 0.1f, row.ReverbDelay);
    m_HFReference = ClampOrDefault(m_HFReference, 1000.0f, 20000.0f, row.HFReference);
    m_RoomRolloffFactor = ClampOrDefault(m_RoomRolloffFactor, 0.0f, 10.0f, 0.0f);
    m_Diffusion = ClampOrDefault(m_Diffusion, 0.0f, 100.0f, row.Diffusion);
    m_Density = ClampOrDefault(m_Density, 0.0f, 100.0f, row.Density);
    m_LFReference = ClampOrDefault(m_LFReference, 20.0f, 1000.0f, row.LFReference);
    m_RoomLF = ClampLevel(m_RoomLF, -10000, 0);
}

ReverbProperties AudioReverbZone::GetProperties() const
{
    // A negative preset number is no row of the table: it is the user reverb, as any number past it.
    if (IsTablePreset(m_ReverbPreset))
        return ReverbPresetTable(m_ReverbPreset);
    return ReverbProperties{0,       -1,          1.0f,          m_Room,          m_RoomHF,      m_RoomLF,     m_DecayTime,
                            m_DecayHFRatio, 1.0f, m_Reflections, m_ReflectionsDelay, m_Reverb, m_ReverbDelay, 0.25f,
                            0.0f,    m_HFReference, m_LFReference, m_Diffusion, m_Density,  0x33F};
}

void AudioReverbZone::CopyPresetToFields()
{
    const ReverbProperties p = GetProperties();
    m_Room = p.Room;
    m_RoomHF = p.RoomHF;
    m_RoomLF = p.RoomLF;
    m_DecayTime = p.DecayTime;
    m_DecayHFRatio = p.DecayHFRatio;
    m_Reflections = p.Reflections;
    m_ReflectionsDelay = p.ReflectionsDelay;
    m_Reverb = p.Reverb;
    m_ReverbDelay = p.ReverbDelay;
    m_HFReference = p.HFReference;
    m_LFReference = p.LFReference;
    m_Diffusion = p.Diffusion;
    m_Density = p.Density;
    m_RoomRolloffFactor = 0.0f;
}

void AudioReverbZone::SetAttributes()
{
    audio::System* system = AudioKitSystem();
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (system == nullptr || m_KitReverb == nullptr || gameObject == nullptr || gameObject->GetTransform() == nullptr)
        return;
    const Vector3f p = gameObject->GetTransform()->GetPosition();
    const audio::Vector position{p.x, p.y, p.z};
    system->SetReverb3DAttributes(m_KitReverb, &position, m_MinDistance, m_MaxDistance);
}

void AudioReverbZone::Apply()
{
    audio::System* system = AudioKitSystem();
    if (system == nullptr || m_KitReverb == nullptr)
        return;
    SetAttributes();
    const ReverbProperties properties = GetProperties();
    system->SetReverbProperties(m_KitReverb, &properties);
}

void AudioReverbZone::CreateReverb()
{
    audio::System* system = AudioKitSystem();
    if (system == nullptr)
        return;
    if (m_KitReverb == nullptr)
    {
        const int32_t result = system->CreateReverb(&m_KitReverb);
        if (result != audio::kOk)
        {
            m_KitReverb = nullptr;
            ErrorStringObject(KitErrorText(result), GetInstanceID());
            return;
        }
    }
    system->SetReverbActive(m_KitReverb, true);
    Apply();
    system->Update();
}

void AudioReverbZone::ReleaseReverb()
{
    if (m_KitReverb == nullptr)
        return;
    if (audio::System* system = AudioKitSystem())
        system->ReleaseReverb(m_KitReverb);
    m_KitReverb = nullptr;
}

void AudioReverbZone::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    CopyPresetToFields();
    Apply();
}

void AudioReverbZone::JoinManagers()
{
    CreateReverb();
    if (AudioManager* manager = FindAudioManager())
        manager->AddReverbZone(*this);
}

void AudioReverbZone::LeaveManagers()
{
    if (m_KitReverb != nullptr)
        if (audio::System* system = AudioKitSystem())
            system->SetReverbActive(m_KitReverb, false);
    if (AudioManager* manager = FindAudioManager())
        manager->RemoveReverbZone(*this);
}

void AudioReverbZone::Update() { SetAttributes(); }

void AudioReverbZone::KitStarted() { CreateReverb(); }
