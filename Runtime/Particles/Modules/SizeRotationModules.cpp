// Size and rotation over lifetime and by speed: the render sizes scaled, the step's rotational speed raised, and
// the closed form of the rotation over a particle's age.
#include <algorithm>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/ModuleCurvePaths.h"

namespace
{
constexpr uint32_t kSizeSalt = uint32_t(-1926462415);
constexpr uint32_t kSizeBySpeedSalt = uint32_t(-209354897);
constexpr uint32_t kRotationSalt = 1793934638u;
constexpr uint32_t kRotationBySpeedSalt = uint32_t(-557535583);

// The curve input of a particle from its speed within the range: range.x gives 0, range.y gives 1.
struct SpeedToCurveTime
{
    float scale, offset;

    explicit SpeedToCurveTime(const ParticleRange& range)
    {
        const std::pair<float, float> map = GetSpeedRangeScaleOffset(range.x, range.y);
        scale = map.first;
        offset = map.second;
    }
    float operator()(const ParticleBuffer& buffer, size_t i) const
    {
        const float speed = Magnitude(buffer.velocity[i] + buffer.animatedVelocity[i]);
        return std::clamp(speed * scale + offset, 0.0f, 1.0f);
    }
};

struct AgeToCurveTime
{
    float operator()(const ParticleBuffer& buffer, size_t i) const { return ParticleNormalizedAge(buffer, i); }
};

template <class Input>
void ScaleSizes(const MinMaxCurve& curve, uint32_t salt, Input input, const ParticleBuffer& buffer, float* sizes,
                size_t first, size_t end)
{
    const ParticleCurvePath path = ChooseParticleCurvePath(curve);
    for (size_t i = first; i < end; ++i)
    {
        const float value =
            EvaluateParticleCurvePath(curve, path, input(buffer, i), ParticleRandom01(buffer.randomSeed[i], salt));
        sizes[i] = value > 0.0f ? sizes[i] * value : 0.0f;
    }
}

template <class Input>
void AddRotationalSpeed(const MinMaxCurve& curve, uint32_t salt, Input input, ParticleBuffer& buffer, size_t first,
                        size_t end)
{
    if (!buffer.UsesRotationalSpeed())
        return;
    const ParticleCurvePath path = ChooseParticleCurvePath(curve);
    float* speeds = buffer.rotationalSpeed.Data();
    for (size_t i = first; i < end; ++i)
        speeds[i] +=
            EvaluateParticleCurvePath(curve, path, input(buffer, i), ParticleRandom01(buffer.randomSeed[i], salt));
}
} // namespace

void SizeModule::UpdateSizes(const ParticleBuffer& buffer, float* sizes, size_t first, size_t end) const
{
    ScaleSizes(curve, kSizeSalt, AgeToCurveTime(), buffer, sizes, first, end);
}

void SizeBySpeedModule::UpdateSizes(const ParticleBuffer& buffer, float* sizes, size_t first, size_t end) const
{
    ScaleSizes(curve, kSizeBySpeedSalt, SpeedToCurveTime(range), buffer, sizes, first, end);
}

void RotationModule::Update(const ParticleSystemSettings&, const ParticleSystemState&, ParticleBuffer& buffer,
                            size_t first, size_t end) const
{
    AddRotationalSpeed(curve, kRotationSalt, AgeToCurveTime(), buffer, first, end);
}

void RotationBySpeedModule::Update(const ParticleSystemSettings&, const ParticleSystemState&, ParticleBuffer& buffer,
                                   size_t first, size_t end) const
{
    AddRotationalSpeed(curve, kRotationBySpeedSalt, SpeedToCurveTime(range), buffer, first, end);
}

void RotationModule::UpdateProcedural(const ParticleSystemState&, ParticleBuffer& buffer) const
{
    const ParticleCurveIntegral integral(curve, curve.isOptimized, false);
    const size_t count = buffer.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = ParticleNormalizedAge(buffer, i);
        const float r = ParticleRandom01(buffer.randomSeed[i], kRotationSalt);
        buffer.rotation[i] += buffer.startLifetime[i] * integral.Evaluate(t, r);
    }
}
