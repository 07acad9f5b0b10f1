#include "Platform/Physics/PhysicsCloth.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftBody.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/PhysicsSDK.h"

namespace physics
{
namespace
{
bool InUnitRange(float value, bool zeroAllowed)
{
    return std::isfinite(value) && value <= 1.0f && (zeroAllowed ? value >= 0.0f : value > 0.0f);
}

bool NotNegative(float value) { return std::isfinite(value) && value >= 0.0f; }

// The particle's position in the shape's frame, and back.
Vec3 ToShapeFrame(const Shape& shape, const btVector3& world)
{
    return FromBullet(ToBullet(shape.getGlobalPose()).inverse() * world);
}

// Box, sphere and capsule volumes exactly; other shapes by their world bounds.
bool InsideShape(const Shape& shape, const btVector3& world)
{
    const Vec3 local = ToShapeFrame(shape, world);
    const float slack = 1e-4f;
    switch (shape.getType())
    {
    case kBoxShape:
    {
        const Vec3 half = shape.getDimensions();
        return std::fabs(local.x) <= half.x + slack && std::fabs(local.y) <= half.y + slack &&
               std::fabs(local.z) <= half.z + slack;
    }
    case kSphereShape:
        return local.x * local.x + local.y * local.y + local.z * local.z <=
               (shape.getRadius() + slack) * (shape.getRadius() + slack);
    case kCapsuleShape:
    {
        const float half = shape.getHeight() * 0.5f;
        const float y = std::fmax(std::fabs(local.y) - half, 0.0f);
        return local.x * local.x + y * y + local.z * local.z <=
               (shape.getRadius() + slack) * (shape.getRadius() + slack);
    }
    default:
    {
        Vec3 min, max;
        shape.getWorldBounds(min, max);
        return world.x() >= min.x && world.x() <= max.x && world.y() >= min.y && world.y() <= max.y &&
               world.z() >= min.z && world.z() <= max.z;
    }
    }
}
} // namespace

bool ClothDesc::isValid() const
{
    if (clothMesh == nullptr || !IsFinite(globalPose) || !IsFinite(externalAcceleration))
        return false;
    if (!(std::isfinite(density) && density > 0.0f) || !(std::isfinite(thickness) && thickness > 0.0f))
        return false;
    if (!InUnitRange(stretchingStiffness, false) || !InUnitRange(bendingStiffness, true) ||
        !InUnitRange(dampingCoefficient, true) || !InUnitRange(friction, true) ||
        !InUnitRange(attachmentResponseCoefficient, true))
        return false;
    if (!NotNegative(pressure) || !NotNegative(collisionResponseCoefficient) || !NotNegative(selfCollisionThickness))
        return false;
    if ((flags & kClothTearable) != 0 && !(std::isfinite(tearFactor) && tearFactor > 1.0f))
        return false;
    return solverIterations > 0;
}

Cloth::Cloth(Scene& scene, const ClothDesc& desc, btSoftBody* body)
    : m_Scene(&scene), m_Mesh(desc.clothMesh), m_Body(body), m_Flags(desc.flags), m_Bending(desc.bendingStiffness),
      m_Stretching(desc.stretchingStiffness), m_Damping(desc.dampingCoefficient), m_Thickness(desc.thickness),
      m_SelfThickness(desc.selfCollisionThickness), m_Friction(desc.friction), m_Pressure(desc.pressure),
      m_TearFactor(desc.tearFactor), m_CollisionResponse(desc.collisionResponseCoefficient),
      m_AttachmentResponse(desc.attachmentResponseCoefficient), m_AttachmentTearFactor(desc.attachmentTearFactor),
      m_Density(desc.density), m_Group(desc.collisionGroup), m_ExternalAcceleration(desc.externalAcceleration),
      m_SleepVelocity(desc.sleepLinearVelocity), m_WakeCounter(desc.wakeUpCounter), m_Sleeping(false),
      m_Buffers(desc.meshData), m_Attachments(nullptr), m_AttachmentCount(0), m_AttachmentCapacity(0),
      m_InverseMasses(nullptr), m_Parents(nullptr), m_TearRefusalReported(false), m_ProxyPoints(nullptr), m_ProxyTriangles(nullptr), m_ProxyArrays(nullptr),
      m_ProxyShape(nullptr), m_Proxy(nullptr), m_ConstrainPositions(nullptr), m_ConstrainNormals(nullptr),
      m_Coefficients(nullptr)
{
    userData = desc.userData;
    m_Body->m_tag = this;
    const int nodes = m_Body->m_nodes.size();
    m_InverseMasses = static_cast<float*>(Allocate(sizeof(float) * size_t(nodes)));
    m_Parents = static_cast<uint16_t*>(Allocate(sizeof(uint16_t) * size_t(nodes)));
    for (int i = 0; i < nodes; i++)
    {
        m_InverseMasses[i] = float(m_Body->m_nodes[i].m_im);
        m_Parents[i] = uint16_t(i);
    }
    if (!m_Mesh->isTearable())
        m_Flags &= ~kClothTearable;
    ApplyMaterial();
    ApplyCollisionFlags();
    WriteReceiveBuffers();
}

Cloth::~Cloth()
{
    UpdateCollisionProxy(false);
    Free(m_Attachments);
    Free(m_InverseMasses);
    Free(m_Parents);
    Free(m_ConstrainPositions);
    Free(m_ConstrainNormals);
    Free(m_Coefficients);
}

bool Cloth::Report(const char* message) const
{
    m_Scene->getSDK().reportError(kInvalidParameter, message);
    return false;
}

void Cloth::ApplyMaterial()
{
    btSoftBody::Material* main = m_Body->m_materials[0];
    main->m_kLST = m_Stretching;
    // Bending links are the second material; switched off they keep a stiffness too small to matter (the
    // solver divides by it).
    if (m_Body->m_materials.size() > 1)
        m_Body->m_materials[1]->m_kLST = (m_Flags & kClothBending) != 0 ? std::fmax(m_Bending, 1e-4f) : 1e-4f;
    m_Body->updateLinkConstants();
    btSoftBody::Config& config = m_Body->m_cfg;
    config.kDP = (m_Flags & kClothDamping) != 0 ? m_Damping : 0.0f;
    config.kDF = m_Friction;
    config.kPR = (m_Flags & kClothPressure) != 0 ? m_Pressure : 0.0f;
    // Bullet's contacts always push both sides; the response sets how hard rigid bodies push the cloth back.
    config.kCHR = (m_Flags & kClothCollisionTwoWay) != 0 ? std::fmin(std::fmax(m_CollisionResponse, 0.0f), 1.0f) : 1.0f;
    config.kAHR = std::fmax(m_AttachmentResponse, 0.05f);
    m_Body->getCollisionShape()->setMargin(m_Thickness);
    if (m_Proxy != nullptr)
    {
        m_ProxyShape->setMargin(m_Thickness);
        m_Proxy->setFriction(m_Friction);
    }
}

void Cloth::ApplyCollisionFlags()
{
    int collisions = btSoftBody::fCollision::SDF_RS;
    if ((m_Flags & kClothSelfCollision) != 0)
        collisions |= btSoftBody::fCollision::VF_SS;
    m_Body->m_cfg.collisions = (m_Flags & kClothDisableCollision) != 0 ? 0 : collisions;
    const bool still = m_Sleeping || (m_Flags & kClothStatic) != 0;
    m_Body->forceActivationState(still ? DISABLE_SIMULATION : ACTIVE_TAG);
    UpdateCollisionProxy((m_Flags & kClothCollisionTwoWay) != 0 && (m_Flags & kClothDisableCollision) == 0);
}

void Cloth::setFlags(uint32_t flags)
{
    // The mesh decides tearability at creation.
    m_Flags = (flags & ~kClothTearable) | (m_Flags & kClothTearable);
    ApplyMaterial();
    ApplyCollisionFlags();
}

void Cloth::setBendingStiffness(float value)
{
    if (!InUnitRange(value, true))
        return (void)Report("Cloth bending stiffness must be in [0, 1]");
    m_Bending = value;
    ApplyMaterial();
}

void Cloth::setStretchingStiffness(float value)
{
    // Zero would leave the solver nothing to hold the cloth together: the last positive value stays.
    if (!InUnitRange(value, false))
        return (void)Report("Cloth stretching stiffness must be in (0, 1]");
    m_Stretching = value;
    ApplyMaterial();
}

void Cloth::setDampingCoefficient(float value)
{
    if (!InUnitRange(value, true))
        return (void)Report("Cloth damping must be in [0, 1]");
    m_Damping = value;
    ApplyMaterial();
}

void Cloth::setThickness(float value)
{
    if (!(std::isfinite(value) && value > 0.0f))
        return (void)Report("Cloth thickness must be greater than 0");
    m_Thickness = value;
    ApplyMaterial();
}

void Cloth::setFriction(float value)
{
    if (!InUnitRange(value, true))
        return (void)Report("Cloth friction must be in [0, 1]");
    m_Friction = value;
    ApplyMaterial();
}

void Cloth::setPressure(float value)
{
    if (!NotNegative(value))
        return (void)Report("Cloth pressure must not be negative");
    m_Pressure = value;
    ApplyMaterial();
}

void Cloth::setTearFactor(float value)
{
    if (!(std::isfinite(value) && value > 1.0f))
        return (void)Report("Cloth tear factor must be greater than 1");
    m_TearFactor = value;
}

void Cloth::setCollisionResponseCoefficient(float value)
{
    if (!NotNegative(value))
        return (void)Report("Cloth collision response must not be negative");
    m_CollisionResponse = value;
    ApplyMaterial();
}

void Cloth::setAttachmentResponseCoefficient(float value)
{
    if (!InUnitRange(value, true))
        return (void)Report("Cloth attachment response must be in [0, 1]");
    m_AttachmentResponse = value;
    ApplyMaterial();
}

void Cloth::setAttachmentTearFactor(float value)
{
    if (!(std::isfinite(value) && value > 1.0f))
        return (void)Report("Cloth attachment tear factor must be greater than 1");
    m_AttachmentTearFactor = value;
}

void Cloth::setExternalAcceleration(const Vec3& acceleration)
{
    if (!IsFinite(acceleration))
        return (void)Report("Cloth acceleration is not finite");
    m_ExternalAcceleration = acceleration;
}

uint32_t Cloth::getNumberOfParticles() const { return uint32_t(m_Body->m_nodes.size()); }

void Cloth::putToSleep()
{
    m_Sleeping = true;
    for (int i = 0; i < m_Body->m_nodes.size(); i++)
        m_Body->m_nodes[i].m_v.setZero();
    ApplyCollisionFlags();
}

void Cloth::wakeUp(float wakeCounter)
{
    m_Sleeping = false;
    m_WakeCounter = std::isfinite(wakeCounter) ? std::fmax(wakeCounter, 0.0f) : 0.0f;
    ApplyCollisionFlags();
}

uint32_t Cloth::attachToShape(const Shape& shape, uint32_t attachmentFlags)
{
    btRigidBody* body = btRigidBody::upcast(shape.getActor().GetBulletObject());
    const bool dynamic = body != nullptr && body->getInvMass() > 0.0f;
    const bool twoWay = (attachmentFlags & kClothAttachmentTwoWay) != 0 && dynamic;
    uint32_t attached = 0;
    for (int i = 0; i < m_Body->m_nodes.size(); i++)
    {
        btSoftBody::Node& node = m_Body->m_nodes[i];
        if (!InsideShape(shape, node.m_x))
            continue;
        if (m_AttachmentCount == m_AttachmentCapacity)
        {
            const uint32_t capacity = m_AttachmentCapacity == 0 ? 16 : m_AttachmentCapacity * 2;
            Attachment* grown = static_cast<Attachment*>(Allocate(sizeof(Attachment) * capacity));
            if (m_AttachmentCount > 0)
                memcpy(grown, m_Attachments, sizeof(Attachment) * m_AttachmentCount);
            Free(m_Attachments);
            m_Attachments = grown;
            m_AttachmentCapacity = capacity;
        }
        m_Attachments[m_AttachmentCount++] = Attachment{&shape, i, ToShapeFrame(shape, node.m_x), twoWay,
                                                        (attachmentFlags & kClothAttachmentTearable) != 0};
        if (twoWay)
            m_Body->appendAnchor(i, body, false, 1.0f);
        else
            m_Body->setMass(i, 0.0f); // held where the shape carries it
        attached++;
    }
    // Link corrections are shared by the inverse masses at their ends.
    if (attached > 0)
        m_Body->updateLinkConstants();
    return attached;
}

void Cloth::detachFromShape(const Shape& shape)
{
    for (uint32_t i = 0; i < m_AttachmentCount; i++)
        if (m_Attachments[i].shape == &shape)
            m_Attachments[i].shape = nullptr;
    DropMarkedAttachments();
}

void Cloth::DropMarkedAttachments()
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < m_AttachmentCount; i++)
    {
        const Attachment& attachment = m_Attachments[i];
        if (attachment.shape != nullptr)
        {
            m_Attachments[kept++] = attachment;
            continue;
        }
        if (attachment.twoWay)
            m_Body->removeAnchor(attachment.node);
        else
            m_Body->m_nodes[attachment.node].m_im = m_InverseMasses[attachment.node];
    }
    if (kept != m_AttachmentCount)
        m_Body->updateLinkConstants();
    m_AttachmentCount = kept;
}

