#include "Runtime/Particles/Legacy/ParticleEmitter.h"

#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Animation/AnimationCurveSerialize.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Particles/Legacy/ParticleAnimator.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/Legacy/WorldParticleCollider.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
// The list in joining order; the walk's next emitter moves on when that emitter leaves mid-walk.
ParticleEmitter* s_EmitterHead = nullptr;
ParticleEmitter* s_EmitterTail = nullptr;
ParticleEmitter* s_EmitterWalkNext = nullptr;
int s_EmitterCount = 0;

constexpr uint32_t kEmitterFieldFlags = 0x800;

float EmitterFrameDeltaTime()
{
    TimeManager* time = GetTimeManager();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

float ClampEnergy(float value)
{
    // NaN counts as no life.
    if (!(value > 0.0f))
        return 0.0f;
    return value > 1e20f ? 1e20f : value;
}

bool EmitterGameObjectActive(const ParticleEmitter& emitter)
{
    Orvel::GameObject* gameObject = emitter.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}
} // namespace

ParticleEmitter::ParticleEmitter(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_Prev(nullptr), m_Next(nullptr), m_Listed(false)
{
    ParticleEmitter::Reset();
}

ParticleEmitter::~ParticleEmitter() { Unlink(); }

void ParticleEmitter::Reset()
{
    Super::Reset();
    m_Enabled = true;
    m_Emit = true;
    minSize = maxSize = 0.1f;
    minEnergy = maxEnergy = 3.0f;
    minEmission = maxEmission = 50.0f;
    worldVelocity = localVelocity = rndVelocity = tangentVelocity = Vector3f(0, 0, 0);
    emitterVelocityScale = 0.05f;
    angularVelocity = rndAngularVelocity = 0.0f;
    rndRotation = false;
    useWorldSpace = true;
    m_OneShot = false;
    emitterPosition = previousEmitterPosition = Vector3f(0, 0, 0);
    emissionRemainder = 0.0f;
    firstFrame = true;
    m_Info = ParticleEmitterInfo();
}

void ParticleEmitter::Link()
{
    if (m_Listed)
        return;
    m_Prev = s_EmitterTail;
    m_Next = nullptr;
    if (s_EmitterTail != nullptr)
        s_EmitterTail->m_Next = this;
    else
        s_EmitterHead = this;
    s_EmitterTail = this;
    m_Listed = true;
    ++s_EmitterCount;
}

void ParticleEmitter::Unlink()
{
    if (!m_Listed)
        return;
    if (s_EmitterWalkNext == this)
        s_EmitterWalkNext = m_Next;
    (m_Prev != nullptr ? m_Prev->m_Next : s_EmitterHead) = m_Next;
    (m_Next != nullptr ? m_Next->m_Prev : s_EmitterTail) = m_Prev;
    m_Prev = m_Next = nullptr;
    m_Listed = false;
    --s_EmitterCount;
}

int ParticleEmitter::CountListedEmitters() { return s_EmitterCount; }

void ParticleEmitter::UpdateAllEmitters(float deltaTime)
{
    if (deltaTime < 0.0001f)
        return;
    // A walk started from inside another (a collision receiver's own update) would lose the outer cursor.
    ParticleEmitter* const outerNext = s_EmitterWalkNext;
    for (ParticleEmitter* emitter = s_EmitterHead; emitter != nullptr; emitter = s_EmitterWalkNext)
    {
        s_EmitterWalkNext = emitter->m_Next;
        emitter->UpdateParticleSystem(deltaTime);
    }
    s_EmitterWalkNext = outerNext;
}

void ParticleSystem::UpdateLegacyParticleSystems() { ParticleEmitter::UpdateAllEmitters(EmitterFrameDeltaTime()); }

void ParticleEmitter::UpdateManagerState(bool active)
{
    if (active)
        Link();
    else
        Unlink();
}

void ParticleEmitter::ResetEmitterPos()
{
    Orvel::Transform* transform = GetGameObjectPtr() != nullptr ? GetGameObjectPtr()->GetTransform() : nullptr;
    emitterPosition = useWorldSpace && transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    previousEmitterPosition = emitterPosition;
}

void ParticleEmitter::FinishLoad(int32_t mode)
{
    Super::FinishLoad(mode);
    const bool active = EmitterGameObjectActive(*this);
    if (active)
        ResetEmitterPos();
    if (m_OneShot)
        ClearParticles();
    UpdateManagerState(active);
}

void ParticleEmitter::ClearParticles()
{
    m_Particles.clear();
    UpdateManagerState(EmitterGameObjectActive(*this));
}

void ParticleEmitter::Deactivate(int32_t operation)
{
    Super::Deactivate(operation);
    m_Info.hasEmitted = false;
    Unlink();
}

void ParticleEmitter::SetEmit(bool emit)
{
    if (m_Emit == emit)
        return;
    m_Emit = emit;
    UpdateManagerState(EmitterGameObjectActive(*this));
    if (emit)
        ResetEmitterPos();
}

void ParticleEmitter::UpdateParticleSystem(float deltaTime)
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive() || !m_Enabled)
        return;
    m_Info.maxParticleSize = maxSize;
    m_Info.maxEmitterParticleSize = maxSize;
    m_Info.maxEnergy = ClampEnergy(maxEnergy);
    m_Info.useWorldSpace = useWorldSpace;
    if (m_Emit)
        m_Info.hasEmitted = true;
    m_Info.isEmitting = m_Emit;

    ParticleAnimator* animator = gameObject->QueryComponent<ParticleAnimator>();
    if (m_Emit && !(animator != nullptr && m_OneShot && m_Particles.empty() && animator->ShouldAutodestruct(m_Info)))
        TimedEmit(deltaTime);
    if (animator != nullptr)
        animator->UpdateAnimator(m_Particles, m_Info, deltaTime);
    // The animator may have scheduled the destruction only; the object is still here.
    if (WorldParticleCollider* collider = gameObject->QueryComponent<WorldParticleCollider>())
        collider->UpdateParticleCollider(m_Particles, m_Info, deltaTime);
    if (ParticleRenderer* renderer = gameObject->QueryComponent<ParticleRenderer>())
        renderer->UpdateListMembership(true);
}

