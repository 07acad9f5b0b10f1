#include "Platform/Physics/PhysicsActor.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btUniformScalingShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cmath>
#include <cstring>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/HeightFieldShape.h"
#include "Platform/Physics/MeshShapeRaycast.h"
#include "Platform/Physics/PhysicsMeshes.h"
#include "Platform/Physics/PhysicsScene.h"
#include "Platform/Physics/ShapeRaycast.h"
#include "Platform/Physics/WheelShape.h"

namespace physics
{
namespace
{
// Bullet's own shape margin stays out of the surfaces: boxes and capsules keep it inside their volume.
btCollisionShape* MakeBulletShape(ShapeType type, const Vec3& halfExtents, float radius, float height)
{
    if (type == kCapsuleShape)
        return New<btCapsuleShape>(radius, height);
    if (type == kSphereShape)
        return New<btSphereShape>(radius);
    // A wheel meets the ground through its ray alone.
    if (type == kWheelShape)
        return New<btEmptyShape>();
    return New<btBoxShape>(btVector3(halfExtents.x, halfExtents.y, halfExtents.z));
}

Pose Compose(const Pose& a, const Pose& b) { return FromBullet(ToBullet(a) * ToBullet(b)); }
Pose Inverse(const Pose& a) { return FromBullet(ToBullet(a).inverse()); }

HeightFieldScales ScalesOf(const Shape& shape)
{
    return HeightFieldScales{shape.getHeightScale(), shape.getRowScale(), shape.getColumnScale()};
}

float ShapeVolume(const Shape& shape)
{
    if (shape.getType() == kSphereShape)
    {
        const float r = shape.getRadius();
        return 4.0f / 3.0f * 3.14159265f * r * r * r;
    }
    if (shape.getType() == kCapsuleShape)
    {
        const float r = shape.getRadius();
        return 3.14159265f * r * r * (shape.getHeight() + 4.0f / 3.0f * r);
    }
    if (shape.getType() == kHeightFieldShape || shape.getType() == kWheelShape)
        return 0.0f; // static only, or a ray: it carries no mass
    if (shape.isMeshShape())
    {
        // The mesh's bounding box stands for its volume (triangle meshes have none of their own).
        const Vec3 lo = shape.getTriangleMesh() != nullptr ? shape.getTriangleMesh()->getMin()
                                                           : shape.getConvexMesh()->getMin();
        const Vec3 hi = shape.getTriangleMesh() != nullptr ? shape.getTriangleMesh()->getMax()
                                                           : shape.getConvexMesh()->getMax();
        return (hi.x - lo.x) * (hi.y - lo.y) * (hi.z - lo.z);
    }
    const Vec3 h = shape.getDimensions();
    return 8.0f * h.x * h.y * h.z;
}
} // namespace

// ---------------------------------------------------------------------------------------------------- Shape

Shape::Shape(Actor& actor, const ShapeDesc& desc)
    : userData(desc.userData), m_Actor(&actor), m_Shape(nullptr), m_Type(desc.type), m_Dimensions(desc.dimensions),
      m_Radius(desc.radius), m_Height(desc.height), m_CapsuleFlags(desc.capsuleFlags),
      m_TriangleMesh(desc.type == kTriangleMeshShape ? desc.triangleMesh : nullptr),
      m_ConvexMesh(desc.type == kConvexShape ? desc.convexMesh : nullptr), m_MeshFlags(desc.meshFlags),
      m_HeightField(desc.type == kHeightFieldShape ? desc.heightField : nullptr), m_HeightScale(desc.heightScale),
      m_RowScale(desc.rowScale), m_ColumnScale(desc.columnScale), m_HoleMaterial(desc.holeMaterial),
      m_MaterialIndexHighBits(desc.materialIndexHighBits), m_LocalPose(desc.localPose), m_Flags(desc.flags),
      m_Group(desc.group), m_Material(desc.materialIndex),
      m_Skeleton(desc.ccdSkeleton), m_Wheel(nullptr)
{
    if (m_Type == kWheelShape)
    {
        m_Wheel = New<WheelShape>(*desc.wheel);
        m_Flags |= kDisableRaycasting; // scene rays pass through it, as contacts do
    }
    // A mesh shape wraps its kit mesh's Bullet shape (shared by every shape over that mesh) at scale 1, so that
    // each shape has a Bullet shape of its own to carry it.
    if (m_TriangleMesh != nullptr)
        m_Shape = New<btScaledBvhTriangleMeshShape>(m_TriangleMesh->GetBulletShape(), btVector3(1, 1, 1));
    else if (m_ConvexMesh != nullptr)
        m_Shape = New<btUniformScalingShape>(m_ConvexMesh->GetBulletShape(), 1.0f);
    else if (m_HeightField != nullptr)
        m_Shape = MakeHeightFieldBulletShape(*m_HeightField, ScalesOf(*this), m_BulletOffset);
    else
        m_Shape = MakeBulletShape(m_Type, m_Dimensions, m_Radius, m_Height);
    m_Shape->setUserPointer(this);
    Scene& scene = actor.getScene();
    scene.m_TriggerShapeCount += isTrigger() ? 1 : 0;
    scene.m_WheelShapeCount += m_Wheel != nullptr ? 1 : 0;
}

Shape::~Shape()
{
    Scene& scene = m_Actor->getScene();
    scene.m_TriggerShapeCount -= isTrigger() ? 1 : 0;
    scene.m_WheelShapeCount -= m_Wheel != nullptr ? 1 : 0;
    scene.ForgetShapeDistances(m_Shape);
    Delete(m_Shape);
    if (m_Wheel != nullptr)
        Delete(m_Wheel);
}

void Shape::setGroup(uint16_t group)
{
    if (group >= kGroupCount)
    {
        m_Actor->getScene().getSDK().reportError(kInvalidParameter, "Shape group out of range");
        return;
    }
    m_Group = group;
}

void Shape::setFlag(uint32_t flag, bool value)
{
    const bool wasTrigger = isTrigger();
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~flag);
    if (wasTrigger != isTrigger())
        m_Actor->getScene().m_TriggerShapeCount += wasTrigger ? -1 : 1;
    if ((flag & kDynamicDynamicCCD) != 0)
        m_Actor->ApplyCCD();
}