void Cloth::setReceiveBuffers(const ClothReceiveBuffers& buffers)
{
    m_Buffers = buffers;
    WriteReceiveBuffers();
}

void Cloth::PrepareStep(float elapsed, const Vec3& gravity)
{
    if (m_Body->getActivationState() == DISABLE_SIMULATION)
        return;
    // Bullet divides the pressure by the enclosed volume: a flat or open sheet encloses none and would go to
    // not-a-number, so it feels no pressure.
    if ((m_Flags & kClothPressure) != 0)
        m_Body->m_cfg.kPR = std::fabs(m_Body->getVolume()) > 1e-6f ? m_Pressure : 0.0f;
    Vec3 acceleration = m_ExternalAcceleration;
    if ((m_Flags & kClothGravity) == 0)
        acceleration = Vec3{acceleration.x - gravity.x, acceleration.y - gravity.y, acceleration.z - gravity.z};
    const btVector3 push = ToBullet(acceleration);
    if (!push.isZero())
        for (int i = 0; i < m_Body->m_nodes.size(); i++)
        {
            btSoftBody::Node& node = m_Body->m_nodes[i];
            if (node.m_im > 0.0f)
                node.m_f += push / node.m_im;
        }
    // Held particles follow their shapes through the step.
    for (uint32_t i = 0; i < m_AttachmentCount; i++)
    {
        const Attachment& attachment = m_Attachments[i];
        if (attachment.twoWay)
            continue;
        btSoftBody::Node& node = m_Body->m_nodes[attachment.node];
        const btVector3 target = ToBullet(attachment.shape->getGlobalPose()) * ToBullet(attachment.local);
        node.m_v = elapsed > 0.0f ? (target - node.m_x) / elapsed : btVector3(0, 0, 0);
        node.m_x = target;
        node.m_q = target;
    }
}

