// The box the particles of one system fill: their positions (with the tails of stretched particles), or for a
// system simulated in closed form the reach of its emission, grown by the largest particle size.
#include <algorithm>

#include "Runtime/Particles/Modules/LookModules.h"
#include "Runtime/Particles/Modules/MotionModules.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"

namespace
{
// Half the diagonal of a unit square, rounded up: a particle of size s reaches s times this from its centre.
constexpr float kParticleSizeReach = 0.71f;
constexpr float kStretchMinSqrSpeed = 1e-5f;
} // namespace

void ParticleSystem::GetBounds(Vector3f& min, Vector3f& max) const
{
    min = m_State->minMaxAABBMin;
    max = m_State->minMaxAABBMax;
}

void ParticleSystem::UpdateBounds()
{
    ParticleSystemState& state = *m_State;
    const ParticleBuffer& buffer = m_Particles;
    const size_t count = buffer.GetParticleCount();
    if (count == 0)
    {
        state.minMaxAABBMin = state.minMaxAABBMax = Vector3f(0.0f, 0.0f, 0.0f);
        return;
    }
    MinMaxBox box;
    if (IsProcedural())
    {
        const float t = m_Initial.startLifetime.GetScalarRange().max;
        const MinMaxScalarRange speeds = m_Initial.startSpeed.GetScalarRange();
        box.Encapsulate(Vector3f(0.0f, 0.0f, 0.0f));
        box.Encapsulate(Vector3f(0.0f, 0.0f, t * speeds.min));
        box.Encapsulate(Vector3f(0.0f, 0.0f, t * speeds.max));
        if (m_Shape.enabled)
            m_Shape.CalculateProceduralBounds(box, state.emitterScale, t * speeds.min, t * speeds.max);
        const Vector3f fall = m_Initial.GetGravity(*m_Settings, state) * (0.5f * t * t);
        for (int axis = 0; axis < 3; ++axis)
        {
            if (fall[axis] > 0.0f)
                box.m_Max[axis] += fall[axis];
            else
                box.m_Min[axis] += fall[axis];
        }
        MinMaxBox reach;
        if (m_Velocity->enabled)
        {
            m_Velocity->CalculateProceduralBounds(reach, state.localToWorld, t);
            box.m_Min += reach.m_Min;
            box.m_Max += reach.m_Max;
        }
        if (m_Force->enabled)
        {
            m_Force->CalculateProceduralBounds(reach, state.localToWorld, t);
            box.m_Min += reach.m_Min;
            box.m_Max += reach.m_Max;
        }
    }
    else
    {
        for (size_t i = 0; i < count; ++i)
            box.Encapsulate(buffer.position[i]);
        const ParticleSystemRenderer* renderer = QueryComponent<ParticleSystemRenderer>();
        if (renderer != nullptr && renderer->GetRenderMode() == kRenderStretched)
        {
            for (size_t i = 0; i < count; ++i)
            {
                const Vector3f moving = buffer.velocity[i] + buffer.animatedVelocity[i];
                const float sqrSpeed = SqrMagnitude(moving);
                if (!(sqrSpeed > kStretchMinSqrSpeed))
                    continue;
                const float speed = std::sqrt(sqrSpeed);
                const float tail = renderer->GetVelocityScale() + renderer->GetLengthScale() * buffer.size[i] / speed;
                box.Encapsulate(buffer.position[i] - buffer.velocity[i] * tail);
            }
        }
    }
    float reach = kParticleSizeReach * m_Initial.startSize.GetScalarRange().max;
    if (m_Size->enabled)
        reach *= m_Size->curve.GetScalarRange().max;
    if (m_SizeBySpeed->enabled)
        reach *= m_SizeBySpeed->curve.GetScalarRange().max;
    reach = std::max(reach, 0.0f);
    const Vector3f grow(reach, reach, reach);
    state.minMaxAABBMin = box.m_Min - grow;
    state.minMaxAABBMax = box.m_Max + grow;
}
