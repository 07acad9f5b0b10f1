#include "Game/Panels/LobbyMenuBar.h"

#include "Game/Net/AppConfig.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Net/WireRecords.h"
#include "Game/Panels/AccountBindPanel.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Panels/CataloguePanel.h"
#include "Game/Panels/LeaderboardPanel.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/SettingsPanel.h"
#include "Game/Panels/TwoFieldFormPanel.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Panels/WebAddress.h"
#include "Game/Panels/WebViewPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/BankPanel.h"
#include "Game/Shell/IndicatorRegistry.h"
#include "Game/Shell/PairedListPanel.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaButton.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaTweenMotion.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace barnames = LobbyMenuBarLayout;

ORVEL_DEFINE_ENUM(LobbyMenuButton, "Assembly-CSharp.dll", "", "LobbyMenuButton");
ORVEL_DEFINE_CLASS(LobbyMenuBar, PanelBase, "Assembly-CSharp.dll", "", "LobbyMenuBar")
{
}

namespace
{
constexpr float kLeaveWaitSeconds = 5.0f;

Ref<String> MenuSetting(const char* name)
{
    Ref<String> value = NativeBridge::GetDeploymentSetting(String::New(name).Borrow());
    return value == nullptr ? Ref<String>(String::Empty()) : value;
}

Ref<PexaTweenPosition> MenuTween(GameObject* button)
{
    return panelchildren::Exists(button) ? button->GetComponent<PexaTweenPosition>() : nullptr;
}
} // namespace

void LobbyMenuBar::Ctor()
{
    PanelBase::Ctor();
    firstSlotX = barnames::kFirstSlotX;
    pageBaseY = barnames::kPageBaseY;
    storedReceipts = managed::New<System::Collections::Generic::List<PurchaseEntry>>();
    nameBuilder = managed::New<System::Text::StringBuilder>();
}

LobbyMenuBar* LobbyMenuBar::get_Instance()
{
    return SceneChildPanel<LobbyMenuBar>(instance, barnames::kBarPath);
}

Ref<String> LobbyMenuBar::ComposedName(String* name)
{
    nameBuilder->Clear();
    nameBuilder->Append(barnames::kButtonPrefix);
    nameBuilder->Append(name);
    return nameBuilder->ToString();
}

Ref<GameObject> LobbyMenuBar::PageButton(int32_t index)
{
    if (!panelchildren::Exists(morePage.Get()))
        return nullptr;
    Ref<String> name = ComposedName(pageButtonNames->get_Item(index).Borrow());
    Ref<Transform> found = morePage->get_transform()->Find(name.Get());
    return panelchildren::Exists(found.Get()) ? found->get_gameObject() : nullptr;
}

