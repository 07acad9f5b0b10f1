#include "Game/Data/SessionModel.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Net/ConnectionFailureText.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/ModelTrace.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Panels/AccountPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/ReconnectPanel.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Fishing/TutorialGuide.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Panels/WebViewPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "Platform/Managed/Runtime.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaRoot.h"

using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kSessionNoBox = -1;

int32_t SessionSceneState()
{
    return GameState::get_Instance()->get_SceneState();
}


// The bank panel as the level holds it: open only when loaded and shown (asking does not load it).
bool SessionBankPanelOpen()
{
    Ref<BankPanel> bank = BankPanel::get_Loaded();
    return bank != nullptr && bank->get_gameObject()->get_activeInHierarchy();
}

// In the tutorial room the guide's overlay goes when the connection does.
void SessionHideGuideObject()
{
    Ref<TutorialGuide> guide = TutorialGuide::Instance;
    if (!OrvelEngine::Object::op_Implicit(guide.Get()))
        return;
    Ref<OrvelEngine::Transform> root = guide->guideRoot;
    if (OrvelEngine::Object::op_Implicit(root.Get()))
        root->get_gameObject()->SetActive(false);
}

void SessionShowBox(int32_t kind, String* text)
{
    MessageBox::get_Instance()->Show(kind, text, true, false);
}

// The connection notice is the end of the road until someone presses its button: the host that drives the run
// hears which server failed and why, and what the box says.
void SessionReportConnectionFailure(String* shown)
{
    std::string line = ConnectionFailureText::Get();
    if (line.empty())
        line = "the connection to the game server failed";
    // A refusal's own words are in the line already when the box shows them.
    const std::string text = String::IsNullOrEmpty(shown) ? std::string() : shown->ToUtf8();
    if (!text.empty() && line.find("\"" + text + "\"") == std::string::npos)
        line += "; the message box says \"" + text + "\"";
    NativeBridge::ReportRunFailure(String::New(line).Borrow());
}

void SessionWatchdog(bool start)
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    root->StopCoroutine(String::New(AppRoot::kNetworkPanelRoutine).Borrow());
    if (start)
        root->StartCoroutine(String::New(AppRoot::kNetworkPanelRoutine).Borrow());
}

void SessionShowResult(int32_t code, const char* prefix, bool lobby)
{
    Ref<String> text = GameUtil::GetStateText(code);
    if (String::IsNullOrEmpty(text))
    {
        managed::LogRuntimeMessage(managed::kLogInfo, "%s %d", prefix, code);
        return;
    }
    if (lobby && code == 44)
        return;
    MessageBox::get_Instance()->Show(MessageBox::kNotice, text, true, false);
    WaitingPanel::get_Instance()->Hide(0);
    ModelTrace::Line("session: result %d shown in the message box", code);
}
} // namespace

ORVEL_DEFINE_CLASS(SessionModel, Singleton<SessionModel>, "Assembly-CSharp.dll", "", "SessionModel")
{
}

void SessionModel::Ctor()
{
    Singleton<SessionModel>::Ctor();
}

void SessionModel::set_IsRestart(bool value)
{
    IsRestart = value;
}

int32_t SessionModel::ProblemKindForScene(int32_t sceneState)
{
    switch (sceneState)
    {
    case 1: return MessageBox::kResetAndReturnToo;
    case 2: return MessageBox::kResetAndReturn;
    case 3: return MessageBox::kReturnToStart;
    // The sign-in screen too, once the boot object has gone with its level: without the box its waiting panel
    // would never end.
    case 0: return MessageBox::kReconnect;
    case 4: return MessageBox::kResetAndReturnToo;
    default: return kSessionNoBox;
    }
}

void SessionModel::OnConnectionStatus(int32_t status, String* text)
{
    const int32_t scene = SessionSceneState();
    switch (status)
    {
    case kConnected:
        IsRestart = false;
        NativeBridge::WithdrawRunFailure();
        if (scene == 1)
            ShowNetworkProblem(0, MessageBox::kResetAndReturnToo);
        return;
    case kLost:
    {
        const int32_t kind = ProblemKindForScene(scene);
        if (kind == kSessionNoBox)
            return;
        if (scene == 4)
            SessionHideGuideObject();
        ShowNetworkProblem(3, kind);
        return;
    }
    case kHeartbeatReply:
        ShowNetworkProblem(1, 0);
        return;
    case kRefused:
    {
        if (!String::IsNullOrEmpty(text))
        {
            // The server's own words, as given.
            WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
            SessionShowBox(MessageBox::kReconnect, text);
            SessionReportConnectionFailure(text);
            return;
        }
        if (scene == 2 && SessionBankPanelOpen())
        {
            BankPanel::get_Instance()->OnStatus(kRefused, String::Empty());
            return;
        }
        const int32_t kind = ProblemKindForScene(scene);
        if (kind == kSessionNoBox)
            return;
        if (scene == 4)
            SessionHideGuideObject();
        ShowNetworkProblem(4, kind);
        return;
    }
    case kClosed:
    {
        if (scene == 4)
            return;
        const int32_t kind = ProblemKindForScene(scene);
        if (kind != kSessionNoBox)
            ShowNetworkProblem(5, kind);
        return;
    }
    default: return;
    }
}

