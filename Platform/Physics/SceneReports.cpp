#include "Platform/Physics/SceneReports.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsScene.h"

namespace physics
{
namespace
{
// Actors whose broadphase boxes overlap a box.
struct CandidateCollector : btBroadphaseAabbCallback
{
    explicit CandidateCollector(btAlignedObjectArray<Actor*>& out) : m_Out(out) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Actor* actor = static_cast<Actor*>(object->getUserPointer()))
            m_Out.push_back(actor);
        return true;
    }
    btAlignedObjectArray<Actor*>& m_Out;
};

struct PenetrationTest : btCollisionWorld::ContactResultCallback
{
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override
    {
        if (point.getDistance() <= 0.0f)
            touching = true;
        return 0.0f;
    }
    bool touching = false;
};

bool BoundsOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB)
{
    return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
           minB.z <= maxA.z;
}

// The two shapes, each alone at its world pose.
bool ShapesOverlap(btCollisionWorld& world, const Shape& a, const Shape& b)
{
    btCollisionObject first, second;
    first.setCollisionShape(a.GetBulletShape());
    first.setWorldTransform(ToBullet(a.getGlobalPose()));
    second.setCollisionShape(b.GetBulletShape());
    second.setWorldTransform(ToBullet(b.getGlobalPose()));
    PenetrationTest test;
    world.contactPairTest(&first, &second, test);
    return test.touching;
}

Shape* ChildShape(const btCollisionObject& object, int index)
{
    const btCollisionShape* shape = object.getCollisionShape();
    if (shape != nullptr && shape->isCompound())
    {
        const btCompoundShape* compound = static_cast<const btCompoundShape*>(shape);
        if (index < 0 || index >= compound->getNumChildShapes())
            return nullptr;
        shape = compound->getChildShape(index);
    }
    return shape != nullptr ? static_cast<Shape*>(shape->getUserPointer()) : nullptr;
}

bool KeyLess(const PointerPairKey& a, const PointerPairKey& b)
{
    return a.first != b.first ? a.first < b.first : a.second < b.second;
}
} // namespace

void SceneReports::Report(Scene& scene, float elapsedTime)
{
    m_Stamp++;
    ReportTriggers(scene);
    ReportContacts(scene, elapsedTime);
}

void SceneReports::ReportTriggers(Scene& scene)
{
    TriggerReport* report = scene.getUserTriggerReport();
    btDiscreteDynamicsWorld& world = *scene.GetBulletWorld();
    // Without trigger shapes the walk finds none; pairs that were known still end below.
    for (int32_t i = 0; scene.m_TriggerShapeCount > 0 && i < scene.m_ActorCount; i++)
    {
        Actor& owner = *scene.m_Actors[i];
        for (int32_t s = 0; s < owner.getNbShapes(); s++)
        {
            Shape& trigger = *owner.getShapes()[s];
            if (!trigger.isTrigger())
                continue;
            Vec3 low, high;
            trigger.getWorldBounds(low, high);
            m_Candidates.resize(0);
            CandidateCollector collector(m_Candidates);
            world.getBroadphase()->aabbTest(ToBullet(low), ToBullet(high), collector);
            for (int c = 0; c < m_Candidates.size(); c++)
            {
                Actor& other = *m_Candidates[c];
                if (&other == &owner || (!owner.isDynamic() && !other.isDynamic()))
                    continue;
                for (int32_t o = 0; o < other.getNbShapes(); o++)
                {
                    Shape& shape = *other.getShapes()[o];
                    if (!scene.getGroupCollisionFlag(trigger.getGroup(), shape.getGroup()))
                        continue;
                    Vec3 otherLow, otherHigh;
                    shape.getWorldBounds(otherLow, otherHigh);
                    if (!BoundsOverlap(low, high, otherLow, otherHigh) || !ShapesOverlap(world, trigger, shape))
                        continue;
                    const PointerPairKey key{&trigger, &shape};
                    uint32_t status = kTriggerOnStay;
                    if (TriggerPair* known = m_Triggers.find(key))
                        known->stamp = m_Stamp;
                    else
                    {
                        m_Triggers.insert(key, TriggerPair{&trigger, &shape, m_Stamp});
                        status = kTriggerOnEnter;
                    }
                    if (report != nullptr && (trigger.getFlags() & status) != 0)
                        report->onTrigger(trigger, shape, status);
                }
            }
        }
    }
    m_Ended.resize(0);
    for (int i = 0; i < m_Triggers.size(); i++)
        if (m_Triggers.getAtIndex(i)->stamp != m_Stamp)
            m_Ended.push_back(m_Triggers.getKeyAtIndex(i));
    for (int i = 0; i < m_Ended.size(); i++)
    {
        const TriggerPair pair = *m_Triggers.find(m_Ended[i]);
        m_Triggers.remove(m_Ended[i]);
        if (report != nullptr && pair.trigger->isTrigger() && (pair.trigger->getFlags() & kTriggerOnLeave) != 0)
            report->onTrigger(*pair.trigger, *pair.other, kTriggerOnLeave);
    }
}

