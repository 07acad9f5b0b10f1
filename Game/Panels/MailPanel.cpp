#include "Game/Panels/MailPanel.h"

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/MailModel.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MailAttachmentItem.h"
#include "Game/Panels/MailListItem.h"
#include "Game/Panels/MailPanelLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Bcl/Text/StringBuilder.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace mailnames = MailPanelLayout;

ORVEL_DEFINE_CLASS(MailPanel, PanelBase, "Assembly-CSharp.dll", "", "MailPanel")
{
}

namespace
{
constexpr int32_t kMailLobbyScene = 2;
constexpr int32_t kMailAmountColour = 0;
constexpr int32_t kMailBlueColour = 2;
constexpr int32_t kMailHeadingColour = 5;
constexpr int32_t kMailWhiteColour = 6;
constexpr int32_t kMailListScrollFrom = 5;
constexpr int32_t kMailGridScrollFrom = 4;

void MailSetText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}

void MailSetColour(UILabel* label, int32_t entry)
{
    if (panelchildren::Exists(label))
        label->set_color(ColorPalette::Get(entry));
}

void MailShowLabel(UILabel* label, bool shown)
{
    if (panelchildren::Exists(label))
        label->get_gameObject()->SetActive(shown);
}

int32_t MailAttachmentCount(MailEntry* mail)
{
    return mail == nullptr || mail->Attachments == nullptr ? 0 : mail->Attachments->get_Length();
}

// The list or grid back at its start: no scroll, no clip offset, the content at the origin.
void MailResetScroll(GameObject* content)
{
    if (Ref<PexaScrollArea> area = content->GetComponent<PexaScrollArea>())
        area->ResetPosition();
    if (Ref<PexaPanel> panel = content->GetComponent<PexaPanel>())
        panel->set_ClipShift(OrvelEngine::Vector2{0.0f, 0.0f});
    content->get_transform()->set_localPosition(Vector3{0.0f, 0.0f, 0.0f});
}

void MailEnableScroll(GameObject* content, bool enabled)
{
    if (Ref<PexaScrollArea> area = content->GetComponent<PexaScrollArea>())
        area->set_enabled(enabled);
}

Ref<String> MailPositionName(int32_t position)
{
    return String::Concat(String::New(mailnames::kItemPrefix).Borrow(), bcl::Int32ToString(position).Borrow());
}

Ref<GameObject> MailChildNamed(GameObject* parent, String* name)
{
    Ref<Transform> found = parent->get_transform()->Find(name);
    return panelchildren::Exists(found.Get()) ? found->get_gameObject() : nullptr;
}

// The entry at the 1-based position: the list's own child, else a pooled one of that name, else a new clone when
// neither the list nor the pool held enough entries at the start. isNew tells a clone.
Ref<GameObject> MailTakeEntry(GameObject* content, GameObject* pool, GameObject* prototype, int32_t position,
                              int32_t heldAtStart, bool& isNew)
{
    isNew = false;
    Ref<String> name = MailPositionName(position);
    if (content->get_transform()->get_childCount() >= position)
        return MailChildNamed(content, name.Get());
    if (heldAtStart < position)
    {
        isNew = true;
        return managed::As<GameObject>(OrvelEngine::Object::Instantiate(prototype));
    }
    return MailChildNamed(pool, name.Get());
}

void MailPlaceEntry(GameObject* entry, GameObject* content, int32_t position, float x, float y)
{
    entry->set_name(MailPositionName(position).Borrow());
    Ref<Transform> transform = entry->get_transform();
    transform->set_parent(content->get_transform().Borrow());
    transform->set_localScale(Vector3{1.0f, 1.0f, 1.0f});
    transform->set_localPosition(Vector3{x, y, 0.0f});
    entry->SetActive(true);
}

// Parks what the content holds past the last used position.
void MailParkSurplus(GameObject* content, GameObject* pool, int32_t used)
{
    for (int32_t i = used + 1;; ++i)
    {
        Ref<GameObject> surplus = MailChildNamed(content, MailPositionName(i).Borrow());
        if (surplus == nullptr)
            return;
        surplus->SetActive(false);
        surplus->get_transform()->set_parent(pool->get_transform().Borrow());
    }
}

