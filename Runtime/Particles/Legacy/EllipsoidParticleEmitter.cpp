#include "Runtime/Particles/Legacy/EllipsoidParticleEmitter.h"

#include <cmath>

#include "Runtime/Animation/AnimationCurveSerialize.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/TimeManager.h"

namespace
{
// The direction divided by its length, or zero when that length is 1e-5 or less.
Vector3f EllipsoidTangent(const Vector3f& v, float length)
{
    return length > 1e-5f ? v / length : Vector3f(0, 0, 0);
}
} // namespace

EllipsoidParticleEmitter::EllipsoidParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : ParticleEmitter(label, mode), m_Ellipsoid(1, 1, 1), m_MinEmitterRange(0.0f)
{
}

void EllipsoidParticleEmitter::Reset()
{
    Super::Reset();
    m_Ellipsoid = Vector3f(1, 1, 1);
    m_MinEmitterRange = 0.0f;
}

void EllipsoidParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& initialVelocity,
                                              const Matrix3x3f& emitterRotation, int firstIndex)
{
    TimeManager* time = GetTimeManager();
    const float deltaTime = time != nullptr ? time->GetDeltaTime() : 0.0f;
    for (size_t i = static_cast<size_t>(firstIndex); i < particles.size(); ++i)
    {
        SetupParticle(particles[i], initialVelocity, emitterRotation, deltaTime);
        GetInfo().Encapsulate(particles[i].position);
    }
}

void EllipsoidParticleEmitter::SetupParticle(Particle& p, const Vector3f& initialVelocity,
                                             const Matrix3x3f& emitterRotation, float deltaTime)
{
    Rand& r = LegacyEllipsoidRand();
    InitParticleEnergy(r, p, deltaTime);
    PlaceParticle(r, p, initialVelocity, deltaTime);

    const float z = 1.0f - 2.0f * r.GetFloatClosed();
    const float phi = RangedRandom(r, 0.0f, kLegacyTwoPi);
    const float radius = std::pow(RangedRandom(r, m_MinEmitterRange, 1.0f), 0.33333334f);
    const float s = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    const Vector3f o(s * std::cos(phi) * radius * m_Ellipsoid.x, s * std::sin(phi) * radius * m_Ellipsoid.y,
                     z * radius * m_Ellipsoid.z);
    p.position += emitterRotation.MultiplyVector3(o);

    p.velocity = initialVelocity;
    AddRandomVelocity(r, p, emitterRotation);
    InitRotationAndSpin(r, p);

    const Vector3f a = EllipsoidTangent(Vector3f(o.z, 0, -o.x), std::sqrt(o.x * o.x + o.z * o.z));
    const Vector3f b = EllipsoidTangent(Vector3f(o.x, 0, -o.y), std::sqrt(o.x * o.x + o.y * o.y));
    const Vector3f c = EllipsoidTangent(o, Magnitude(o));
    p.velocity += emitterRotation.MultiplyVector3(a) * tangentVelocity.x;
    p.velocity += emitterRotation.MultiplyVector3(b) * tangentVelocity.y;
    p.velocity += emitterRotation.MultiplyVector3(c) * tangentVelocity.z;

    FinishParticle(r, p);
}

template <class TransferFunction>
void EllipsoidParticleEmitter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    transfer.Transfer(m_Ellipsoid, "m_Ellipsoid", 0x800);
    transfer.Transfer(m_MinEmitterRange, "m_MinEmitterRange");
}

IMPLEMENT_OBJECT_CLASS(EllipsoidParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(EllipsoidParticleEmitter)
