#include "Runtime/Physics/PhysicsReports.h"

#include "Platform/Physics/PhysicsActor.h"

void TriggerMessage::onTrigger(physics::Shape& triggerShape, physics::Shape& otherShape, uint32_t status)
{
    m_Records->push_back(TriggerRecord{static_cast<int32_t>(status), static_cast<Collider*>(triggerShape.userData),
                                       static_cast<Collider*>(otherShape.userData)});
}

void ContactMessage::onContactNotify(physics::ContactPair& pair, uint32_t events)
{
    ContactRecord& record = m_Records->emplace_back();
    record.events = events;
    record.flipped = 0;
    for (int side = 0; side < 2; side++)
    {
        physics::Actor* actor = pair.actors[side];
        record.bodies[side] = actor != nullptr ? static_cast<Rigidbody*>(actor->userData) : nullptr;
        record.colliders[side] = actor != nullptr && actor->getNbShapes() > 0
                                     ? static_cast<Collider*>(actor->getShapes()[0]->userData)
                                     : nullptr;
    }
    record.normalForce = Vector3f(pair.sumNormalForce.x, pair.sumNormalForce.y, pair.sumNormalForce.z);
    record.frictionForce = Vector3f(pair.sumFrictionForce.x, pair.sumFrictionForce.y, pair.sumFrictionForce.z);
    const physics::Vec3 v0 = pair.actors[0] != nullptr ? pair.actors[0]->getLinearVelocity() : physics::Vec3{};
    const physics::Vec3 v1 = pair.actors[1] != nullptr ? pair.actors[1]->getLinearVelocity() : physics::Vec3{};
    record.relativeVelocity = Vector3f(v0.x - v1.x, v0.y - v1.y, v0.z - v1.z);
}

bool BrokenJointMessage::onJointBreak(float breakingImpulse, void*)
{
    m_Records->push_back(JointBreakRecord{breakingImpulse, 0});
    return true;
}
