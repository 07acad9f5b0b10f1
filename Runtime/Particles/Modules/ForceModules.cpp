// Force over lifetime and the wind of the scene's wind zones: what each adds to a step's particles, the force's
// closed form and the box it can push particles through, and the frame's sampling of the zones.
#include <algorithm>
#include <cmath>

#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Intersection.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Sphere.h"
#include "Runtime/Particles/Modules/ModuleCurvePaths.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/WindZone.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
constexpr uint32_t kForceSalt = 306581307u;
constexpr float kWindMinDistance = 0.00001f;
constexpr int32_t kWindDirectional = 0;
constexpr int32_t kWindSpherical = 1;

// The slow swell of a zone's wind at time seconds.
float WindStrength(const WindZone& zone, float time)
{
    const float a = time * 3.1415927f * zone.m_WindPulseFrequency;
    const float pulse = (std::cos(a) + std::cos(0.375f * a) + std::cos(0.05f * a)) * 0.333f;
    return zone.m_WindMain * (1.0f + zone.m_WindPulseMagnitude * pulse);
}
} // namespace

void ForceModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& buffer, size_t first, size_t end, float dt)
{
    const Matrix4x4f* m = ParticleModuleToSimulation(settings, state, inWorldSpace);
    Vector3f* velocity = buffer.velocity.Data();
    if (randomizePerFrame)
    {
        for (size_t i = first; i < end; ++i)
        {
            const float t = ParticleNormalizedAge(buffer, i);
            const float rx = randomizer.GetFloat();
            const float ry = randomizer.GetFloat();
            const float rz = randomizer.GetFloat();
            const Vector3f f(x.Evaluate(t, rx), y.Evaluate(t, ry), z.Evaluate(t, rz));
            velocity[i] += ParticleTurn(m, f) * dt;
        }
        return;
    }
    AddParticleAxesCurves(buffer, first, end, x, y, z, m, kForceSalt, dt, velocity);
}

void ForceModule::UpdateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                   ParticleBuffer& buffer) const
{
    const Matrix4x4f* m = ParticleModuleToSimulation(settings, state, inWorldSpace);
    const bool polynomials = x.isOptimized && y.isOptimized && z.isOptimized;
    const ParticleCurveIntegral vx(x, polynomials, false), vy(y, polynomials, false), vz(z, polynomials, false);
    const ParticleCurveIntegral px(x, polynomials, true), py(y, polynomials, true), pz(z, polynomials, true);
    const size_t count = buffer.GetParticleCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = ParticleNormalizedAge(buffer, i);
        const Vector3f r = ParticleRandom3(buffer.randomSeed[i], kForceSalt);
        const float s = buffer.startLifetime[i];
        const Vector3f dv(vx.Evaluate(t, r.x), vy.Evaluate(t, r.y), vz.Evaluate(t, r.z));
        const Vector3f dp(px.Evaluate(t, r.x), py.Evaluate(t, r.y), pz.Evaluate(t, r.z));
        buffer.position[i] += ParticleTurn(m, dp * (s * s));
        buffer.velocity[i] += ParticleTurn(m, dv * s);
    }
}

void ForceModule::CalculateProceduralBounds(MinMaxBox& bounds, const Matrix4x4f& localToWorld, float lifetime) const
{
    const std::pair<float, float> rx = x.GetDoubleIntegralRange(), ry = y.GetDoubleIntegralRange(),
                                  rz = z.GetDoubleIntegralRange();
    const float squared = lifetime * lifetime;
    bounds = MinMaxBox(Vector3f(rx.first, ry.first, rz.first) * squared,
                       Vector3f(rx.second, ry.second, rz.second) * squared);
    if (!inWorldSpace)
        return;
    Matrix4x4f inverse;
    if (!InvertMatrixAffine(localToWorld, inverse))
        return;
    inverse.Get(0, 3) = inverse.Get(1, 3) = inverse.Get(2, 3) = 0.0f;
    bounds = MinMaxBox(TransformAABBCorners(bounds.ToAABB(), inverse));
}

void ExternalForcesModule::AllocateCache(const ParticleSystemSettings&, ParticleSystemState& state)
{
    state.windZones.ResizeUninitialized(0);
    const WindZoneList& zones = GetWindZones();
    size_t count = 0;
    for (const WindZone* zone = zones.first; zone != nullptr; zone = zone->m_ListNext)
        ++count;
    if (count == 0 || !state.windZones.Reserve(count))
        return;
    const TimeManager* time = GetTimeManager();
    const float now = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    for (WindZone* zone = zones.first; zone != nullptr; zone = zone->m_ListNext)
    {
        Orvel::GameObject* gameObject = zone->GetGameObjectPtr();
        Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (transform == nullptr)
            continue;
        const Matrix4x4f matrix = transform->GetLocalToWorldMatrix();
        WindZoneSample sample;
        sample.position = matrix.GetPosition();
        sample.direction = Vector3f(matrix.Get(0, 2), matrix.Get(1, 2), matrix.Get(2, 2));
        sample.mode = zone->m_Mode;
        sample.radius = zone->m_Radius;
        sample.strength = WindStrength(*zone, now);
        state.windZones.PushBack(sample);
    }
}

void ExternalForcesModule::FreeCache(ParticleSystemState& state) { state.windZones.Clear(); }

void ExternalForcesModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                  ParticleBuffer& buffer, size_t first, size_t end, float dt) const
{
    if (state.windZones.Empty())
        return;
    const Matrix4x4f* m = settings.moveWithTransform ? &state.worldToLocal : nullptr;
    MinMaxBox bounds(state.minMaxAABBMin, state.minMaxAABBMax);
    const AABB box = bounds.ToAABB();
    Vector3f* velocity = buffer.velocity.Data();
    const Vector3f* position = buffer.position.Data();
    for (const WindZoneSample& zone : state.windZones)
    {
        const float s = zone.strength * multiplier;
        if (zone.mode == kWindDirectional)
        {
            const Vector3f push = ParticleTurn(m, zone.direction) * (s * dt);
            for (size_t i = first; i < end; ++i)
                velocity[i] += push;
            continue;
        }
        // A sphere without a positive radius would divide by it: it pushes nothing.
        if (zone.mode != kWindSpherical || !(zone.radius > 0.0f))
            continue;
        const Vector3f centre = m != nullptr ? m->MultiplyPoint3(zone.position) : zone.position;
        if (!IntersectSphereAABB(Sphere(centre, zone.radius), box))
            continue;
        for (size_t i = first; i < end; ++i)
        {
            const Vector3f d = centre - position[i];
            const float distance = Magnitude(d);
            const float r = std::clamp(distance / zone.radius, 0.0f, 1.0f);
            const Vector3f u = distance > kWindMinDistance ? d / distance : Vector3f(0.0f, 0.0f, 0.0f);
            velocity[i] += u * (s * (1.0f - r * r) * dt);
        }
    }
}
