#include "Runtime/Physics2D/CollisionListener2D.h"

#include <box2d/box2d.h>

#include "Runtime/Objects/MessageIdentifier.h"
#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Collision2DScripting.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/Scene/GameObject.h"

namespace
{
Collider2D* ListenerColliderOf(b2Fixture* fixture)
{
    return fixture != nullptr ? reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer) : nullptr;
}

bool IsLiveAndEnabled(Collider2D* collider)
{
    Orvel::GameObject* gameObject = collider != nullptr ? collider->GetGameObjectPtr() : nullptr;
    return gameObject != nullptr && gameObject->IsActive() && collider->GetEnabled();
}

b2Body* SimulatedBodyOf(Collider2D* collider)
{
    Rigidbody2D* rigidbody = collider != nullptr ? collider->GetAttachedRigidbody() : nullptr;
    b2Body* body = rigidbody != nullptr ? rigidbody->GetBody() : nullptr;
    return body != nullptr ? body : GetPhysics2DGroundBody();
}

b2Vec2 VelocityAt(const b2Body* body, const b2Vec2& point)
{
    if (body == nullptr)
        return b2Vec2(0.0f, 0.0f);
    const b2Vec2 v = body->GetLinearVelocity();
    const float w = body->GetAngularVelocity();
    const b2Vec2 c = body->GetWorldCenter();
    return b2Vec2(v.x - w * (point.y - c.y), v.y + w * (point.x - c.x));
}

bool SharesGameObject(const Rigidbody2D* rigidbody, const Collider2D* collider)
{
    return rigidbody != nullptr && collider != nullptr && rigidbody->GetGameObjectPtr() == collider->GetGameObjectPtr();
}
} // namespace

CollisionListener2D& GetCollisionListener2D()
{
    // Never torn down: colliders destroyed late in the exit still tell it.
    static CollisionListener2D* const listener = new CollisionListener2D();
    return *listener;
}

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    Collider2D* a = ListenerColliderOf(contact->GetFixtureA());
    Collider2D* b = ListenerColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    const Collision2DKey key = MakeCollision2DKey(a, b);
    Collision2DRecord* record = m_Table.Find(key);
    bool reentry = false;
    if (record != nullptr)
    {
        if (record->state == kCollision2DEnter || record->state == kCollision2DStay)
        {
            record->touchingContacts++;
            return;
        }
        reentry = record->state == kCollision2DRebuilt;
    }
    else
        record = m_Table.Insert(key);
    if (record == nullptr)
        return;
    record->rigidbodyA = a->GetAttachedRigidbody();
    record->rigidbodyB = b->GetAttachedRigidbody();
    if (!reentry)
        record->reported = false;
    record->touchingContacts = 1;
    record->colliderA = a;
    record->colliderB = b;
    record->swap = false;
    record->state = reentry ? kCollision2DStay : kCollision2DEnter;
    record->trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record->pointCount = 0;
    record->relativeVelocity = Vector2f(0.0f, 0.0f);
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    Collider2D* a = ListenerColliderOf(fixtureA);
    Collider2D* b = ListenerColliderOf(fixtureB);
    if (a == nullptr || b == nullptr)
        return;
    Collision2DRecord* record = m_Table.Find(MakeCollision2DKey(a, b));
    if (record == nullptr || (record->state != kCollision2DEnter && record->state != kCollision2DStay &&
                              record->state != kCollision2DRebuilt))
        return;
    const b2Manifold* manifold = contact->GetManifold();
    record->pointCount = manifold->pointCount;
    b2WorldManifold world;
    world.Initialize(manifold, fixtureA->GetBody()->GetTransform(), fixtureA->GetShape()->m_radius,
                     fixtureB->GetBody()->GetTransform(), fixtureB->GetShape()->m_radius);
    record->normal = Vector2f(world.normal.x, world.normal.y);
    for (int i = 0; i < 2; i++)
    {
        record->points[i] = Vector2f(world.points[i].x, world.points[i].y);
        record->separations[i] = world.separations[i];
    }
    const b2Vec2 velocityA = VelocityAt(SimulatedBodyOf(a), world.points[0]);
    const b2Vec2 velocityB = VelocityAt(SimulatedBodyOf(b), world.points[0]);
    record->relativeVelocity = Vector2f(velocityB.x - velocityA.x, velocityB.y - velocityA.y);
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    Collider2D* a = ListenerColliderOf(contact->GetFixtureA());
    Collider2D* b = ListenerColliderOf(contact->GetFixtureB());
    if (a == nullptr || b == nullptr)
        return;
    Collision2DRecord* record = m_Table.Find(MakeCollision2DKey(a, b));
    if (record == nullptr)
        return;
    if (--record->touchingContacts > 0)
        return;
    // A dead pair stays dead either way; its colliders may be going away with their game objects.
    if (record->state == kCollision2DDead)
        return;
    if (!IsLiveAndEnabled(a) || !IsLiveAndEnabled(b))
    {
        record->state = kCollision2DDead;
        return;
    }
    if (record->state == kCollision2DRebuilt)
        return;
    // A pair that began and ended within one step makes no message at all.
    if (record->reported)
        record->state = kCollision2DExit;
    else
        m_Table.Erase(record);
}