void ParticleEmitter::TimedEmit(float deltaTime)
{
    uint32_t cap;
    if (m_OneShot)
        cap = maxEmission > 16250.0f ? 16250u : LegacyFloatToCount(maxEmission + 0.5f, 16250u);
    else
    {
        const float m = maxEmission * maxEnergy;
        cap = m > 16250.0f ? 16251u : LegacyFloatToCount(m + 0.99999994f, 16251u);
    }
    m_Particles.reserve(cap);

    float rate = RangedRandom(LegacyEmissionRand(), minEmission, maxEmission);
    if (static_cast<float>(cap) < rate)
        rate = static_cast<float>(cap);

    uint32_t count;
    if (m_OneShot)
        count = m_Particles.empty() ? LegacyFloatToCount(rate + 0.5f, 16250u) : 0u;
    else
    {
        const float a = rate * deltaTime + emissionRemainder;
        count = LegacyFloatToCount(a, 16251u);
        emissionRemainder = a - static_cast<float>(count);
        // A NaN or endless rate would carry its poison into every later frame.
        if (!std::isfinite(emissionRemainder) || emissionRemainder < 0.0f)
            emissionRemainder = 0.0f;
    }
    const size_t free = m_Particles.capacity() - m_Particles.size();
    if (count > free)
        count = static_cast<uint32_t>(free);

    if (useWorldSpace)
    {
        previousEmitterPosition = emitterPosition;
        Orvel::Transform* transform = GetGameObjectPtr()->GetTransform();
        emitterPosition = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    }
    else
        emitterPosition = previousEmitterPosition = Vector3f(0, 0, 0);

    if (count >= 1)
        Emit(count, deltaTime > 0.00001f ? 1.0f / deltaTime : 1.0f);
}

void ParticleEmitter::Emit(uint32_t count, float invDeltaTime)
{
    if (count == 0)
        return;
    if (firstFrame)
    {
        ResetEmitterPos();
        firstFrame = false;
    }
    const size_t first = m_Particles.size();
    size_t newSize = first + count;
    if (newSize > ParticleArray::kMaxParticles)
        newSize = ParticleArray::kMaxParticles;
    if (newSize == first || !m_Particles.resize(newSize))
        return;
    Vector3f initialVelocity;
    Matrix3x3f emitterRotation;
    CalcInitialVelocity(invDeltaTime, initialVelocity, emitterRotation);
    SetupParticles(m_Particles, initialVelocity, emitterRotation, static_cast<int>(first));
}

