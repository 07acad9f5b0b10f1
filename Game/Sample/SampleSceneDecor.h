#pragma once
// The sample level's sound manager and screen shaker: makes the sound manager when the level has none and logs
// its four channels, raises the level's screen shaker once and logs when it has come back to its origin.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSceneDecor : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSceneDecor)
public:
    ORVEL_DECLARE_FIELD_WITH(m_ShakeSeen, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