Ref<String> MailItemName(int32_t itemId)
{
    Ref<ItemRow> row = ConfigData::get_Instance()->GetItemRow(itemId);
    return row == nullptr || row->titleText == nullptr ? Ref<String>(String::Empty()) : row->titleText;
}

// [item id, amount], or null when the server sent less.
Ref<managed::Array<int32_t>> MailAttachmentAt(MailEntry* mail, int32_t index)
{
    Ref<managed::Array<int32_t>> entry = (*mail->Attachments)[index];
    return entry != nullptr && entry->get_Length() >= 2 ? entry : nullptr;
}

void MailLogShortAttachment(int32_t mailId, int32_t index)
{
    OrvelEngine::Debug::Log(
        bcl::Format(String::New("MailPanel: attachment {1} of mail {0} has no item and amount; skipped").Borrow(),
                    bcl::Int32ToString(mailId), bcl::Int32ToString(index))
            .Borrow());
}
} // namespace

Ref<String> MailPanel::ItemIconName(int32_t itemId)
{
    Ref<ItemRow> row = ConfigData::get_Instance()->GetItemRow(itemId);
    return row == nullptr || row->iconName == nullptr ? Ref<String>(String::Empty()) : row->iconName;
}

void MailPanel::Ctor()
{
    PanelBase::Ctor();
    reloadAllowed = true;
    listStartY = 140.0f;
    listStepY = -85.0f;
    gridStartX = -150.0f;
    gridStepX = 130.0f;
    selectedMailId = -1;
}

managed::NullChecked<MailPanel> MailPanel::get_Instance()
{
    return LoadedPanel<MailPanel>(instance, kPrefabName);
}

void MailPanel::OnInit_Impl()
{
    Ref<MailPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    rowsById = managed::New<RowTable>();
    const int32_t depth = PanelDepths::Get(kDepthEntry);
    if (Ref<PexaPanel> own = get_gameObject()->GetComponent<PexaPanel>())
        own->set_depth(depth);
    for (const char* inner : {mailnames::kListRoot, mailnames::kInnerPanel})
        if (Ref<PexaPanel> panel = ChildPart<PexaPanel>(this, inner))
            panel->set_depth(depth + 1);
    panelchildren::OnClick<&MailPanel::OnCloseClick>(Child(this, mailnames::kCloseButton1).Borrow(), this);
    panelchildren::OnClick<&MailPanel::OnCloseClick>(Child(this, mailnames::kCloseButton2).Borrow(), this);
    countLabel = ChildPart<UILabel>(this, mailnames::kCountLabel);
    MailSetText(countLabel, bcl::Format(GameUtil::GetText(kCountText).Borrow(), bcl::Int32ToString(MailModel::GetAccountId())).Borrow());
    headingLabel = ChildPart<UILabel>(this, mailnames::kHeadingLabel);
    statusLabel = ChildPart<UILabel>(this, mailnames::kStatusLabel);
    MailSetText(headingLabel, GameUtil::GetText(kHeadingText).Borrow());
    MailSetColour(headingLabel, kMailHeadingColour);
    MailSetText(statusLabel, GameUtil::GetText(kEmptyText).Borrow());
    MailSetColour(statusLabel, kMailHeadingColour);
    deleteButton = Child(this, mailnames::kDeleteButton);
    collectButton = Child(this, mailnames::kCollectButton);
    collectRemoveButton = Child(this, mailnames::kCollectRemoveButton);
    panelchildren::OnClick<&MailPanel::OnDeleteClick>(deleteButton, this);
    panelchildren::OnClick<&MailPanel::OnCollectClick>(collectButton, this);
    panelchildren::OnClick<&MailPanel::OnCollectRemoveClick>(collectRemoveButton, this);
    listRoot = Child(this, mailnames::kListRoot);
    rowPool = Child(this, mailnames::kRowPool);
    rowTemplate = Child(this, mailnames::kRowTemplate);
    detailView = Child(this, mailnames::kDetailView);
    titleLabel = ChildPart<UILabel>(this, mailnames::kTitleLabel);
    bodyLabel = ChildPart<UILabel>(this, mailnames::kBodyLabel);
    singleAttachment = Child(this, mailnames::kSingleAttachment);
    singleAttachmentIcon = ChildPart<PexaSprite>(this, mailnames::kSingleIcon);
    singleAttachmentAmount = ChildPart<UILabel>(this, mailnames::kSingleAmount);
    MailSetColour(singleAttachmentAmount, kMailAmountColour);
    secondTextLabel = ChildPart<UILabel>(this, mailnames::kSecondTextLabel);
    attachmentGridBox = Child(this, mailnames::kGridBox);
    gridRoot = Child(this, mailnames::kGridRoot);
    cellTemplate = Child(this, mailnames::kCellTemplate);
    cellPool = Child(this, mailnames::kCellPool);
}

