#include "Runtime/Particles/Modules/InitialModule.h"

#include <algorithm>

#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
constexpr float kInitialMinimumLifetime = 0.05f;
constexpr float kInitialMaximumLifetime = 100000.0f;
// Gravity steps of a smaller squared length leave the velocities alone.
constexpr float kInitialGravityThreshold = 1e-8f;

struct InitialStartValues
{
    ColorRGBA32 color;
    float size, lifetime, rotation;
};

// The start curves at one emission time: every particle of a spawn batch shares it.
struct InitialCurvesAt
{
    MinMaxCurveAt size, lifetime, rotation;
    OptimizedMinMaxGradient colors;
    uint32_t q;

    InitialCurvesAt(const InitialModule& module, float u)
        : size(module.startSize.At(u)), lifetime(module.startLifetime.At(u)), rotation(module.startRotation.At(u)),
          q(ParticleGradientTime(u))
    {
        module.startColor.InitializeOptimized(colors);
    }
};

// One draw: its low 23 bits blend the three curves, its bits 15 to 22 the colours.
InitialStartValues InitialDrawStartValues(Rand& random, const InitialCurvesAt& at)
{
    const uint32_t draw = random.Get();
    const float r = Rand::ToFloat(draw);
    InitialStartValues values;
    values.color = ColorRGBA32::FromUInt32(at.colors.Evaluate(at.q, (draw >> 15) & 0xFFu));
    values.size = at.size.Get(r);
    values.lifetime = at.lifetime.Get(r);
    values.rotation = at.rotation.Get(r);
    return values;
}

// Rotational speed 0, rotation axis (0, 0, 1) and every emission remainder 0, where present.
void InitialClearOptionalArrays(ParticleBuffer& buffer, size_t first, size_t end)
{
    if (buffer.UsesRotationalSpeed())
        std::fill(buffer.rotationalSpeed.begin() + first, buffer.rotationalSpeed.begin() + end, 0.0f);
    if (buffer.UsesAxisOfRotation())
        std::fill(buffer.axisOfRotation.begin() + first, buffer.axisOfRotation.begin() + end, Vector3f(0.0f, 0.0f, 1.0f));
    for (int k = 0; k < buffer.GetNumEmitAccumulators(); ++k)
        std::fill(buffer.emitAccumulator[k].begin() + first, buffer.emitAccumulator[k].begin() + end, 0.0f);
}

void InitialWriteParticle(InitialModule& module, ParticleBuffer& buffer, size_t i, const Matrix4x4f& emitter,
                          const InitialStartValues& values, float lifetime, float startLifetime)
{
    buffer.position[i] = emitter.GetPosition();
    buffer.velocity[i] = emitter.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    buffer.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
    buffer.lifetime[i] = lifetime;
    buffer.startLifetime[i] = startLifetime;
    buffer.size[i] = values.size > 0.0f ? values.size : 0.0f;
    buffer.rotation[i] = values.rotation;
    buffer.color[i] = values.color;
    buffer.randomSeed[i] = module.GetRandom().Get();
    InitialClearOptionalArrays(buffer, i, i + 1);
}
} // namespace

uint32_t ParticleGradientTime(float u)
{
    if (!(u >= 0.0f))
        return 0;
    if (u > 1.0f)
        return 0xFFFF;
    return uint32_t(u * 65535.0f + 0.5f);
}

InitialModule::InitialModule()
    : ParticleSystemModule(true), gravityModifier(0.0f), inheritVelocity(0.0f), maxNumParticles(1000), m_Random(0)
{
}

void InitialModule::ResetSeed(const ParticleSystemSettings& settings)
{
    m_Random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : GenerateUniqueRandomSeed());
}

Vector3f InitialModule::GetGravity(const ParticleSystemSettings& settings, const ParticleSystemState& state) const
{
    IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    Vector3f g = physics->GetGravity() * gravityModifier;
    if (settings.moveWithTransform)
    {
        Matrix4x4f inverse;
        if (InvertMatrixAffine(state.localToWorld, inverse))
            g = inverse.MultiplyVector3(g);
    }
    return g;
}

