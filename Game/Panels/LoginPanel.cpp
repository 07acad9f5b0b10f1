#include "Game/Panels/LoginPanel.h"

#include "Game/Data/GameState.h"
#include "Game/Data/SettingsStore.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/ButtonClickSound.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Panels/WebViewPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaRoot.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(LoginPanel, PanelBase, "Assembly-CSharp.dll", "", "LoginPanel") {}

namespace
{
constexpr int32_t kLoginNameEmptyText = 2001;
constexpr int32_t kLoginPasswordEmptyText = 2002;
constexpr int32_t kLoginNameLengthText = 2003;
constexpr int32_t kLoginPasswordLengthText = 2004;
constexpr int32_t kLoginSceneState = 3;

int32_t LoginLength(UIInput* input)
{
    Ref<String> value = managed::NullCheck(input)->get_value();
    return value == nullptr ? 0 : value->get_Length();
}
} // namespace

managed::NullChecked<LoginPanel> LoginPanel::get_Instance()
{
    return LoadedPanel<LoginPanel>(instance, LoginPanelLayout::kPrefabName);
}

void LoginPanel::Start()
{
    Ref<OrvelEngine::Transform> parent = get_transform()->get_parent();
    Ref<OrvelEngine::Transform> grandparent = managed::NullCheck(parent.Get())->get_parent();
    Ref<PexaRoot> root = managed::NullCheck(grandparent.Get())->GetComponent<PexaRoot>();
    SceneRoot::get_Instance()->set_UIRoot(root);
    GameState::get_Instance()->set_SceneState(kLoginSceneState);
    LoadSavedSettings();
    Open();
}

void LoginPanel::Update()
{
    if (OrvelEngine::Input::GetKeyDown(kEscapeKey) && !WaitingPanel::get_Instance()->IsShown())
        OrvelEngine::Application::Quit();
}

void LoginPanel::OnInit_Impl()
{
    if (!OrvelEngine::Object::op_Implicit(this))
        return;
    Ref<OrvelEngine::Transform> button = get_transform()->Find(String::New(LoginPanelLayout::kWebPageButton).Borrow());
    if (button == nullptr)
        return;
    Ref<OrvelEngine::GameObject> buttonObject = button->get_gameObject();
    PexaEventSink::For(buttonObject)->onClick = PexaEventSink::Handler::Create<&LoginPanel::OnWebPageClick>(this);
}

void LoginPanel::Open()
{
    if (!isInitialized)
        OnInit();
    SetVisible(true);
}

void LoginPanel::LoadSavedSettings()
{
    SettingsStore::get_Instance()->Load();
}

void LoginPanel::OnLoginClick()
{
    PanelSounds::PlayClick();
    const int32_t nameLength = LoginLength(nameInput);
    if (nameLength < 4 || nameLength > 16)
    {
        MessageBox::ShowNotice(nameLength == 0 ? kLoginNameEmptyText : kLoginNameLengthText);
        return;
    }
    const int32_t passwordLength = LoginLength(passwordInput);
    if (passwordLength < 6 || passwordLength > 20)
    {
        MessageBox::ShowNotice(passwordLength == 0 ? kLoginPasswordEmptyText : kLoginPasswordLengthText);
        return;
    }
    Ref<String> name = nameInput->get_value();
    Ref<String> password = passwordInput->get_value();
    SendLogin(name, password);
}

void LoginPanel::OnQuickStartClick()
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, kWaitingSeconds);
    GameRequest::get_Instance()->SendStartupQuery();
}

void LoginPanel::OnAccountClick()
{
    PanelSounds::PlayClick();
    AccountPanel::get_Instance()->Show();
}

void LoginPanel::OnWebPageClick(OrvelEngine::GameObject* /*button*/)
{
    PanelSounds::PlayClick();
    Ref<String> address = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kSignInPageUrl.name).Borrow());
    WebViewPanel::get_Instance()->Open(address);
}

void LoginPanel::OnButtonSound()
{
    PanelSounds::PlayClick();
}

void LoginPanel::SendLogin(String* name, String* password)
{
    WaitingPanel::get_Instance()->Show(kWaitingReason, kWaitingSeconds);
    GameRequest::get_Instance()->SendAccountLogin(name, password);
}