void MailPanel::Show()
{
    Ref<MailPanel> keep(this);
    EnsureInit();
    SetVisible(true);
    ShowDetail(-1);
    if (!reloadAllowed)
    {
        rowsById->Clear();
        RebuildList();
        return;
    }
    Invoke(String::New("ResetReloadFlag").Borrow(), float(kReloadSeconds));
    LobbyPanelTrace::Line("mail: asking for the mailbox");
    MailModel::RequestLoad();
    reloadAllowed = false;
}

void MailPanel::ResetReloadFlag()
{
    reloadAllowed = true;
}

void MailPanel::OnData(int32_t mailId)
{
    Ref<MailPanel> keep(this);
    if (GameState::get_Instance()->get_SceneState() != kMailLobbyScene || !get_gameObject()->get_activeSelf())
        return;
    EnsureInit();
    WaitingPanel::get_Instance()->Hide(MailModel::kWaitingReason);
    if (mailId == -1)
    {
        RebuildList();
        return;
    }
    Ref<MailListItem> row;
    if (rowsById->TryGetValue(mailId, row) && panelchildren::Exists(row.Get()))
        row->ShowState();
    ShowDetail(mailId);
}

void MailPanel::RebuildList()
{
    Ref<MailPanel> keep(this);
    if (!panelchildren::Exists(listRoot.Get()) || !panelchildren::Exists(rowTemplate.Get()) || !panelchildren::Exists(rowPool.Get()))
        return;
    rowsById->Clear();
    MailResetScroll(listRoot);
    Ref<MailModel> model = MailModel::get_Instance();
    const int32_t n = model->Count();
    MailSetText(headingLabel, GameUtil::GetText(kHeadingText).Borrow());
    if (n < 1)
    {
        MailSetText(statusLabel, GameUtil::GetText(kEmptyText).Borrow());
        listRoot->SetActive(false);
        panelchildren::SetShown(detailView, false);
        LobbyPanelTrace::Line("mail: no mails");
        return;
    }
    MailSetText(statusLabel, GameUtil::GetText(kListText).Borrow());
    panelchildren::SetShown(detailView, false);
    listRoot->SetActive(true);
    const int32_t held = listRoot->get_transform()->get_childCount() + rowPool->get_transform()->get_childCount();
    MailEnableScroll(listRoot, n >= kMailListScrollFrom);
    for (int32_t i = 1; i <= n; ++i)
    {
        bool isNew = false;
        Ref<GameObject> row = MailTakeEntry(listRoot, rowPool, rowTemplate, i, held, isNew);
        if (!panelchildren::Exists(row.Get()))
        {
            OrvelEngine::Debug::LogError(String::New(kMissingRowError).Borrow());
            return;
        }
        Ref<MailListItem> item = isNew ? row->AddComponent<MailListItem>() : row->GetComponent<MailListItem>();
        MailPlaceEntry(row, listRoot, i, 0.0f, listStartY + listStepY * float(i - 1));
        Ref<MailEntry> mail = model->GetEntryAt(i - 1);
        if (mail == nullptr || item == nullptr)
            continue;
        if (isNew)
            item->Setup(i - 1, mail->Id, row, this);
        else
            item->Show(i - 1, mail->Id, this);
        // A mail id the server sent twice: the later row stands for it.
        rowsById->set_Item(mail->Id, item);
    }
    MailParkSurplus(listRoot, rowPool, n);
    LobbyPanelTrace::Line("mail: %d rows", n);
}