void InitialModule::Start(const ParticleSystemSettings& settings, ParticleBuffer& buffer, const Matrix4x4f& emitter,
                          size_t first, float t)
{
    const InitialCurvesAt at(*this, t / settings.lengthInSec);
    const size_t count = buffer.GetParticleCount();
    Rand random = m_Random;
    const Vector3f origin = emitter.GetPosition();
    const Vector3f direction = emitter.MultiplyVector3(Vector3f(0.0f, 0.0f, 1.0f));
    // The arrays are reached through locals: the colour bytes written in the loop may alias anything else.
    Vector3f* position = buffer.position.Data();
    Vector3f* velocity = buffer.velocity.Data();
    Vector3f* animatedVelocity = buffer.animatedVelocity.Data();
    float* lifetime = buffer.lifetime.Data();
    float* startLifetimes = buffer.startLifetime.Data();
    float* size = buffer.size.Data();
    float* rotation = buffer.rotation.Data();
    ColorRGBA32* color = buffer.color.Data();
    uint32_t* seed = buffer.randomSeed.Data();
    for (size_t i = first; i < count; ++i)
    {
        const InitialStartValues values = InitialDrawStartValues(random, at);
        const float life = values.lifetime > 0.0f ? values.lifetime : 0.0f;
        position[i] = origin;
        velocity[i] = direction;
        animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        lifetime[i] = life;
        startLifetimes[i] = life;
        size[i] = values.size > 0.0f ? values.size : 0.0f;
        rotation[i] = values.rotation;
        color[i] = values.color;
        seed[i] = random.Get();
    }
    m_Random = random;
    InitialClearOptionalArrays(buffer, first, count);
}

void InitialModule::GenerateProcedural(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                                       ParticleBuffer& buffer, const EmitReplay& record)
{
    if (record.count == 0)
        return;
    Matrix4x4f emitter;
    emitter.SetIdentity();
    if (!settings.moveWithTransform)
        emitter = state.localToWorld;
    const InitialCurvesAt at(*this, record.time / settings.lengthInSec);
    for (uint32_t k = 0; k < record.count; ++k)
    {
        const InitialStartValues values = InitialDrawStartValues(m_Random, at);
        const float life = values.lifetime > 0.0f ? values.lifetime : 0.0f;
        const float spread = k < record.rateCount ? 1.0f : 0.0f;
        const float remaining = life - record.age - (float(k) + record.emitRemainder) * record.intervalDt * spread;
        if (!(remaining >= 0.0f))
            continue;
        const size_t i = buffer.GetParticleCount();
        if (!buffer.SetParticleCount(i + 1))
            return;
        InitialWriteParticle(*this, buffer, i, emitter, values, remaining, life);
    }
}

void InitialModule::Update(const ParticleSystemSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& buffer, size_t first, size_t end, float dt) const
{
    const Vector3f d = GetGravity(settings, state) * dt;
    if (d.x * d.x + d.y * d.y + d.z * d.z >= kInitialGravityThreshold)
        for (size_t i = first; i < end; ++i)
            buffer.velocity[i] += d;
    std::fill(buffer.animatedVelocity.begin() + first, buffer.animatedVelocity.begin() + end, Vector3f(0.0f, 0.0f, 0.0f));
    if (buffer.UsesRotationalSpeed())
        std::fill(buffer.rotationalSpeed.begin() + first, buffer.rotationalSpeed.begin() + end, 0.0f);
}

void InitialModule::CheckConsistency()
{
    startLifetime.scalar = ParticleClamp(startLifetime.scalar, kInitialMinimumLifetime, kInitialMaximumLifetime, 1.0f);
    startLifetime.BuildOptimized();
    startSize.scalar = ParticleAtLeast(startSize.scalar, 0.0f, 1.0f);
    startSize.BuildOptimized();
    if (maxNumParticles > kMaxParticleCount)
        cutMaxNumParticles = maxNumParticles;
    maxNumParticles = std::clamp(maxNumParticles, 0, kMaxParticleCount);
}
