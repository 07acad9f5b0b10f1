#include "Platform/Physics/PhysicsScene.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsCloth.h"
#include "Platform/Physics/PhysicsJoint.h"
#include "Platform/Physics/SceneReports.h"
#include "Platform/Physics/WheelShape.h"

namespace physics
{
struct SceneWorld
{
    btSoftBodyRigidBodyCollisionConfiguration* configuration;
    btCollisionDispatcher* dispatcher;
    btDbvtBroadphase* broadphase;
    btSequentialImpulseConstraintSolver* solver;
    btSoftRigidDynamicsWorld* world;
};

namespace
{
const Shape* ShapeOf(const btCollisionShape* shape)
{
    return shape != nullptr ? static_cast<const Shape*>(shape->getUserPointer()) : nullptr;
}

// The shape a contact belongs to: triangles of meshes and height fields come wrapped in a shape Bullet makes on the
// fly, whose parent wrapper holds ours.
const Shape* ShapeOfContact(const btCollisionObjectWrapper* wrapper)
{
    for (; wrapper != nullptr; wrapper = wrapper->m_parent)
        if (const Shape* shape = ShapeOf(wrapper->getCollisionShape()))
            return shape;
    return nullptr;
}

// Per-shape filtering inside compounds: triggers make no contacts, and the groups must collide.
bool ChildShapesMayCollide(const btCollisionShape* a, const btCollisionShape* b)
{
    const Shape* first = ShapeOf(a);
    const Shape* second = ShapeOf(b);
    if (first == nullptr || second == nullptr)
        return true;
    if (first->isTrigger() || second->isTrigger())
        return false;
    return first->getActor().getScene().getGroupCollisionFlag(first->getGroup(), second->getGroup());
}

float Combine(int32_t mode, float a, float b)
{
    switch (mode)
    {
    case 1:
        return std::fmin(a, b);
    case 2:
        return a * b;
    case 3:
        return std::fmax(a, b);
    default:
        return (a + b) * 0.5f;
    }
}

const MaterialDesc& MaterialOf(const Shape& shape)
{
    const Scene& scene = shape.getActor().getScene();
    const Material* material = scene.getMaterialFromIndex(shape.getMaterial());
    if (material == nullptr)
        material = scene.getMaterialFromIndex(0);
    return material->GetDesc();
}

// Per-shape materials: the two coefficients combine with the larger of the two codes. Bullet has one
// friction coefficient; it simulates the dynamic friction.
bool ContactAdded(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                  const btCollisionObjectWrapper* wrapper1, int, int)
{
    const Shape* first = ShapeOfContact(wrapper0);
    const Shape* second = ShapeOfContact(wrapper1);
    if (first == nullptr || second == nullptr)
        return false;
    const MaterialDesc& a = MaterialOf(*first);
    const MaterialDesc& b = MaterialOf(*second);
    const int32_t frictionMode = a.frictionCombineMode > b.frictionCombineMode ? a.frictionCombineMode
                                                                                : b.frictionCombineMode;
    const int32_t restitutionMode = a.restitutionCombineMode > b.restitutionCombineMode ? a.restitutionCombineMode
                                                                                        : b.restitutionCombineMode;
    point.m_combinedFriction = Combine(frictionMode, a.dynamicFriction, b.dynamicFriction);
    point.m_combinedRestitution = Combine(restitutionMode, a.restitution, b.restitution);
    return false;
}

void InstallBulletHooks()
{
    gCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesMayCollide;
    gContactAddedCallback = &ContactAdded;
}

template <class T>
T** Grow(T** items, int32_t count, int32_t& capacity)
{
    const int32_t newCapacity = capacity == 0 ? 8 : capacity * 2;
    T** grown = static_cast<T**>(Allocate(sizeof(T*) * newCapacity));
    memset(grown, 0, sizeof(T*) * newCapacity);
    if (count > 0)
        memcpy(grown, items, sizeof(T*) * count);
    Free(items);
    capacity = newCapacity;
    return grown;
}
} // namespace

void Material::loadFromDesc(const MaterialDesc& desc)
{
    if (!desc.IsValid())
    {
        m_Scene->getSDK().reportError(kInvalidParameter, "Invalid material description");
        return;
    }
    m_Desc = desc;
}

Scene::Scene(SDK& sdk, const SceneDesc& desc)
    : m_SDK(&sdk), m_World(nullptr), m_Gravity(desc.gravity), m_Materials(nullptr), m_MaterialCapacity(0),
      m_Actors(nullptr), m_ActorCount(0), m_ActorCapacity(0), m_SolverIterations(0), m_TriggerReport(nullptr),
      m_ContactReport(nullptr), m_Notify(nullptr), m_Reports(nullptr), m_Joints(nullptr), m_JointCount(0),
      m_JointCapacity(0), m_Cloths(nullptr), m_ClothCount(0), m_ClothCapacity(0)
{
    InstallBulletHooks();
    m_Reports = New<SceneReports>();
    m_World = New<SceneWorld>();
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = pools.m_defaultMaxCollisionAlgorithmPoolSize =
        desc.collisionPoolSize > 0 ? desc.collisionPoolSize : 1;
    m_World->configuration = New<btSoftBodyRigidBodyCollisionConfiguration>(pools);
    m_World->dispatcher = New<btCollisionDispatcher>(m_World->configuration);
    m_World->broadphase = New<btDbvtBroadphase>();
    m_World->solver = New<btSequentialImpulseConstraintSolver>();
    m_World->world = New<btSoftRigidDynamicsWorld>(m_World->dispatcher, m_World->broadphase, m_World->solver,
                                                   m_World->configuration);
    m_World->world->setGravity(ToBullet(m_Gravity));
    btSoftBodyWorldInfo& info = m_World->world->getWorldInfo();
    info.m_broadphase = m_World->broadphase;
    info.m_dispatcher = m_World->dispatcher;
    info.m_gravity = ToBullet(m_Gravity);
    info.air_density = 0.0f; // cloth feels no air
    info.m_sparsesdf.Initialize();
    for (uint32_t& row : m_GroupCollision)
        row = 0xFFFFFFFFu;
    memset(m_ActorGroupPairs, 0, sizeof(m_ActorGroupPairs));
    m_Materials = Grow(m_Materials, 0, m_MaterialCapacity);
    MaterialDesc defaults;
    defaults.dynamicFriction = 0.5f;
    defaults.staticFriction = 0.5f;
    m_Materials[0] = New<Material>(*this, 0, defaults);
}

Scene::~Scene()
{
    while (m_ClothCount > 0)
        releaseCloth(*m_Cloths[m_ClothCount - 1]);
    Free(m_Cloths);
    while (m_JointCount > 0)
        releaseJoint(*m_Joints[m_JointCount - 1]);
    Free(m_Joints);
    while (m_ActorCount > 0)
        releaseActor(*m_Actors[m_ActorCount - 1]);
    Free(m_Actors);
    Free(m_MovedActors);
    for (int32_t i = 0; i < m_MaterialCapacity; i++)
        Delete(m_Materials[i]);
    Free(m_Materials);
    Delete(m_Reports);
    Delete(m_World->world);
    Delete(m_World->solver);
    Delete(m_World->broadphase);
    Delete(m_World->dispatcher);
    Delete(m_World->configuration);
    Delete(m_World);
}

btDiscreteDynamicsWorld* Scene::GetBulletWorld() const
{
    UpdateMovedBounds();
    return m_World->world;
}

void Scene::NoteMovedActor(Actor& actor)
{
    std::lock_guard<std::mutex> hold(m_MovedLock);
    const int32_t count = m_MovedCount.load(std::memory_order_relaxed);
    if (count == m_MovedCapacity)
        m_MovedActors = Grow(m_MovedActors, count, m_MovedCapacity);
    m_MovedActors[count] = &actor;
    m_MovedCount.store(count + 1, std::memory_order_release);
}

void Scene::ForgetMovedActor(Actor& actor)
{
    std::lock_guard<std::mutex> hold(m_MovedLock);
    const int32_t count = m_MovedCount.load(std::memory_order_relaxed);
    for (int32_t i = 0; i < count; i++)
        if (m_MovedActors[i] == &actor)
        {
            memmove(m_MovedActors + i, m_MovedActors + i + 1, sizeof(Actor*) * size_t(count - i - 1));
            m_MovedCount.store(count - 1, std::memory_order_release);
            return;
        }
}

void Scene::UpdateMovedBounds() const
{
    if (m_MovedCount.load(std::memory_order_acquire) == 0)
        return;
    std::lock_guard<std::mutex> hold(m_MovedLock);
    const int32_t count = m_MovedCount.load(std::memory_order_relaxed);
    for (int32_t i = 0; i < count; i++)
    {
        Actor& actor = *m_MovedActors[i];
        actor.m_BoundsMoved = false;
        if (actor.m_InWorld)
            m_World->world->updateSingleAabb(actor.m_Object);
    }
    m_MovedCount.store(0, std::memory_order_release);
}

void Scene::setGravity(const Vec3& gravity)
{
    if (!IsFinite(gravity))
    {
        m_SDK->reportError(kInvalidParameter, "Gravity is not finite; the previous gravity is kept");
        return;
    }
    m_Gravity = gravity;
    m_World->world->setGravity(ToBullet(gravity));
    m_World->world->getWorldInfo().m_gravity = ToBullet(gravity);
}

void Scene::setTiming(float maxTimestep, int32_t maxIterations)
{
    // Steps are variable: each simulate call advances by exactly its elapsed time.
    (void)maxTimestep;
    (void)maxIterations;
}

void Scene::NoteSolverIterations(int32_t count)
{
    if (count > m_SolverIterations)
        m_SolverIterations = count;
}

void Scene::ApplyParameters()
{
    btContactSolverInfo& info = m_World->world->getSolverInfo();
    info.m_numIterations = m_SolverIterations > 0 ? m_SolverIterations : 6;
    info.m_restitutionVelocityThreshold = std::fmax(-m_SDK->getParameter(kBounceThreshold), 0.0f);
    const float linear = std::sqrt(std::fmax(m_SDK->getParameter(kDefaultSleepLinVelSquared), 0.0f));
    const float angular = std::sqrt(std::fmax(m_SDK->getParameter(kDefaultSleepAngVelSquared), 0.0f));
    // Only this walk and a body's joining the world set thresholds, so unchanged parameters leave every body's as
    // they are.
    if (linear == m_AppliedSleepLinear && angular == m_AppliedSleepAngular)
        return;
    for (int32_t i = 0; i < m_ActorCount; i++)
        m_Actors[i]->ApplySleepThresholds(linear, angular);
    m_AppliedSleepLinear = linear;
    m_AppliedSleepAngular = angular;
}

void Scene::simulate(float elapsedTime)
{
    if (!std::isfinite(elapsedTime) || elapsedTime < 0.0f)
    {
        m_SDK->reportError(kInvalidParameter, "Step length must be finite and not negative");
        return;
    }
    UpdateMovedBounds();
    ApplyParameters();
    if (elapsedTime == 0.0f)
    {
        // Bullet's zero step does nothing at all; a zero step here still finds the contacts.
        for (int32_t i = 0; i < m_JointCount; i++)
            m_Joints[i]->PrepareStep(0.0f);
        m_World->world->updateAabbs();
        m_World->world->performDiscreteCollisionDetection();
        m_Reports->Report(*this, 0.0f);
        return;
    }
    if (m_PendingKinematicTargets > 0)
        for (int32_t i = 0; i < m_ActorCount; i++)
            m_Actors[i]->ApplyKinematicTarget();
    for (int32_t i = 0; i < m_JointCount; i++)
        m_Joints[i]->PrepareStep(elapsedTime);
    for (int32_t i = 0; i < m_ClothCount; i++)
        m_Cloths[i]->PrepareStep(elapsedTime, m_Gravity);
    StepWheels(elapsedTime);
    m_World->world->stepSimulation(elapsedTime, 0);
    for (int32_t i = 0; i < m_ClothCount; i++)
        m_Cloths[i]->FinishStep(elapsedTime);
    // Distance cells no cloth has touched for a while go, so a cloth sweeping a large collider holds only the
    // cells round it.
    if (m_ClothCount > 0)
        m_World->world->getWorldInfo().m_sparsesdf.GarbageCollect();
    ClampAngularVelocities(m_SDK->getParameter(kMaxAngularVelocity));
    BreakJoints();
    m_Reports->Report(*this, elapsedTime);
}

void Scene::ClampAngularVelocities(float maxAngularVelocity)
{
    if (!(maxAngularVelocity > 0.0f))
        return;
    for (int32_t i = 0; i < m_ActorCount; i++)
    {
        btRigidBody* body = m_Actors[i]->m_Body;
        if (body == nullptr)
            continue;
        const btVector3 w = body->getAngularVelocity();
        const btScalar length = w.length();
        if (length > maxAngularVelocity)
            body->setAngularVelocity(w * (maxAngularVelocity / length));
    }
}

void Scene::StepWheels(float elapsedTime)
{
    if (m_WheelShapeCount == 0)
        return;
    for (int32_t i = 0; i < m_ActorCount; i++)
    {
        Actor& actor = *m_Actors[i];
        if (!actor.isDynamic())
            continue;
        for (int32_t j = 0; j < actor.getNbShapes(); j++)
            if (WheelShape* wheel = actor.getShapes()[j]->getWheel())
                wheel->Step(*actor.getShapes()[j], elapsedTime);
    }
}

void Scene::BreakJoints()
{
    // Walked from the end: the notify object may have a joint released, which moves the last one into its place.
    for (int32_t i = m_JointCount - 1; i >= 0; i--)
    {
        if (i >= m_JointCount)
            continue;
        Joint& joint = *m_Joints[i];
        float force = 0.0f;
        if (!joint.IsOverBreakLimits(force))
            continue;
        joint.Break();
        if (m_Notify != nullptr && m_Notify->onJointBreak(force, &joint))
            releaseJoint(joint);
    }
}

Joint* Scene::AddJoint(Joint* joint)
{
    if (m_JointCount == m_JointCapacity)
        m_Joints = Grow(m_Joints, m_JointCount, m_JointCapacity);
    m_Joints[m_JointCount++] = joint;
    return joint;
}

Joint* Scene::createJoint(const RevoluteJointDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK->reportError(kInvalidParameter, "Invalid revolute joint description");
        return nullptr;
    }
    Joint* joint = New<Joint>(*this, kRevoluteJoint);
    joint->loadFromDesc(desc);
    if (joint->getState() != kJointSimulating)
    {
        Delete(joint);
        return nullptr;
    }
    return AddJoint(joint);
}