void Cloth::FinishStep(float elapsed)
{
    if (!m_Sleeping && m_SleepVelocity >= 0.0f && (m_Flags & kClothStatic) == 0)
    {
        float fastest = 0.0f;
        for (int i = 0; i < m_Body->m_nodes.size(); i++)
            fastest = std::fmax(fastest, float(m_Body->m_nodes[i].m_v.length()));
        if (fastest > m_SleepVelocity)
            m_WakeCounter = std::fmax(m_WakeCounter, 0.4f);
        else if ((m_WakeCounter -= elapsed) <= 0.0f)
            putToSleep();
    }
    TearAttachments();
    Tear();
    ApplyConstraints();
    MoveCollisionProxy();
    WriteReceiveBuffers();
}

void Cloth::WriteReceiveBuffers()
{
    const int nodes = m_Body->m_nodes.size();
    const uint32_t vertices = std::min(uint32_t(nodes), m_Buffers.maxVertices);
    btSoftBody::Node* first = nodes > 0 ? &m_Body->m_nodes[0] : nullptr;
    for (uint32_t i = 0; i < vertices; i++)
    {
        const btSoftBody::Node& node = m_Body->m_nodes[int(i)];
        if (m_Buffers.positions != nullptr)
        {
            float* out = reinterpret_cast<float*>(static_cast<uint8_t*>(m_Buffers.positions) + i * m_Buffers.positionStride);
            out[0] = float(node.m_x.x()), out[1] = float(node.m_x.y()), out[2] = float(node.m_x.z());
        }
        if (m_Buffers.normals != nullptr)
        {
            float* out = reinterpret_cast<float*>(static_cast<uint8_t*>(m_Buffers.normals) + i * m_Buffers.normalStride);
            out[0] = float(node.m_n.x()), out[1] = float(node.m_n.y()), out[2] = float(node.m_n.z());
        }
    }
    if (m_Buffers.numVertices != nullptr)
        *m_Buffers.numVertices = vertices;
    const uint32_t indices = std::min(uint32_t(m_Body->m_faces.size()) * 3, m_Buffers.maxIndices / 3 * 3);
    if (m_Buffers.indices != nullptr)
        for (uint32_t i = 0; i < indices; i++)
        {
            const btSoftBody::Face& face = m_Body->m_faces[int(i / 3)];
            auto* out = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_Buffers.indices) + i * m_Buffers.indexStride);
            *out = uint16_t(face.m_n[i % 3] - first);
        }
    if (m_Buffers.numIndices != nullptr)
        *m_Buffers.numIndices = m_Buffers.indices != nullptr ? indices : 0;
    const uint32_t parents = std::min(uint32_t(nodes), m_Buffers.maxParentIndices);
    if (m_Buffers.parentIndices != nullptr)
        for (uint32_t i = 0; i < parents; i++)
            *reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(m_Buffers.parentIndices) + i * m_Buffers.parentIndexStride) =
                m_Parents[i];
    if (m_Buffers.numParentIndices != nullptr)
        *m_Buffers.numParentIndices = m_Buffers.parentIndices != nullptr ? parents : 0;
}
} // namespace physics