void LobbyMenuBar::OnInit_Impl()
{
    Ref<LobbyMenuBar> keep(this);
    barButtonNames = managed::New<NameList>();
    pageButtonNames = managed::New<NameList>();
    barButtonHandlers = managed::New<HandlerList>();
    pageButtonHandlers = managed::New<HandlerList>();
    for (const char* name : barnames::kBarButtonNames)
        barButtonNames->Add(String::New(name));
    for (const char* name : barnames::kPageButtonNames)
        pageButtonNames->Add(String::New(name));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnMailClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnSoundOnlyClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnLeaderboardClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnPairedListClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnBankClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnBagClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnWebLinkClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnBindClick>(this));
    barButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnFormClick>(this));
    pageButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnLeaveClick>(this));
    pageButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnCatalogueClick>(this));
    pageButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnSettingsClick>(this));
    pageButtonHandlers->Add(Handler::Create<&LobbyMenuBar::OnWebPageClick>(this));
    buttonSlots = managed::New<SlotMap>();

    barPage = panelchildren::Child(this, barnames::kBarPage);
    morePage = panelchildren::Child(this, barnames::kMorePage);
    panelchildren::SetShown(barPage, true);
    panelchildren::SetShown(morePage, false);
    panelchildren::OnClick<&LobbyMenuBar::OnMoreClick>(panelchildren::Child(this, barnames::kMoreToggle).Borrow(), this);

    Ref<GameObject> buttonTemplate = panelchildren::Child(this, barnames::kButtonTemplate);
    if (!panelchildren::Exists(buttonTemplate.Get()))
    {
        OrvelEngine::Debug::LogError(String::New("LobbyMenuBar: the bar page has no button template").Borrow());
        return;
    }
    buttonTemplate->SetActive(false);
    Ref<Transform> templateTransform = buttonTemplate->get_transform();
    Ref<String> mailName = ComposedName(String::New(barnames::kMailButtonName).Borrow());
    for (int32_t i = 0; i < barnames::kBarButtonCount; ++i)
    {
        Ref<String> name = barButtonNames->get_Item(i);
        Ref<GameObject> clone = managed::As<GameObject>(OrvelEngine::Object::Instantiate(buttonTemplate.Get()));
        Ref<Transform> cloneTransform = managed::NullCheck(clone.Get())->get_transform();
        cloneTransform->set_parent(templateTransform->get_parent().Borrow());
        cloneTransform->set_localPosition(templateTransform->get_localPosition());
        cloneTransform->set_localScale(templateTransform->get_localScale());
        Ref<String> objectName = ComposedName(name.Get());
        clone->set_name(objectName.Get());
        if (String::Equals(objectName.Get(), mailName.Get()))
            IndicatorRegistry::get_Instance()->Register(kMailMarkerKey, clone.Get());
        Ref<String> normal = String::Concat(name.Get(), String::New(barnames::kNormalSuffix).Borrow());
        Ref<String> pressed = String::Concat(name.Get(), String::New(barnames::kPressedSuffix).Borrow());
        if (Ref<PexaSprite> sprite = clone->GetComponent<PexaSprite>())
            AtlasManager::get_Instance()->SetSprite(sprite.Get(), normal.Get(), false);
        if (Ref<PexaButton> button = clone->GetComponent<PexaButton>())
        {
            button->set_IdleSprite(normal.Get());
            button->hoverSprite = normal;
            button->pressedSprite = pressed;
        }
        PexaEventSink::For(clone.Get())->onClick = barButtonHandlers->get_Item(i);
        clone->SetActive(false);
        buttonSlots->set_Item(name, -1);
    }
    LayoutButtons();

    for (int32_t j = 1; j <= barnames::kPageButtonCount; ++j)
    {
        Ref<GameObject> button = PageButton(j - 1);
        if (!panelchildren::Exists(button.Get()))
            continue;
        PexaEventSink::For(button.Get())->onClick = pageButtonHandlers->get_Item(j - 1);
        if (Ref<PexaTweenPosition> tween = MenuTween(button.Get()))
        {
            const float x = button->get_transform()->get_position().x;
            tween->from = Vector3{x, barnames::kPageStartY, 0.0f};
            tween->to = Vector3{x, float(pageBaseY) + barnames::kPageStepY * float(j - 1), 0.0f};
            tween->duration = barnames::kPageStepSeconds * float(j);
        }
    }
    for (MenuButton button : {MenuButton::Leaderboard, MenuButton::Bank, MenuButton::Mail, MenuButton::WebLink})
        SetButtonSlot(button, 100);
}

void LobbyMenuBar::Start()
{
    Ref<LobbyMenuBar> keep(this);
    if (!isInitialized)
        OnInit();
    if (AppRoot::IsClientModeZero())
    {
        panelchildren::SetShown(panelchildren::Child(this, barnames::kClientModeChild).Borrow(), false);
        SetButtonSlot(MenuButton::WebLink, -1);
    }
    else
    {
        ResendStoredReceipts();
    }
    LobbyPanelTrace::Line("menu bar: %d buttons in the row", [this] {
        int32_t shown = 0;
        for (const auto& entry : *buttonSlots)
            shown += entry.value >= 0 ? 1 : 0;
        return shown;
    }());
}

void LobbyMenuBar::Update()
{
    if (!OrvelEngine::Input::GetKeyDown(kEscapeKey))
        return;
    Ref<LobbyMenuBar> keep(this);
    Ref<WaitingPanel> waiting = WaitingPanel::get_Instance().Get();
    if (waiting != nullptr && waiting->IsShown())
        return;
    OnLeaveClick(nullptr);
}

