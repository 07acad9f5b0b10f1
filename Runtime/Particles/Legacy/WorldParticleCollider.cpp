#include "Runtime/Particles/Legacy/WorldParticleCollider.h"

#include <cmath>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ObjectSerialize.h"
#include "Runtime/Rendering/SerializedRenderingTypes.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"

namespace
{
// Script receivers run in the middle of the walk; they must not free objects under it.
class ColliderDestroyBlock
{
public:
    ColliderDestroyBlock() : m_Was(GetImmediateDestroyBlocked()) { SetImmediateDestroyBlocked(true); }
    ~ColliderDestroyBlock() { SetImmediateDestroyBlocked(m_Was); }
    ColliderDestroyBlock(const ColliderDestroyBlock&) = delete;
    ColliderDestroyBlock& operator=(const ColliderDestroyBlock&) = delete;

private:
    bool m_Was;
};
} // namespace

WorldParticleCollider::WorldParticleCollider(MemLabelId label, ObjectCreationMode mode) : Component(label, mode)
{
    WorldParticleCollider::Reset();
}

void WorldParticleCollider::Reset()
{
    Super::Reset();
    m_BounceFactor = 0.5f;
    m_CollisionEnergyLoss = 0.0f;
    m_CollidesWith = 0xFFFFFFFFu;
    m_SendCollisionMessage = false;
    m_MinKillVelocity = 0.0f;
}

void WorldParticleCollider::SendCollisionMessages(int32_t colliderInstanceID)
{
    Orvel::GameObject* self = GetGameObjectPtr();
    Object* object = Object::FindLoadedObject(colliderInstanceID);
    if (self == nullptr || object == nullptr ||
        !Object::IsDerivedFrom(object->GetCachedClassID(), Orvel::Component::kClassID))
        return;
    Orvel::GameObject* other = static_cast<Orvel::Component*>(object)->GetGameObjectPtr();
    if (other == nullptr)
        return;
    MessageData toSelf = MessageData::FromObject(other, Orvel::GameObject::kClassID);
    self->SendMessage(kOnParticleCollision, toSelf);
    MessageData toOther = MessageData::FromObject(self, Orvel::GameObject::kClassID);
    other->SendMessage(kOnParticleCollision, toOther);
}

void WorldParticleCollider::UpdateParticleCollider(ParticleArray& particles, ParticleEmitterInfo& info,
                                                   float deltaTime)
{
    IRaycast* raycast = GetIRaycast();
    if (raycast == nullptr)
        return;
    Vector3f position(0, 0, 0);
    Quaternionf rotation = Quaternionf::identity();
    if (!info.useWorldSpace)
        if (Orvel::GameObject* gameObject = GetGameObjectPtr())
            if (Orvel::Transform* transform = gameObject->GetTransform())
                transform->GetPositionAndRotation(position, rotation);
    const Quaternionf inverse = Inverse(rotation);
    const bool local = !info.useWorldSpace;
    ColliderDestroyBlock block;

    for (size_t i = 0; i < particles.size();)
    {
        Particle& p = particles[i];
        const Vector3f step = p.velocity * deltaTime;
        const float length = Magnitude(step);
        if (!(length >= 0.00001f))
        {
            ++i;
            continue;
        }
        Vector3f origin = p.position - step;
        Vector3f direction = step / length;
        Vector3f velocity = p.velocity;
        if (local)
        {
            origin = RotateVectorByQuat(rotation, origin) + position;
            direction = RotateVectorByQuat(rotation, direction);
            velocity = RotateVectorByQuat(rotation, velocity);
        }
        ModuleRaycastHit hit;
        if (!raycast->Raycast(Ray(origin, direction), static_cast<int32_t>(m_CollidesWith), hit, p.size * 0.5f + length))
        {
            ++i;
            continue;
        }
        const Vector3f n(hit.normal[0], hit.normal[1], hit.normal[2]);
        velocity = velocity * m_BounceFactor;
        velocity -= n * (2.0f * Dot(velocity, n));
        Vector3f placed = Vector3f(hit.point[0], hit.point[1], hit.point[2]) + n * (p.size * 0.51f);
        if (local)
        {
            placed = RotateVectorByQuat(inverse, placed - position);
            velocity = RotateVectorByQuat(inverse, velocity);
        }
        p.velocity = velocity;
        p.position = placed;
        if (m_SendCollisionMessage)
        {
            SendCollisionMessages(hit.colliderInstanceID);
            // A receiver may have changed the array; the particle is looked up again.
            if (i >= particles.size())
                break;
        }
        Particle& q = particles[i];
        q.energy -= m_CollisionEnergyLoss;
        if (!(q.energy > 0.0f) || SqrMagnitude(q.velocity) < m_MinKillVelocity * m_MinKillVelocity)
        {
            particles.RemoveSwapLast(i);
            continue;
        }
        info.Encapsulate(q.position);
        ++i;
    }
}

template <class TransferFunction>
void WorldParticleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_BounceFactor, "m_BounceFactor");
    transfer.Transfer(m_CollisionEnergyLoss, "m_CollisionEnergyLoss");
    StoredBitField mask;
    mask.m_Bits = m_CollidesWith;
    transfer.Transfer(mask, "m_CollidesWith");
    m_CollidesWith = mask.m_Bits;
    transfer.Transfer(m_SendCollisionMessage, "m_SendCollisionMessage");
    transfer.Align();
    transfer.Transfer(m_MinKillVelocity, "m_MinKillVelocity");
}

IMPLEMENT_OBJECT_CLASS(WorldParticleCollider)
IMPLEMENT_OBJECT_SERIALIZE(WorldParticleCollider)
