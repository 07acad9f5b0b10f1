#include "Game/Shell/PairedListPanel.h"

#include <string>

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/MoneyPanelTrace.h"
#include "Game/Shell/PairedListItem.h"
#include "Game/Shell/PairedListRecordRow.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaToggle.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;
namespace names = moneypanels::lists;

ORVEL_DEFINE_CLASS(PairedListPanel, PanelBase, "Assembly-CSharp.dll", "", "PairedListPanel")
{
}

namespace
{
void ListsText(UILabel* label, int32_t textId, int32_t colourEntry)
{
    if (!panelchildren::Exists(label))
        return;
    label->set_text(GameUtil::GetText(textId).Borrow());
    label->set_color(ColorPalette::Get(colourEntry));
}

void ListsDepth(GameObject* object, int32_t depth)
{
    if (!panelchildren::Exists(object))
        return;
    if (Ref<PexaPanel> panel = object->GetComponent<PexaPanel>(); panelchildren::Exists(panel.Get()))
        panel->set_depth(depth);
}

void ListsWaitInLobby()
{
    if (GameState::get_Instance()->get_LobbyController() != nullptr)
        managed::NullCheck(WaitingPanel::get_Instance())->Show(PairedListPanel::kWaitingReason, AppRoot::ResetTimer());
}

Ref<String> ListsTrimmed(UIInput* input)
{
    Ref<String> value = panelchildren::Exists(input) ? input->get_value() : nullptr;
    return value == nullptr ? Ref<String>(String::Empty()) : value->Trim();
}

void ListsComplain(int32_t textId)
{
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(textId).Borrow(), true);
}

Ref<String> ListsNumbered(const char* prefix, int32_t n)
{
    return String::Concat(String::New(prefix).Borrow(), bcl::Int32ToString(n).Borrow());
}

void ListsScrollEnabled(GameObject* content, bool enabled)
{
    if (Ref<PexaScrollArea> scroll = content->GetComponent<PexaScrollArea>(); panelchildren::Exists(scroll.Get()))
        scroll->set_enabled(enabled);
}
} // namespace

void PairedListPanel::Ctor()
{
    PanelBase::Ctor();
    firstRowY1 = 0.0f;
    rowStepY1 = -360.0f;
    firstRowY2 = 0.0f;
    rowStepY2 = -360.0f;
    firstRowY3 = 110.0f;
    rowStepY3 = -70.0f;
}

managed::NullChecked<PairedListPanel> PairedListPanel::get_Instance()
{
    return LoadedPanel<PairedListPanel>(instance, kPrefabName);
}

