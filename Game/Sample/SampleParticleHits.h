#pragma once
// On the particle level's floor: logs the first "OnParticleCollision" a particle system sends it, naming the
// system's game object, and from then on how many such messages arrived in each whole second of game time.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleParticleHits : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleParticleHits)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Seen, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Count, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Second, (.Private()), int32_t);

    void Ctor() { m_Second = -1; }
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnParticleCollision, void(OrvelEngine::GameObject* other));
};
