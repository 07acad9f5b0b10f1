#pragma once
// The world collisions of a system's particles: this frame's events and the last frame's, and the messages
// "OnParticleCollision" sent for them once a frame, both ways between the system's game object and each hit one.
#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/DynamicArray.h"

namespace Orvel
{
class GameObject;
}

struct ParticleCollisionEvent
{
    Vector3f intersection;
    Vector3f normal;
    Vector3f velocity;
    int32_t colliderInstanceID;
    // The hit collider's rigid body, or the collider when it has none: sort key and message receiver.
    int32_t messageTargetInstanceID;
};

class ParticleCollisionEvents
{
public:
    ParticleCollisionEvents();

    void AddEvent(const ParticleCollisionEvent& event);
    // The other array becomes current and starts empty; the one just filled is read by SendMessages.
    void SwapBuffers();
    void SortByTarget();
    void Clear();
    // One message pair per target of the previous array; targets no longer alive (or not on a game object) get
    // none. Answers the number of pairs sent.
    int SendMessages(Orvel::GameObject& systemObject);

    const DynamicArray<ParticleCollisionEvent>& GetCurrent() const { return m_Events[m_Current]; }
    const DynamicArray<ParticleCollisionEvent>& GetPrevious() const { return m_Events[(m_Current + 1) % 2]; }

private:
    DynamicArray<ParticleCollisionEvent> m_Events[2];
    int m_Current;
};
