#include "Game/Panels/WaitingPanel.h"

#include "Game/Data/LoadedOnce.h"

ORVEL_DEFINE_CLASS(WaitingPanel, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "WaitingPanel")
{
}

WaitingPanel* WaitingPanel::get_Instance()
{
    return LoadedOnce<WaitingPanel>(instance, "WaitingPanel");
}

void WaitingPanel::Show(int32_t reason, float /*seconds*/)
{
    Shown = true;
    Reason = reason;
}

void WaitingPanel::Hide(int32_t reason)
{
    if (reason == kAnyReason || reason == Reason)
        Shown = false;
}
