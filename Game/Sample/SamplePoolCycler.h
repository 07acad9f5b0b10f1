#pragma once
// The sample level's pool user: it finds its pool in the pool table when it starts, then each frame spawns a
// spark by name while fewer than two are out and otherwise gives back the oldest, logging each step, so a
// player run shows instances preloaded at start-up being reused.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/Pools/SpawnPool.h"

class SamplePoolCycler : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SamplePoolCycler)
public:
    ORVEL_DECLARE_FIELD(m_PoolName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_PrefabName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_MostOut, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Pool, (.NotSerialized()), managed::Ref<PoolKit::SpawnPool>);
    ORVEL_DECLARE_FIELD_WITH(m_Frame, (.NotSerialized()), int32_t);

    void Ctor();
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
