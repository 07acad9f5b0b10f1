#include "Game/Panels/ProfilePanel.h"

#include "Game/Data/HandlerCalls.h"
#include "Game/Panels/PanelInstance.h"

ORVEL_DEFINE_CLASS(ProfilePanel, PanelBase, "Assembly-CSharp.dll", "", "ProfilePanel")
{
}

void ProfilePanel::Ctor()
{
    PanelBase::Ctor();
}

ProfilePanel* ProfilePanel::get_Instance()
{
    return LoadedPanel<ProfilePanel>(instance, kPrefabName);
}

void ProfilePanel::OnResult()
{
    HandlerCalls::Record("ProfilePanel.OnResult");
}
