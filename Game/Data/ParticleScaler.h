#pragma once
// ParticleScaler: scales the particle systems under a root once, when it starts, and leaves them hidden
// until Apply(true) shows them; later Apply calls only switch them on and off.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"

class ParticleScaler : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(ParticleScaler)
public:
    // A start size is left as it is.
    static constexpr float kKeepSize = -1.0f;

    ORVEL_DECLARE_FIELD(Root, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(Scale, float);

    void Ctor() { Scale = 1.0f; }
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Apply, void(bool active));
    // Depth first under t (t itself is not tested): each particle system's object active or not, its start
    // size times scale unless scale is -1.
    ORVEL_DECLARE_STATIC_METHOD(SetParticles, void(OrvelEngine::Transform* t, bool active, float scale));
};
