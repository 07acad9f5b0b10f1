#include "Platform/Physics/PhysicsCloth.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftBody.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsCooking.h"
#include "Platform/Physics/PhysicsKitList.h"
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

ClothMesh::~ClothMesh()
{
    Free(m_Vertices);
    Free(m_Triangles);
}

bool Cooking::CookClothMesh(const ClothMeshDesc& desc, Stream& stream)
{
    if (desc.points == nullptr || desc.numVertices == 0 || desc.pointStrideBytes != 12)
        return ReportCookingError("Cooking a cloth mesh without points");
    if (desc.numVertices > kMaxCookedVertices)
        return ReportCookingError("Cooking a cloth mesh of more than 65536 points");
    if ((desc.flags & k16BitIndices) == 0 || desc.triangleStrideBytes != 6 || desc.triangles == nullptr ||
        desc.numTriangles == 0)
        return ReportCookingError("Cooking a cloth mesh without 16-bit triangles");
    const float* points = static_cast<const float*>(desc.points);
    for (uint32_t i = 0; i < 3 * desc.numVertices; i++)
        if (!std::isfinite(points[i]))
            return ReportCookingError("Cooking a cloth mesh with a point that is infinity or nan");
    const uint16_t* indices = static_cast<const uint16_t*>(desc.triangles);
    for (uint32_t i = 0; i < 3 * desc.numTriangles; i++)
        if (indices[i] >= desc.numVertices)
            return ReportCookingError("Cooking a cloth mesh with an index beyond its points");
    stream.storeDword(kCookedClothTag).storeDword(kCookedVersion).storeDword(desc.numVertices);
    stream.storeDword(desc.numTriangles).storeDword(desc.flags & kClothMeshTearable);
    stream.storeBuffer(points, desc.numVertices * 12);
    stream.storeBuffer(indices, desc.numTriangles * 6);
    return true;
}

ClothMesh* SDK::createClothMesh(const Stream& stream)
{
    if (stream.bytesLeft() < kCookedHeaderBytes + 4)
    {
        reportError(kInvalidParameter, "Cooked cloth stream is empty or short");
        return nullptr;
    }
    const uint32_t tag = stream.readDword();
    const uint32_t version = stream.readDword();
    const uint32_t vertices = stream.readDword();
    const uint32_t triangles = stream.readDword();
    const uint32_t flags = stream.readDword();
    if (tag != kCookedClothTag || version != kCookedVersion)
    {
        reportError(kInvalidParameter, "Cooked cloth stream of another kind or version");
        return nullptr;
    }
    const uint64_t needed = uint64_t(vertices) * 12 + uint64_t(triangles) * 6;
    if (vertices == 0 || triangles == 0 || vertices > kMaxCookedVertices || needed > stream.bytesLeft())
    {
        reportError(kInvalidParameter, "Cooked cloth stream counts exceed its bytes");
        return nullptr;
    }
    ClothMesh* mesh = New<ClothMesh>();
    mesh->m_VertexCount = vertices;
    mesh->m_TriangleCount = triangles;
    mesh->m_Tearable = (flags & kClothMeshTearable) != 0;
    mesh->m_Vertices = static_cast<float*>(Allocate(size_t(vertices) * 12));
    mesh->m_Triangles = static_cast<uint16_t*>(Allocate(size_t(triangles) * 6));
    stream.readBuffer(mesh->m_Vertices, vertices * 12);
    stream.readBuffer(mesh->m_Triangles, triangles * 6);
    bool valid = true;
    for (uint32_t i = 0; valid && i < vertices * 3; i++)
        valid = std::isfinite(mesh->m_Vertices[i]);
    for (uint32_t i = 0; valid && i < triangles * 3; i++)
        valid = mesh->m_Triangles[i] < vertices;
    if (!valid)
    {
        reportError(kInvalidParameter, "Cooked cloth stream with a bad point or index");
        Delete(mesh);
        return nullptr;
    }
    Link(m_ClothMeshes, *mesh);
    m_ClothMeshCount++;
    return mesh;
}

void SDK::releaseClothMesh(ClothMesh& mesh)
{
    Unlink(m_ClothMeshes, mesh);
    m_ClothMeshCount--;
    Delete(&mesh);
}

