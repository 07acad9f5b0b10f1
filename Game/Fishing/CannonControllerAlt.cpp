#include "Game/Fishing/CannonControllerAlt.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(CannonControllerAlt, MonoSingleton<CannonControllerAlt>, "Assembly-CSharp.dll", "", "CannonControllerAlt")
{
}

void CannonControllerAlt::Ctor()
{
    seatLocks = managed::Array<int32_t>::New(4);
}

void CannonControllerAlt::OnScriptedShot(Message70* /*record*/)
{
    HandlerCalls::Record("CannonControllerAlt.OnScriptedShot");
}

void CannonControllerAlt::OnSeatFired(Message5* /*record*/)
{
    HandlerCalls::Record("CannonControllerAlt.OnSeatFired");
}

void CannonControllerAlt::SetSeatGun(uint8_t /*seat*/, uint8_t /*value*/)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatGun");
}

void CannonControllerAlt::SetSeatLock(int32_t seat, int32_t value, bool released)
{
    HandlerCalls::Record("CannonControllerAlt.SetSeatLock");
    (*seatLocks.Get())[seat] = released ? -1 : value;
}

void CannonControllerAlt::SetStepValue(int32_t value)
{
    Step = value;
}

void CannonControllerAlt::SetDefaultStepValue(int32_t value)
{
    DefaultStep = value;
}