void PairedListPanel::OnInit_Impl()
{
    Ref<PairedListPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    ListsDepth(get_gameObject().Borrow(), PanelDepths::Get(kPanelDepthEntry));
    panelchildren::OnClick<&PairedListPanel::OnCloseClicked>(Child(this, names::kCloseButton).Borrow(), this);
    panelchildren::OnClick<&PairedListPanel::OnCloseClicked>(Child(this, names::kBackButton).Borrow(), this);
    tabToggle1 = ChildPart<PexaToggle>(this, names::kTabs[0]);
    tabToggle2 = ChildPart<PexaToggle>(this, names::kTabs[1]);
    tabToggle3 = ChildPart<PexaToggle>(this, names::kTabs[2]);
    const auto bindTab = [](PexaToggle* tab, EventDelegate::Callback* handler) {
        if (!panelchildren::Exists(tab))
            return;
        if (tab->onChange == nullptr)
            tab->onChange = managed::New<EventDelegate::List>();
        EventDelegate::Add(tab->onChange.Get(), handler);
    };
    bindTab(tabToggle1, EventDelegate::Callback::Create<&PairedListPanel::OnTab1Changed>(this).Borrow());
    bindTab(tabToggle2, EventDelegate::Callback::Create<&PairedListPanel::OnTab2Changed>(this).Borrow());
    bindTab(tabToggle3, EventDelegate::Callback::Create<&PairedListPanel::OnTab3Changed>(this).Borrow());
    balanceLabel = ChildPart<UILabel>(this, names::kBalance);
    titleLabel = ChildPart<UILabel>(this, names::kTitle);
    if (panelchildren::Exists(titleLabel.Get()))
        titleLabel->set_color(ColorPalette::Get(kTitleColourEntry));
    page1 = Child(this, names::kPages[0]);
    content1 = Child(this, names::kContents[0]);
    rowTemplate1 = Child(this, names::kTemplates[0]);
    rowHolder1 = Child(this, names::kHolders[0]);
    page2 = Child(this, names::kPages[1]);
    content2 = Child(this, names::kContents[1]);
    rowTemplate2 = Child(this, names::kTemplates[1]);
    rowHolder2 = Child(this, names::kHolders[1]);
    page3 = Child(this, names::kPages[2]);
    content3 = Child(this, names::kContents[2]);
    rowTemplate3 = Child(this, names::kTemplates[2]);
    rowHolder3 = Child(this, names::kHolders[2]);
    emptyNotice3 = Child(this, names::kEmptyNotice);
    for (GameObject* content : {content1.Get(), content2.Get(), content3.Get()})
        ListsDepth(content, kContentDepth);
    for (size_t i = 0; i < std::size(names::kCaptions); ++i)
        ListsText(ChildPart<UILabel>(this, names::kCaptions[i]).Borrow(), kCaptionTexts[i], kCaptionColourEntry);
    ListsText(ChildPart<UILabel>(this, names::kEmptyNotice).Borrow(), kEmptyRecordsText, kTitleColourEntry);
    formOverlay = Child(this, names::kFormOverlay);
    ListsDepth(formOverlay, kOverlayDepth);
    panelchildren::OnClick<&PairedListPanel::OnFormCloseClicked>(Child(this, names::kFormCloseButton).Borrow(), this);
    form = Child(this, names::kForm);
    for (const char* caption : names::kDetailCaptions)
        ListsText(ChildPart<UILabel>(this, caption).Borrow(), kDetailCaptionText, kFormColourEntry);
    ListsText(ChildPart<UILabel>(this, names::kSecretCaption).Borrow(), kSecretCaptionText, kFormColourEntry);
    secretRowObject = Child(this, names::kSecretRow);
    detailInput = ChildPart<UIInput>(this, names::kDetailInput);
    detailConfirmInput = ChildPart<UIInput>(this, names::kConfirmInput);
    secretInput = ChildPart<UIInput>(this, names::kSecretInput);
    secretInputObject = Child(this, names::kSecretInput);
    panelchildren::OnClick<&PairedListPanel::OnFormSubmitClicked>(Child(this, names::kSubmitButton).Borrow(), this);
}

void PairedListPanel::OnOpen_Impl()
{
    Ref<PairedListPanel> keep(this);
    EnsureInit();
    SetVisible(true);
    if (panelchildren::Exists(balanceLabel.Get()))
        balanceLabel->set_text(bcl::Int64ToString(ExchangeModel::GetBalance()).Borrow());
    ResetTabs();
    RequestList(1);
}

void PairedListPanel::ResetTabs()
{
    if (panelchildren::Exists(tabToggle1.Get()))
        tabToggle1->set_value(true);
    requestTime1 = requestTime2 = requestTime3 = 0.0f;
    selectedIdA = selectedIdB = 0;
}

void PairedListPanel::OnCloseClicked(GameObject* /*button*/)
{
    Ref<PairedListPanel> keep(this);
    panelchildren::PlayClick();
    ResetTabs();
    if (panelchildren::Exists(tabToggle1.Get()))
        tabToggle1->set_value(true);
    SetVisible(false);
}

void PairedListPanel::OnTab1Changed()
{
    OnTabChanged(1);
}

void PairedListPanel::OnTab2Changed()
{
    OnTabChanged(2);
}

void PairedListPanel::OnTab3Changed()
{
    OnTabChanged(3);
}

void PairedListPanel::OnTabChanged(int32_t n)
{
    Ref<PairedListPanel> keep(this);
    panelchildren::PlayClick();
    PexaToggle* tab = n == 1 ? tabToggle1.Get() : n == 2 ? tabToggle2.Get() : tabToggle3.Get();
    if (!panelchildren::Exists(tab) || !tab->get_value())
        return;
    ShowListPage(n);
    const float asked = n == 1 ? requestTime1 : n == 2 ? requestTime2 : requestTime3;
    if (asked > 0.0f && OrvelEngine::Time::get_time() - asked < ExchangeModel::get_Instance()->get_RefreshDelay())
        return;
    RequestList(n);
}