void SessionModel::ShowNetworkProblem(int32_t code, int32_t kind)
{
    switch (code)
    {
    case 0:
        ReconnectPanel::Hide();
        SetUIInputEnabled(true);
        return;
    case 1:
        ReconnectPanel::Hide();
        SessionWatchdog(true);
        return;
    case 2:
        SessionWatchdog(false);
        ReconnectPanel::Open();
        SetUIInputEnabled(false);
        return;
    case 3:
    case 4:
    case 5:
    {
        static constexpr int32_t kTexts[] = {kLostText, kRefusedText, kClosedText};
        WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
        ReconnectPanel::Hide();
        Ref<String> shown = GameUtil::GetText(kTexts[code - 3]);
        SessionShowBox(kind, shown);
        SetUIInputEnabled(true);
        SessionReportConnectionFailure(shown);
        ModelTrace::Line("session: text %d in the message box, kind %d", kTexts[code - 3], kind);
        return;
    }
    default: return;
    }
}

void SessionModel::SetUIInputEnabled(bool enabled)
{
    Ref<PexaRoot> root = SceneRoot::get_Instance()->GetUIRoot();
    if (!OrvelEngine::Object::op_Implicit(root.Get()))
        return;
    Ref<OrvelEngine::Transform> container = root->get_transform()->Find(String::New(PanelPaths::kContainer).Borrow());
    if (!OrvelEngine::Object::op_Implicit(container.Get()))
        return;
    Ref<PexaEventSink> input = container->GetComponent<PexaEventSink>();
    if (!OrvelEngine::Object::op_Implicit(input.Get()))
        return;
    input->set_enabled(enabled);
    ModelTrace::Line("session: panel input %s", enabled ? "on" : "off");
}

void SessionModel::OnResultCode(int32_t code)
{
    WaitingPanel::get_Instance()->Hide(WaitingPanel::kAnyReason);
    const int32_t scene = SessionSceneState();
    const bool lobby = scene == 2, returning = scene == 3;
    switch (code)
    {
    case 0: return;
    case 1:
        if (returning)
            ShowResultText(code);
        return;
    case 2:
        if (returning)
            ShowResultText(code);
        else if (lobby)
            BankPanel::get_Instance()->OnLoginResult(code);
        return;
    case 3: case 4: case 6: case 7: case 14: case 16: case 17: case 18: case 46: case 47: case 48: case 50:
        if (lobby)
            ShowLobbyResultText(code);
        return;
    case 8: case 9: case 10: case 11: case 12: case 21:
        if (returning)
            ShowResultText(code);
        else if (lobby)
            ShowLobbyResultText(code);
        return;
    case 15: case 45: case 49:
        if (lobby)
        {
            ShowLobbyResultText(code);
            BankPanel::get_Instance()->OnLoginResult(code);
        }
        return;
    case 36: case 37:
        if (scene != 1)
            ShowResultText(code);
        else if (!AppRoot::IsClientModeZero())
            ShopPanel::get_Instance()->HideWaiting();
        return;
    case 44:
        if (!lobby)
            return;
        if (SessionBankPanelOpen())
            BankPanel::get_Instance()->OnLoginResult(code);
        else
            ShowLobbyResultText(code);
        return;
    case 52: case 53: case 54: case 55: case 56: case 57:
        if (returning || lobby)
        {
            ShowResultText(code);
            AccountPanel::get_Instance()->OnLoginResult(code);
        }
        return;
    case 58:
        if (!returning && !lobby)
            return;
        ShowResultText(code);
        if (returning)
        {
            Ref<String> address = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kSignInPageUrl.name).Borrow());
            WebViewPanel::get_Instance()->Open(address);
        }
        return;
    case 59:
        if (lobby)
            ShowResultText(code);
        return;
    default:
    {
        Ref<String> text = GameUtil::GetStateText(code);
        if (String::IsNullOrEmpty(text))
            return;
        MessageBox::get_Instance()->Show(MessageBox::kNotice, text, true, false);
        ModelTrace::Line("session: result %d shown in the message box", code);
        return;
    }
    }
}

void SessionModel::ShowResultText(int32_t code)
{
    SessionShowResult(code, "SessionModel: no text for result", false);
}

void SessionModel::ShowLobbyResultText(int32_t code)
{
    SessionShowResult(code, "SessionModel: no lobby text for result", true);
}