void SDK::ReleaseAllClothMeshes()
{
    while (m_ClothMeshes != nullptr)
        releaseClothMesh(*m_ClothMeshes);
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
      m_ProxyShape(nullptr), m_Proxy(nullptr)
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

void Cloth::UpdateCollisionProxy(bool wanted)
{
    btDiscreteDynamicsWorld* world = m_Scene->GetBulletWorld();
    if (!wanted && m_Proxy != nullptr)
    {
        world->removeRigidBody(m_Proxy);
        m_Body->m_collisionDisabledObjects.remove(m_Proxy);
        Delete(m_Proxy);
        Delete(m_ProxyShape);
        Delete(m_ProxyArrays);
        Free(m_ProxyPoints);
        Free(m_ProxyTriangles);
        m_Proxy = nullptr;
        m_ProxyShape = nullptr;
        m_ProxyArrays = nullptr;
        m_ProxyPoints = nullptr;
        m_ProxyTriangles = nullptr;
    }
    if (!wanted || m_Proxy != nullptr || m_Body->m_faces.size() == 0)
        return;
    const int nodes = m_Body->m_nodes.size();
    const int faces = m_Body->m_faces.size();
    m_ProxyPoints = static_cast<float*>(Allocate(sizeof(float) * 3 * size_t(nodes)));
    m_ProxyTriangles = static_cast<uint16_t*>(Allocate(sizeof(uint16_t) * 3 * size_t(faces)));
    const btSoftBody::Node* first = &m_Body->m_nodes[0];
    for (int f = 0; f < faces; f++)
        for (int k = 0; k < 3; k++)
            m_ProxyTriangles[3 * f + k] = uint16_t(m_Body->m_faces[f].m_n[k] - first);
    for (int i = 0; i < nodes; i++)
        for (int k = 0; k < 3; k++)
            m_ProxyPoints[3 * i + k] = float(m_Body->m_nodes[i].m_x[k]);
    btIndexedMesh part;
    part.m_numTriangles = faces;
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_ProxyTriangles);
    part.m_triangleIndexStride = 6;
    part.m_numVertices = nodes;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_ProxyPoints);
    part.m_vertexStride = 12;
    part.m_indexType = PHY_SHORT;
    part.m_vertexType = PHY_FLOAT;
    m_ProxyArrays = New<btTriangleIndexVertexArray>();
    m_ProxyArrays->addIndexedMesh(part, PHY_SHORT);
    m_ProxyShape = New<btBvhTriangleMeshShape>(m_ProxyArrays, true, true);
    m_ProxyShape->setMargin(m_Thickness);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_ProxyShape);
    info.m_friction = m_Friction;
    m_Proxy = New<btRigidBody>(info);
    m_Proxy->setCollisionFlags(m_Proxy->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    m_Proxy->setActivationState(DISABLE_DEACTIVATION);
    world->addRigidBody(m_Proxy);
    m_Body->m_collisionDisabledObjects.push_back(m_Proxy);
}

