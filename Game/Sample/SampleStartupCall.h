#pragma once
// On the boot object, when the settings name a game server: connects to it with the device identity and
// holds the boot's step to the sign-in level; once connected, sends the start-up query through the boot
// controller's callback by its name (as the first scene binds it) and enters the lobby scene of one table,
// whose level goes on to the table level. Without a server it does nothing and the step goes on.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleStartupCall : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleStartupCall)
public:
    static constexpr int32_t kTable = 1;
    ORVEL_DECLARE_FIELD_WITH(m_Connecting, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
