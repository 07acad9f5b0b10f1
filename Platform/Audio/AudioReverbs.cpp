// 3D reverbs and the send reverb they share. Each active reverb weighs 1 while the listener is within its
// minimum distance, 0 beyond its maximum and, between, a smooth step of how far in the listener stands. The
// blend adds the weighted levels as gains (10^(mB / 2000)), capped at the strongest full reverb, and averages
// the times, delays, references and percentages by weight; the result sets the one SFX reverb unit, which
// gives only its wet output. Channels reach it at their reverb room level.
#include <algorithm>
#include <cmath>

#include "Platform/Audio/AudioState.h"

namespace audio
{
namespace
{
constexpr float kReverbSilentLevel = -10000.0f;

float ReverbWeight(const Reverb3D& reverb, const Vector& listener)
{
    const float dx = listener.x - reverb.position.x, dy = listener.y - reverb.position.y,
                dz = listener.z - reverb.position.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (distance <= reverb.minDistance)
        return 1.0f;
    if (distance >= reverb.maxDistance)
        return 0.0f;
    const float t = (reverb.maxDistance - distance) / (reverb.maxDistance - reverb.minDistance);
    return t * t * (3.0f - 2.0f * t);
}

float LevelGain(float level) { return level <= kReverbSilentLevel ? 0.0f : std::pow(10.0f, level / 2000.0f); }
float GainLevel(float gain) { return gain > 0.0f ? std::fmax(kReverbSilentLevel, 2000.0f * std::log10(gain)) : kReverbSilentLevel; }

bool AllPropertiesFinite(const ReverbProperties& p)
{
    const float values[] = {p.EnvDiffusion, p.DecayTime, p.DecayHFRatio, p.DecayLFRatio, p.ReflectionsDelay,
                            p.ReverbDelay, p.ModulationTime, p.ModulationDepth, p.HFReference, p.LFReference,
                            p.Diffusion, p.Density};
    return std::all_of(std::begin(values), std::end(values), [](float v) { return std::isfinite(v); });
}

bool KnownReverb(const System::State& s, Reverb3D* reverb) { return reverb != nullptr && s.reverbs.count(reverb) != 0; }
} // namespace

int32_t System::CreateReverb(Reverb3D** reverb)
{
    if (reverb == nullptr)
        return kErrInvalidParam;
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!s.initialised)
        return kErrUninitialized;
    auto* made = new Reverb3D();
    made->properties.Room = -10000;
    s.reverbs.insert(made);
    *reverb = made;
    return kOk;
}

int32_t System::ReleaseReverb(Reverb3D* reverb)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    s.reverbs.erase(reverb);
    delete reverb;
    return kOk;
}

int32_t System::SetReverb3DAttributes(Reverb3D* reverb, const Vector* position, float minDistance, float maxDistance)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    if (!std::isfinite(minDistance) || !std::isfinite(maxDistance) || minDistance < 0.0f || maxDistance < minDistance ||
        (position != nullptr && !(std::isfinite(position->x) && std::isfinite(position->y) && std::isfinite(position->z))))
        return kErrInvalidParam;
    if (position != nullptr)
        reverb->position = *position;
    reverb->minDistance = minDistance;
    reverb->maxDistance = maxDistance;
    return kOk;
}

int32_t System::GetReverb3DAttributes(Reverb3D* reverb, Vector* position, float* minDistance, float* maxDistance)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    if (position != nullptr)
        *position = reverb->position;
    if (minDistance != nullptr)
        *minDistance = reverb->minDistance;
    if (maxDistance != nullptr)
        *maxDistance = reverb->maxDistance;
    return kOk;
}

int32_t System::SetReverbProperties(Reverb3D* reverb, const ReverbProperties* properties)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    if (properties == nullptr || !AllPropertiesFinite(*properties))
        return kErrInvalidParam;
    reverb->properties = *properties;
    return kOk;
}

