#include "Runtime/Particles/Legacy/ParticleAnimator.h"

#include <cmath>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Animation/AnimationCurveSerialize.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
constexpr uint32_t kAnimatorFieldFlags = 0x800;

float ClampDamping(float value)
{
    if (!(value > 0.0f))
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

// Moves c0 towards c1 by f/256 of each channel's difference, two channels per multiply.
uint32_t BlendPackedColor(uint32_t c0, uint32_t c1, uint32_t f)
{
    const uint32_t rb = ((c0 & 0x00FF00FFu) + ((f * ((c1 & 0x00FF00FFu) - (c0 & 0x00FF00FFu))) >> 8)) & 0x00FF00FFu;
    const uint32_t ga = ((c0 & 0xFF00FF00u) + f * (((c1 >> 8) & 0x00FF00FFu) - ((c0 & 0xFF00FF00u) >> 8))) & 0xFF00FF00u;
    return rb | ga;
}
} // namespace

ParticleAnimator::ParticleAnimator(MemLabelId label, ObjectCreationMode mode) : Component(label, mode)
{
    ParticleAnimator::Reset();
}

void ParticleAnimator::Reset()
{
    Super::Reset();
    doesAnimateColor = true;
    const uint8_t alphas[5] = {10, 180, 255, 180, 10};
    for (int i = 0; i < 5; ++i)
        colorAnimation[i] = 0x00FFFFFFu | (uint32_t(alphas[i]) << 24);
    worldRotationAxis = localRotationAxis = rndForce = force = Vector3f(0, 0, 0);
    sizeGrow = 0.0f;
    damping = 1.0f;
    stopSimulation = false;
    autodestruct = 0;
}

bool ParticleAnimator::ShouldAutodestruct(const ParticleEmitterInfo& info) const
{
    return autodestruct != 0 && IsScenePlaying() && (autodestruct == 2 || (info.hasEmitted && !info.isEmitting));
}

void ParticleAnimator::UpdateAnimator(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    if (particles.empty())
    {
        if (ShouldAutodestruct(info))
            if (Orvel::GameObject* gameObject = GetGameObjectPtr())
                DestroyObjectLater(gameObject, -100.0f);
        return;
    }
    if (autodestruct == 1)
        autodestruct = 2;
    if (stopSimulation)
        return;
    info.ResetBounds();
    UpdateParticles(particles, info, deltaTime);
    info.maxEmitterParticleSize = sizeGrow >= 0.0f ? info.maxParticleSize * std::pow(sizeGrow + 1.0f, info.maxEnergy)
                                                   : info.maxParticleSize;
}

void ParticleAnimator::UpdateParticles(ParticleArray& particles, ParticleEmitterInfo& info, float deltaTime)
{
    const Vector3f F = force * deltaTime;
    const Vector3f Rf = rndForce * deltaTime;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    Vector3f axis;
    if (info.useWorldSpace)
        axis = (transform != nullptr ? transform->TransformDirection(localRotationAxis) : localRotationAxis) +
               worldRotationAxis;
    else
        axis = (transform != nullptr ? transform->InverseTransformDirection(worldRotationAxis) : worldRotationAxis) +
               localRotationAxis;
    const Vector3f W = axis * deltaTime;
    const float damp = std::pow(damping, deltaTime);
    const float grow = std::pow(sizeGrow + 1.0f, deltaTime);
    Rand& r = LegacyAnimatorRand();

    size_t count = particles.size();
    for (size_t i = 0; i < count;)
    {
        Particle& p = particles[i];
        p.energy -= deltaTime;
        // NaN energy counts as spent.
        if (!(p.energy > 0.0f))
        {
            particles.RemoveSwapLast(i);
            --count;
            continue;
        }
        if (doesAnimateColor)
        {
            float t = p.energy * 4.0f / p.startEnergy;
            if (!(t < 3.99999f))
                t = 3.99999f;
            if (!(t > 0.0f))
                t = 0.0f;
            const uint32_t k = static_cast<uint32_t>(t);
            const uint32_t f = LegacyFloatToCount((t - float(k)) * 255.0f + 0.5f, 255u);
            p.color = BlendPackedColor(colorAnimation[4 - k], colorAnimation[3 - k], f);
        }
        Vector3f v = p.velocity * damp + F;
        v.x += RangedRandom(r, -Rf.x, Rf.x);
        v.y += RangedRandom(r, -Rf.y, Rf.y);
        v.z += RangedRandom(r, -Rf.z, Rf.z);
        v += Cross(W, v);
        p.velocity = v;
        p.position += p.velocity * deltaTime;
        p.size *= grow;
        info.Encapsulate(p.position);
        p.rotation += p.angularVelocity * deltaTime;
        ++i;
    }
}

template <class TransferFunction>
void ParticleAnimator::Transfer(TransferFunction& transfer)
{
    static const char* const kKeyNames[5] = {"colorAnimation[0]", "colorAnimation[1]", "colorAnimation[2]",
                                             "colorAnimation[3]", "colorAnimation[4]"};
    Super::Transfer(transfer);
    transfer.Transfer(doesAnimateColor, "Does Animate Color?");
    transfer.Align();
    for (int i = 0; i < 5; ++i)
    {
        ColorRGBA32 key = ColorRGBA32::FromUInt32(colorAnimation[i]);
        transfer.Transfer(key, kKeyNames[i], kAnimatorFieldFlags);
        colorAnimation[i] = key.GetUInt32();
    }
    transfer.Transfer(worldRotationAxis, "worldRotationAxis");
    transfer.Transfer(localRotationAxis, "localRotationAxis");
    transfer.Transfer(sizeGrow, "sizeGrow", kAnimatorFieldFlags);
    transfer.Transfer(rndForce, "rndForce", kAnimatorFieldFlags);
    transfer.Transfer(force, "force", kAnimatorFieldFlags);
    transfer.Transfer(damping, "damping", kAnimatorFieldFlags);
    transfer.Transfer(stopSimulation, "stopSimulation", 1);
    bool armed = autodestruct != 0;
    transfer.Transfer(armed, "autodestruct");
    autodestruct = !armed ? 0 : (autodestruct == 2 ? 2 : 1);
    damping = ClampDamping(damping);
}

IMPLEMENT_OBJECT_CLASS(ParticleAnimator)
IMPLEMENT_OBJECT_SERIALIZE(ParticleAnimator)
