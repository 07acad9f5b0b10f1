// PhysicsManager::ProcessReports: the step's records become messages to the game objects involved.
#include <cfloat>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/Joint.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Scene/DestroyObjects.h"
#include "Runtime/Scene/GameObject.h"

using Orvel::Component;
using Orvel::GameObject;

namespace
{
// Refuses immediate destruction while messages are out, and puts the previous setting back on every way out.
class DestroyBlock
{
public:
    DestroyBlock() : m_Previous(GetImmediateDestroyBlocked()) { SetImmediateDestroyBlocked(true); }
    ~DestroyBlock() { SetImmediateDestroyBlocked(m_Previous); }
    DestroyBlock(const DestroyBlock&) = delete;
    DestroyBlock& operator=(const DestroyBlock&) = delete;

private:
    bool m_Previous;
};

void SendTo(Component* component, const MessageIdentifier& message, MessageData data)
{
    GameObject* gameObject = component != nullptr ? component->GetGameObjectPtr() : nullptr;
    if (gameObject != nullptr)
        gameObject->SendMessage(message, data);
}

GameObject* GameObjectOf(Component* component) { return component != nullptr ? component->GetGameObjectPtr() : nullptr; }

void DispatchTrigger(const TriggerRecord& record)
{
    Collider* a = record.trigger;
    Collider* b = record.other;
    if (a == nullptr || b == nullptr)
        return;
    const MessageIdentifier& message =
        record.status == 1 ? kOnTriggerEnter : (record.status == 2 ? kOnTriggerExit : kOnTriggerStay);
    Rigidbody* ra = a->GetRigidbody();
    Rigidbody* rb = b->GetRigidbody();
    const MessageData withB = MessageData::FromObject(b, Collider::kClassID);
    const MessageData withA = MessageData::FromObject(a, Collider::kClassID);
    SendTo(a, message, withB);
    SendTo(rb != nullptr ? static_cast<Component*>(rb) : b, message, withA);
    if (rb != nullptr && GameObjectOf(rb) != GameObjectOf(b) && b->GetIsTrigger())
        SendTo(b, message, withA);
    if (ra != nullptr && GameObjectOf(ra) != GameObjectOf(a))
        SendTo(ra, message, withB);
}

void DispatchContact(ContactRecord& record)
{
    const MessageIdentifier* messages[3] = {&kOnCollisionEnter, &kOnCollisionExit, &kOnCollisionStay};
    const uint32_t bits[3] = {2u, 4u, 8u};
    for (int i = 0; i < 3; i++)
    {
        if ((record.events & bits[i]) == 0)
            continue;
        for (uint8_t side = 0; side < 2; side++)
        {
            record.flipped = side;
            Component* receiver = record.bodies[side] != nullptr ? static_cast<Component*>(record.bodies[side])
                                                                 : record.colliders[side];
            MessageData data;
            data.type = MessageIdentifier::kCollisionParameter;
            data.data.pointer = &record;
            SendTo(receiver, *messages[i], data);
        }
    }
}

Orvel::Joint* FindJoint(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = PPtr<Object>(instanceID);
    return object != nullptr && object->IsDerivedFromClassID(Orvel::Joint::kClassID) ? static_cast<Orvel::Joint*>(object)
                                                                                     : nullptr;
}

void DispatchJointBreak(const JointBreakRecord& record)
{
    if (Orvel::Joint* joint = FindJoint(record.jointInstanceID))
    {
        GameObject* gameObject = joint->GetGameObjectPtr();
        if (gameObject != nullptr && gameObject->IsActive())
        {
            MessageData data = MessageData::FromFloat(record.breakImpulse);
            gameObject->SendMessage(kOnJointBreak, data);
        }
    }
    // The handler may have destroyed the joint (deferred) or its game object: look again.
    Orvel::Joint* joint = FindJoint(record.jointInstanceID);
    if (joint == nullptr || joint->GetGameObjectPtr() == nullptr)
        return;
    SetImmediateDestroyBlocked(false);
    Orvel::DestroyObjectFully(joint, false);
    SetImmediateDestroyBlocked(true);
}
} // namespace

void PhysicsManager::ProcessReports()
{
    {
        DestroyBlock block;
        // By index and by copy: a handler never adds records, but a copy keeps each record whole regardless.
        for (size_t i = 0; i < m_TriggerRecords.size(); i++)
            DispatchTrigger(TriggerRecord(m_TriggerRecords[i]));
        m_TriggerRecords.clear();
        for (size_t i = 0; i < m_ContactRecords.size(); i++)
            DispatchContact(m_ContactRecords[i]);
        m_ContactRecords.Clear();
        ReleaseConvertedCollision();
        for (size_t i = 0; i < m_JointBreakRecords.size(); i++)
            DispatchJointBreak(JointBreakRecord(m_JointBreakRecords[i]));
        m_JointBreakRecords.clear();
    }
}
