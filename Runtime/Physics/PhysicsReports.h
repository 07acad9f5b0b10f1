#pragma once
// The records the scene's report objects collect while it steps, and the report objects themselves.
// The manager owns the record vectors and empties them after each step.
#include <cstdint>
#include <vector>

#include "Platform/Physics/PhysicsTypes.h"
#include "Runtime/Math/Vector3.h"

class Collider;
class Rigidbody;

struct TriggerRecord
{
    int32_t status; // 1 entered, 2 left, other values stayed
    Collider* trigger;
    Collider* other;
};

struct ContactPointRecord
{
    Collider* colliders[2];
    Vector3f position;
    Vector3f normal;
};

struct ContactRecord
{
    uint32_t events;
    uint8_t flipped;
    Rigidbody* bodies[2];
    Collider* colliders[2];
    Vector3f normalForce;
    Vector3f frictionForce;
    Vector3f relativeVelocity;
    std::vector<ContactPointRecord> points;
};

// The contact records of one step. Records stay allocated between steps, so that their point lists keep
// their capacity: clearing only forgets how many are in use.
class ContactRecordList
{
public:
    ContactRecord& Append()
    {
        if (m_Count == m_Records.size())
            m_Records.emplace_back();
        ContactRecord& record = m_Records[m_Count++];
        record.points.clear();
        return record;
    }
    void Clear() { m_Count = 0; }
    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }
    ContactRecord& operator[](size_t index) { return m_Records[index]; }
    size_t PointCapacity(size_t index) const { return m_Records[index].points.capacity(); }

private:
    std::vector<ContactRecord> m_Records;
    size_t m_Count = 0;
};

struct JointBreakRecord
{
    float breakImpulse;
    int32_t jointInstanceID;
};

class TriggerMessage : public physics::TriggerReport
{
public:
    explicit TriggerMessage(std::vector<TriggerRecord>& records) : m_Records(&records) {}
    void onTrigger(physics::Shape& triggerShape, physics::Shape& otherShape, uint32_t status) override;

private:
    std::vector<TriggerRecord>* m_Records;
};

class ContactMessage : public physics::ContactReport
{
public:
    explicit ContactMessage(ContactRecordList& records) : m_Records(&records) {}
    void onContactNotify(physics::ContactPair& pair, uint32_t events) override;

private:
    ContactRecordList* m_Records;
};

class BrokenJointMessage : public physics::UserNotify
{
public:
    explicit BrokenJointMessage(std::vector<JointBreakRecord>& records) : m_Records(&records) {}
    bool onJointBreak(float breakingImpulse, void* joint) override;
    void onWake(physics::Actor**, uint32_t) override {}
    void onSleep(physics::Actor**, uint32_t) override {}

private:
    std::vector<JointBreakRecord>* m_Records;
};