Joint* Scene::createJoint(const D6JointDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK->reportError(kInvalidParameter, "Invalid D6 joint description");
        return nullptr;
    }
    Joint* joint = New<Joint>(*this, kD6Joint);
    joint->loadFromDesc(desc);
    if (joint->getState() != kJointSimulating)
    {
        Delete(joint);
        return nullptr;
    }
    return AddJoint(joint);
}

Joint* Scene::createJoint(const DistanceJointDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK->reportError(kInvalidParameter, "Invalid distance joint description");
        return nullptr;
    }
    Joint* joint = New<Joint>(*this, kDistanceJoint);
    joint->loadFromDesc(desc);
    if (joint->getState() != kJointSimulating)
    {
        Delete(joint);
        return nullptr;
    }
    return AddJoint(joint);
}

void Scene::releaseJoint(Joint& joint)
{
    for (int32_t i = 0; i < m_JointCount; i++)
    {
        if (m_Joints[i] != &joint)
            continue;
        m_Joints[i] = m_Joints[m_JointCount - 1];
        m_JointCount--;
        Delete(&joint);
        return;
    }
}

void Scene::ForgetShapeDistances(btCollisionShape* shape)
{
    btSparseSdf<3>& distances = m_World->world->getWorldInfo().m_sparsesdf;
    // Bullet's removal leaves its cell count as it was: the count decides when the whole cache is dropped.
    if (distances.ncells > 0)
        distances.ncells -= distances.RemoveReferences(shape);
}