void PairedListPanel::RequestList(int32_t n)
{
    Ref<PairedListPanel> keep(this);
    const float now = OrvelEngine::Time::get_time();
    switch (n)
    {
    case 1:
        requestTime1 = now;
        ExchangeModel::RequestAction2();
        break;
    case 2:
        requestTime2 = now;
        ExchangeModel::RequestAction3();
        break;
    default:
        requestTime3 = now;
        ExchangeModel::get_Instance()->ClearCAndRequest1();
        break;
    }
    ListsWaitInLobby();
}

void PairedListPanel::ShowListPage(int32_t n)
{
    Ref<PairedListPanel> keep(this);
    GameObject* content = n == 1 ? content1.Get() : n == 2 ? content2.Get() : content3.Get();
    if (panelchildren::Exists(content))
    {
        if (Ref<PexaScrollArea> scroll = content->GetComponent<PexaScrollArea>(); panelchildren::Exists(scroll.Get()))
            scroll->ResetPosition();
        content->get_transform()->set_localPosition(OrvelEngine::Vector3{0.0f, n == 3 ? -40.0f : 0.0f, 0.0f});
        if (Ref<PexaPanel> clip = content->GetComponent<PexaPanel>(); panelchildren::Exists(clip.Get()))
            clip->set_ClipShift(OrvelEngine::Vector2{0.0f, 0.0f});
    }
    panelchildren::SetShown(page1, n == 1);
    panelchildren::SetShown(page2, n == 2);
    panelchildren::SetShown(page3, n == 3);
    if (panelchildren::Exists(titleLabel.Get()))
        titleLabel->set_text(GameUtil::GetText(n == 3 ? kRecordsTitleText : kCatalogueTitleText).Borrow());
}

void PairedListPanel::Refresh()
{
    Ref<PairedListPanel> keep(this);
    if (!get_gameObject()->get_activeSelf())
        return;
    if (GameState::get_Instance()->get_LobbyController() != nullptr)
        managed::NullCheck(WaitingPanel::get_Instance())->Hide(kWaitingReason);
    if (panelchildren::IsShown(page1))
    {
        BuildCatalogue(1);
        ShowListPage(1);
    }
    else if (panelchildren::IsShown(page2))
    {
        BuildCatalogue(2);
        ShowListPage(2);
    }
    else if (panelchildren::IsShown(page3))
    {
        BuildRecords();
        ShowListPage(3);
    }
}

void PairedListPanel::ExpireRecords()
{
    requestTime3 = 0.0f;
}

void PairedListPanel::Rebuild()
{
    Ref<PairedListPanel> keep(this);
    if (panelchildren::Exists(balanceLabel.Get()))
        balanceLabel->set_text(bcl::Int64ToString(ExchangeModel::GetBalance()).Borrow());
    Refresh();
}

void PairedListPanel::SelectA(int32_t id)
{
    selectedIdA = id;
    selectedIdB = 0;
}

void PairedListPanel::SelectB(int32_t id)
{
    selectedIdB = id;
    selectedIdA = 0;
}

void PairedListPanel::RequestEntryA(int32_t id, String* detail, String* secret)
{
    ExchangeModel::SendEntry(id, 2, detail, secret);
    MoneyPanelTrace::Line("paired lists: entry %d of list A asked for", id);
    ListsWaitInLobby();
}

void PairedListPanel::RequestEntryB(int32_t id)
{
    ExchangeModel::SendEntry(id, 3, String::Empty(), String::Empty());
    MoneyPanelTrace::Line("paired lists: entry %d of list B asked for", id);
    ListsWaitInLobby();
}

