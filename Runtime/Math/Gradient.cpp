#include "Runtime/Math/Gradient.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint16_t kEndTime = 65535;

// Channel 0 r, 1 g, 2 b, 3 a.
int64_t Channel(const ColorRGBA32& c, int channel)
{
    switch (channel)
    {
    case 0: return c.r;
    case 1: return c.g;
    case 2: return c.b;
    default: return c.a;
    }
}

// Interpolates one group of channels between the two keys around time t, in 8-bit fixed point.
// times[0..count) are the key times; channels are numbered as in Channel.
void EvaluateKeys(const ColorRGBA32* keys, const uint16_t* times, int count, int64_t t, const int* channels,
                  int channelCount, uint8_t* out)
{
    // Clamped into [first, last] without assuming the keys are sorted.
    t = std::max<int64_t>(t, times[0]);
    t = std::min<int64_t>(t, times[count - 1]);
    int k = 1;
    while (k < count - 1 && times[k] < t)
        ++k;
    const int64_t start = times[k - 1];
    int64_t width = static_cast<int64_t>(times[k]) - start;
    if (width <= 0)
        width = 1;
    int64_t frac = ((t - start) << 16) / width >> 8;
    frac = std::clamp<int64_t>(frac, 0, 256);
    for (int i = 0; i < channelCount; ++i)
    {
        const int64_t c0 = Channel(keys[k - 1], channels[i]);
        const int64_t c1 = Channel(keys[k], channels[i]);
        out[i] = static_cast<uint8_t>(c0 + ((frac * (c1 - c0)) >> 8));
    }
}
} // namespace

Gradient::Gradient()
{
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0, 0, 0, 0);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(255, 255, 255, 255);
    m_ColorTimes[1] = kEndTime;
    m_AlphaTimes[1] = kEndTime;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void Gradient::ValidateAfterRead()
{
    if (m_NumColorKeys > kMaxKeys)
        m_NumColorKeys = kMaxKeys;
    if (m_NumAlphaKeys > kMaxKeys)
        m_NumAlphaKeys = kMaxKeys;
    if (m_NumColorKeys < 2)
    {
        m_NumColorKeys = 2;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = kEndTime;
    }
    if (m_NumAlphaKeys < 2)
    {
        m_NumAlphaKeys = 2;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = kEndTime;
    }
}

void Gradient::BuildFixedPointTable(uint32_t outTable[kFixedPointTableSize]) const
{
    const int colorCount = GetColorKeyCount();
    const int alphaCount = GetAlphaKeyCount();

    uint16_t times[2 * kMaxKeys];
    int count = 0;
    for (int i = 0; i < colorCount; ++i)
        times[count++] = m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[count++] = m_AlphaTimes[i];
    std::sort(times, times + count);
    count = static_cast<int>(std::unique(times, times + count) - times);

    static const int kColorChannels[3] = {0, 1, 2};
    static const int kAlphaChannel[1] = {3};
    for (int i = 0; i < count; ++i)
    {
        const float fraction = std::clamp(static_cast<float>(times[i]) / 65535.0F, 0.0F, 1.0F);
        const uint32_t t = static_cast<uint32_t>(fraction * 65535.0F + 0.5F);
        uint8_t rgba[4] = {255, 255, 255, 255};
        if (colorCount >= 2)
            EvaluateKeys(m_Keys, m_ColorTimes, colorCount, t, kColorChannels, 3, rgba);
        if (alphaCount >= 2)
            EvaluateKeys(m_Keys, m_AlphaTimes, alphaCount, t, kAlphaChannel, 1, rgba + 3);
        outTable[i] = ColorRGBA32(rgba[0], rgba[1], rgba[2], rgba[3]).GetUInt32();
        outTable[16 + i] = t;
    }
    for (int i = 0; i + 1 < count; ++i)
    {
        uint32_t width = outTable[16 + i + 1] - outTable[16 + i];
        if (width == 0)
            width = 1;
        outTable[33 + i] = 16777216U / width + 1U;
    }
    outTable[48] = static_cast<uint32_t>(count);
}
