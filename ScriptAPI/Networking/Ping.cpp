#include "ScriptAPI/Networking/Ping.h"

#include "Platform/Managed/InternalCalls.h"

namespace OrvelEngine
{
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(Ping, System::Object, "OrvelEngine.dll", "OrvelEngine", "Ping")
{
    c.Sealed();
    c.Finalizer<&Ping::Finalize>(true);
}

void Ping::Ctor(String* address) { ORVEL_ICALL(void (*)(Ping*, String*), "OrvelEngine.Ping::Internal_Create(System.String)")(this, address); }

void Ping::Finalize() { DestroyPing(); }

void Ping::DestroyPing() { ORVEL_ICALL(void (*)(Ping*), "OrvelEngine.Ping::DestroyPing()")(this); }

bool Ping::get_isDone() { return ORVEL_ICALL(bool (*)(Ping*), "OrvelEngine.Ping::get_isDone()")(this); }

int32_t Ping::get_time() { return ORVEL_ICALL(int32_t (*)(Ping*), "OrvelEngine.Ping::get_time()")(this); }

Ref<String> Ping::get_ip() { return ORVEL_ICALL(Ref<String> (*)(Ping*), "OrvelEngine.Ping::get_ip()")(this); }
} // namespace OrvelEngine