int32_t System::GetReverbProperties(Reverb3D* reverb, ReverbProperties* properties)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    if (properties == nullptr)
        return kErrInvalidParam;
    *properties = reverb->properties;
    return kOk;
}

int32_t System::SetReverbActive(Reverb3D* reverb, bool active)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    reverb->active = active;
    return kOk;
}

int32_t System::GetReverbActive(Reverb3D* reverb, bool* active)
{
    State& s = *m_State;
    std::lock_guard<std::mutex> guard(s.lock);
    if (!KnownReverb(s, reverb))
        return kErrInvalidHandle;
    if (active == nullptr)
        return kErrInvalidParam;
    *active = reverb->active;
    return kOk;
}

bool System::State::PrepareSendReverb(uint32_t frames)
{
    SendReverbMix mix;
    float roomGain = 0.0f, roomHFGain = 0.0f, reflectionsGain = 0.0f, reverbGain = 0.0f, roomLFGain = 0.0f;
    float strongest = 0.0f;
    for (const Reverb3D* reverb : reverbs)
    {
        if (!reverb->active)
            continue;
        const float w = ReverbWeight(*reverb, listenerPos);
        const ReverbProperties& p = reverb->properties;
        if (w <= 0.0f || p.Room <= kReverbSilentLevel)
            continue;
        mix.weight += w;
        strongest = std::fmax(strongest, LevelGain(float(p.Room)));
        roomGain += w * LevelGain(float(p.Room));
        roomHFGain += w * LevelGain(float(p.RoomHF));
        reflectionsGain += w * LevelGain(float(p.Reflections));
        reverbGain += w * LevelGain(float(p.Reverb));
        roomLFGain += w * LevelGain(float(p.RoomLF));
        const float averaged[] = {p.DecayTime, p.DecayHFRatio, 0, p.ReflectionsDelay, 0, p.ReverbDelay, p.Diffusion,
                                  p.Density, p.HFReference, 0, p.LFReference};
        for (int i = 0; i < 11; ++i)
            mix.params[3 + i] += w * averaged[i];
    }
    sendMix.weight = 0.0f;
    if (mix.weight <= 0.0f)
        return false;
    const float total = mix.weight;
    for (int i = 3; i < 14; ++i)
        mix.params[i] /= total;
    mix.params[0] = kReverbSilentLevel; // wet only: the dry signal is already in the mix
    mix.params[1] = GainLevel(std::fmin(roomGain, strongest));
    mix.params[2] = GainLevel(roomHFGain / total);
    mix.params[5] = GainLevel(reflectionsGain / total);
    mix.params[7] = GainLevel(reverbGain / total);
    mix.params[12] = GainLevel(roomLFGain / total);
    if (!sendReverb)
        sendReverb.reset(MakeEffectUnit(kUnitSfxReverb, sampleRate));
    if (!sendReverb)
        return false;
    Unit& unit = *sendReverb;
    int32_t count = 0;
    const UnitParameterRange* ranges = UnitParameterRanges(kUnitSfxReverb, &count);
    bool changed = false;
    for (int32_t i = 0; i < count && i < 14; ++i)
    {
        const float value = std::clamp(mix.params[i], ranges[i].min, ranges[i].max);
        changed = changed || unit.params[i] != value;
        unit.params[i] = value;
    }
    if (changed)
        unit.ParametersChanged();
    sendMix = mix;
    sendBuffer.assign(size_t(frames) * 2, 0.0f);
    return true;
}

void System::State::RunSendReverb(float* out, uint32_t frames)
{
    if (sendMix.weight <= 0.0f || !sendReverb)
        return;
    sendOutput.resize(size_t(frames) * 2);
    sendReverb->Process(sendBuffer.data(), sendOutput.data(), frames, 2);
    for (size_t i = 0; i < size_t(frames) * 2; ++i)
        out[i] += sendOutput[i];
}
} // namespace audio
