#pragma once
// Lets the legacy-particle level's sparks run for a while, then turns their emission off and logs the live count
// every few frames until the last spark is gone, so a player run shows the count following the particles.
#include <cstdint>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/ParticleEmitter.h"

class SampleSparksFade : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSparksFade)
public:
    static constexpr int32_t kStopFrame = 100;
    static constexpr int32_t kLogEvery = 10;

    ORVEL_DECLARE_FIELD_WITH(m_Emitter, (.Private().NotSerialized()), managed::Ref<OrvelEngine::ParticleEmitter>);
    ORVEL_DECLARE_FIELD_WITH(m_Stopped, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Done, (.Private()), bool);

    void Ctor() { m_Stopped = -1; }
    ORVEL_DECLARE_METHOD(Update, void());
};