void MailPanel::ShowDetail(int32_t mailId)
{
    Ref<MailPanel> keep(this);
    Ref<MailEntry> mail = mailId == -1 ? nullptr : MailModel::get_Instance()->FindEntry(mailId);
    if (mail == nullptr)
    {
        for (UILabel* label : {titleLabel.Get(), bodyLabel.Get(), secondTextLabel.Get()})
            MailShowLabel(label, false);
        for (GameObject* object : {singleAttachment.Get(), gridRoot.Get(), deleteButton.Get(), collectButton.Get(),
                                   collectRemoveButton.Get(), attachmentGridBox.Get()})
            panelchildren::SetShown(object, false);
        return;
    }
    for (UILabel* label : {titleLabel.Get(), bodyLabel.Get(), secondTextLabel.Get()})
        MailShowLabel(label, true);
    MailSetText(titleLabel, mail->Title);
    MailSetText(secondTextLabel, mail->Subtitle);
    const int32_t k = MailAttachmentCount(mail);
    if (k > 0)
    {
        MailSetColour(bodyLabel, kMailWhiteColour);
        Ref<System::Text::StringBuilder> body = managed::New<System::Text::StringBuilder>();
        body->Append(mail->Body.Get());
        Ref<String> note = GameUtil::GetText(kAttachmentNoteText);
        for (int32_t i = 0; i < k; ++i)
        {
            Ref<managed::Array<int32_t>> attachment = MailAttachmentAt(mail, i);
            if (attachment == nullptr)
            {
                MailLogShortAttachment(mail->Id, i);
                continue;
            }
            body->Append(mailnames::kLineOpen)->Append(MailItemName((*attachment)[0]).Borrow())->Append(mailnames::kLineSeparator);
            body->Append((*attachment)[1])->Append(mailnames::kLineUnit);
            body->Append(mailnames::kLineNoteOpen)->Append(note.Get())->Append(mailnames::kLineNoteClose);
            body->Append(i + 1 < k ? mailnames::kLineBreak : mailnames::kLineEnd);
        }
        MailSetText(bodyLabel, body->ToString().Borrow());
    }
    else
    {
        MailSetText(bodyLabel, mail->Body);
        MailSetColour(bodyLabel, kMailBlueColour);
    }
    const bool deleteOnly = k <= 0 || mail->State == 2;
    panelchildren::SetShown(deleteButton, deleteOnly);
    panelchildren::SetShown(collectButton, !deleteOnly);
    panelchildren::SetShown(collectRemoveButton, !deleteOnly);
    if (k == 0)
    {
        for (GameObject* object : {singleAttachment.Get(), gridRoot.Get(), attachmentGridBox.Get()})
            panelchildren::SetShown(object, false);
    }
    else if (k == 1)
    {
        panelchildren::SetShown(singleAttachment, true);
        panelchildren::SetShown(gridRoot, false);
        panelchildren::SetShown(attachmentGridBox, false);
        if (Ref<managed::Array<int32_t>> attachment = MailAttachmentAt(mail, 0))
        {
            if (panelchildren::Exists(singleAttachmentIcon.Get()))
                AtlasManager::get_Instance()->SetSprite(singleAttachmentIcon, ItemIconName((*attachment)[0]).Borrow(), false);
            MailSetText(singleAttachmentAmount, bcl::Int32ToString((*attachment)[1]).Borrow());
        }
        else
        {
            MailLogShortAttachment(mail->Id, 0);
        }
    }
    else
    {
        if (panelchildren::Exists(gridRoot.Get()))
            MailResetScroll(gridRoot);
        panelchildren::SetShown(attachmentGridBox, true);
        panelchildren::SetShown(singleAttachment, false);
        RebuildAttachmentGrid(mailId);
    }
    LobbyPanelTrace::Line("mail: showing mail %d with %d attachments", mailId, k);
}