int32_t Scene::ClothDistanceCellCount() const { return m_World->world->getWorldInfo().m_sparsesdf.ncells; }

void Scene::ForgetShape(const Shape& shape)
{
    m_Reports->ForgetShape(shape);
    for (int32_t i = 0; i < m_ClothCount; i++)
        m_Cloths[i]->detachFromShape(shape);
}

void Scene::setGroupCollisionFlag(uint16_t group1, uint16_t group2, bool enable)
{
    if (group1 >= kGroupCount || group2 >= kGroupCount)
        return;
    if (enable)
    {
        m_GroupCollision[group1] |= 1u << group2;
        m_GroupCollision[group2] |= 1u << group1;
    }
    else
    {
        m_GroupCollision[group1] &= ~(1u << group2);
        m_GroupCollision[group2] &= ~(1u << group1);
    }
}

bool Scene::getGroupCollisionFlag(uint16_t group1, uint16_t group2) const
{
    if (group1 >= kGroupCount || group2 >= kGroupCount)
        return false;
    return (m_GroupCollision[group1] >> group2) & 1u;
}

void Scene::setActorGroupPairFlags(uint16_t group1, uint16_t group2, uint32_t flags)
{
    if (group1 > kActorGroupCount || group2 > kActorGroupCount)
        return;
    m_ActorGroupPairs[group1][group2] = flags;
}

