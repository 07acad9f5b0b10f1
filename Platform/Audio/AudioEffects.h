#pragma once
// The layer's effect units. Each processes interleaved frames of up to kUnitMaxChannels channels and
// keeps its state per channel. The algorithms:
//  - Low-pass and high-pass: one biquad each (the usual cookbook forms), w0 = 2 pi cutoff / rate with the
//    cutoff kept below 0.49 of the rate, alpha = sin(w0) / (2 Q), transposed direct form II.
//  - Echo: a delay line of round(delay ms * rate / 1000) frames per channel. out = dry * x + wet * e, with
//    e the line's oldest value; the line takes decay * (x + e). An impulse comes back after the delay at
//    wet * decay, then at wet * decay^2 one delay later, and so on.
//  - Distortion: y = (1 + k) x / (1 + k |x|), k = 2 l / (1 - l) for level l (at most 0.999).
//  - Chorus: one delay line per channel read by three taps; tap i reads delay * (1 + depth * sin(2 pi
//    (phase + i / 4))) milliseconds back (linear interpolation), phase moving at rate Hz. out = dry * x +
//    the taps at their levels; the line takes x + feedback * tap 1.
//  - SFX reverb (levels in mB become 10^(mB / 2000)): the dry signal at the dry level; a room path whose
//    input is shelved at the HF reference by room HF; early reflections: the room input after the
//    reflections delay at the reflections level; late reverb: the room input after both delays through two
//    all-passes (gain 0.6 * diffusion %) into four feedback delay lines (about 30 to 44 ms, shortened down
//    to half by lower density) mixed by a Householder matrix. Each line's feedback is
//    10^(-3 * length / (decay time * rate)) below the HF reference and the same for decay time * decay HF
//    ratio above it, so the tail falls by 60 dB in the decay time. Lines 1 and 3 feed the left channel,
//    2 and 4 the right, at the reverb level. Everything on the room path is scaled by the room level, so a
//    room of -10000 leaves no tail. Room LF and the LF reference are kept but not applied.
//  - Custom: the output starts as a copy of the input, then the read callback runs with equal channel
//    counts.
#include <cstdint>
#include <vector>

#include "Platform/Audio/AudioLayer.h"

namespace audio
{
constexpr int32_t kUnitMaxChannels = 8;

struct UnitParameterRange
{
    float min, max, defaultValue;
};
// The parameters of a unit type (count 0 for an unknown type or the custom unit).
const UnitParameterRange* UnitParameterRanges(int32_t type, int32_t* count);

class Unit
{
public:
    Unit(int32_t type, int32_t sampleRate);
    virtual ~Unit() = default;
    Unit(const Unit&) = delete;
    Unit& operator=(const Unit&) = delete;

    // in and out hold frames * channels interleaved floats and do not overlap.
    virtual void Process(const float* in, float* out, uint32_t frames, int32_t channels) = 0;
    // A parameter changed (already clamped into params).
    virtual void ParametersChanged() {}

    const int32_t type;
    const int32_t sampleRate;
    float params[kMaxUnitParameters] = {};
    int32_t paramCount = 0;
    bool bypass = false;
    bool active = true;
    ChannelGroup* group = nullptr; // the chain that holds it
    Channel channel;               // the channel that plays it
    UnitReadCallback read = nullptr;
    void* userData = nullptr;
};

// Makes a unit of a built-in type with its default parameters, or null for an unknown type.
Unit* MakeEffectUnit(int32_t type, int32_t sampleRate);
Unit* MakeCustomUnit(const UnitDescription& description, int32_t sampleRate);

// A biquad section, public for the benchmarks' plain loop.
struct Biquad
{
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    void SetLowPass(float cutoff, float q, float rate);
    void SetHighPass(float cutoff, float q, float rate);
};
} // namespace audio