void SceneReports::ReportContacts(Scene& scene, float elapsedTime)
{
    ContactReport* report = scene.getUserContactReport();
    btDispatcher& dispatcher = *scene.GetBulletWorld()->getDispatcher();
    m_Manifolds.resize(0);
    for (int i = 0; i < dispatcher.getNumManifolds(); i++)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0)
            continue;
        const void* a = manifold->getBody0()->getUserPointer();
        const void* b = manifold->getBody1()->getUserPointer();
        if (a == nullptr || b == nullptr || a == b)
            continue;
        m_Manifolds.push_back(ManifoldEntry{a < b ? PointerPairKey{a, b} : PointerPairKey{b, a}, manifold});
    }
    struct ByKey
    {
        bool operator()(const ManifoldEntry& x, const ManifoldEntry& y) const { return KeyLess(x.key, y.key); }
    };
    m_Manifolds.quickSort(ByKey());
    for (int first = 0; first < m_Manifolds.size();)
    {
        int end = first + 1;
        while (end < m_Manifolds.size() && m_Manifolds[end].key.equals(m_Manifolds[first].key))
            end++;
        const PointerPairKey key = m_Manifolds[first].key;
        Actor* actors[2] = {static_cast<Actor*>(const_cast<void*>(key.first)),
                            static_cast<Actor*>(const_cast<void*>(key.second))};
        const uint32_t flags = scene.getActorGroupPairFlags(actors[0]->getGroup(), actors[1]->getGroup());
        if (flags != 0)
        {
            uint32_t events = kNotifyOnTouch;
            if (ContactPairState* known = m_Contacts.find(key))
            {
                known->stamp = m_Stamp;
                known->flags = flags;
            }
            else
            {
                m_Contacts.insert(key, ContactPairState{{actors[0], actors[1]}, m_Stamp, flags});
                events |= kNotifyOnStartTouch;
            }
            events &= flags;
            if (report != nullptr && events != 0)
            {
                ContactPair pair;
                BuildStream(actors, first, end - first, elapsedTime, pair);
                report->onContactNotify(pair, events);
            }
        }
        first = end;
    }
    m_Ended.resize(0);
    for (int i = 0; i < m_Contacts.size(); i++)
        if (m_Contacts.getAtIndex(i)->stamp != m_Stamp)
            m_Ended.push_back(m_Contacts.getKeyAtIndex(i));
    for (int i = 0; i < m_Ended.size(); i++)
    {
        const ContactPairState state = *m_Contacts.find(m_Ended[i]);
        m_Contacts.remove(m_Ended[i]);
        if (report == nullptr || (state.flags & kNotifyOnEndTouch) == 0)
            continue;
        ContactPair pair;
        pair.actors[0] = state.actors[0];
        pair.actors[1] = state.actors[1];
        report->onContactNotify(pair, kNotifyOnEndTouch);
    }
}

