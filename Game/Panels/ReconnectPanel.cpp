#include "Game/Panels/ReconnectPanel.h"

#include "Game/Data/HandlerCalls.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(ReconnectPanel, System::Object, "Assembly-CSharp.dll", "", "ReconnectPanel")
{
}

void ReconnectPanel::Open()
{
    HandlerCalls::Record("ReconnectPanel.Open");
    if (shown)
        return;
    shown = true;
    OrvelEngine::Debug::Log(System::String::New(kOpenedLine).Borrow());
}

void ReconnectPanel::Hide()
{
    shown = false;
}
