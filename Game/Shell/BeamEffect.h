#pragma once
// BeamEffect: a particle beam from a gun to a fish, with a hit effect at the fish; both go back to their
// pools after Duration seconds.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"

class BeamEffect : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BeamEffect)
public:
    static constexpr const char* kBeamPoolName = "BeamPool";
    static constexpr const char* kEffectPoolName = "EffectPool";

    ORVEL_DECLARE_FIELD(Duration, float);
    ORVEL_DECLARE_FIELD(Width, float);
    ORVEL_DECLARE_FIELD_WITH(Particles, (.NotSerialized()), managed::Ref<OrvelEngine::ParticleSystem>);
    ORVEL_DECLARE_FIELD_WITH(ParticleRenderer, (.NotSerialized()), managed::Ref<OrvelEngine::ParticleSystemRenderer>);
    ORVEL_DECLARE_FIELD_WITH(AimPoint, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(HitEffect, (.NotSerialized()), managed::Ref<OrvelEngine::Transform>);

    ORVEL_DECLARE_METHOD(Awake, void());
    // Without particles nothing happens.
    ORVEL_DECLARE_METHOD(Fire, void(OrvelEngine::Transform* hitPrefab, OrvelEngine::Vector3 from, OrvelEngine::Vector3 to));
    ORVEL_DECLARE_METHOD(WaitAndRemove, managed::Enumerator());
};
