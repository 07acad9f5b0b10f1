#pragma once
// OrvelEngine.Ping: one ICMP echo to an IPv4 address, measured on the network manager's ping thread and
// polled through isDone and time. The first instance field is the native record; the finalizer lets go of it.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/String.h"

namespace OrvelEngine
{
class Ping : public System::Object
{
    ORVEL_CLASS(Ping)
public:
    ORVEL_DECLARE_FIELD_WITH(nativePing, (.Private()), void*);

    ORVEL_DECLARE_CONSTRUCTOR(void(System::String* address));
    void Finalize();
    ORVEL_DECLARE_METHOD(DestroyPing, void());
    ORVEL_DECLARE_METHOD(get_isDone, bool());
    // Milliseconds; -1 until measured and when the measurement failed.
    ORVEL_DECLARE_METHOD(get_time, int32_t());
    ORVEL_DECLARE_METHOD(get_ip, managed::Ref<System::String>());
};
} // namespace OrvelEngine
