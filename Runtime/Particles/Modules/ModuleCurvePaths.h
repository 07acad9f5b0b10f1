#pragma once
// How the modules that work per particle evaluate their curves: one path chosen once per call from the curves'
// modes and polynomial forms, so that the mode test stays out of the per-particle loop. These paths differ from
// MinMaxCurve::Evaluate on purpose: a blend between two constants goes through the curves' polynomial forms,
// and without those forms only a blend between two curves uses its lower curve.
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystemState.h"

enum class ParticleCurvePath
{
    kConstant,
    kPolynomialBlend,
    kPolynomialUpper,
    kCurves,
};

inline bool ParticleCurveBlends(const MinMaxCurve& c)
{
    return c.minMaxState == kMinMaxRandomBetweenCurves || c.minMaxState == kMinMaxRandomBetweenScalars;
}

// The path of one curve on its own.
inline ParticleCurvePath ChooseParticleCurvePath(const MinMaxCurve& c)
{
    if (c.minMaxState == kMinMaxScalar)
        return ParticleCurvePath::kConstant;
    if (c.isOptimized)
        return ParticleCurveBlends(c) ? ParticleCurvePath::kPolynomialBlend : ParticleCurvePath::kPolynomialUpper;
    return ParticleCurvePath::kCurves;
}

// The one path three axis curves share.
inline ParticleCurvePath ChooseParticleAxesPath(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z)
{
    if (x.minMaxState == kMinMaxScalar && y.minMaxState == kMinMaxScalar && z.minMaxState == kMinMaxScalar)
        return ParticleCurvePath::kConstant;
    if (x.isOptimized && y.isOptimized && z.isOptimized)
        return ParticleCurveBlends(x) && ParticleCurveBlends(y) && ParticleCurveBlends(z)
                   ? ParticleCurvePath::kPolynomialBlend
                   : ParticleCurvePath::kPolynomialUpper;
    return ParticleCurvePath::kCurves;
}

inline float EvaluateParticleCurvePath(const MinMaxCurve& c, ParticleCurvePath path, float t, float r)
{
    switch (path)
    {
    case ParticleCurvePath::kConstant: return c.scalar;
    case ParticleCurvePath::kPolynomialBlend: return (1.0f - r) * c.polyMin.Evaluate(t) + r * c.polyMax.Evaluate(t);
    case ParticleCurvePath::kPolynomialUpper: return c.polyMax.Evaluate(t);
    default:
    {
        const float upper = c.maxCurve.EvaluateUncached(t) * c.scalar;
        if (c.minMaxState != kMinMaxRandomBetweenCurves)
            return upper;
        return r * upper + (1.0f - r) * c.minCurve.EvaluateUncached(t) * c.scalar;
    }
    }
}

// The normalised age of particle i: 0 at birth, towards 1 at death; 0 for a particle without a lifetime.
inline float ParticleNormalizedAge(const ParticleBuffer& buffer, size_t i)
{
    const float start = buffer.startLifetime[i];
    return start > 0.0f ? (start - buffer.lifetime[i]) / start : 0.0f;
}

// The matrix from a module's space to the simulation space when the two differ (none otherwise): the system's
// local-to-world for local values of a world-space system, world-to-local for world values of a local-space one.
inline const Matrix4x4f* ParticleModuleToSimulation(const ParticleSystemSettings& settings,
                                                    const ParticleSystemState& state, bool moduleInWorld)
{
    const bool simulationInWorld = !settings.moveWithTransform;
    if (simulationInWorld == moduleInWorld)
        return nullptr;
    return simulationInWorld ? &state.localToWorld : &state.worldToLocal;
}

// A direction turned by the matrix's rotation part, or left alone without a matrix.
inline Vector3f ParticleTurn(const Matrix4x4f* m, const Vector3f& v) { return m != nullptr ? m->MultiplyVector3(v) : v; }

// Three values of a generator seeded with seed + salt: the blends of the x, y and z curves.
inline Vector3f ParticleRandom3(uint32_t seed, uint32_t salt)
{
    Rand random(seed + salt);
    const float rx = random.GetFloat();
    const float ry = random.GetFloat();
    const float rz = random.GetFloat();
    return Vector3f(rx, ry, rz);
}

// Adds the three axis curves' value at each particle's age, turned by the matrix and times scale, to out over
// [first, end): the value once for constant curves, else each particle's own with its blends seeded by salt.
inline void AddParticleAxesCurves(const ParticleBuffer& buffer, size_t first, size_t end, const MinMaxCurve& x,
                                  const MinMaxCurve& y, const MinMaxCurve& z, const Matrix4x4f* m, uint32_t salt,
                                  float scale, Vector3f* out)
{
    const ParticleCurvePath path = ChooseParticleAxesPath(x, y, z);
    if (path == ParticleCurvePath::kConstant)
    {
        const Vector3f add = ParticleTurn(m, Vector3f(x.scalar, y.scalar, z.scalar)) * scale;
        for (size_t i = first; i < end; ++i)
            out[i] += add;
        return;
    }
    for (size_t i = first; i < end; ++i)
    {
        const float t = ParticleNormalizedAge(buffer, i);
        const Vector3f r = ParticleRandom3(buffer.randomSeed[i], salt);
        const Vector3f v(EvaluateParticleCurvePath(x, path, t, r.x), EvaluateParticleCurvePath(y, path, t, r.y),
                         EvaluateParticleCurvePath(z, path, t, r.z));
        out[i] += ParticleTurn(m, v) * scale;
    }
}

// The first (or second) integral over normalised time of a curve's lower and upper forms: the polynomial forms
// when usePolynomials, else multi-segment forms built from the curves. A curve that does not blend integrates
// its upper form twice.
class ParticleCurveIntegral
{
public:
    ParticleCurveIntegral(const MinMaxCurve& c, bool usePolynomials, bool twice)
        : m_Polynomial(usePolynomials), m_Twice(twice)
    {
        if (usePolynomials)
        {
            m_PolyMax = c.polyMax;
            m_PolyMin = ParticleCurveBlends(c) ? c.polyMin : c.polyMax;
            Integrate(m_PolyMax);
            Integrate(m_PolyMin);
            return;
        }
        m_SegmentsMax.BuildCurve(c.maxCurve, c.scalar);
        m_SegmentsMin.BuildCurve(ParticleCurveBlends(c) ? c.minCurve : c.maxCurve, c.scalar);
        Integrate(m_SegmentsMax);
        Integrate(m_SegmentsMin);
    }

    float Evaluate(float t, float r) const
    {
        if (m_Polynomial)
            return (1.0f - r) * At(m_PolyMin, t) + r * At(m_PolyMax, t);
        return (1.0f - r) * At(m_SegmentsMin, t) + r * At(m_SegmentsMax, t);
    }

private:
    template <class Form>
    void Integrate(Form& form) const
    {
        if (m_Twice)
            form.DoubleIntegrate();
        else
            form.Integrate();
    }
    template <class Form>
    float At(const Form& form, float t) const
    {
        return m_Twice ? form.EvaluateDoubleIntegrated(t) : form.EvaluateIntegrated(t);
    }

    bool m_Polynomial;
    bool m_Twice;
    PolynomialCurve m_PolyMax, m_PolyMin;
    MultiSegmentPolynomialCurve m_SegmentsMax, m_SegmentsMin;
};
