// Constrained cloth: after every step each particle is held inside its maximum-distance sphere and pushed out of
// its collision sphere, both placed along the constraint normal of its constraint position.
#include <BulletSoftBody/btSoftBody.h>

#include <cmath>
#include <cstring>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
namespace
{
bool FiniteEntry(const float* values, int count)
{
    for (int i = 0; i < count; i++)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Places the particle at the sphere's surface along its direction from the centre (the normal's side when it
// sits at the centre) and takes away the velocity leading it further out or in.
void MoveToSphere(btSoftBody::Node& node, const btVector3& centre, float radius, bool inside,
                  const btVector3& fallback)
{
    btVector3 offset = node.m_x - centre;
    const float length = float(offset.length());
    if (inside ? length <= radius : length >= radius)
        return;
    const btVector3 direction = length > 1e-7f ? offset / length : fallback;
    node.m_x = centre + direction * radius;
    node.m_q = node.m_x;
    const float along = float(node.m_v.dot(direction));
    if (inside ? along > 0.0f : along < 0.0f)
        node.m_v -= direction * along;
}
} // namespace

template <class T>
void Cloth::CopyPerParticle(T*& buffer, const void* source, uint32_t stride)
{
    const int count = m_Body->m_nodes.size();
    if (source == nullptr || count == 0)
    {
        Free(buffer);
        buffer = nullptr;
        return;
    }
    if (stride < sizeof(T))
        return (void)Report("Cloth constraint stride is smaller than its entry");
    if (buffer == nullptr)
        buffer = static_cast<T*>(Allocate(sizeof(T) * size_t(count)));
    const auto* bytes = static_cast<const uint8_t*>(source);
    for (int i = 0; i < count; i++)
    {
        T entry;
        memcpy(&entry, bytes + size_t(i) * stride, sizeof(T));
        // Anything not finite would spread through the whole cloth: that entry is taken as zero.
        if (!FiniteEntry(reinterpret_cast<const float*>(&entry), int(sizeof(T) / sizeof(float))))
            entry = T{};
        buffer[i] = entry;
    }
}

void Cloth::setConstrainPositions(const void* positions, uint32_t stride)
{
    CopyPerParticle(m_ConstrainPositions, positions, stride);
}

void Cloth::setConstrainNormals(const void* normals, uint32_t stride) { CopyPerParticle(m_ConstrainNormals, normals, stride); }

void Cloth::setConstrainCoefficients(const void* coefficients, uint32_t stride)
{
    CopyPerParticle(m_Coefficients, coefficients, stride);
}

void Cloth::setPositions(const void* positions, uint32_t stride)
{
    if (positions == nullptr || stride < sizeof(Vec3))
        return;
    const auto* bytes = static_cast<const uint8_t*>(positions);
    for (int i = 0; i < m_Body->m_nodes.size(); i++)
    {
        Vec3 position;
        memcpy(&position, bytes + size_t(i) * stride, sizeof(Vec3));
        if (!IsFinite(position))
            continue;
        btSoftBody::Node& node = m_Body->m_nodes[i];
        node.m_x = node.m_q = ToBullet(position);
        node.m_v.setZero();
    }
    m_Body->updateNormals();
    m_Body->updateBounds();
    WriteReceiveBuffers();
}

void Cloth::ApplyConstraints()
{
    if (m_ConstrainPositions == nullptr || m_Coefficients == nullptr)
        return;
    for (int i = 0; i < m_Body->m_nodes.size(); i++)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        const ClothConstrainCoefficients& c = m_Coefficients[i];
        const btVector3 position = ToBullet(m_ConstrainPositions[i]);
        btVector3 normal = m_ConstrainNormals != nullptr ? ToBullet(m_ConstrainNormals[i]) : btVector3(0, 0, 0);
        if (normal.length2() > 1e-12f)
            normal.normalize();
        const float sphereRadius = std::fmax(c.collisionSphereRadius, 0.0f);
        if (m_ConstrainNormals != nullptr && sphereRadius > 0.0f)
            MoveToSphere(node, position - normal * (sphereRadius + c.collisionSphereDistance), sphereRadius, false,
                         normal);
        MoveToSphere(node, position + normal * c.maxDistanceBias, std::fmax(c.maxDistance, 0.0f), true, normal);
    }
    m_Body->updateNormals();
    m_Body->updateBounds();
}
} // namespace physics
