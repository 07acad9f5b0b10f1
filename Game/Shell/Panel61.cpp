#include "Game/Shell/Panel61.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Data/LoadedOnce.h"

ORVEL_DEFINE_CLASS(Panel61, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "Panel61")
{
}

void Panel61::Ctor()
{
}

Panel61* Panel61::get_Instance()
{
    return LoadedOnce<Panel61>(instance, "Panel61");
}

void Panel61::OnMessage61(int32_t /*a*/, int32_t /*b*/)
{
    HandlerCalls::Record("Panel61.OnMessage61");
}