uint32_t Scene::getActorGroupPairFlags(uint16_t group1, uint16_t group2) const
{
    if (group1 > kActorGroupCount || group2 > kActorGroupCount)
        return 0;
    return m_ActorGroupPairs[group1][group2];
}

Material* Scene::createMaterial(const MaterialDesc& desc)
{
    if (!desc.IsValid())
    {
        m_SDK->reportError(kInvalidParameter, "Invalid material description");
        return nullptr;
    }
    int32_t index = 1;
    while (index < m_MaterialCapacity && m_Materials[index] != nullptr)
        index++;
    if (index > 0xFFFF)
    {
        m_SDK->reportError(kOutOfMemory, "No material index left");
        return nullptr;
    }
    if (index >= m_MaterialCapacity)
        m_Materials = Grow(m_Materials, m_MaterialCapacity, m_MaterialCapacity);
    m_Materials[index] = New<Material>(*this, static_cast<uint16_t>(index), desc);
    return m_Materials[index];
}

void Scene::releaseMaterial(Material& material)
{
    const uint16_t index = material.getMaterialIndex();
    if (index == 0 || index >= m_MaterialCapacity || m_Materials[index] != &material)
        return;
    m_Materials[index] = nullptr;
    Delete(&material);
}

Material* Scene::getMaterialFromIndex(uint16_t index) const
{
    return index < m_MaterialCapacity ? m_Materials[index] : nullptr;
}

