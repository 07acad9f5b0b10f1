// The native bodies behind the script-side Ping: the record lives in the script object's first field and is
// queued on the network manager, whose ping thread takes a reference of its own.
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/PingTime.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
PingTime* PingRecord(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    return slot != nullptr ? static_cast<PingTime*>(*slot) : nullptr;
}

void Ping_Internal_Create(ScriptingObjectPtr self, ScriptingStringPtr address)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr)
        RaiseNullReferenceException("GetRef");
    PingTime* ping = new PingTime(ScriptingStringToCpp(address));
    if (PingTime* previous = static_cast<PingTime*>(*slot))
        previous->Release();
    *slot = ping;
    if (NetworkManager* manager = FindNetworkManager())
        manager->QueuePing(ping);
    else
    {
        // Nobody will measure it: it ends at once, failed.
        ping->SetDone(true);
    }
}

void Ping_DestroyPing(ScriptingObjectPtr self)
{
    void** slot = ScriptingRecordSlot(self);
    if (slot == nullptr || *slot == nullptr)
        return;
    PingTime* ping = static_cast<PingTime*>(*slot);
    *slot = nullptr;
    ping->Release();
}

bool Ping_get_isDone(ScriptingObjectPtr self)
{
    PingTime* ping = PingRecord(self);
    return ping != nullptr && ping->IsDone();
}

int32_t Ping_get_time(ScriptingObjectPtr self)
{
    PingTime* ping = PingRecord(self);
    return ping != nullptr ? ping->GetTime() : -1;
}

ScriptingStringRef Ping_get_ip(ScriptingObjectPtr self)
{
    PingTime* ping = PingRecord(self);
    return ScriptingStringFromCpp(ping != nullptr ? ping->CopyAddress() : std::string());
}

void RegisterPingBindings()
{
    RegisterInternalCall("OrvelEngine.Ping::Internal_Create", &Ping_Internal_Create);
    RegisterInternalCall("OrvelEngine.Ping::DestroyPing", &Ping_DestroyPing);
    RegisterInternalCall("OrvelEngine.Ping::get_isDone", &Ping_get_isDone);
    RegisterInternalCall("OrvelEngine.Ping::get_time", &Ping_get_time);
    RegisterInternalCall("OrvelEngine.Ping::get_ip", &Ping_get_ip);
}

const bool s_PingBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterPingBindings);
    return true;
}();
} // namespace