void Shape::setLocalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        m_Actor->getScene().getSDK().reportError(kInvalidParameter, "Shape local pose is not finite");
        return;
    }
    m_LocalPose = pose;
    m_Actor->UpdateChildTransform(*this);
}

Pose Shape::getGlobalPose() const { return Compose(m_Actor->getGlobalPose(), m_LocalPose); }

void Shape::setGlobalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        m_Actor->getScene().getSDK().reportError(kInvalidParameter, "Shape global pose is not finite");
        return;
    }
    setLocalPose(Compose(Inverse(m_Actor->getGlobalPose()), pose));
}

void Shape::setCCDSkeleton(CCDSkeleton* skeleton)
{
    m_Skeleton = skeleton;
    m_Actor->ApplyCCD();
}

void Shape::getWorldBounds(Vec3& min, Vec3& max) const
{
    const btTransform world = ToBullet(getGlobalPose());
    const btMatrix3x3 absolute = world.getBasis().absolute();
    btVector3 extents;
    if (m_Type == kCapsuleShape)
        extents = absolute * btVector3(0, 0.5f * m_Height, 0) + btVector3(m_Radius, m_Radius, m_Radius);
    else if (m_Type == kSphereShape || m_Type == kWheelShape)
        extents = btVector3(m_Radius, m_Radius, m_Radius);
    else if (isMeshShape() || m_HeightField != nullptr)
    {
        Vec3 lo, hi;
        if (m_HeightField != nullptr)
            HeightFieldLocalBounds(*m_HeightField, ScalesOf(*this), lo, hi);
        else
        {
            lo = m_TriangleMesh != nullptr ? m_TriangleMesh->getMin() : m_ConvexMesh->getMin();
            hi = m_TriangleMesh != nullptr ? m_TriangleMesh->getMax() : m_ConvexMesh->getMax();
        }
        const btVector3 centre = world * (0.5f * (ToBullet(lo) + ToBullet(hi)));
        extents = absolute * (0.5f * (ToBullet(hi) - ToBullet(lo)));
        min = FromBullet(centre - extents);
        max = FromBullet(centre + extents);
        return;
    }
    else
        extents = absolute * ToBullet(m_Dimensions);
    min = FromBullet(world.getOrigin() - extents);
    max = FromBullet(world.getOrigin() + extents);
}