int32_t Scene::getNbMaterials() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_MaterialCapacity; i++)
        count += m_Materials[i] != nullptr ? 1 : 0;
    return count;
}

Actor* Scene::createActor(const ActorDesc& desc)
{
    if (!IsFinite(desc.globalPose))
    {
        m_SDK->reportError(kInvalidParameter, "Actor pose is not finite");
        return nullptr;
    }
    for (int32_t i = 0; i < desc.shapeCount; i++)
        if (!desc.shapes[i].IsValid())
        {
            m_SDK->reportError(kInvalidParameter, "Invalid shape description");
            return nullptr;
        }
    if (desc.body == nullptr && desc.shapeCount == 0)
    {
        m_SDK->reportError(kInvalidParameter, "A static actor needs a shape");
        return nullptr;
    }
    if (desc.body != nullptr && !desc.body->IsValid())
    {
        m_SDK->reportError(kInvalidParameter, "Invalid body description");
        return nullptr;
    }
    if (m_ActorCount == m_ActorCapacity)
        m_Actors = Grow(m_Actors, m_ActorCount, m_ActorCapacity);
    Actor* actor = New<Actor>(*this, desc);
    m_Actors[m_ActorCount++] = actor;
    if (desc.body != nullptr)
        NoteSolverIterations(desc.body->solverIterationCount);
    return actor;
}

