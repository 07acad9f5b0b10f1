#include "Game/Panels/WaitingPanel.h"

#include "Game/Data/PanelDepths.h"
#include "Game/Panels/PanelInstance.h"
#include "ScriptAPI/YieldInstruction.h"
#include "Toolkits/UI/PexaPanel.h"

ORVEL_DEFINE_CLASS(WaitingPanel, PanelBase, "Assembly-CSharp.dll", "", "WaitingPanel")
{
}

managed::NullChecked<WaitingPanel> WaitingPanel::get_Instance()
{
    return LoadedPanel<WaitingPanel>(instance, kPrefabName);
}

void WaitingPanel::OnInit_Impl()
{
    shownReason = 0;
    get_gameObject()->GetComponent<PexaPanel>()->set_depth(PanelDepths::Get(PanelDepths::kWaitingPanel));
}

void WaitingPanel::Show(int32_t reason, float timeoutSeconds)
{
    get_gameObject()->SetActive(true);
    if (timeoutSeconds > 0.0f)
        timeoutRoutine = StartCoroutine(TimeoutRoutine(timeoutSeconds, reason));
    shownReason = reason;
}

void WaitingPanel::Hide(int32_t reason)
{
    if (reason != shownReason && (reason != kAnyReason || shownReason == kPurchaseReason))
        return;
    get_gameObject()->SetActive(false);
    if (timeoutRoutine != nullptr)
    {
        managed::Ref<OrvelEngine::Coroutine> running = timeoutRoutine;
        timeoutRoutine = nullptr;
        StopCoroutine(running.Get());
    }
}

void WaitingPanel::OnDestroy()
{
    timeoutRoutine = nullptr;
}

bool WaitingPanel::IsShown()
{
    return get_gameObject()->get_activeSelf();
}

managed::Enumerator WaitingPanel::TimeoutRoutine(float seconds, int32_t reason)
{
    co_yield managed::New<OrvelEngine::WaitForSeconds>(seconds);
    Hide(reason);
}
