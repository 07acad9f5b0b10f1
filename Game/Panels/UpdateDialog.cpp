#include "Game/Panels/UpdateDialog.h"

#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/NoticePanelsLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Panels/WebAddress.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace updatenames = NoticePanelsLayout::update;

ORVEL_DEFINE_CLASS(UpdateDialog, PanelBase, "Assembly-CSharp.dll", "", "UpdateDialog")
{
}

namespace
{
constexpr int32_t kUpdateDepthEntry = 19;
constexpr int32_t kUpdateWaitReason = 0;
} // namespace

void UpdateDialog::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<UpdateDialog> UpdateDialog::get_Instance()
{
    return LoadedPanel<UpdateDialog>(instance, kPrefabName);
}

void UpdateDialog::OnInit_Impl()
{
    Ref<UpdateDialog> keep(this);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(PanelDepths::Get(kUpdateDepthEntry));
    if (Ref<UILabel> text = panelchildren::ChildPart<UILabel>(this, updatenames::kText))
        text->set_text(GameUtil::GetText(updatenames::kTextRow).Borrow());
    panelchildren::OnClick<&UpdateDialog::OnCloseClick>(panelchildren::Child(this, updatenames::kCloseButton).Borrow(), this);
    panelchildren::OnClick<&UpdateDialog::OnDownloadClick>(panelchildren::Child(this, updatenames::kDownloadButton).Borrow(),
                                                           this);
}

void UpdateDialog::Open()
{
    Ref<UpdateDialog> keep(this);
    HandlerCalls::Record("UpdateDialog.Open");
    EnsureInit();
    if (WaitingPanel* waiting = WaitingPanel::get_Instance())
        waiting->Hide(kUpdateWaitReason);
    SetVisible(true);
    LobbyPanelTrace::Line("update dialog: shown");
}

void UpdateDialog::OnCloseClick(GameObject* /*sender*/)
{
    SetVisible(false);
}

Ref<String> UpdateDialog::DownloadAddress()
{
    Ref<ServerConfig> held = AppConfig::get_Instance()->LoadServerConfigFile();
    if (held != nullptr && webaddress::IsWebAddress(held->UpdateUrl.Get()))
        return held->UpdateUrl;
    Ref<String> setting = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kUpdateDownloadUrl.name).Borrow());
    if (webaddress::IsWebAddress(setting.Get()))
        return setting;
    return String::Empty();
}

void UpdateDialog::OnDownloadClick(GameObject* /*sender*/)
{
    Ref<UpdateDialog> keep(this);
    Ref<String> address = DownloadAddress();
    if (String::IsNullOrEmpty(address.Get()))
    {
        OrvelEngine::Debug::Log(
            String::New("UpdateDialog: no download address is held or set (or it is not http(s)); nothing opened").Borrow());
        return;
    }
    LobbyPanelTrace::Line("update dialog: opening %s", address->ToUtf8().c_str());
    OrvelEngine::Application::OpenURL(address.Get());
}