Ref<GameObject> PairedListPanel::TakeRow(int32_t n, GameObject* content, GameObject* holder, GameObject* rowTemplate,
                                         int32_t contentRows, int32_t heldRows, bool& isNew)
{
    Ref<String> name = ListsNumbered(names::kRowPrefix, n);
    const bool fromContent = content->get_transform()->get_childCount() >= n;
    isNew = !fromContent && contentRows + heldRows < n;
    Ref<GameObject> row;
    if (isNew)
    {
        row = managed::As<GameObject>(OrvelEngine::Object::Instantiate(rowTemplate));
        if (row == nullptr)
        {
            OrvelEngine::Debug::LogWarning(String::New(kBadCloneLine).Borrow());
            return nullptr;
        }
    }
    else
    {
        row = panelchildren::Child(fromContent ? content : holder, name->ToUtf8().c_str());
        if (row == nullptr)
            return nullptr;
    }
    row->set_name(name);
    Ref<Transform> placed = row->get_transform();
    placed->set_parent(content->get_transform().Borrow());
    placed->set_localScale(OrvelEngine::Vector3{1.0f, 1.0f, 1.0f});
    row->SetActive(true);
    return row;
}

void PairedListPanel::ParkRows(int32_t used, GameObject* content, GameObject* holder)
{
    Ref<Transform> rows = content->get_transform();
    for (int32_t n = rows->get_childCount(); n > used; --n)
    {
        Ref<GameObject> row = panelchildren::Child(rows.Get(), ListsNumbered(names::kRowPrefix, n)->ToUtf8().c_str());
        if (row == nullptr)
            continue;
        row->SetActive(false);
        row->get_transform()->set_parent(holder->get_transform().Borrow());
    }
}

void PairedListPanel::BuildCatalogue(int32_t n)
{
    Ref<PairedListPanel> keep(this);
    Ref<GameObject> content = n == 1 ? content1 : content2;
    Ref<GameObject> rowTemplate = n == 1 ? rowTemplate1 : rowTemplate2;
    Ref<GameObject> holder = n == 1 ? rowHolder1 : rowHolder2;
    if (!panelchildren::Exists(content.Get()) || !panelchildren::Exists(rowTemplate.Get()) || !panelchildren::Exists(holder.Get()))
        return;
    Ref<ExchangeModel> model = ExchangeModel::get_Instance();
    const int32_t count = n == 1 ? model->CountA() : model->CountB();
    const int32_t rows = (count + names::kSlotsARow - 1) / names::kSlotsARow;
    const int32_t contentRows = content->get_transform()->get_childCount();
    const int32_t heldRows = holder->get_transform()->get_childCount();
    ListsScrollEnabled(content, rows >= 2);
    const float firstY = n == 1 ? firstRowY1 : firstRowY2;
    const float stepY = n == 1 ? rowStepY1 : rowStepY2;
    for (int32_t r = 1; r <= rows; ++r)
    {
        bool isNew = false;
        Ref<GameObject> row = TakeRow(r, content, holder, rowTemplate, contentRows, heldRows, isNew);
        if (row == nullptr)
            return;
        row->get_transform()->set_localPosition(OrvelEngine::Vector3{0.0f, firstY + stepY * static_cast<float>(r - 1), 0.0f});
        for (int32_t i = 1; i <= names::kSlotsARow; ++i)
        {
            Ref<GameObject> slot = panelchildren::Child(row.Get(), ListsNumbered(names::kSlotPrefix, i)->ToUtf8().c_str());
            if (slot == nullptr)
                return;
            Ref<PairedListItem> view = slot->GetComponent<PairedListItem>();
            if (isNew && !panelchildren::Exists(view.Get()))
            {
                if (n == 1)
                    view = slot->AddComponent<PairedListItemA>();
                else
                    view = slot->AddComponent<PairedListItemB>();
            }
            const int32_t index = (r - 1) * names::kSlotsARow + (i - 1);
            slot->SetActive(index < count);
            if (index >= count || !panelchildren::Exists(view.Get()))
                continue;
            Ref<ExchangeItem> entry = n == 1 ? model->GetEntryA(index) : model->GetEntryB(index);
            if (entry != nullptr)
                view->Init(index, entry->Id, slot, this);
        }
    }
    ParkRows(rows, content, holder);
    if (MainRoadTrace::IsOn())
    {
        std::string shown;
        for (int32_t i = 0; i < count; ++i)
            if (Ref<ExchangeItem> entry = n == 1 ? model->GetEntryA(i) : model->GetEntryB(i))
                shown += (i == 0 ? "" : ", ") + std::to_string(entry->Id) + " stock " + std::to_string(entry->Stock);
        MoneyPanelTrace::Line("paired lists: list %s shows %d entries in %d rows (%s)", n == 1 ? "A" : "B", count, rows,
                              shown.c_str());
    }
}