void LobbyMenuBar::SetButtonSlot(MenuButton button, int32_t slot)
{
    const int32_t index = static_cast<int32_t>(button);
    if (barButtonNames == nullptr || index < 0 || index >= barButtonNames->get_Count())
        return;
    SetButtonSlotByName(barButtonNames->get_Item(index).Borrow(), slot);
}

int32_t LobbyMenuBar::GetButtonSlot(MenuButton button)
{
    const int32_t index = static_cast<int32_t>(button);
    int32_t slot = -2;
    if (barButtonNames != nullptr && index >= 0 && index < barButtonNames->get_Count())
        buttonSlots->TryGetValue(barButtonNames->get_Item(index), slot);
    return slot;
}

void LobbyMenuBar::SetButtonSlotByName(String* name, int32_t slot)
{
    Ref<LobbyMenuBar> keep(this);
    Ref<String> key(name);
    int32_t old = 0;
    if (buttonSlots == nullptr || key == nullptr || !buttonSlots->TryGetValue(key, old) || old == slot)
        return;
    int32_t last = -1;
    Ref<SlotMap> changes = managed::New<SlotMap>();
    for (const auto& entry : *buttonSlots)
    {
        const int32_t current = entry.value;
        if (current >= 0)
        {
            int32_t moved = current;
            if (slot == -1)
                moved = current > old ? current - 1 : current;
            else if (old == -1)
                moved = current >= slot ? current + 1 : current;
            else if (slot < old)
                moved = current >= slot && current < old ? current + 1 : current;
            else
                moved = current > old && current <= slot ? current - 1 : current;
            if (moved != current)
                changes->set_Item(entry.key, moved);
        }
        if (current > last)
            last = current;
    }
    for (const auto& change : *changes)
        buttonSlots->set_Item(change.key, change.value);
    int32_t placed = -1;
    if (slot != -1)
        placed = slot <= last ? slot : (old == -1 ? last + 1 : last);
    buttonSlots->set_Item(key, placed);
    LayoutButtons();
}

void LobbyMenuBar::LayoutButtons()
{
    if (buttonSlots == nullptr || !panelchildren::Exists(barPage.Get()))
        return;
    Ref<Transform> page = barPage->get_transform();
    for (const auto& entry : *buttonSlots)
    {
        Ref<Transform> found = page->Find(ComposedName(entry.key.Get()).Borrow());
        if (!panelchildren::Exists(found.Get()))
            continue;
        Ref<GameObject> button = found->get_gameObject();
        if (entry.value < 0)
        {
            button->SetActive(false);
            continue;
        }
        button->SetActive(true);
        found->set_localPosition(Vector3{float(firstSlotX - barnames::kSlotStepX * entry.value), barnames::kRowY, 0.0f});
    }
}

void LobbyMenuBar::ResendStoredReceipts()
{
    Ref<LobbyMenuBar> keep(this);
    storedReceipts = AppConfig::get_Instance()->LoadPurchaseJournal();
    if (storedReceipts == nullptr || storedReceipts->get_Count() == 0)
        return;
    for (Ref<PurchaseEntry> entry : *storedReceipts)
    {
        Ref<PurchaseRecord> record = managed::New<PurchaseRecord>();
        record->userId = entry->Value;
        record->receipt = entry->Receipt;
        record->id = entry->Id;  // the key the server names back when it takes the receipt
        GameRequest::get_Instance()->SendPurchaseReceipt(record.Get(), kReceiptResendKind);
    }
    // The count only: a receipt's text is the player's purchase and never goes to the log.
    LobbyPanelTrace::Line("menu bar: %d stored receipts sent again", storedReceipts->get_Count());
    WaitingPanel::get_Instance()->Show(0, AppRoot::ResetTimer());
}