void CollisionListener2D::ReportCollisions()
{
    // Scripts cannot step the world, but a nested report would deliver the same queue twice.
    if (m_Reporting)
        return;
    struct Reporting
    {
        CollisionListener2D& listener;
        ~Reporting()
        {
            std::vector<Queued>().swap(listener.m_Queue);
            ReleaseConvertedCollision2D();
            listener.m_Reporting = false;
        }
    } reporting{*this};
    m_Reporting = true;
    m_Table.Walk([&](const Collision2DKey&, Collision2DRecord& record) {
        switch (record.state)
        {
        case kCollision2DDead:
            m_Table.Erase(&record);
            break;
        case kCollision2DExit:
            m_Queue.push_back(Queued{record, kCollision2DExit});
            m_Table.Erase(&record);
            break;
        case kCollision2DRebuilt:
            record.state = kCollision2DExit;
            m_Queue.push_back(Queued{record, kCollision2DExit});
            m_Table.Erase(&record);
            break;
        default:
        {
            record.reported = true;
            const bool bothAsleep = record.state == kCollision2DStay && record.rigidbodyA != nullptr &&
                                    record.rigidbodyB != nullptr && record.rigidbodyA->IsSleeping() &&
                                    record.rigidbodyB->IsSleeping();
            if (!bothAsleep)
                m_Queue.push_back(Queued{record, record.state == kCollision2DEnter ? kCollision2DEnter : kCollision2DStay});
            record.state = kCollision2DStay;
            break;
        }
        }
    });
    Physics2DSettings* settings = GetPhysics2DSettings();
    const bool stopOnChange = settings != nullptr && settings->GetChangeStopsCallbacks();
    // The queue does not grow while scripts run (nothing is queued outside the first pass), so indices hold.
    for (size_t i = 0; i < m_Queue.size(); i++)
        Deliver(m_Queue[i], stopOnChange);
}

void CollisionListener2D::Deliver(Queued& queued, bool stopOnChange)
{
    Collision2DRecord& record = queued.record;
    auto stopped = [&] {
        return stopOnChange && (record.state == kCollision2DDead || record.state == kCollision2DRebuilt);
    };
    // A record killed by an earlier record's receivers is not delivered at all when changes stop callbacks.
    if (stopped())
        return;
    const MessageIdentifier* message = nullptr;
    if (record.trigger)
        message = queued.queuedState == kCollision2DEnter  ? &kOnTriggerEnter2D
                  : queued.queuedState == kCollision2DExit ? &kOnTriggerExit2D
                                                           : &kOnTriggerStay2D;
    else
        message = queued.queuedState == kCollision2DEnter  ? &kOnCollisionEnter2D
                  : queued.queuedState == kCollision2DExit ? &kOnCollisionExit2D
                                                           : &kOnCollisionStay2D;
    struct Receiver
    {
        Orvel::Component* component;
        bool sideA;
    };
    Receiver receivers[4];
    int count = 0;
    if (record.rigidbodyA != nullptr)
        receivers[count++] = {record.rigidbodyA, true};
    if (record.colliderA != nullptr && !SharesGameObject(record.rigidbodyA, record.colliderA))
        receivers[count++] = {record.colliderA, true};
    if (record.rigidbodyB != nullptr)
        receivers[count++] = {record.rigidbodyB, false};
    if (record.colliderB != nullptr && !SharesGameObject(record.rigidbodyB, record.colliderB))
        receivers[count++] = {record.colliderB, false};
    for (int i = 0; i < count; i++)
    {
        MessageData data;
        if (record.trigger)
            data = MessageData::FromObject(receivers[i].sideA ? record.colliderB : record.colliderA,
                                           Collider2D::kClassID);
        else
        {
            record.swap = receivers[i].sideA;
            data.type = MessageIdentifier::kCollision2DParameter;
            data.data.pointer = &record;
        }
        receivers[i].component->SendMessage(*message, data);
        if (stopped())
            return;
    }
}

void CollisionListener2D::KillQueued(const Collider2D* collider, const Rigidbody2D* rigidbody)
{
    for (Queued& queued : m_Queue)
    {
        Collision2DRecord& record = queued.record;
        const bool names = (collider != nullptr && (record.colliderA == collider || record.colliderB == collider)) ||
                           (rigidbody != nullptr && (record.rigidbodyA == rigidbody || record.rigidbodyB == rigidbody));
        if (names)
            record.state = kCollision2DDead;
    }
}

void CollisionListener2D::MarkColliderContacts(const Collider2D& collider, int32_t state)
{
    m_Table.Walk([&](const Collision2DKey& key, Collision2DRecord& record) {
        if ((key.first == &collider || key.second == &collider) && record.state != kCollision2DDead)
            record.state = state;
    });
    KillQueued(&collider, nullptr);
}

void CollisionListener2D::RemoveColliderContacts(const Collider2D& collider)
{
    m_Table.Walk([&](const Collision2DKey& key, Collision2DRecord& record) {
        if (key.first == &collider || key.second == &collider)
            m_Table.Erase(&record);
    });
    KillQueued(&collider, nullptr);
}

void CollisionListener2D::RemoveRigidbodyContacts(const Rigidbody2D& rigidbody)
{
    m_Table.Walk([&](const Collision2DKey&, Collision2DRecord& record) {
        if (record.rigidbodyA == &rigidbody || record.rigidbodyB == &rigidbody)
            m_Table.Erase(&record);
    });
    KillQueued(nullptr, &rigidbody);
}

void CollisionListener2D::Forget() { m_Table.Clear(); }
