#pragma once
// An audio layer started on OpenAL's loopback device, and a Goertzel detector to find a tone in what it
// renders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Platform/Audio/AudioLayer.h"

namespace audiotest
{
constexpr int32_t kRate = 48000;

struct LoopbackSystem
{
    explicit LoopbackSystem(int32_t channels = 32)
    {
        EXPECT_EQ(audio::CreateSystem(&system), audio::kOk);
        EXPECT_EQ(system->SetOutput(audio::kOutputLoopback), audio::kOk);
        EXPECT_EQ(system->Init(channels, 0, nullptr), audio::kOk);
    }
    ~LoopbackSystem() { system->Release(); }

    // Interleaved stereo frames.
    std::vector<float> Render(int32_t frames)
    {
        std::vector<float> out(size_t(frames) * 2);
        EXPECT_EQ(system->RenderLoopback(out.data(), frames), audio::kOk);
        return out;
    }

    audio::Sound* Create(const std::vector<uint8_t>& bytes, uint32_t mode, int32_t type = 0)
    {
        audio::CreateSoundInfo info;
        info.length = static_cast<uint32_t>(bytes.size());
        info.suggestedSoundType = type;
        audio::Sound* sound = nullptr;
        EXPECT_EQ(system->CreateSound(reinterpret_cast<const char*>(bytes.data()), mode | audio::kOpenMemory, &info, &sound),
                  audio::kOk);
        return sound;
    }

    audio::System* system = nullptr;
};

// One channel (0 left, 1 right) of interleaved stereo, from a frame on.
inline std::vector<float> Plane(const std::vector<float>& stereo, int32_t channel, size_t from = 0)
{
    std::vector<float> out;
    for (size_t i = from * 2 + size_t(channel); i < stereo.size(); i += 2)
        out.push_back(stereo[i]);
    return out;
}

// Amplitude of the sinusoid at a frequency (Goertzel over the whole signal).
inline double GoertzelAmplitude(const std::vector<float>& signal, double frequency, double rate = kRate)
{
    const double w = 2.0 * M_PI * frequency / rate;
    const double coefficient = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : signal)
    {
        const double s0 = x + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
    return 2.0 * std::sqrt(std::fmax(power, 0.0)) / double(signal.size());
}

// The frequency between from and to (0.25 Hz steps) with the strongest response.
inline double PeakFrequency(const std::vector<float>& signal, double from, double to)
{
    double best = from, bestAmplitude = -1.0;
    for (double f = from; f <= to; f += 0.25)
    {
        const double a = GoertzelAmplitude(signal, f);
        if (a > bestAmplitude)
        {
            bestAmplitude = a;
            best = f;
        }
    }
    return best;
}

inline double Decibels(double ratio) { return 20.0 * std::log10(ratio); }
} // namespace audiotest
