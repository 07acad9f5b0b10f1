#include "Runtime/Particles/ParticleCollisionEvents.h"

#include <algorithm>

#include "Runtime/Objects/MessageIdentifiers.h"
#include "Runtime/Scene/Component.h"
#include "Runtime/Scene/GameObject.h"

ParticleCollisionEvents::ParticleCollisionEvents() : m_Events{DynamicArray<ParticleCollisionEvent>(kMemParticles),
                                                              DynamicArray<ParticleCollisionEvent>(kMemParticles)},
                                                     m_Current(0)
{
}

void ParticleCollisionEvents::AddEvent(const ParticleCollisionEvent& event) { m_Events[m_Current].PushBack(event); }

void ParticleCollisionEvents::SwapBuffers()
{
    m_Current = (m_Current + 1) % 2;
    m_Events[m_Current].Clear();
}

void ParticleCollisionEvents::SortByTarget()
{
    DynamicArray<ParticleCollisionEvent>& events = m_Events[m_Current];
    std::sort(events.begin(), events.end(), [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b) {
        return a.messageTargetInstanceID < b.messageTargetInstanceID;
    });
}

void ParticleCollisionEvents::Clear()
{
    m_Events[0].Clear();
    m_Events[1].Clear();
}

int ParticleCollisionEvents::SendMessages(Orvel::GameObject& systemObject)
{
    int sent = 0;
    int32_t lastTarget = -1;
    // The walk reads by index: a receiver may add events of its own, which land in the current array.
    const DynamicArray<ParticleCollisionEvent>& events = GetPrevious();
    for (size_t i = 0; i < events.Size(); ++i)
    {
        const int32_t target = events[i].messageTargetInstanceID;
        if (target == lastTarget)
            continue;
        lastTarget = target;
        Object* object = Object::FindLoadedObject(target);
        if (object == nullptr || !Object::IsDerivedFrom(object->GetCachedClassID(), Orvel::Component::kClassID))
            continue;
        Orvel::GameObject* hit = static_cast<Orvel::Component*>(object)->GetGameObjectPtr();
        if (hit == nullptr)
            continue;
        MessageData toSystem = MessageData::FromObject(hit, Orvel::GameObject::kClassID);
        systemObject.SendMessage(kOnParticleCollision, toSystem);
        MessageData toHit = MessageData::FromObject(&systemObject, Orvel::GameObject::kClassID);
        hit->SendMessage(kOnParticleCollision, toHit);
        ++sent;
    }
    return sent;
}
