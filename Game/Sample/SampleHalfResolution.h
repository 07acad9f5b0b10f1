#pragma once
// The "Half Resolution" level's sample script: at its start it asks the screen for half its width and height, so
// the engine renders each frame at that size and the host copies it onto the whole screen; once the screen
// reports the new size it says so in the log.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleHalfResolution : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleHalfResolution)
public:
    ORVEL_DECLARE_FIELD_WITH(m_AskedWidth, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_AskedHeight, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