void Cloth::MoveCollisionProxy()
{
    if (m_Proxy == nullptr)
        return;
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
    for (int i = 0; i < m_Body->m_nodes.size(); i++)
    {
        const btVector3& x = m_Body->m_nodes[i].m_x;
        for (int k = 0; k < 3; k++)
            m_ProxyPoints[3 * i + k] = float(x[k]);
        min.setMin(x);
        max.setMax(x);
    }
    const btVector3 slack(m_Thickness, m_Thickness, m_Thickness);
    m_ProxyShape->refitTree(min - slack, max + slack);
    m_Scene->GetBulletWorld()->updateSingleAabb(m_Proxy);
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
    uint32_t kept = 0;
    for (uint32_t i = 0; i < m_AttachmentCount; i++)
    {
        const Attachment& attachment = m_Attachments[i];
        if (attachment.shape != &shape)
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
    MoveCollisionProxy();
    WriteReceiveBuffers();
}

void Cloth::TearAttachments()
{
    bool any = false;
    for (uint32_t i = 0; i < m_AttachmentCount && !any; i++)
        any = m_Attachments[i].tearable;
    if (!any)
        return;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < m_AttachmentCount; i++)
    {
        const Attachment attachment = m_Attachments[i];
        const btSoftBody::Node* held = &m_Body->m_nodes[attachment.node];
        bool torn = false;
        for (int l = 0; attachment.tearable && !torn && l < m_Body->m_links.size(); l++)
        {
            const btSoftBody::Link& link = m_Body->m_links[l];
            if (link.m_material != m_Body->m_materials[0] || (link.m_n[0] != held && link.m_n[1] != held))
                continue;
            torn = link.m_rl > 0.0f &&
                   (link.m_n[1]->m_x - link.m_n[0]->m_x).length() > m_AttachmentTearFactor * link.m_rl;
        }
        if (!torn)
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

void Cloth::Tear()
{
    if ((m_Flags & kClothTearable) == 0)
        return;
    const uint32_t capacity = std::min<uint32_t>(m_Buffers.maxVertices, kMaxCookedVertices);
    const int links = m_Body->m_links.size();
    bool tore = false;
    for (int l = 0; l < links; l++)
    {
        const btSoftBody::Link& link = m_Body->m_links[l];
        if (link.m_material != m_Body->m_materials[0]) // bending links do not tear
            continue;
        const btScalar rest = link.m_rl;
        if (!(rest > 0.0f) || (link.m_n[1]->m_x - link.m_n[0]->m_x).length() <= m_TearFactor * rest)
            continue;
        if (uint32_t(m_Body->m_nodes.size()) >= capacity)
        {
            // Once per cloth: a full cloth stays stretched every step after.
            if (!m_TearRefusalReported)
                m_Scene->getSDK().reportError(kInvalidOperation, "Could not tear cloth; buffer full!");
            m_TearRefusalReported = true;
            break;
        }
        const int a = int(link.m_n[0] - &m_Body->m_nodes[0]);
        const int b = int(link.m_n[1] - &m_Body->m_nodes[0]);
        const bool torn = m_Body->m_nodes[a].m_im > 0.0f ? SplitParticle(a, b) : SplitParticle(b, a);
        tore = tore || torn;
    }
    if (tore)
        m_Body->updateLinkConstants();
    if (tore && m_Proxy != nullptr)
    {
        UpdateCollisionProxy(false);
        UpdateCollisionProxy(true);
    }
}

bool Cloth::SplitParticle(int particle, int other)
{
    btSoftBody& body = *m_Body;
    if (body.m_nodes[particle].m_im <= 0.0f)
        return false;
    const btVector3 origin = body.m_nodes[particle].m_x;
    btVector3 direction = body.m_nodes[other].m_x - origin;
    if (direction.length2() <= 0.0f)
        return false;
    direction.normalize();
    // The faces around the particle on the far side of the plane across the link go to the new particle.
    int far = 0, near = 0;
    for (int f = 0; f < body.m_faces.size(); f++)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        if (face.m_n[0] != &body.m_nodes[particle] && face.m_n[1] != &body.m_nodes[particle] &&
            face.m_n[2] != &body.m_nodes[particle])
            continue;
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        ((centre - origin).dot(direction) > 0.0f ? far : near)++;
    }
    if (far == 0 || near == 0)
        return false;
    const int count = body.m_nodes.size();
    const btScalar mass = btScalar(0.5f) / body.m_nodes[particle].m_im;
    body.appendNode(origin, mass); // may move the particles: only indices are kept across it
    body.setMass(particle, mass);
    btSoftBody::Node& split = body.m_nodes[count];
    const btSoftBody::Node& source = body.m_nodes[particle];
    split.m_q = source.m_q;
    split.m_v = source.m_v;
    split.m_n = source.m_n;
    btSoftBody::Node* from = &body.m_nodes[particle];
    for (int f = 0; f < body.m_faces.size(); f++)
    {
        btSoftBody::Face& face = body.m_faces[f];
        const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
        if ((centre - origin).dot(direction) <= 0.0f)
            continue;
        for (btSoftBody::Node*& corner : face.m_n)
            if (corner == from)
                corner = &split;
    }
    for (int l = 0; l < body.m_links.size(); l++)
    {
        btSoftBody::Link& link = body.m_links[l];
        for (int k = 0; k < 2; k++)
            if (link.m_n[k] == from && (link.m_n[1 - k]->m_x - origin).dot(direction) > 0.0f)
                link.m_n[k] = &split;
    }
    float* masses = static_cast<float*>(Allocate(sizeof(float) * size_t(count + 1)));
    uint16_t* parents = static_cast<uint16_t*>(Allocate(sizeof(uint16_t) * size_t(count + 1)));
    memcpy(masses, m_InverseMasses, sizeof(float) * size_t(count));
    memcpy(parents, m_Parents, sizeof(uint16_t) * size_t(count));
    masses[particle] = masses[count] = float(body.m_nodes[particle].m_im);
    parents[count] = uint16_t(particle);
    Free(m_InverseMasses);
    Free(m_Parents);
    m_InverseMasses = masses;
    m_Parents = parents;
    return true;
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