bool Shape::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const
{
    if (m_Wheel != nullptr)
        return false;
    const btTransform world = ToBullet(getGlobalPose());
    const btTransform inverse = world.inverse();
    const Vec3 localOrigin = FromBullet(inverse * ToBullet(origin));
    const Vec3 localDirection = FromBullet(inverse.getBasis() * ToBullet(direction));
    float distance = 0.0f;
    Vec3 localNormal;
    bool hitShape;
    uint32_t faceID = 0;
    float u = 0.0f, v = 0.0f;
    uint16_t material = m_Material;
    if (m_HeightField != nullptr)
    {
        HeightFieldRayHit fieldHit;
        hitShape = RaycastLocalHeightField(*m_HeightField, ScalesOf(*this), m_MaterialIndexHighBits, localOrigin,
                                           localDirection, maxDistance, fieldHit);
        distance = fieldHit.distance;
        localNormal = fieldHit.normal;
        faceID = fieldHit.faceID;
        u = fieldHit.u;
        v = fieldHit.v;
        material = fieldHit.material;
    }
    else if (m_TriangleMesh != nullptr)
        hitShape = RaycastLocalTriangleMesh(*m_TriangleMesh, localOrigin, localDirection, maxDistance, distance,
                                            localNormal, faceID, u, v);
    else if (m_ConvexMesh != nullptr)
        hitShape = RaycastLocalConvexMesh(*m_ConvexMesh, localOrigin, localDirection, maxDistance, distance,
                                          localNormal);
    else if (m_Type == kCapsuleShape || m_Type == kSphereShape)
        hitShape = RaycastLocalCapsule(m_Radius, m_Type == kSphereShape ? 0.0f : 0.5f * m_Height, localOrigin,
                                       localDirection, maxDistance, distance, localNormal);
    else
        hitShape = RaycastLocalBox(m_Dimensions, localOrigin, localDirection, maxDistance, distance, localNormal);
    if (!hitShape)
        return false;
    hit.shape = const_cast<Shape*>(this);
    hit.distance = distance;
    hit.worldImpact = Vec3{origin.x + direction.x * distance, origin.y + direction.y * distance,
                           origin.z + direction.z * distance};
    hit.worldNormal = FromBullet(world.getBasis() * ToBullet(localNormal));
    hit.faceID = faceID;
    hit.u = u;
    hit.v = v;
    hit.materialIndex = material;
    return true;
}

void Shape::RebuildBulletShape()
{
    btCollisionShape* old = m_Shape;
    m_Shape = MakeBulletShape(m_Type, m_Dimensions, m_Radius, m_Height);
    m_Shape->setUserPointer(this);
    m_Actor->UpdateChildTransform(*this); // replaces the compound's child
    Delete(old);
}

void Shape::setDimensions(const Vec3& halfExtents)
{
    if (!IsFinite(halfExtents) || halfExtents.x < 0.0f || halfExtents.y < 0.0f || halfExtents.z < 0.0f)
    {
        m_Actor->getScene().getSDK().reportError(kInvalidParameter, "Box dimensions are invalid");
        return;
    }
    m_Dimensions = halfExtents;
    if (m_Type == kBoxShape)
        RebuildBulletShape();
}

void Shape::setRadius(float radius)
{
    if (!std::isfinite(radius) || radius <= 0.0f)
    {
        m_Actor->getScene().getSDK().reportError(kInvalidParameter, "Shape radius is invalid");
        return;
    }
    m_Radius = radius;
    if (m_Type == kCapsuleShape || m_Type == kSphereShape)
        RebuildBulletShape();
}

void Shape::setHeight(float height)
{
    if (!std::isfinite(height) || height < 0.0f)
    {
        m_Actor->getScene().getSDK().reportError(kInvalidParameter, "Capsule height is invalid");
        return;
    }
    m_Height = height;
    if (m_Type == kCapsuleShape)
        RebuildBulletShape();
}

// ---------------------------------------------------------------------------------------------------- Actor

