#pragma once
// Says which level it started in and how many of the boot's two kept objects it finds; in the boot level its first
// update says what the boot loaded (tables, atlases, scene state). When it names a level, it loads that one through
// the scene root once, a few updates later, so a player run of the boot bundle shows a scene change by name without
// a server.
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSceneStep : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSceneStep)
public:
    // Serialized: the level to load (none: stay) and the updates to wait first.
    ORVEL_DECLARE_FIELD(m_LevelName, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(m_AfterUpdates, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Updates, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_BootReported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
