#include "Game/Panels/PanelBase.h"

#include "ScriptAPI/GameObject.h"

using namespace managed::literals;

ORVEL_DEFINE_CLASS(PanelBase, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PanelBase")
{
}

void PanelBase::Ctor()
{
    panelName = ""_s;
}

bool PanelBase::OnOpened_Impl()
{
    return false;
}

void PanelBase::OnInit_Impl() {}
void PanelBase::OnBeforeVisible_Impl(bool /*visible*/) {}
void PanelBase::OnAfterVisible_Impl(bool /*visible*/) {}
void PanelBase::OnOpen_Impl() {}
void PanelBase::OnClose_Impl() {}
void PanelBase::OnCustomA_Impl() {}
void PanelBase::OnCustomB_Impl() {}
void PanelBase::OnActionBegin_Impl() {}
void PanelBase::OnActionEnd_Impl() {}
void PanelBase::OnCustomC_Impl() {}
void PanelBase::OnCustomD_Impl() {}
void PanelBase::OnCustomE_Impl(System::Object* /*argument*/) {}
void PanelBase::SetupItem_Impl(int32_t, int32_t, int32_t, OrvelEngine::GameObject*, PanelBase*) {}
void PanelBase::ShowItem_Impl(int32_t, int32_t, int32_t, OrvelEngine::GameObject*, PanelBase*) {}

void PanelBase::EnsureInit()
{
    if (isInitialized)
        return;
    isInitialized = true;
    OnInit();
}

void PanelBase::SetVisible(bool visible)
{
    OnBeforeVisible(visible);
    get_gameObject()->SetActive(visible);
    OnAfterVisible(visible);
}

bool PanelBase::Open()
{
    isOpen = true;
    actionBusy = false;
    actionPending = false;
    OnOpen();
    return OnOpened();
}

void PanelBase::Close()
{
    isOpen = false;
    OnClose();
}

void PanelBase::InvokeCustomA()
{
    OnCustomA();
}

void PanelBase::InvokeCustomB()
{
    OnCustomB();
}

void PanelBase::InvokeCustomD()
{
    OnCustomD();
}

void PanelBase::InvokeCustomE(System::Object* argument)
{
    OnCustomE(argument);
}

void PanelBase::BeginAction()
{
    if (actionBusy)
        actionPending = true;
    else
        OnActionBegin();
    actionBusy = true;
}

void PanelBase::EndAction()
{
    if (actionPending)
    {
        OnActionEnd();
        actionBusy = false;
        actionPending = false;
    }
    else if (actionBusy)
    {
        actionPending = true;
    }
}

void PanelBase::Start()
{
    EnsureInit();
}