Actor::Actor(Scene& scene, const ActorDesc& desc)
    : userData(desc.userData), m_Scene(&scene), m_Object(nullptr), m_Body(nullptr), m_Compound(nullptr),
      m_Shapes(nullptr), m_ShapeCount(0), m_ShapeCapacity(0), m_BodyFlags(0), m_Mass(0.0f),
      m_SolverIterations(6), m_Group(desc.group), m_InWorld(false)
{
    m_Compound = New<btCompoundShape>(false, desc.shapeCount);
    if (desc.body != nullptr)
    {
        const BodyDesc& body = *desc.body;
        m_Mass = body.mass;
        m_Inertia = body.massSpaceInertia;
        btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, m_Compound, ToBullet(body.massSpaceInertia));
        info.m_startWorldTransform = ToBullet(desc.globalPose);
        info.m_linearDamping = body.linearDamping;
        info.m_angularDamping = body.angularDamping;
        m_Body = New<btRigidBody>(info);
        m_Object = m_Body;
        m_Body->setLinearVelocity(ToBullet(body.linearVelocity));
        m_Body->setAngularVelocity(ToBullet(body.angularVelocity));
        m_SolverIterations = body.solverIterationCount;
        m_BodyFlags = body.flags;
        ApplyMassProperties();
    }
    else
    {
        m_Object = New<btCollisionObject>();
        m_Object->setCollisionShape(m_Compound);
        m_Object->setWorldTransform(ToBullet(desc.globalPose));
    }
    m_Object->setUserPointer(this);
    m_Object->setCollisionFlags(m_Object->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    for (int32_t i = 0; i < desc.shapeCount; i++)
        createShape(desc.shapes[i]);
}

Actor::~Actor()
{
    if (m_BoundsMoved)
        m_Scene->ForgetMovedActor(*this);
    if (m_HasTargetPosition || m_HasTargetRotation)
        m_Scene->m_PendingKinematicTargets--;
    if (m_InWorld)
    {
        if (m_Body != nullptr)
            m_Scene->GetBulletWorld()->removeRigidBody(m_Body);
        else
            m_Scene->GetBulletWorld()->removeCollisionObject(m_Object);
    }
    for (int32_t i = 0; i < m_ShapeCount; i++)
        Delete(m_Shapes[i]);
    Free(m_Shapes);
    if (m_Body != nullptr)
        Delete(m_Body);
    else
        Delete(m_Object);
    m_Scene->ForgetShapeDistances(m_Compound);
    Delete(m_Compound);
}

Shape* Actor::createShape(const ShapeDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Invalid shape description");
        return nullptr;
    }
    if (desc.type == kHeightFieldShape && m_Body != nullptr)
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Height-field shapes need a static actor");
        return nullptr;
    }
    if (m_ShapeCount == m_ShapeCapacity)
    {
        const int32_t capacity = m_ShapeCapacity == 0 ? 4 : m_ShapeCapacity * 2;
        Shape** shapes = static_cast<Shape**>(Allocate(sizeof(Shape*) * capacity));
        if (m_ShapeCount > 0)
            memcpy(shapes, m_Shapes, sizeof(Shape*) * m_ShapeCount);
        Free(m_Shapes);
        m_Shapes = shapes;
        m_ShapeCapacity = capacity;
    }
    Shape* shape = New<Shape>(*this, desc);
    m_Shapes[m_ShapeCount++] = shape;
    m_Compound->addChildShape(ToBullet(Compose(Compose(CMassInverse(), desc.localPose), shape->m_BulletOffset)),
                              shape->m_Shape);
    ApplyCCD();
    UpdateWorldMembership();
    return shape;
}

void Actor::releaseShape(Shape& shape)
{
    const int32_t index = IndexOfShape(shape);
    if (index < 0)
        return;
    m_Compound->removeChildShape(shape.m_Shape);
    m_Scene->ForgetShape(shape);
    for (int32_t i = index + 1; i < m_ShapeCount; i++)
        m_Shapes[i - 1] = m_Shapes[i];
    m_ShapeCount--;
    Delete(&shape);
    ApplyCCD();
    UpdateWorldMembership();
}

