#include "Game/Panels/Panel74.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/LoadedOnce.h"

ORVEL_DEFINE_CLASS(Panel74, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Panel74")
{
}

void Panel74::Ctor()
{
}

Panel74* Panel74::get_Instance()
{
    return LoadedOnce<Panel74>(instance, "Panel74");
}

void Panel74::OnMessage74(int32_t /*result*/)
{
    HandlerCalls::Record("Panel74.OnMessage74");
}
