#pragma once
// Synthesised sounds for tests, benchmarks and the sample bundle: tones and sweeps written as WAV files
// (any PCM or float layout) or encoded as Ogg Vorbis.
#include <cstdint>
#include <vector>

namespace synth
{
// Frames of a sine tone (interleaved, the same on every channel).
std::vector<float> Tone(float frequency, float amplitude, int32_t rate, int32_t channels, int32_t frames);
// A linear sweep from one frequency to another.
std::vector<float> Sweep(float from, float to, float amplitude, int32_t rate, int32_t frames);

enum WavLayout
{
    kWavPcm8,
    kWavPcm16,
    kWavPcm24,
    kWavPcm32,
    kWavFloat32,
    kWavExtensible16,
};
std::vector<uint8_t> EncodeWav(const std::vector<float>& frames, int32_t channels, int32_t rate, WavLayout layout);
// Ogg Vorbis at a quality between 0 and 1; empty on failure.
std::vector<uint8_t> EncodeOgg(const std::vector<float>& frames, int32_t channels, int32_t rate, float quality);
} // namespace synth
