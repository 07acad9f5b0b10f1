#include "Game/Panels/MailAttachmentItem.h"

#include "Game/Data/ColorPalette.h"
#include "Game/Data/MailModel.h"
#include "Game/Panels/MailPanel.h"
#include "Game/Panels/MailPanelLayout.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
namespace mailcellnames = MailPanelLayout;

ORVEL_DEFINE_CLASS(MailAttachmentItem, PanelBase, "Assembly-CSharp.dll", "", "MailAttachmentItem")
{
}

void MailAttachmentItem::Setup(int32_t cellIndex, int32_t id, GameObject* cell, MailPanel* panel)
{
    Ref<MailAttachmentItem> keep(this);
    icon = panelchildren::ChildPart<PexaSprite>(cell, mailcellnames::kCellIcon);
    amountText = panelchildren::ChildPart<UILabel>(cell, mailcellnames::kCellAmount);
    Show(cellIndex, id, panel);
}

void MailAttachmentItem::Show(int32_t cellIndex, int32_t id, MailPanel* panel)
{
    Ref<MailAttachmentItem> keep(this);
    index = cellIndex;
    mailId = id;
    owner = panel;
    Ref<MailEntry> mail = MailModel::get_Instance()->FindEntry(id);
    if (mail == nullptr || mail->Attachments == nullptr || index < 0 || index >= mail->Attachments->get_Length())
        return;
    Ref<managed::Array<int32_t>> attachment = (*mail->Attachments)[index];
    // Shorter than [item id, amount]: the panel has logged it; the cell stays as it was.
    if (attachment == nullptr || attachment->get_Length() < 2)
        return;
    if (panelchildren::Exists(icon.Get()))
        AtlasManager::get_Instance()->SetSprite(icon, MailPanel::ItemIconName((*attachment)[0]).Borrow(), false);
    if (panelchildren::Exists(amountText.Get()))
    {
        amountText->set_text(bcl::Int32ToString((*attachment)[1]).Borrow());
        amountText->set_color(ColorPalette::Get(0));
    }
}
