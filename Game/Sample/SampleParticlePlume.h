#pragma once
// On the particle level's plume: its system is prewarmed, so at the first frame it already shows a full plume of
// particles moved by their velocity curves alone; the first update logs that the system is alive then.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleParticlePlume : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleParticlePlume)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Logged, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
