#pragma once
// StatusMessage: the payload of message code 0, a connection event of the network client.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/String.h"

// The status codes.
enum ConnectionStatus : int32_t
{
    kStatusConnected = 0,
    kStatusLost = 2,
    kStatusHeartbeatReply = 3,
    kStatusRefused = 4,
    kStatusClosedByServer = 5,
};

class StatusMessage : public System::Object
{
    ORVEL_CLASS(StatusMessage)
public:
    ORVEL_DECLARE_FIELD(code, int32_t);
    ORVEL_DECLARE_FIELD(text, managed::Ref<System::String>);

    void Ctor(int32_t statusCode, System::String* statusText);
    ORVEL_EXPOSE_CONSTRUCTOR(int32_t, System::String*);
};
