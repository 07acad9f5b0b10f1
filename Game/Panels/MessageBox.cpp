#include "Game/Panels/MessageBox.h"

#include "Game/Data/GameUtil.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Panels/MessageBoxParts.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;

ORVEL_DEFINE_CLASS(MessageBox, PanelBase, "Assembly-CSharp.dll", "", "MessageBox")
{
}

managed::NullChecked<MessageBox> MessageBox::get_Instance()
{
    return LoadedPanel<MessageBox>(instance, MessageBoxParts::kPrefabName);
}

namespace
{
Ref<GameObject> MessageBoxChild(OrvelEngine::Transform* parent, const char* path)
{
    Ref<OrvelEngine::Transform> child = parent->Find(System::String::New(path).Borrow());
    return child->get_gameObject();
}
} // namespace

void MessageBox::OnInit_Impl()
{
    Ref<OrvelEngine::Transform> self = get_transform();
    textLabel = MessageBoxChild(self, MessageBoxParts::kTextLabel)->GetComponent<UILabel>();
    get_gameObject()->GetComponent<PexaPanel>()->set_depth(PanelDepths::Get(PanelDepths::kMessageBox));
    okButton = MessageBoxChild(self, MessageBoxParts::kOkButton);
    Ref<PexaEventSink> okSink = PexaEventSink::For(okButton);
    okSink->onClick = PexaEventSink::Handler::Create<&MessageBox::OnOkClick>(this);
    quitButton = MessageBoxChild(self, MessageBoxParts::kQuitButton);
    Ref<PexaEventSink> quitSink = PexaEventSink::For(quitButton);
    quitSink->onClick = PexaEventSink::Handler::Create<&MessageBox::OnQuitClick>(this);
    const float y = okButton->get_transform()->get_localPosition().y;
    okCentredPosition = Vector3(0.0f, y, 0.0f);
    okSidePosition = Vector3(kSideX, y, 0.0f);
    LayoutButtons();
}

void MessageBox::LayoutButtons()
{
    okButton->get_transform()->set_localPosition(twoButtons ? okSidePosition : okCentredPosition);
    quitButton->SetActive(twoButtons);
}

Ref<System::String> MessageBox::Decorate(System::String* text)
{
    return System::String::Concat(System::String::New(MessageBoxParts::kDecorationPrefix).Borrow(), text,
                                  System::String::New(MessageBoxParts::kDecorationSuffix).Borrow());
}

void MessageBox::ShowText(System::String* text, bool decorate)
{
    ShowKind(kNotice, decorate ? Decorate(text).Borrow() : text, false);
}

void MessageBox::ShowNotice(int32_t textId)
{
    Ref<System::String> text = GameUtil::GetText(textId);
    get_Instance()->Show(kNotice, text, true, false);
}

void MessageBox::Show(int32_t newKind, System::String* text, bool decorate, bool withQuit)
{
    ShowKind(newKind, decorate ? Decorate(text).Borrow() : text, withQuit);
}

void MessageBox::ShowKind(int32_t newKind, System::String* text, bool withQuit)
{
    kind = newKind;
    get_gameObject()->SetActive(true);
    SetText(text);
    if (withQuit != twoButtons)
    {
        twoButtons = withQuit;
        LayoutButtons();
    }
}

void MessageBox::SetText(System::String* text)
{
    textLabel->set_text(text);
}

Ref<System::String> MessageBox::GetText()
{
    return textLabel->get_text();
}

bool MessageBox::IsShown()
{
    return get_gameObject()->get_activeSelf();
}

bool MessageBox::IsShowingKind(int32_t asked)
{
    return IsShown() && kind == asked;
}

void MessageBox::Hide()
{
    get_gameObject()->SetActive(false);
}

void MessageBox::OnOkClick(GameObject* /*sender*/)
{
    Hide();
    // A connection notice answered: the game tries again, and a failure that stood is no longer the run's end.
    if (kind >= kReconnect && kind <= kResetAndReturnToo)
        NativeBridge::WithdrawRunFailure();
    switch (kind)
    {
    case kReconnect:
    {
        WaitingPanel::get_Instance()->Show(0, 0.0f);
        Ref<NetMessagePump> pump = NetMessagePump::Instance;
        Ref<System::String> deviceId = pump->GetDeviceId();
        GameRequest::get_Instance()->Connect(deviceId, System::String::New("").Borrow(), 0);
        break;
    }
    case kReturnToStart:
        SceneRoot::get_Instance()->ResetSession();
        break;
    case kResetAndReturn:
    case kResetAndReturnToo:
        AppRoot::get_Instance()->ResetAllModels();
        SceneRoot::get_Instance()->ResetSession();
        break;
    default:
        break;
    }
    // With no sound manager in the level this raises, after the kind's action.
    Ref<SoundManager> sound = SoundManager::Instance;
    sound->PlayEffect(kClickSound, 1.0f);
}

void MessageBox::OnQuitClick(GameObject* /*sender*/)
{
    OrvelEngine::Application::Quit();
}
