#pragma once
// SamplePeripheryCycler: the periphery level's driver. Once a second it spawns a tone and a burst of sparks from its
// pool, which give them back by themselves once done, and a marker the pool gives back after two seconds; it turns
// the tilted object's heading on by 30 degrees. In its second cycle it plays the shaker and in its third reports
// where the shaker rests; in its first it reports the render queue the effect put its children in.
#include <cstdint>
#include <string>

#include "Game/Fishing/EffectRenderQueue.h"
#include "Game/Fishing/ShakeTweener.h"
#include "ScriptAPI/Audio/AudioSource.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/ParticleSystem.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/Pools/SpawnPool.h"

class SamplePeripheryCycler : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SamplePeripheryCycler)
public:
    static constexpr float kCycleSeconds = 1.0f;
    static constexpr float kMarkerSeconds = 2.0f;
    static constexpr float kTurnDegrees = 30.0f;

    ORVEL_DECLARE_FIELD(pool, managed::Ref<PoolKit::SpawnPool>);
    ORVEL_DECLARE_FIELD(tone, managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD(sparks, managed::Ref<OrvelEngine::ParticleSystem>);
    ORVEL_DECLARE_FIELD(marker, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(tilted, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD(shaker, managed::Ref<ShakeTweener>);
    ORVEL_DECLARE_FIELD(effect, managed::Ref<EffectRenderQueue>);
    ORVEL_DECLARE_FIELD(uiRoot, managed::Ref<PexaRoot>);
    ORVEL_DECLARE_FIELD_WITH(elapsed, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(cycles, (.NotSerialized()), int32_t);

    void Ctor() {}
    // Makes the level's UI root the one panels open under.
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void ReportEffect(const std::string& cycle);
    void StepShaker(const std::string& cycle);
};
