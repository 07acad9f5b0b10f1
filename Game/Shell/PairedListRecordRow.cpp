#include "Game/Shell/PairedListRecordRow.h"

#include "Game/Data/ExchangeModel.h"
#include "Game/Data/GameUtil.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/PairedListPanel.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace names = moneypanels::lists;

ORVEL_DEFINE_CLASS(PairedListRecordRow, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PairedListRecordRow")
{
}

namespace
{
void RecordRowText(UILabel* label, String* value)
{
    if (panelchildren::Exists(label))
        label->set_text(value == nullptr ? String::Empty() : value);
}
} // namespace

void PairedListRecordRow::Ctor()
{
    index = -1;
    text = managed::New<System::Text::StringBuilder>();
}

void PairedListRecordRow::Init(GameObject* row, PairedListPanel* panel, int32_t recordIndex)
{
    Ref<PairedListRecordRow> keep(this);
    Ref<GameObject> rowObject(row);
    owner = panel;
    index = recordIndex;
    nameLabel = panelchildren::ChildPart<UILabel>(rowObject.Get(), names::kRecordName);
    amountLabel = panelchildren::ChildPart<UILabel>(rowObject.Get(), names::kRecordAmount);
    textLabel = panelchildren::ChildPart<UILabel>(rowObject.Get(), names::kRecordText);
    statusLabel = panelchildren::ChildPart<UILabel>(rowObject.Get(), names::kRecordStatus);
    Refresh(recordIndex);
}

void PairedListRecordRow::Refresh(int32_t recordIndex)
{
    Ref<PairedListRecordRow> keep(this);
    if (recordIndex >= 0 && recordIndex != index)
        index = recordIndex;
    Ref<ExchangeRecord> record = ExchangeModel::get_Instance()->GetEntryC(index);
    if (record == nullptr)
        return;
    RecordRowText(nameLabel, record->Name);
    text->Clear()->Append(record->Count)->Append(GameUtil::GetText(kUnitText).Borrow());
    RecordRowText(amountLabel, text->ToString().Borrow());
    RecordRowText(textLabel, record->Text);
    const int32_t status = record->Status;
    RecordRowText(statusLabel, status < 3 ? GameUtil::GetText(kStatusTexts[status]).Borrow() : String::Empty());
}
