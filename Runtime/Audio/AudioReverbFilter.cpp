#include "Runtime/Audio/AudioReverbFilter.h"

#include <cmath>

#include "Runtime/Audio/ReverbPresetTable.h"
#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(AudioReverbFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioReverbFilter)

AudioReverbFilter::AudioReverbFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, audio::kUnitSfxReverb)
{
}

void AudioReverbFilter::Reset()
{
    Super::Reset();
    m_DryLevel = m_Room = m_RoomHF = m_RoomLF = m_ReverbLevel = 0.0f;
    m_RoomRolloff = 10.0f;
    m_DecayTime = 1.0f;
    m_DecayHFRatio = 0.5f;
    m_ReflectionsLevel = -10000.0f;
    m_ReverbDelay = 0.04f;
    m_Diffusion = m_Density = 100.0f;
    m_HFReference = 5000.0f;
    m_LFReference = 250.0f;
    m_ReflectionsDelay = 0.0f;
    m_ReverbPreset = 27;
}

void AudioReverbFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryLevel = ClampOrDefault(m_DryLevel, -10000.0f, 0.0f, 0.0f);
    m_Room = ClampOrDefault(m_Room, -10000.0f, 0.0f, 0.0f);
    m_RoomHF = ClampOrDefault(m_RoomHF, -10000.0f, 0.0f, 0.0f);
    m_RoomRolloff = ClampOrDefault(m_RoomRolloff, 0.0f, 10.0f, 10.0f);
    m_DecayTime = ClampOrDefault(m_DecayTime, 0.1f, 20.0f, 1.0f);
    m_DecayHFRatio = ClampOrDefault(m_DecayHFRatio, 0.1f, 2.0f, 0.5f);
    m_ReflectionsLevel = ClampOrDefault(m_ReflectionsLevel, -10000.0f, 1000.0f, -10000.0f);
    m_ReverbLevel = ClampOrDefault(m_ReverbLevel, -10000.0f, 2000.0f, 0.0f);
    m_ReverbDelay = ClampOrDefault(m_ReverbDelay, 0.0f, 0.1f, 0.04f);
    m_Diffusion = ClampOrDefault(m_Diffusion, 0.0f, 100.0f, 100.0f);
    m_Density = ClampOrDefault(m_Density, 0.0f, 100.0f, 100.0f);
    m_HFReference = ClampOrDefault(m_HFReference, 20.0f, 20000.0f, 5000.0f);
    m_RoomLF = ClampOrDefault(m_RoomLF, -10000.0f, 0.0f, 0.0f);
    m_LFReference = ClampOrDefault(m_LFReference, 20.0f, 10000.0f, 250.0f);
    // Sent without a range; the layer clamps it. Only a number that is not one is replaced.
    if (!std::isfinite(m_ReflectionsDelay))
        m_ReflectionsDelay = 0.0f;
}

void AudioReverbFilter::ApplyPreset()
{
    if (m_ReverbPreset < 0 || m_ReverbPreset >= kReverbPresetCount)
        return;
    const ReverbProperties& preset = ReverbPresetTable(m_ReverbPreset);
    m_Room = static_cast<float>(preset.Room);
    m_RoomHF = static_cast<float>(preset.RoomHF);
    m_RoomLF = static_cast<float>(preset.RoomLF);
    m_DecayTime = preset.DecayTime;
    m_DecayHFRatio = preset.DecayHFRatio;
    m_ReflectionsLevel = static_cast<float>(preset.Reflections);
    m_ReverbLevel = static_cast<float>(preset.Reverb);
    m_ReverbDelay = preset.ReverbDelay;
    m_HFReference = preset.HFReference;
    m_LFReference = preset.LFReference;
    m_Diffusion = preset.Diffusion;
    m_Density = preset.Density;
}

void AudioReverbFilter::ApplyParameters()
{
    if (m_Unit == nullptr)
        return;
    ApplyPreset();
    const float values[] = {m_DryLevel,         m_Room,        m_RoomHF,      m_DecayTime,      m_DecayHFRatio,
                            m_ReflectionsLevel, m_ReflectionsDelay, m_ReverbLevel, m_ReverbDelay, m_Diffusion,
                            m_Density,          m_HFReference, m_RoomLF,      m_LFReference};
    for (int32_t i = 0; i < 14; ++i)
        SendParameter(i, values[i]);
}
