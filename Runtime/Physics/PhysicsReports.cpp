#include "Runtime/Physics/PhysicsReports.h"

#include "Platform/Physics/PhysicsActor.h"
#include "Platform/Physics/PhysicsJoint.h"
#include "Runtime/Physics/Joint.h"

void TriggerMessage::onTrigger(physics::Shape& triggerShape, physics::Shape& otherShape, uint32_t status)
{
    m_Records->push_back(TriggerRecord{static_cast<int32_t>(status), static_cast<Collider*>(triggerShape.userData),
                                       static_cast<Collider*>(otherShape.userData)});
}

void ContactMessage::onContactNotify(physics::ContactPair& pair, uint32_t events)
{
    ContactRecord& record = m_Records->Append();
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
    for (int32_t s = 0; s < pair.shapePairCount; s++)
    {
        const physics::ContactStreamShapePair& shapes = pair.shapePairs[s];
        Collider* colliders[2];
        for (int side = 0; side < 2; side++)
            colliders[side] = shapes.deleted[side] || shapes.shapes[side] == nullptr
                                  ? nullptr
                                  : static_cast<Collider*>(shapes.shapes[side]->userData);
        for (int32_t p = shapes.firstPatch; p < shapes.firstPatch + shapes.patchCount; p++)
        {
            const physics::ContactStreamPatch& patch = pair.patches[p];
            const Vector3f normal(patch.normal.x, patch.normal.y, patch.normal.z);
            for (int32_t i = patch.firstPoint; i < patch.firstPoint + patch.pointCount; i++)
            {
                const physics::Vec3& at = pair.points[i].position;
                record.points.push_back(
                    ContactPointRecord{{colliders[0], colliders[1]}, Vector3f(at.x, at.y, at.z), normal});
            }
        }
    }
}

bool BrokenJointMessage::onJointBreak(float breakingImpulse, void* joint)
{
    physics::Joint* kitJoint = static_cast<physics::Joint*>(joint);
    Orvel::Joint* owner = kitJoint != nullptr ? static_cast<Orvel::Joint*>(kitJoint->userData) : nullptr;
    m_Records->push_back(JointBreakRecord{breakingImpulse, owner != nullptr ? owner->GetInstanceID() : 0});
    // The layer releases the joint itself: the component forgets it.
    if (owner != nullptr && owner->GetKitJoint() == kitJoint)
        owner->ForgetKitJoint();
    return true;
}