int32_t Actor::IndexOfShape(const Shape& shape) const
{
    for (int32_t i = 0; i < m_ShapeCount; i++)
        if (m_Shapes[i] == &shape)
            return i;
    return -1;
}

void Actor::UpdateChildTransform(Shape& shape)
{
    const btTransform transform = ToBullet(Compose(Compose(CMassInverse(), shape.m_LocalPose), shape.m_BulletOffset));
    for (int i = 0; i < m_Compound->getNumChildShapes(); i++)
    {
        const btCollisionShape* child = m_Compound->getChildShape(i);
        if (child->getUserPointer() != &shape)
            continue;
        if (child != shape.m_Shape)
        {
            // The shape was rebuilt: swap the child, keeping the order of the others irrelevant.
            m_Compound->removeChildShapeByIndex(i);
            m_Compound->addChildShape(transform, shape.m_Shape);
        }
        else
            m_Compound->updateChildTransform(i, transform, true);
        break;
    }
    NoteBoundsMoved();
}

// A dynamic actor without shapes stays out of the broadphase until it has one.
void Actor::UpdateWorldMembership()
{
    const bool wanted = m_ShapeCount > 0;
    if (wanted == m_InWorld)
    {
        if (m_InWorld)
            m_Scene->GetBulletWorld()->updateSingleAabb(m_Object);
        return;
    }
    btDiscreteDynamicsWorld* world = m_Scene->GetBulletWorld();
    if (wanted)
    {
        if (m_Body != nullptr)
        {
            world->addRigidBody(m_Body);
            if ((m_BodyFlags & kDisableGravity) != 0)
                m_Body->setGravity(btVector3(0, 0, 0));
            const SDK& sdk = m_Scene->getSDK();
            ApplySleepThresholds(std::sqrt(std::fmax(sdk.getParameter(kDefaultSleepLinVelSquared), 0.0f)),
                                 std::sqrt(std::fmax(sdk.getParameter(kDefaultSleepAngVelSquared), 0.0f)));
        }
        else
            world->addCollisionObject(m_Object, btBroadphaseProxy::StaticFilter,
                                      btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    }
    else if (m_Body != nullptr)
        world->removeRigidBody(m_Body);
    else
        world->removeCollisionObject(m_Object);
    m_InWorld = wanted;
}

const Pose& Actor::CMassInverse() const
{
    if (!m_CMassInverseValid)
    {
        m_CMassInverse = Inverse(m_CMassLocal);
        m_CMassInverseValid = true;
    }
    return m_CMassInverse;
}

// With the centre of mass at the actor's origin (most bodies) Bullet's frame is the actor's: one conversion,
// without a round trip through a second matrix.
Pose Actor::getGlobalPose() const
{
    const btTransform& world = m_Object->getWorldTransform();
    const Pose& cmass = m_CMassLocal;
    if (cmass.p.x == 0.0f && cmass.p.y == 0.0f && cmass.p.z == 0.0f && cmass.q.x == 0.0f && cmass.q.y == 0.0f &&
        cmass.q.z == 0.0f && cmass.q.w == 1.0f)
        return FromBullet(world);
    return Compose(FromBullet(world), CMassInverse());
}

void Actor::setGlobalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Actor pose is not finite");
        return;
    }
    const btTransform transform = ToBullet(Compose(pose, m_CMassLocal));
    m_Object->setWorldTransform(transform);
    m_Object->setInterpolationWorldTransform(transform);
    NoteBoundsMoved();
}

void Actor::setGlobalOrientationMatrix(const float* rows)
{
    const btMatrix3x3 basis(rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8]);
    btQuaternion q;
    basis.getRotation(q);
    setGlobalOrientation(FromBullet(q));
}

void Actor::moveGlobalOrientationMatrix(const float* rows)
{
    const btMatrix3x3 basis(rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8]);
    btQuaternion q;
    basis.getRotation(q);
    moveGlobalOrientation(FromBullet(q));
}

void Actor::setGlobalPosition(const Vec3& position)
{
    Pose pose = getGlobalPose();
    pose.p = position;
    setGlobalPose(pose);
}

void Actor::setGlobalOrientation(const Quat& rotation)
{
    Pose pose = getGlobalPose();
    pose.q = rotation;
    setGlobalPose(pose);
}

