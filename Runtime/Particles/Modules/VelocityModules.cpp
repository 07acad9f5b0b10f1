// Velocity over lifetime and the velocity limit: what each does to a step's particles, the velocity curves'
// closed form for systems simulated analytically, and the box those curves can sweep.
#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Particles/Modules/ModuleCurvePaths.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
constexpr uint32_t kVelocitySalt = uint32_t(-520366028);
constexpr uint32_t kClampVelocitySalt = 322376503u;
constexpr float kClampMinSpeed = 0.00001f;

// A non-negative amount pulled towards the limit by the share d when above it.
inline float DampedClamp(float amount, float limit, float d)
{
    return limit < amount ? limit * d + (1.0f - d) * amount : amount;
}
} // namespace

void VelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& buffer, size_t first, size_t end) const
{
    const Matrix4x4f* m = ParticleModuleToSimulation(settings, state, inWorldSpace);
    AddParticleAxesCurves(buffer, first, end, x, y, z, m, kVelocitySalt, 1.0f, buffer.animatedVelocity.Data());
}

void VelocityModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                      ParticleBuffer& buffer) const
{
    const Matrix4x4f* m = ParticleModuleToSimulation(settings, state, inWorldSpace);
    const bool polynomials = x.isOptimized && y.isOptimized && z.isOptimized;
    const ParticleCurveIntegral ix(x, polynomials, false), iy(y, polynomials, false), iz(z, polynomials, false);
    const size_t count = buffer.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = ParticleNormalizedAge(buffer, i);
        const Vector3f r = ParticleRandom3(buffer.randomSeed[i], kVelocitySalt);
        const float s = buffer.startLifetime[i];
        const Vector3f moved(s * ix.Evaluate(t, r.x), s * iy.Evaluate(t, r.y), s * iz.Evaluate(t, r.z));
        const Vector3f now(x.Evaluate(t, r.x), y.Evaluate(t, r.y), z.Evaluate(t, r.z));
        buffer.position[i] += ParticleTurn(m, moved);
        buffer.animatedVelocity[i] += ParticleTurn(m, now);
    }
}

void VelocityModule::CalculateProceduralBounds(MinMaxBox& bounds, const Matrix4x4f& localToWorld, float lifetime) const
{
    const std::pair<float, float> rx = x.GetIntegralRange(), ry = y.GetIntegralRange(), rz = z.GetIntegralRange();
    bounds = MinMaxBox(Vector3f(rx.first, ry.first, rz.first) * lifetime,
                       Vector3f(rx.second, ry.second, rz.second) * lifetime);
    if (!inWorldSpace)
        return;
    Matrix4x4f inverse;
    if (!InvertMatrixAffine(localToWorld, inverse))
        return;
    inverse.Get(0, 3) = inverse.Get(1, 3) = inverse.Get(2, 3) = 0.0f;
    bounds = MinMaxBox(TransformAABB(bounds.ToAABB(), inverse));
}

void ClampVelocityModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                 ParticleBuffer& buffer, size_t first, size_t end) const
{
    Vector3f* velocity = buffer.velocity.Data();
    const Vector3f* animated = buffer.animatedVelocity.Data();
    if (!separateAxis)
    {
        const ParticleCurvePath path = ChooseParticleCurvePath(magnitude);
        for (size_t i = first; i < end; ++i)
        {
            const float t = ParticleNormalizedAge(buffer, i);
            const float limit = EvaluateParticleCurvePath(magnitude, path, t,
                                                          ParticleRandom01(buffer.randomSeed[i], kClampVelocitySalt));
            const Vector3f v = velocity[i] + animated[i];
            const float speed = Magnitude(v);
            const Vector3f direction = speed > kClampMinSpeed ? v / speed : Vector3f(0.0f, 0.0f, 0.0f);
            velocity[i] = direction * DampedClamp(speed, limit, dampen) - animated[i];
        }
        return;
    }
    const Matrix4x4f* toLimits = ParticleModuleToSimulation(settings, state, inWorldSpace);
    Matrix4x4f back;
    const Matrix4x4f* fromLimits = nullptr;
    if (toLimits != nullptr && InvertMatrixAffine(*toLimits, back))
        fromLimits = &back;
    for (size_t i = first; i < end; ++i)
    {
        const float t = ParticleNormalizedAge(buffer, i);
        const Vector3f r = ParticleRandom3(buffer.randomSeed[i], kClampVelocitySalt);
        const Vector3f w = ParticleTurn(toLimits, velocity[i] + animated[i]);
        const Vector3f limit(x.Evaluate(t, r.x), y.Evaluate(t, r.y), z.Evaluate(t, r.z));
        Vector3f limited;
        for (int c = 0; c < 3; ++c)
        {
            const float sign = w[c] < 0.0f ? -1.0f : 1.0f;
            limited[c] = sign * DampedClamp(std::fabs(w[c]), limit[c], dampen);
        }
        velocity[i] = ParticleTurn(fromLimits, limited - animated[i]);
    }
}
