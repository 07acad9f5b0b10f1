#include "Game/Panels/UpdateDialog.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(UpdateDialog, PanelBase, "Assembly-CSharp.dll", "", "UpdateDialog")
{
}

void UpdateDialog::Ctor()
{
    PanelBase::Ctor();
}

UpdateDialog* UpdateDialog::get_Instance()
{
    return LoadedPanel<UpdateDialog>(instance, kPrefabName);
}

void UpdateDialog::Open()
{
    HandlerCalls::Record("UpdateDialog.Open");
}
