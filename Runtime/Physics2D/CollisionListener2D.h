#pragma once
// Turns Box2D's per-fixture contact callbacks into one record per pair of touching colliders during the step,
// and after it into the collision and trigger messages: one enter, stays, one exit per pair. One listener
// serves every 2D world of the run. Colliders and bodies that go away only kill the queued records, so a
// script that disables or destroys something while messages are delivered cannot disturb the delivery.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

#include "Runtime/Physics2D/Collision2DPairTable.h"

class Collider2D;
class Rigidbody2D;

class CollisionListener2D final : public b2ContactListener
{
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // Sends the step's messages; the caller blocks immediate destruction around it.
    void ReportCollisions();
    // Every record of the collider takes the state (rebuilt or dead); its queued records die.
    void MarkColliderContacts(const Collider2D& collider, int32_t state);
    void RemoveColliderContacts(const Collider2D& collider);
    void RemoveRigidbodyContacts(const Rigidbody2D& rigidbody);
    // Drops every record (the world went away).
    void Forget();

    Collision2DPairTable& GetTable() { return m_Table; }

private:
    struct Queued
    {
        Collision2DRecord record;
        int32_t queuedState;
    };

    void Deliver(Queued& queued, bool stopOnChange);
    void KillQueued(const Collider2D* collider, const Rigidbody2D* rigidbody);

    Collision2DPairTable m_Table;
    std::vector<Queued> m_Queue;
    bool m_Reporting = false;
};

CollisionListener2D& GetCollisionListener2D();