void MailPanel::RebuildAttachmentGrid(int32_t mailId)
{
    Ref<MailPanel> keep(this);
    if (!panelchildren::Exists(gridRoot.Get()) || !panelchildren::Exists(cellTemplate.Get()) || !panelchildren::Exists(cellPool.Get()))
        return;
    Ref<MailEntry> mail = MailModel::get_Instance()->FindEntry(mailId);
    if (mail == nullptr)
    {
        gridRoot->SetActive(false);
        return;
    }
    gridRoot->SetActive(true);
    const int32_t k = MailAttachmentCount(mail);
    const int32_t held = gridRoot->get_transform()->get_childCount() + cellPool->get_transform()->get_childCount();
    MailEnableScroll(gridRoot, k >= kMailGridScrollFrom);
    for (int32_t i = 1; i <= k; ++i)
    {
        bool isNew = false;
        Ref<GameObject> cell = MailTakeEntry(gridRoot, cellPool, cellTemplate, i, held, isNew);
        if (!panelchildren::Exists(cell.Get()))
        {
            OrvelEngine::Debug::LogError(String::New(kMissingRowError).Borrow());
            return;
        }
        Ref<MailAttachmentItem> item = isNew ? cell->AddComponent<MailAttachmentItem>() : cell->GetComponent<MailAttachmentItem>();
        MailPlaceEntry(cell, gridRoot, i, gridStartX + gridStepX * float(i - 1), 0.0f);
        if (item == nullptr)
            continue;
        if (isNew)
            item->Setup(i - 1, mailId, cell, this);
        else
            item->Show(i - 1, mailId, this);
    }
    MailParkSurplus(gridRoot, cellPool, k);
}

void MailPanel::Hide()
{
    Ref<MailPanel> keep(this);
    selectedMailId = -1;
    SetVisible(false);
    MailModel::get_Instance()->RefreshMarker();
}

void MailPanel::DeleteSelected()
{
    Ref<MailPanel> keep(this);
    Ref<MailModel> model = MailModel::get_Instance();
    model->RemoveEntry(selectedMailId);
    model->RequestDelete(selectedMailId);
    LobbyPanelTrace::Line("mail: deleting mail %d", selectedMailId);
    ShowDetail(-1);
    RebuildList();
}

void MailPanel::Collect(int32_t mailId, int32_t removeAfter)
{
    Ref<MailPanel> keep(this);
    Ref<MailModel> model = MailModel::get_Instance();
    LobbyPanelTrace::Line("mail: collecting mail %d%s", mailId, removeAfter == 1 ? " and deleting it" : "");
    if (removeAfter == 1)
    {
        model->RemoveEntry(selectedMailId);
        ShowDetail(-1);
        RebuildList();
    }
    model->RequestClaim(mailId, removeAfter);
}

void MailPanel::RequestMarkRead(int32_t mailId)
{
    MailModel::RequestRead(mailId);
}

void MailPanel::OnCloseClick(GameObject* /*button*/)
{
    Ref<MailPanel> keep(this);
    panelchildren::SetShown(detailView, false);
    Hide();
    panelchildren::PlayClick();
}

void MailPanel::OnDeleteClick(GameObject* /*button*/)
{
    if (selectedMailId == -1)
        return;
    DeleteSelected();
    panelchildren::PlayClick();
}

void MailPanel::OnCollectClick(GameObject* /*button*/)
{
    if (selectedMailId == -1)
        return;
    Collect(selectedMailId, 0);
    panelchildren::PlayClick();
}

void MailPanel::OnCollectRemoveClick(GameObject* /*button*/)
{
    if (selectedMailId == -1)
        return;
    Collect(selectedMailId, 1);
    panelchildren::PlayClick();
}