void PairedListPanel::BuildRecords()
{
    Ref<PairedListPanel> keep(this);
    if (!panelchildren::Exists(content3.Get()) || !panelchildren::Exists(rowTemplate3.Get()) ||
        !panelchildren::Exists(rowHolder3.Get()))
        return;
    Ref<ExchangeModel> model = ExchangeModel::get_Instance();
    const int32_t count = model->CountC();
    const int32_t contentRows = content3->get_transform()->get_childCount();
    const int32_t heldRows = rowHolder3->get_transform()->get_childCount();
    ListsScrollEnabled(content3, count > kRecordsOnOnePage);
    panelchildren::SetShown(emptyNotice3, count <= 0);
    for (int32_t r = 1; r <= count; ++r)
    {
        bool isNew = false;
        Ref<GameObject> row = TakeRow(r, content3, rowHolder3, rowTemplate3, contentRows, heldRows, isNew);
        if (row == nullptr)
            return;
        row->get_transform()->set_localPosition(OrvelEngine::Vector3{0.0f, firstRowY3 + rowStepY3 * static_cast<float>(r - 1), 0.0f});
        Ref<PairedListRecordRow> view = row->GetComponent<PairedListRecordRow>();
        const bool added = isNew && !panelchildren::Exists(view.Get());
        if (added)
            view = row->AddComponent<PairedListRecordRow>();
        if (model->GetEntryC(r - 1) == nullptr || !panelchildren::Exists(view.Get()))
            continue;
        if (added)
            view->Init(row, this, r - 1);
        else
            view->Refresh(r - 1);
    }
    ParkRows(count, content3, rowHolder3);
    MoneyPanelTrace::Line("paired lists: %d records", count);
}

void PairedListPanel::OpenForm()
{
    Ref<PairedListPanel> keep(this);
    panelchildren::SetShown(formOverlay, true);
    const bool secret = GameState::get_Instance()->get_AccountKind() == 1;
    panelchildren::SetShown(secretInputObject, secret);
    panelchildren::SetShown(secretRowObject, secret);
    panelchildren::SetShown(form, true);
    MoneyPanelTrace::Line("paired lists: details form%s", secret ? " with the secret" : "");
}

void PairedListPanel::OnFormCloseClicked(GameObject* /*button*/)
{
    Ref<PairedListPanel> keep(this);
    panelchildren::PlayClick();
    panelchildren::SetShown(formOverlay, false);
}

void PairedListPanel::OnFormSubmitClicked(GameObject* /*button*/)
{
    Ref<PairedListPanel> keep(this);
    panelchildren::PlayClick();
    Ref<String> detail = ListsTrimmed(detailInput);
    Ref<String> confirm = ListsTrimmed(detailConfirmInput);
    Ref<String> secret = ListsTrimmed(secretInput);
    const auto outside = [](String* text, int32_t least, int32_t most) {
        return text->get_Length() < least || text->get_Length() > most;
    };
    const bool withSecret = GameState::get_Instance()->get_AccountKind() == 1;
    if (outside(detail, 1, 11) || outside(confirm, 1, 11))
    {
        ListsComplain(kDetailLengthText);
        return;
    }
    if (!detail->Equals(confirm.Get()))
    {
        ListsComplain(kDifferentTexts);
        return;
    }
    if (withSecret && outside(secret, 6, 20))
    {
        ListsComplain(kSecretLengthText);
        return;
    }
    if (selectedIdA > 0)
        RequestEntryA(selectedIdA, detail, withSecret ? secret.Get() : String::Empty());
    else if (selectedIdB > 0)
        RequestEntryB(selectedIdB);
    panelchildren::SetShown(form, false);
    panelchildren::SetShown(formOverlay, false);
}