void Scene::releaseActor(Actor& actor)
{
    for (int32_t i = 0; i < m_ActorCount; i++)
    {
        if (m_Actors[i] != &actor)
            continue;
        m_Actors[i] = m_Actors[m_ActorCount - 1];
        m_ActorCount--;
        for (int32_t j = 0; j < m_JointCount; j++)
            m_Joints[j]->ForgetActor(actor);
        m_Reports->ForgetActor(actor);
        for (int32_t c = 0; c < m_ClothCount; c++)
            for (int32_t s = 0; s < actor.getNbShapes(); s++)
                m_Cloths[c]->detachFromShape(*actor.getShapes()[s]);
        Delete(&actor);
        return;
    }
}

Cloth* Scene::createCloth(const ClothDesc& desc)
{
    if (!desc.isValid())
    {
        m_SDK->reportError(kInvalidParameter, "Invalid cloth description");
        return nullptr;
    }
    const ClothMesh& mesh = *desc.clothMesh;
    const int vertexCount = int(mesh.getNbVertices());
    const btTransform pose = ToBullet(desc.globalPose);
    btAlignedObjectArray<btVector3> points;
    btAlignedObjectArray<btScalar> masses;
    points.resize(vertexCount);
    masses.resize(vertexCount, btScalar(0));
    const float* vertices = mesh.getVertices();
    for (int i = 0; i < vertexCount; i++)
        points[i] = pose * btVector3(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]);
    // Mass by area: each triangle gives a third of its mass to each corner.
    const uint16_t* triangles = mesh.getTriangles();
    btAlignedObjectArray<uint32_t> edges;
    for (uint32_t t = 0; t < mesh.getNbTriangles(); t++)
    {
        const uint16_t* corner = triangles + 3 * t;
        const btScalar area =
            (points[corner[1]] - points[corner[0]]).cross(points[corner[2]] - points[corner[0]]).length() * 0.5f;
        for (int k = 0; k < 3; k++)
        {
            masses[corner[k]] += area * desc.density / 3.0f;
            const uint16_t a = corner[k], b = corner[(k + 1) % 3];
            edges.push_back(a < b ? (uint32_t(a) << 16 | b) : (uint32_t(b) << 16 | a));
        }
    }
    // Particles on no triangle (or on degenerate ones only) still need a mass to move.
    for (int i = 0; i < vertexCount; i++)
        if (!(masses[i] > 0.0f))
            masses[i] = desc.density * 1e-4f;
    btSoftBody* body = New<btSoftBody>(&m_World->world->getWorldInfo(), vertexCount, &points[0], &masses[0]);
    edges.quickSort([](uint32_t x, uint32_t y) { return x < y; });
    for (int e = 0; e < edges.size(); e++)
        if (e == 0 || edges[e] != edges[e - 1])
            body->appendLink(int(edges[e] >> 16), int(edges[e] & 0xFFFF));
    for (uint32_t t = 0; t < mesh.getNbTriangles(); t++)
        body->appendFace(triangles[3 * t], triangles[3 * t + 1], triangles[3 * t + 2]);
    btSoftBody::Material* bending = body->appendMaterial();
    bending->m_kLST = desc.bendingStiffness > 0.0f ? desc.bendingStiffness : 1e-4f;
    body->generateBendingConstraints(2, bending);
    body->m_cfg.piterations = int(desc.solverIterations);
    body->m_cfg.kMT = 0.0f;
    body->setPose(false, false);
    body->updateArea(); // pressure pushes each particle by its share of the area
    body->updateNormals();
    m_World->world->addSoftBody(body, int16_t(1), int16_t(-1));
    Cloth* cloth = New<Cloth>(*this, desc, body);
    if (m_ClothCount == m_ClothCapacity)
        m_Cloths = Grow(m_Cloths, m_ClothCount, m_ClothCapacity);
    m_Cloths[m_ClothCount++] = cloth;
    return cloth;
}

