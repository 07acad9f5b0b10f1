#pragma once
// On the boot object, when the settings name a game server: connects to it with the device identity and
// holds the boot's step to the sign-in level until the connection is up, so the sign-in level's quick start
// can ask the server in. Without a server it does nothing and the step goes on.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleStartupCall : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleStartupCall)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Connecting, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