void SceneReports::BuildStream(Actor* actors[2], int32_t first, int32_t count, float elapsedTime, ContactPair& pair)
{
    m_ShapePairs.resize(0);
    m_Patches.resize(0);
    m_Points.resize(0);
    btVector3 normalImpulse(0, 0, 0), frictionImpulse(0, 0, 0);
    for (int32_t m = first; m < first + count; m++)
    {
        const btPersistentManifold& manifold = *m_Manifolds[m].manifold;
        const bool swapped = manifold.getBody0()->getUserPointer() != actors[0];
        const btScalar sign = swapped ? -1.0f : 1.0f;
        const btManifoldPoint& lead = manifold.getContactPoint(0);
        Shape* shapes[2] = {ChildShape(*manifold.getBody0(), lead.m_index0),
                            ChildShape(*manifold.getBody1(), lead.m_index1)};
        ContactStreamShapePair shapePair;
        shapePair.shapes[0] = shapes[swapped ? 1 : 0];
        shapePair.shapes[1] = shapes[swapped ? 0 : 1];
        shapePair.deleted[0] = shapePair.shapes[0] == nullptr;
        shapePair.deleted[1] = shapePair.shapes[1] == nullptr;
        shapePair.firstPatch = m_Patches.size();
        for (int p = 0; p < manifold.getNumContacts(); p++)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Bullet's normal points at body 0; the stream's at actor 0.
            const btVector3 normal = point.m_normalWorldOnB * sign;
            if (m_Patches.size() == shapePair.firstPatch ||
                ToBullet(m_Patches[m_Patches.size() - 1].normal).dot(normal) < 0.999f)
            {
                ContactStreamPatch patch;
                patch.normal = FromBullet(normal);
                patch.firstPoint = m_Points.size();
                m_Patches.push_back(patch);
            }
            ContactStreamPoint streamPoint;
            streamPoint.position = FromBullet((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
            streamPoint.separation = point.getDistance();
            m_Points.push_back(streamPoint);
            m_Patches[m_Patches.size() - 1].pointCount++;
            normalImpulse += normal * point.getAppliedImpulse();
            frictionImpulse += (point.m_lateralFrictionDir1 * point.m_appliedImpulseLateral1 +
                                point.m_lateralFrictionDir2 * point.m_appliedImpulseLateral2) *
                               sign;
        }
        shapePair.patchCount = m_Patches.size() - shapePair.firstPatch;
        m_ShapePairs.push_back(shapePair);
    }
    pair.actors[0] = actors[0];
    pair.actors[1] = actors[1];
    const btScalar perSecond = elapsedTime > 0.0f ? 1.0f / elapsedTime : 0.0f;
    pair.sumNormalForce = FromBullet(normalImpulse * perSecond);
    pair.sumFrictionForce = FromBullet(frictionImpulse * perSecond);
    pair.shapePairs = m_ShapePairs.size() > 0 ? &m_ShapePairs[0] : nullptr;
    pair.shapePairCount = m_ShapePairs.size();
    pair.patches = m_Patches.size() > 0 ? &m_Patches[0] : nullptr;
    pair.points = m_Points.size() > 0 ? &m_Points[0] : nullptr;
}

void SceneReports::ForgetShape(const Shape& shape)
{
    m_Ended.resize(0);
    for (int i = 0; i < m_Triggers.size(); i++)
    {
        const TriggerPair& pair = *m_Triggers.getAtIndex(i);
        if (pair.trigger == &shape || pair.other == &shape)
            m_Ended.push_back(m_Triggers.getKeyAtIndex(i));
    }
    for (int i = 0; i < m_Ended.size(); i++)
        m_Triggers.remove(m_Ended[i]);
}

void SceneReports::ForgetActor(const Actor& actor)
{
    for (int32_t s = 0; s < actor.getNbShapes(); s++)
        ForgetShape(*actor.getShapes()[s]);
    m_Ended.resize(0);
    for (int i = 0; i < m_Contacts.size(); i++)
    {
        const ContactPairState& pair = *m_Contacts.getAtIndex(i);
        if (pair.actors[0] == &actor || pair.actors[1] == &actor)
            m_Ended.push_back(m_Contacts.getKeyAtIndex(i));
    }
    for (int i = 0; i < m_Ended.size(); i++)
        m_Contacts.remove(m_Ended[i]);
}
} // namespace physics
