#pragma once
// SessionModel: the session model: connection status, result codes and the network notice. Declared with the
// routes the message pump takes to it.
#include <cstdint>
#include "Game/Data/Singleton.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

class SessionModel : public Singleton<SessionModel>
{
    ORVEL_CLASS(SessionModel)
public:
    ORVEL_DECLARE_FIELD(IsRestart, bool);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnConnectionStatus, void(int32_t status, System::String* text));
    ORVEL_DECLARE_METHOD(OnResultCode, void(int32_t code));
    ORVEL_DECLARE_METHOD(set_IsRestart, void(bool value));
};
