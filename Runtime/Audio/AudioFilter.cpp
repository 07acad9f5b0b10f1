#include "Runtime/Audio/AudioFilter.h"

#include <cmath>
#include <limits>
#include <string>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Utilities/Log.h"

IMPLEMENT_OBJECT_CLASS(AudioFilter)

audio::System* AudioKitSystem()
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr ? manager->GetKitSystem() : nullptr;
}

float ClampOrDefault(float value, float min, float max, float defaultValue)
{
    if (!std::isfinite(value))
        return defaultValue;
    return value < min ? min : value > max ? max : value;
}

void DropNonFiniteKeys(AnimationCurve& curve, const char* name)
{
    for (int i = 0; i < curve.GetKeyCount(); ++i)
    {
        const AnimationCurve::Keyframe& key = curve.GetKey(i);
        // Slopes may be infinite (a held step); times and values must be numbers.
        if (!std::isfinite(key.time) || !std::isfinite(key.value) || std::isnan(key.inSlope) || std::isnan(key.outSlope))
        {
            ErrorString((std::string("The curve ") + name + " holds a key that is not a number; its keys are dropped.").c_str());
            curve.Assign(nullptr, nullptr);
            return;
        }
    }
}

AudioFilter::AudioFilter(MemLabelId label, ObjectCreationMode mode, int32_t unitType)
    : Orvel::Behaviour(label, mode), m_UnitType(unitType)
{
    for (float& sent : m_Sent)
        sent = std::numeric_limits<float>::quiet_NaN();
}

AudioFilter::~AudioFilter()
{
    ReleaseUnit();
}

void AudioFilter::FinishLoad(int32_t mode)
{
    Orvel::Behaviour::FinishLoad(mode);
    ApplyParameters();
}

audio::Unit* AudioFilter::GetOrCreateUnit()
{
    if (m_Unit != nullptr)
        return m_Unit;
    audio::System* system = AudioKitSystem();
    if (system == nullptr)
        return nullptr;
    if (system->CreateUnitByType(m_UnitType, &m_Unit) != audio::kOk)
        return m_Unit = nullptr;
    for (float& sent : m_Sent)
        sent = std::numeric_limits<float>::quiet_NaN();
    system->SetUnitBypass(m_Unit, !GetEnabled());
    ApplyParameters();
    return m_Unit;
}

void AudioFilter::ReleaseUnit()
{
    if (m_Unit == nullptr)
        return;
    if (audio::System* system = AudioKitSystem())
        system->ReleaseUnit(m_Unit);
    m_Unit = nullptr;
}

void AudioFilter::JoinManagers()
{
    if (GetOrCreateUnit() == nullptr)
        return;
    ApplyParameters();
    AudioKitSystem()->SetUnitBypass(m_Unit, false);
}

void AudioFilter::LeaveManagers()
{
    if (m_Unit != nullptr)
        if (audio::System* system = AudioKitSystem())
            system->SetUnitBypass(m_Unit, true);
}

void AudioFilter::SendParameter(int32_t index, float value)
{
    if (m_Unit == nullptr || index < 0 || index >= audio::kMaxUnitParameters || m_Sent[index] == value)
        return;
    if (audio::System* system = AudioKitSystem())
        if (system->SetUnitParameter(m_Unit, index, value) == audio::kOk)
            m_Sent[index] = value;
}
