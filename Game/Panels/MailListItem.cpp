#include "Game/Panels/MailListItem.h"

#include "Game/Data/MailModel.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Panels/MailPanelLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/AtlasManager.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace mailrownames = MailPanelLayout;

ORVEL_DEFINE_CLASS(MailListItem, PanelBase, "Assembly-CSharp.dll", "", "MailListItem")
{
}

namespace
{
void MailRowSprite(PexaSprite* sprite, const char* name)
{
    if (panelchildren::Exists(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, String::New(name).Borrow(), true);
}

void MailRowText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}
} // namespace

void MailListItem::Setup(int32_t rowIndex, int32_t id, GameObject* row, MailPanel* panel)
{
    Ref<MailListItem> keep(this);
    stateIcon = panelchildren::ChildPart<PexaSprite>(row, mailrownames::kRowStateIcon);
    attachmentIcon = panelchildren::ChildPart<PexaSprite>(row, mailrownames::kRowAttachmentIcon);
    titleText = panelchildren::ChildPart<UILabel>(row, mailrownames::kRowTitle);
    secondText = panelchildren::ChildPart<UILabel>(row, mailrownames::kRowSecondText);
    Show(rowIndex, id, panel);
    // The item is a component of its row: the row's click reaches its OnClick as a message.
}

void MailListItem::Show(int32_t rowIndex, int32_t id, MailPanel* panel)
{
    Ref<MailListItem> keep(this);
    index = rowIndex;
    mailId = id;
    owner = panel;
    Ref<MailModel> model = MailModel::get_Instance();
    Ref<MailEntry> mail = model->GetEntryAt(index);
    if (mail == nullptr)
        mail = model->FindEntry(id);
    if (mail == nullptr)
        return;
    MailRowText(titleText, mail->Title);
    MailRowText(secondText, mail->Subtitle);
    MailRowSprite(stateIcon, mail->State != 0 ? mailrownames::kReadSprite : mailrownames::kUnreadSprite);
    ShowState();
}

void MailListItem::ShowState()
{
    Ref<MailListItem> keep(this);
    Ref<MailEntry> mail = MailModel::get_Instance()->GetEntryAt(index);
    if (mail == nullptr)
        return;
    MailRowSprite(attachmentIcon, mail->State == 2 ? mailrownames::kCollectedSprite : mailrownames::kUncollectedSprite);
    const bool hasAttachment = mail->Attachments != nullptr && mail->Attachments->get_Length() > 0 &&
                               (*mail->Attachments)[0] != nullptr && (*mail->Attachments)[0]->get_Length() > 0;
    if (panelchildren::Exists(attachmentIcon.Get()))
        attachmentIcon->get_gameObject()->SetActive(hasAttachment);
}

void MailListItem::OnClick()
{
    Ref<MailListItem> keep(this);
    panelchildren::PlayClick();
    Ref<MailPanel> panel = owner;
    if (!panelchildren::Exists(panel.Get()) || panel->get_SelectedMailId() == mailId)
        return;
    panelchildren::SetShown(panel->detailView, true);
    panel->set_SelectedMailId(mailId);
    Ref<MailModel> model = MailModel::get_Instance();
    if (Ref<MailEntry> mail = model->FindEntry(mailId); mail != nullptr && mail->State == 0)
        model->SetState(mailId, 1);
    MailRowSprite(stateIcon, mailrownames::kReadSprite);
    panel->OnData(mailId);
    MailPanel::RequestMarkRead(mailId);
}