void Actor::moveGlobalPose(const Pose& pose)
{
    if (!IsFinite(pose))
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Actor pose is not finite");
        return;
    }
    moveGlobalPosition(pose.p);
    moveGlobalOrientation(pose.q);
}

void Actor::moveGlobalPosition(const Vec3& position)
{
    if (!IsFinite(position))
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Actor position is not finite");
        return;
    }
    if (m_Body == nullptr || (m_BodyFlags & kKinematic) == 0)
    {
        setGlobalPosition(position);
        return;
    }
    NotePendingTarget();
    m_TargetPosition = position;
    m_HasTargetPosition = true;
    m_Body->activate(true);
}

void Actor::moveGlobalOrientation(const Quat& rotation)
{
    if (!IsFinite(rotation))
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Actor orientation is not finite");
        return;
    }
    if (m_Body == nullptr || (m_BodyFlags & kKinematic) == 0)
    {
        setGlobalOrientation(rotation);
        return;
    }
    NotePendingTarget();
    m_TargetRotation = rotation;
    m_HasTargetRotation = true;
    m_Body->activate(true);
}

void Actor::NoteBoundsMoved()
{
    if (!m_InWorld || m_BoundsMoved)
        return;
    m_BoundsMoved = true;
    m_Scene->NoteMovedActor(*this);
}

void Actor::NotePendingTarget()
{
    if (!m_HasTargetPosition && !m_HasTargetRotation)
        m_Scene->m_PendingKinematicTargets++;
}

bool Actor::getKinematicTarget(Pose& target) const
{
    if (!m_HasTargetPosition && !m_HasTargetRotation)
        return false;
    target = getGlobalPose();
    if (m_HasTargetPosition)
        target.p = m_TargetPosition;
    if (m_HasTargetRotation)
        target.q = m_TargetRotation;
    return true;
}

// Before a step: the body's frame goes to the target while its previous frame stays, so Bullet's kinematic
// pass gives it the velocity that carries it there and it pushes what lies in its way.
void Actor::ApplyKinematicTarget()
{
    Pose target;
    if (m_Body == nullptr || !getKinematicTarget(target))
        return;
    m_HasTargetPosition = m_HasTargetRotation = false;
    m_Scene->m_PendingKinematicTargets--;
    m_Object->setWorldTransform(ToBullet(Compose(target, m_CMassLocal)));
    if (m_InWorld)
        m_Scene->GetBulletWorld()->updateSingleAabb(m_Object);
}

Vec3 Actor::getLinearVelocity() const { return m_Body != nullptr ? FromBullet(m_Body->getLinearVelocity()) : Vec3{}; }
Vec3 Actor::getAngularVelocity() const
{
    return m_Body != nullptr ? FromBullet(m_Body->getAngularVelocity()) : Vec3{};
}

void Actor::setLinearVelocity(const Vec3& velocity)
{
    if (m_Body == nullptr || !IsFinite(velocity))
        return;
    m_Body->setLinearVelocity(ToBullet(velocity));
    m_Body->activate(true);
}

void Actor::setAngularVelocity(const Vec3& velocity)
{
    if (m_Body == nullptr || !IsFinite(velocity))
        return;
    m_Body->setAngularVelocity(ToBullet(velocity));
    m_Body->activate(true);
}

void Actor::addForce(const Vec3& force, int32_t mode, bool wake)
{
    if (m_Body == nullptr || !IsFinite(force) || (m_BodyFlags & kKinematic) != 0)
        return;
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
    case 1: // impulse
        m_Body->applyCentralImpulse(f);
        break;
    case 2: // velocity change
        m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f);
        break;
    case 5: // acceleration
        m_Body->applyCentralForce(f * m_Mass);
        break;
    default:
        m_Body->applyCentralForce(f);
        break;
    }
    if (wake)
        m_Body->activate(true);
}

void Actor::addLocalForce(const Vec3& force, int32_t mode, bool wake)
{
    addForce(FromBullet(quatRotate(ToBullet(getGlobalPose().q), ToBullet(force))), mode, wake);
}