void ParticleEmitter::CalcInitialVelocity(float invDeltaTime, Vector3f& initialVelocity, Matrix3x3f& emitterRotation)
{
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (useWorldSpace)
    {
        emitterPosition = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
        QuaternionToMatrix3x3f(transform != nullptr ? transform->GetRotation() : Quaternionf::identity(), emitterRotation);
        initialVelocity = emitterRotation.MultiplyVector3(localVelocity) + worldVelocity +
                          (emitterPosition - previousEmitterPosition) * invDeltaTime * emitterVelocityScale;
    }
    else
    {
        emitterRotation.SetIdentity();
        initialVelocity =
            localVelocity + (transform != nullptr ? transform->InverseTransformDirection(worldVelocity) : worldVelocity);
    }
}

void ParticleEmitter::InitParticleEnergy(Rand& r, Particle& p, float deltaTime) const
{
    const float life = ClampEnergy(RangedRandom(r, minEnergy, maxEnergy));
    p.startEnergy = life;
    p.energy = life + deltaTime + 0.001f;
}

void ParticleEmitter::PlaceParticle(Rand& r, Particle& p, const Vector3f& initialVelocity, float deltaTime) const
{
    p.position = previousEmitterPosition;
    p.position += initialVelocity * RangedRandom(r, 0.0f, deltaTime);
    p.position += (emitterPosition - previousEmitterPosition) * r.GetFloatClosed();
}

void ParticleEmitter::AddRandomVelocity(Rand& r, Particle& p, const Matrix3x3f& emitterRotation) const
{
    const float z = 1.0f - 2.0f * r.GetFloatClosed();
    const float phi = RangedRandom(r, 0.0f, kLegacyTwoPi);
    const float radius = std::pow(r.GetFloatClosed(), 0.33333334f);
    const float s = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
    const Vector3f offset(s * std::cos(phi) * radius * rndVelocity.x, s * std::sin(phi) * radius * rndVelocity.y,
                          z * radius * rndVelocity.z);
    p.velocity += emitterRotation.MultiplyVector3(offset);
}

void ParticleEmitter::InitRotationAndSpin(Rand& r, Particle& p) const
{
    p.rotation = rndRotation ? RangedRandom(r, 0.0f, kLegacyTwoPi) : 0.0f;
    p.angularVelocity =
        ((angularVelocity + RangedRandom(r, -rndAngularVelocity, rndAngularVelocity)) / 360.0f) * 2.0f * 3.1415927f;
}

void ParticleEmitter::FinishParticle(Rand& r, Particle& p) const
{
    p.color = 0xFFFFFFFFu;
    p.size = RangedRandom(r, minSize, maxSize);
}

template <class TransferFunction>
void ParticleEmitter::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_Emit, "m_Emit", kEmitterFieldFlags);
    transfer.Align();
    transfer.Transfer(minSize, "minSize", kEmitterFieldFlags);
    transfer.Transfer(maxSize, "maxSize", kEmitterFieldFlags);
    transfer.Transfer(minEnergy, "minEnergy", kEmitterFieldFlags);
    transfer.Transfer(maxEnergy, "maxEnergy", kEmitterFieldFlags);
    transfer.Transfer(minEmission, "minEmission", kEmitterFieldFlags);
    transfer.Transfer(maxEmission, "maxEmission", kEmitterFieldFlags);
    transfer.Transfer(worldVelocity, "worldVelocity", kEmitterFieldFlags);
    transfer.Transfer(localVelocity, "localVelocity", kEmitterFieldFlags);
    transfer.Transfer(rndVelocity, "rndVelocity", kEmitterFieldFlags);
    transfer.Transfer(emitterVelocityScale, "emitterVelocityScale");
    transfer.Transfer(tangentVelocity, "tangentVelocity");
    transfer.Transfer(angularVelocity, "angularVelocity", kEmitterFieldFlags);
    transfer.Transfer(rndAngularVelocity, "rndAngularVelocity", kEmitterFieldFlags);
    transfer.Transfer(rndRotation, "rndRotation", kEmitterFieldFlags);
    transfer.Transfer(useWorldSpace, "Simulate in Worldspace?");
    transfer.Transfer(m_OneShot, "m_OneShot");
}

IMPLEMENT_OBJECT_CLASS(ParticleEmitter)
IMPLEMENT_OBJECT_SERIALIZE(ParticleEmitter)
