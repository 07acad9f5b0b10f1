#include "Platform/Audio/AudioEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace audio
{
namespace
{
constexpr float kTwoPi = 6.28318530717958647692f;

const UnitParameterRange kLowPass[] = {{10, 22000, 5000}, {1, 10, 1}};
const UnitParameterRange kEcho[] = {{10, 5000, 500}, {0, 1, 0.5f}, {0, 16, 0}, {0, 1, 1}, {0, 1, 1}};
const UnitParameterRange kDistortion[] = {{0, 1, 0.5f}};
const UnitParameterRange kChorus[] = {{0, 1, 0.5f}, {0, 1, 0.5f}, {0, 1, 0.5f}, {0, 1, 0.5f},
                                      {0.1f, 100, 40}, {0, 20, 0.8f}, {0, 1, 0.03f}, {0, 1, 0}};
const UnitParameterRange kReverb[] = {{-10000, 0, 0},      {-10000, 0, -10000}, {-10000, 0, 0},   {0.1f, 20, 1},
                                      {0.1f, 2, 0.5f},     {-10000, 1000, -10000}, {0, 0.3f, 0.02f}, {-10000, 2000, 0},
                                      {0, 0.1f, 0.04f},    {0, 100, 100},       {0, 100, 100},    {20, 20000, 5000},
                                      {-10000, 0, 0},      {20, 1000, 250}};

float Millibels(float mB) { return std::pow(10.0f, mB / 2000.0f); }

// A circular delay line of one channel.
class DelayLine
{
public:
    void Resize(size_t length)
    {
        m_Data.assign(std::max<size_t>(length, 1), 0.0f);
        m_Write = 0;
    }
    size_t Length() const { return m_Data.size(); }
    // The value written `back` frames ago (1: the last one); back is at most Length().
    float Read(size_t back) const
    {
        const size_t n = m_Data.size();
        return m_Data[(m_Write + n - back % (n + 1)) % n];
    }
    float ReadFractional(float back) const
    {
        const float clamped = std::clamp(back, 1.0f, float(m_Data.size()) - 1.0f);
        const size_t whole = static_cast<size_t>(clamped);
        const float frac = clamped - float(whole);
        return Read(whole) + (Read(whole + 1) - Read(whole)) * frac;
    }
    void Write(float value)
    {
        m_Data[m_Write] = value;
        m_Write = (m_Write + 1) % m_Data.size();
    }

private:
    std::vector<float> m_Data;
    size_t m_Write = 0;
};

class BiquadUnit final : public Unit
{
public:
    BiquadUnit(int32_t type, int32_t rate) : Unit(type, rate) {}
    void ParametersChanged() override
    {
        if (type == kUnitLowPass)
            m_Filter.SetLowPass(params[0], params[1], float(sampleRate));
        else
            m_Filter.SetHighPass(params[0], params[1], float(sampleRate));
    }
    void Process(const float* in, float* out, uint32_t frames, int32_t channels) override
    {
        const Biquad f = m_Filter;
        for (int32_t c = 0; c < channels; ++c)
        {
            float z1 = m_Z1[c], z2 = m_Z2[c];
            for (uint32_t i = 0; i < frames; ++i)
            {
                const float x = in[i * channels + c];
                const float y = f.b0 * x + z1;
                z1 = f.b1 * x - f.a1 * y + z2;
                z2 = f.b2 * x - f.a2 * y;
                out[i * channels + c] = y;
            }
            m_Z1[c] = z1;
            m_Z2[c] = z2;
        }
    }

private:
    Biquad m_Filter;
    float m_Z1[kUnitMaxChannels] = {};
    float m_Z2[kUnitMaxChannels] = {};
};

class EchoUnit final : public Unit
{
public:
    EchoUnit(int32_t rate) : Unit(kUnitEcho, rate) {}
    void ParametersChanged() override
    {
        const size_t length = static_cast<size_t>(std::lround(params[0] * float(sampleRate) / 1000.0f));
        if (length != m_Lines[0].Length())
            for (DelayLine& line : m_Lines)
                line.Resize(length);
    }
    void Process(const float* in, float* out, uint32_t frames, int32_t channels) override
    {
        const float decay = params[1], dry = params[3], wet = params[4];
        const size_t back = m_Lines[0].Length();
        for (uint32_t i = 0; i < frames; ++i)
            for (int32_t c = 0; c < channels; ++c)
            {
                const float x = in[i * channels + c];
                const float e = m_Lines[c].Read(back);
                out[i * channels + c] = dry * x + wet * e;
                m_Lines[c].Write(decay * (x + e));
            }
    }

private:
    DelayLine m_Lines[kUnitMaxChannels];
};

class DistortionUnit final : public Unit
{
public:
    DistortionUnit(int32_t rate) : Unit(kUnitDistortion, rate) {}
    void Process(const float* in, float* out, uint32_t frames, int32_t channels) override
    {
        const float level = std::min(params[0], 0.999f);
        const float k = 2.0f * level / (1.0f - level);
        for (uint32_t i = 0; i < frames * uint32_t(channels); ++i)
            out[i] = (1.0f + k) * in[i] / (1.0f + k * std::fabs(in[i]));
    }
};

class ChorusUnit final : public Unit
{
public:
    ChorusUnit(int32_t rate) : Unit(kUnitChorus, rate)
    {
        for (DelayLine& line : m_Lines)
            line.Resize(static_cast<size_t>(0.2f * float(rate)) + 4);
    }
    void Process(const float* in, float* out, uint32_t frames, int32_t channels) override
    {
        const float dry = params[0], delay = params[4] * float(sampleRate) / 1000.0f, depth = params[6];
        const float feedback = params[7];
        const float step = params[5] / float(sampleRate);
        for (uint32_t i = 0; i < frames; ++i)
        {
            float back[3];
            for (int t = 0; t < 3; ++t)
                back[t] = delay * (1.0f + depth * std::sin(kTwoPi * (m_Phase + float(t) * 0.25f)));
            for (int32_t c = 0; c < channels; ++c)
            {
                const float x = in[i * channels + c];
                float y = dry * x;
                float first = 0.0f;
                for (int t = 0; t < 3; ++t)
                {
                    const float tap = m_Lines[c].ReadFractional(back[t]);
                    if (t == 0)
                        first = tap;
                    y += params[1 + t] * tap;
                }
                out[i * channels + c] = y;
                m_Lines[c].Write(x + feedback * first);
            }
            m_Phase += step;
            m_Phase -= std::floor(m_Phase);
        }
    }

private:
    DelayLine m_Lines[kUnitMaxChannels];
    float m_Phase = 0.0f;
};

class ReverbUnit final : public Unit
{
public:
    static constexpr int kLines = 4;

    ReverbUnit(int32_t rate) : Unit(kUnitSfxReverb, rate)
    {
        m_Early.Resize(static_cast<size_t>(0.3f * float(rate)) + 2);
        m_PreDelay.Resize(static_cast<size_t>(0.4f * float(rate)) + 2);
        m_Allpass[0].Resize(static_cast<size_t>(0.0053f * float(rate)) + 1);
        m_Allpass[1].Resize(static_cast<size_t>(0.0017f * float(rate)) + 1);
        for (DelayLine& line : m_Late)
            line.Resize(static_cast<size_t>(0.045f * float(rate)) + 2);
    }
    void ParametersChanged() override
    {
        const float rate = float(sampleRate);
        m_Dry = Millibels(params[0]);
        m_Room = params[1] <= -10000.0f ? 0.0f : Millibels(params[1]);
        m_RoomHF = Millibels(params[2]);
        m_EarlyGain = params[5] <= -10000.0f ? 0.0f : Millibels(params[5]);
        m_LateGain = params[7] <= -10000.0f ? 0.0f : Millibels(params[7]);
        m_EarlyDelay = std::max<size_t>(1, static_cast<size_t>(params[6] * rate));
        m_LateDelay = std::max<size_t>(1, static_cast<size_t>((params[6] + params[8]) * rate));
        m_Diffusion = 0.6f * params[9] / 100.0f;
        m_HFCoefficient = std::exp(-kTwoPi * std::min(params[11], 0.45f * rate) / rate);
        static const float kLineMs[kLines] = {29.7f, 37.1f, 41.1f, 43.7f};
        const float scale = 0.5f + 0.5f * params[10] / 100.0f;
        for (int i = 0; i < kLines; ++i)
        {
            m_LineLength[i] = std::max<size_t>(1, static_cast<size_t>(kLineMs[i] * scale * rate / 1000.0f));
            const float seconds = float(m_LineLength[i]) / rate;
            m_LowGain[i] = std::pow(10.0f, -3.0f * seconds / params[3]);
            m_HighGain[i] = std::min(m_LowGain[i], std::pow(10.0f, -3.0f * seconds / (params[3] * params[4])));
        }
    }
    void Process(const float* in, float* out, uint32_t frames, int32_t channels) override
    {
        const float a = m_HFCoefficient;
        for (uint32_t i = 0; i < frames; ++i)
        {
            float mono = 0.0f;
            for (int32_t c = 0; c < channels; ++c)
                mono += in[i * channels + c];
            mono /= float(channels);
            // Room HF: a shelf at the HF reference.
            m_InputLow = (1.0f - a) * mono + a * m_InputLow;
            const float roomIn = m_InputLow + m_RoomHF * (mono - m_InputLow);
            m_Early.Write(roomIn);
            m_PreDelay.Write(roomIn);
            const float early = m_Early.Read(m_EarlyDelay) * m_EarlyGain;
            float diffused = m_PreDelay.Read(m_LateDelay);
            for (DelayLine& allpass : m_Allpass)
            {
                const float delayed = allpass.Read(allpass.Length());
                const float y = -m_Diffusion * diffused + delayed;
                allpass.Write(diffused + m_Diffusion * y);
                diffused = y;
            }
            float taps[kLines];
            float sum = 0.0f;
            for (int l = 0; l < kLines; ++l)
            {
                const float x = m_Late[l].Read(m_LineLength[l]);
                m_LineLow[l] = (1.0f - a) * x + a * m_LineLow[l];
                taps[l] = m_LowGain[l] * m_LineLow[l] + m_HighGain[l] * (x - m_LineLow[l]);
                sum += taps[l];
            }
            for (int l = 0; l < kLines; ++l)
                m_Late[l].Write(taps[l] - 0.5f * sum + diffused);
            const float left = m_Room * (early + m_LateGain * 0.5f * (taps[0] + taps[2]));
            const float right = m_Room * (early + m_LateGain * 0.5f * (taps[1] + taps[3]));
            for (int32_t c = 0; c < channels; ++c)
                out[i * channels + c] = m_Dry * in[i * channels + c] + ((c & 1) == 0 ? left : right);
        }
    }

private:
    DelayLine m_Early, m_PreDelay, m_Allpass[2], m_Late[kLines];
    size_t m_LineLength[kLines] = {1, 1, 1, 1};
    float m_LowGain[kLines] = {}, m_HighGain[kLines] = {}, m_LineLow[kLines] = {};
    size_t m_EarlyDelay = 1, m_LateDelay = 1;
    float m_Dry = 1, m_Room = 0, m_RoomHF = 1, m_EarlyGain = 0, m_LateGain = 1, m_Diffusion = 0.6f;
    float m_HFCoefficient = 0, m_InputLow = 0;
};

class CustomUnit final : public Unit
{
public:
    CustomUnit(const UnitDescription& description, int32_t rate) : Unit(kUnitCustom, rate)
    {
        read = description.read;
        userData = description.userData;
    }
    void Process(const float* in, float* out, uint32_t frames, int32_t channels) override
    {
        std::memcpy(out, in, size_t(frames) * size_t(channels) * sizeof(float));
        if (read != nullptr)
            read(this, in, out, frames, channels, channels);
    }
};
} // namespace

const UnitParameterRange* UnitParameterRanges(int32_t type, int32_t* count)
{
    switch (type)
    {
    case kUnitLowPass:
    case kUnitHighPass: *count = 2; return kLowPass;
    case kUnitEcho: *count = 5; return kEcho;
    case kUnitDistortion: *count = 1; return kDistortion;
    case kUnitChorus: *count = 8; return kChorus;
    case kUnitSfxReverb: *count = 14; return kReverb;
    default: *count = 0; return nullptr;
    }
}

Unit::Unit(int32_t unitType, int32_t rate) : type(unitType), sampleRate(rate)
{
    const UnitParameterRange* ranges = UnitParameterRanges(unitType, &paramCount);
    for (int32_t i = 0; i < paramCount; ++i)
        params[i] = ranges[i].defaultValue;
}

Unit* MakeEffectUnit(int32_t type, int32_t sampleRate)
{
    Unit* unit = nullptr;
    switch (type)
    {
    case kUnitLowPass:
    case kUnitHighPass: unit = new BiquadUnit(type, sampleRate); break;
    case kUnitEcho: unit = new EchoUnit(sampleRate); break;
    case kUnitDistortion: unit = new DistortionUnit(sampleRate); break;
    case kUnitChorus: unit = new ChorusUnit(sampleRate); break;
    case kUnitSfxReverb: unit = new ReverbUnit(sampleRate); break;
    default: return nullptr;
    }
    unit->ParametersChanged();
    return unit;
}

Unit* MakeCustomUnit(const UnitDescription& description, int32_t sampleRate)
{
    return new CustomUnit(description, sampleRate);
}

void* UnitUserData(const Unit* unit)
{
    return unit != nullptr ? unit->userData : nullptr;
}

void Biquad::SetLowPass(float cutoff, float q, float rate)
{
    const float w0 = kTwoPi * std::min(cutoff, 0.49f * rate) / rate;
    const float alpha = std::sin(w0) / (2.0f * q), c = std::cos(w0), a0 = 1.0f + alpha;
    b0 = (1.0f - c) / 2.0f / a0;
    b1 = (1.0f - c) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
}

void Biquad::SetHighPass(float cutoff, float q, float rate)
{
    const float w0 = kTwoPi * std::min(cutoff, 0.49f * rate) / rate;
    const float alpha = std::sin(w0) / (2.0f * q), c = std::cos(w0), a0 = 1.0f + alpha;
    b0 = (1.0f + c) / 2.0f / a0;
    b1 = -(1.0f + c) / a0;
    b2 = b0;
    a1 = -2.0f * c / a0;
    a2 = (1.0f - alpha) / a0;
}
} // namespace audio