void Actor::addTorque(const Vec3& torque, int32_t mode, bool wake)
{
    if (m_Body == nullptr || !IsFinite(torque) || (m_BodyFlags & kKinematic) != 0)
        return;
    const btVector3 t = ToBullet(torque);
    switch (mode)
    {
    case 1:
        m_Body->applyTorqueImpulse(t);
        break;
    case 2:
        m_Body->setAngularVelocity(m_Body->getAngularVelocity() + t);
        break;
    case 5:
        m_Body->applyTorque(m_Body->getInvInertiaTensorWorld().inverse() * t);
        break;
    default:
        m_Body->applyTorque(t);
        break;
    }
    if (wake)
        m_Body->activate(true);
}

void Actor::addLocalTorque(const Vec3& torque, int32_t mode, bool wake)
{
    const btQuaternion q = ToBullet(getGlobalPose().q);
    addTorque(FromBullet(quatRotate(q, ToBullet(torque))), mode, wake);
}

bool Actor::isSleeping() const
{
    if (m_Body == nullptr)
        return true;
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

void Actor::wakeUp(float wakeCounterValue)
{
    (void)wakeCounterValue;
    if (m_Body != nullptr)
        m_Body->activate(true);
}

void Actor::putToSleep()
{
    if (m_Body != nullptr)
        m_Body->setActivationState(ISLAND_SLEEPING);
}

void Actor::raiseBodyFlag(uint32_t flag)
{
    const uint32_t old = m_BodyFlags;
    m_BodyFlags |= flag;
    if (m_Body == nullptr || old == m_BodyFlags)
        return;
    ApplyMassProperties();
}

void Actor::clearBodyFlag(uint32_t flag)
{
    const uint32_t old = m_BodyFlags;
    m_BodyFlags &= ~flag;
    if (m_Body == nullptr || old == m_BodyFlags)
        return;
    ApplyMassProperties();
}

// Kinematic bodies are infinitely heavy for the solver; gravity and the freeze flags become factors.
void Actor::ApplyMassProperties()
{
    if (m_Body == nullptr)
        return;
    btDiscreteDynamicsWorld* world = m_InWorld ? m_Scene->GetBulletWorld() : nullptr;
    if (world != nullptr)
        world->removeRigidBody(m_Body); // the broadphase filter depends on being kinematic
    const bool kinematic = (m_BodyFlags & kKinematic) != 0;
    int flags = m_Body->getCollisionFlags();
    if (kinematic)
    {
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        m_Body->setActivationState(DISABLE_DEACTIVATION);
    }
    else
    {
        m_Body->setMassProps(m_Mass, ToBullet(m_Inertia));
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (m_Body->getActivationState() == DISABLE_DEACTIVATION)
            m_Body->forceActivationState(ACTIVE_TAG);
    }
    m_Body->setCollisionFlags(flags);
    m_Body->setLinearFactor(btVector3((m_BodyFlags & 2) ? 0 : 1, (m_BodyFlags & 4) ? 0 : 1, (m_BodyFlags & 8) ? 0 : 1));
    m_Body->setAngularFactor(
        btVector3((m_BodyFlags & 16) ? 0 : 1, (m_BodyFlags & 32) ? 0 : 1, (m_BodyFlags & 64) ? 0 : 1));
    m_Body->updateInertiaTensor();
    if (world != nullptr)
        world->addRigidBody(m_Body);
    if ((m_BodyFlags & kDisableGravity) != 0)
    {
        m_Body->setFlags(m_Body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(btVector3(0, 0, 0));
    }
    else
    {
        m_Body->setFlags(m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        m_Body->setGravity(ToBullet(m_Scene->getGravity()));
    }
}

void Actor::setLinearDamping(float damping)
{
    if (m_Body != nullptr && std::isfinite(damping) && damping >= 0.0f)
        m_Body->setDamping(damping, m_Body->getAngularDamping());
}

void Actor::setAngularDamping(float damping)
{
    if (m_Body != nullptr && std::isfinite(damping) && damping >= 0.0f)
        m_Body->setDamping(m_Body->getLinearDamping(), damping);
}

void Actor::setMass(float mass)
{
    if (m_Body == nullptr || !std::isfinite(mass) || mass <= 0.0f)
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Mass must be positive and finite");
        return;
    }
    m_Mass = mass;
    ApplyMassProperties();
}

void Actor::setMassSpaceInertiaTensor(const Vec3& inertia)
{
    if (m_Body == nullptr || !IsFinite(inertia))
        return;
    m_Inertia = inertia;
    ApplyMassProperties();
}

void Actor::setCMassOffsetLocalPosition(const Vec3& position)
{
    if (m_Body == nullptr || !IsFinite(position))
        return;
    Pose cmass = m_CMassLocal;
    cmass.p = position;
    ApplyCMass(cmass);
}

// Moves Bullet's body frame to the new centre of mass without moving the actor or its shapes.
void Actor::ApplyCMass(const Pose& newCMass)
{
    const Pose actorPose = getGlobalPose();
    m_CMassLocal = newCMass;
    m_CMassInverseValid = false;
    for (int32_t i = 0; i < m_ShapeCount; i++)
        UpdateChildTransform(*m_Shapes[i]);
    const btTransform transform = ToBullet(Compose(actorPose, m_CMassLocal));
    m_Object->setWorldTransform(transform);
    m_Object->setInterpolationWorldTransform(transform);
    NoteBoundsMoved();
}

bool Actor::updateMassFromShapes(float density, float totalMass)
{
    (void)density;
    if (m_Body == nullptr || !std::isfinite(totalMass) || totalMass <= 0.0f)
        return false;
    // Bullet's principal-axis computation runs over a compound of the solid shapes in the actor frame.
    btCompoundShape solid(false, m_ShapeCount);
    float volume = 0.0f;
    btScalar masses[64];
    int count = 0;
    for (int32_t i = 0; i < m_ShapeCount && count < 64; i++)
    {
        if (m_Shapes[i]->isTrigger() || (m_Shapes[i]->getCapsuleFlags() & kSweptShape) != 0)
            continue;
        solid.addChildShape(ToBullet(m_Shapes[i]->m_LocalPose), m_Shapes[i]->m_Shape);
        masses[count++] = ShapeVolume(*m_Shapes[i]);
        volume += masses[count - 1];
    }
    if (count == 0)
        return false;
    for (int i = 0; i < count; i++)
        masses[i] = volume > 0.0f ? masses[i] / volume * totalMass : totalMass / count;
    btTransform principal;
    btVector3 inertia;
    solid.calculatePrincipalAxisTransform(masses, principal, inertia);
    for (int i = 0; i < 3; i++)
        if (!(inertia[i] > 1e-9f))
            inertia[i] = 1e-9f;
    m_Mass = totalMass;
    m_Inertia = FromBullet(inertia);
    ApplyCMass(FromBullet(principal));
    ApplyMassProperties();
    return true;
}

void Actor::saveBodyToDesc(BodyDesc& desc) const
{
    desc.mass = m_Mass;
    desc.massSpaceInertia = m_Inertia;
    desc.flags = m_BodyFlags;
    desc.solverIterationCount = m_SolverIterations;
    if (m_Body != nullptr)
    {
        desc.linearDamping = m_Body->getLinearDamping();
        desc.angularDamping = m_Body->getAngularDamping();
        desc.linearVelocity = getLinearVelocity();
        desc.angularVelocity = getAngularVelocity();
    }
}

void Actor::ApplySleepThresholds(float linear, float angular)
{
    if (m_Body != nullptr)
        m_Body->setSleepingThresholds(linear, angular);
}

// Continuous collision: the swept sphere of the smallest skeleton on the actor.
void Actor::ApplyCCD()
{
    if (m_Body == nullptr)
        return;
    float radius = 0.0f;
    for (int32_t i = 0; i < m_ShapeCount; i++)
    {
        const CCDSkeleton* skeleton = m_Shapes[i]->m_Skeleton;
        if (skeleton != nullptr && skeleton->GetSweptSphereRadius() > 0.0f &&
            (radius == 0.0f || skeleton->GetSweptSphereRadius() < radius))
            radius = skeleton->GetSweptSphereRadius();
    }
    m_Body->setCcdSweptSphereRadius(radius);
    m_Body->setCcdMotionThreshold(radius);
}
} // namespace physics