void LobbyMenuBar::OnMailClick(GameObject* /*button*/)
{
    managed::NullCheck(MailPanel::get_Instance())->Show();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnSoundOnlyClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnLeaderboardClick(GameObject* /*button*/)
{
    managed::NullCheck(LeaderboardPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnPairedListClick(GameObject* /*button*/)
{
    managed::NullCheck(PairedListPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnBankClick(GameObject* /*button*/)
{
    managed::NullCheck(BankPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnBagClick(GameObject* /*button*/)
{
    managed::NullCheck(BagPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

Ref<String> LobbyMenuBar::WebLinkAddress(String* fixedAddress, String* pageArgs)
{
    return webaddress::WithQueryValue(fixedAddress, pageArgs);
}

void LobbyMenuBar::OnWebLinkClick(GameObject* /*button*/)
{
    Ref<String> fixed = MenuSetting(DeploymentSettings::kLobbyWebLinkUrl.name);
    Ref<String> address = WebLinkAddress(fixed.Get(), AppRoot::get_Instance()->get_PageArgs().Borrow());
    if (String::IsNullOrEmpty(address.Get()))
        OrvelEngine::Debug::Log(String::New("LobbyMenuBar: no web link address is set (or it is not http(s)); nothing opened").Borrow());
    else
        OrvelEngine::Application::OpenURL(address.Get());
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnBindClick(GameObject* /*button*/)
{
    managed::NullCheck(AccountBindPanel::get_Instance())->Show();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnFormClick(GameObject* /*button*/)
{
    managed::NullCheck(TwoFieldFormPanel::get_Instance())->Show();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnLeaveClick(GameObject* /*button*/)
{
    Ref<LobbyMenuBar> keep(this);
    Ref<WaitingPanel> waiting = WaitingPanel::get_Instance().Get();
    waiting->Show(0, 0.0f);
    AppRoot::get_Instance()->ResetAllModels();
    LobbyPanelTrace::Line("menu bar: leaving the lobby");
    SceneRoot::get_Instance()->ReturnToLobby(waiting->get_gameObject().Borrow(), kLeaveWaitSeconds);
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnCatalogueClick(GameObject* /*button*/)
{
    managed::NullCheck(CataloguePanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnSettingsClick(GameObject* /*button*/)
{
    managed::NullCheck(SettingsPanel::get_Instance())->Open();
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnWebPageClick(GameObject* /*button*/)
{
    Ref<String> address = MenuSetting(DeploymentSettings::kLobbyWebPageUrl.name);
    if (!webaddress::IsWebAddress(address.Get()))
        OrvelEngine::Debug::Log(String::New("LobbyMenuBar: no web page address is set (or it is not http(s)); nothing opened").Borrow());
    else
        managed::NullCheck(WebViewPanel::get_Instance())->Open(address.Get());
    panelchildren::PlayClick();
}

void LobbyMenuBar::OnMoreClick(GameObject* /*button*/)
{
    Ref<LobbyMenuBar> keep(this);
    panelchildren::PlayClick();
    if (pageState > 0 || !panelchildren::Exists(morePage.Get()))
        return;
    const bool closing = morePage->get_activeSelf();
    pageState = closing ? 1 : 2;
    if (!closing)
        morePage->SetActive(true);
    LobbyPanelTrace::Line("menu bar: the second page %s", closing ? "closes" : "opens");
    for (int32_t j = 0; j < barnames::kPageButtonCount; ++j)
    {
        Ref<PexaTweenPosition> tween = MenuTween(PageButton(j).Borrow());
        if (tween == nullptr)
            continue;
        if (j == barnames::kPageButtonCount - 1)
            tween->SetFinishedHandler(EventDelegate::Callback::Create<&LobbyMenuBar::OnMoreTweenFinished>(this).Borrow());
        if (closing)
            tween->PlayReverse();
        else
            tween->PlayForward();
    }
}

void LobbyMenuBar::OnMoreTweenFinished()
{
    Ref<LobbyMenuBar> keep(this);
    panelchildren::SetShown(morePage, pageState != 1);
    Ref<PexaButton> toggle = panelchildren::ChildPart<PexaButton>(this, barnames::kMoreToggle);
    if (toggle != nullptr)
        toggle->set_IdleSprite(panelchildren::IsShown(morePage) ? toggle->pressedSprite.Get() : toggle->hoverSprite.Get());
    pageState = 0;
    LobbyPanelTrace::Line("menu bar: the second page is %s", panelchildren::IsShown(morePage) ? "open" : "closed");
}