void Scene::releaseCloth(Cloth& cloth)
{
    for (int32_t i = 0; i < m_ClothCount; i++)
    {
        if (m_Cloths[i] != &cloth)
            continue;
        m_Cloths[i] = m_Cloths[m_ClothCount - 1];
        m_ClothCount--;
        btSoftBody* body = cloth.GetBulletBody();
        m_World->world->removeSoftBody(body);
        Delete(&cloth);
        Delete(body);
        return;
    }
}

int32_t Scene::getNbStaticShapes() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_ActorCount; i++)
        if (!m_Actors[i]->isDynamic())
            count += m_Actors[i]->getNbShapes();
    return count;
}

int32_t Scene::getNbDynamicShapes() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < m_ActorCount; i++)
        if (m_Actors[i]->isDynamic())
            count += m_Actors[i]->getNbShapes();
    return count;
}

namespace
{
template <class Visit>
struct BroadphaseRay : btBroadphaseRayCallback
{
    explicit BroadphaseRay(Visit& visit) : m_Visit(visit) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        if (m_Stopped)
            return false;
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Actor* actor = static_cast<Actor*>(object->getUserPointer());
        if (actor != nullptr && !m_Visit(*actor))
            m_Stopped = true;
        return !m_Stopped;
    }
    Visit& m_Visit;
    bool m_Stopped = false;
};

bool IsUnit(const Vec3& v)
{
    const float length2 = v.x * v.x + v.y * v.y + v.z * v.z;
    return std::fabs(length2 - 1.0f) < 1e-3f;
}
} // namespace

// The ray ends at the bounds of everything in the scene, so that a ray of the largest finite length never
// reaches Bullet's box arithmetic; reported distances stay measured from the origin.
template <class Visit>
void Scene::VisitRayCandidates(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t groups,
                               Visit visit) const
{
    if (!IsFinite(origin) || !IsFinite(direction) || std::isnan(maxDistance) || groups == 0 || m_ActorCount == 0)
        return;
    if (!(maxDistance > 0.0f))
    {
        m_SDK->reportError(kInvalidParameter, "Ray distance must be positive");
        return;
    }
    if (!IsUnit(direction))
    {
        m_SDK->reportError(kInvalidParameter, "Ray direction must be unit length");
        return;
    }
    UpdateMovedBounds();
    btVector3 boundsMin, boundsMax;
    m_World->broadphase->getBroadphaseAabb(boundsMin, boundsMax);
    double tMin = 0.0, tMax = std::fmin(double(maxDistance), double(FLT_MAX));
    for (int axis = 0; axis < 3; axis++)
    {
        const double margin = 1e-3 + 1e-5 * std::fabs(double(boundsMax[axis] - boundsMin[axis]));
        const double low = double(boundsMin[axis]) - margin, high = double(boundsMax[axis]) + margin;
        const double o = axis == 0 ? origin.x : (axis == 1 ? origin.y : origin.z);
        const double d = axis == 0 ? direction.x : (axis == 1 ? direction.y : direction.z);
        if (std::fabs(d) < 1e-12)
        {
            if (o < low || o > high)
                return;
            continue;
        }
        double t0 = (low - o) / d, t1 = (high - o) / d;
        if (t0 > t1)
            std::swap(t0, t1);
        tMin = std::fmax(tMin, t0);
        tMax = std::fmin(tMax, t1);
        if (tMin > tMax)
            return;
    }
    const btVector3 from(float(origin.x + direction.x * tMin), float(origin.y + direction.y * tMin),
                         float(origin.z + direction.z * tMin));
    const btVector3 to(float(origin.x + direction.x * tMax), float(origin.y + direction.y * tMax),
                       float(origin.z + direction.z * tMax));
    auto visitActor = [&](Actor& actor) {
        for (int32_t i = 0; i < actor.getNbShapes(); i++)
        {
            Shape& shape = *actor.getShapes()[i];
            if ((shape.getFlags() & kDisableRaycasting) != 0 || ((groups >> shape.getGroup()) & 1u) == 0)
                continue;
            RaycastHit hit;
            if (shape.raycast(origin, direction, maxDistance, hit) && !visit(hit))
                return false;
        }
        return true;
    };
    BroadphaseRay<decltype(visitActor)> callback(visitActor);
    btVector3 rayDirection = to - from;
    const btScalar length = rayDirection.length();
    rayDirection = length > 0 ? rayDirection / length : ToBullet(direction);
    for (int axis = 0; axis < 3; axis++)
    {
        callback.m_rayDirectionInverse[axis] =
            rayDirection[axis] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDirection[axis];
        callback.m_signs[axis] = callback.m_rayDirectionInverse[axis] < 0.0;
    }
    callback.m_lambda_max = rayDirection.dot(to - from);
    m_World->broadphase->rayTest(from, to, callback);
}

