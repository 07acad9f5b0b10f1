#include "Runtime/Audio/AudioEffectFilters.h"

#include "Runtime/Objects/ObjectSerialize.h"

IMPLEMENT_OBJECT_CLASS(AudioLowPassFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioLowPassFilter)
IMPLEMENT_OBJECT_CLASS(AudioHighPassFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioHighPassFilter)
IMPLEMENT_OBJECT_CLASS(AudioEchoFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioEchoFilter)
IMPLEMENT_OBJECT_CLASS(AudioDistortionFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioDistortionFilter)
IMPLEMENT_OBJECT_CLASS(AudioChorusFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioChorusFilter)

namespace
{
constexpr float kMaxCutoff = 22000.0f;
}

AudioLowPassFilter::AudioLowPassFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, audio::kUnitLowPass)
{
}

void AudioLowPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_LowpassResonanceQ = 1.0f;
    m_LowpassLevelCustomCurve.Assign(nullptr, nullptr);
    CheckConsistency();
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = ClampOrDefault(m_CutoffFrequency, 10.0f, kMaxCutoff, 5000.0f);
    m_LowpassResonanceQ = ClampOrDefault(m_LowpassResonanceQ, 1.0f, 10.0f, 1.0f);
    if (m_LowpassLevelCustomCurve.GetKeyCount() == 0)
    {
        const AnimationCurve::Keyframe key(0.0f, 1.0f - m_CutoffFrequency / kMaxCutoff);
        m_LowpassLevelCustomCurve.Assign(&key, &key + 1);
    }
}

void AudioLowPassFilter::ApplyParameters()
{
    SendParameter(0, m_CutoffFrequency);
    SendParameter(1, m_LowpassResonanceQ);
}

AudioHighPassFilter::AudioHighPassFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, audio::kUnitHighPass)
{
}

void AudioHighPassFilter::Reset()
{
    Super::Reset();
    m_CutoffFrequency = 5000.0f;
    m_HighpassResonanceQ = 1.0f;
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = ClampOrDefault(m_CutoffFrequency, 10.0f, kMaxCutoff, 5000.0f);
    m_HighpassResonanceQ = ClampOrDefault(m_HighpassResonanceQ, 1.0f, 10.0f, 1.0f);
}

void AudioHighPassFilter::ApplyParameters()
{
    SendParameter(0, m_CutoffFrequency);
    SendParameter(1, m_HighpassResonanceQ);
}

AudioEchoFilter::AudioEchoFilter(MemLabelId label, ObjectCreationMode mode) : AudioFilter(label, mode, audio::kUnitEcho) {}

void AudioEchoFilter::Reset()
{
    Super::Reset();
    m_Delay = 500;
    m_DecayRatio = 0.5f;
    m_WetMix = 1.0f;
    m_DryMix = 1.0f;
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // Stored unsigned, compared as signed: a huge stored value counts as negative.
    const int32_t delay = static_cast<int32_t>(m_Delay);
    m_Delay = static_cast<uint32_t>(delay < 10 ? 10 : delay > 5000 ? 5000 : delay);
    m_DecayRatio = ClampOrDefault(m_DecayRatio, 0.0f, 1.0f, 0.5f);
    m_WetMix = ClampOrDefault(m_WetMix, 0.0f, 1.0f, 1.0f);
    m_DryMix = ClampOrDefault(m_DryMix, 0.0f, 1.0f, 1.0f);
}

void AudioEchoFilter::ApplyParameters()
{
    SendParameter(0, static_cast<float>(m_Delay));
    SendParameter(1, m_DecayRatio);
    SendParameter(4, m_WetMix);
    SendParameter(3, m_DryMix);
}

AudioDistortionFilter::AudioDistortionFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, audio::kUnitDistortion)
{
}

void AudioDistortionFilter::Reset()
{
    Super::Reset();
    m_DistortionLevel = 0.5f;
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DistortionLevel = ClampOrDefault(m_DistortionLevel, 0.0f, 1.0f, 0.5f);
}

void AudioDistortionFilter::ApplyParameters() { SendParameter(0, m_DistortionLevel); }

AudioChorusFilter::AudioChorusFilter(MemLabelId label, ObjectCreationMode mode)
    : AudioFilter(label, mode, audio::kUnitChorus)
{
}

void AudioChorusFilter::Reset()
{
    Super::Reset();
    m_DryMix = m_WetMix1 = m_WetMix2 = m_WetMix3 = 0.5f;
    m_Delay = 40.0f;
    m_Rate = 0.8f;
    m_Depth = 0.03f;
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryMix = ClampOrDefault(m_DryMix, 0.0f, 1.0f, 0.5f);
    m_WetMix1 = ClampOrDefault(m_WetMix1, 0.0f, 1.0f, 0.5f);
    m_WetMix2 = ClampOrDefault(m_WetMix2, 0.0f, 1.0f, 0.5f);
    m_WetMix3 = ClampOrDefault(m_WetMix3, 0.0f, 1.0f, 0.5f);
    m_Delay = ClampOrDefault(m_Delay, 0.1f, 100.0f, 40.0f);
    m_Rate = ClampOrDefault(m_Rate, 0.0f, 20.0f, 0.8f);
    m_Depth = ClampOrDefault(m_Depth, 0.0f, 1.0f, 0.03f);
}

void AudioChorusFilter::ApplyParameters()
{
    SendParameter(0, m_DryMix);
    SendParameter(1, m_WetMix1);
    SendParameter(2, m_WetMix2);
    SendParameter(3, m_WetMix3);
    SendParameter(4, m_Delay);
    SendParameter(5, m_Rate);
    SendParameter(6, m_Depth);
}