bool Scene::raycastAnyShape(const Vec3& origin, const Vec3& direction, uint32_t groups, float maxDistance) const
{
    bool found = false;
    VisitRayCandidates(origin, direction, maxDistance, groups, [&](const RaycastHit&) {
        found = true;
        return false;
    });
    return found;
}

Shape* Scene::raycastClosestShape(const Vec3& origin, const Vec3& direction, uint32_t groups, RaycastHit& hit,
                                  float maxDistance) const
{
    RaycastHit best;
    bool found = false;
    VisitRayCandidates(origin, direction, maxDistance, groups, [&](const RaycastHit& candidate) {
        if (!found || candidate.distance < best.distance)
            best = candidate;
        found = true;
        return true;
    });
    if (!found)
        return nullptr;
    hit = best;
    return best.shape;
}

uint32_t Scene::raycastAllShapes(const Vec3& origin, const Vec3& direction, RaycastReport& report, uint32_t groups,
                                 float maxDistance) const
{
    uint32_t count = 0;
    VisitRayCandidates(origin, direction, maxDistance, groups, [&](const RaycastHit& hit) {
        count++;
        return report.onHit(hit);
    });
    return count;
}

namespace
{
template <class Visit>
struct BroadphaseBox : btBroadphaseAabbCallback
{
    explicit BroadphaseBox(Visit& visit) : m_Visit(visit) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        Actor* actor = object != nullptr ? static_cast<Actor*>(object->getUserPointer()) : nullptr;
        return actor == nullptr || m_Visit(*actor);
    }
    Visit& m_Visit;
};
} // namespace

uint32_t Scene::overlapAABBShapes(const Vec3& min, const Vec3& max, bool staticOnly, uint32_t groups, Shape** shapes,
                                  uint32_t capacity) const
{
    if (!IsFinite(min) || !IsFinite(max) || shapes == nullptr || capacity == 0 || groups == 0)
        return 0;
    uint32_t count = 0;
    auto visitActor = [&](Actor& actor) {
        if (staticOnly && actor.isDynamic())
            return true;
        for (int32_t i = 0; i < actor.getNbShapes() && count < capacity; i++)
        {
            Shape& shape = *actor.getShapes()[i];
            if (((groups >> shape.getGroup()) & 1u) == 0)
                continue;
            Vec3 low, high;
            shape.getWorldBounds(low, high);
            if (low.x <= max.x && high.x >= min.x && low.y <= max.y && high.y >= min.y && low.z <= max.z &&
                high.z >= min.z)
                shapes[count++] = &shape;
        }
        return count < capacity;
    };
    BroadphaseBox<decltype(visitActor)> callback(visitActor);
    UpdateMovedBounds();
    m_World->broadphase->aabbTest(ToBullet(min), ToBullet(max), callback);
    return count;
}
} // namespace physics
