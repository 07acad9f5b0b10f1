#include "Game/Data/ExchangeModel.h"

#include "Game/Data/FirstIndexOfId.h"

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/TableManager.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/ModelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/MoneyPanelTrace.h"
#include "Game/Shell/PairedListPanel.h"
#include "ScriptAPI/Time.h"

using managed::Ref;
using System::String;

namespace
{
constexpr int32_t kExchangeLoadValue = 14;

Ref<ExchangeItemRow> ExchangeRow(int32_t id)
{
    Ref<ExchangeItemTable> table = managed::NullCheck(TableManager::get_Instance()->exchangeItemTable.Get());
    return table->GetItem(id);
}

void ExchangeShowText(int32_t textId)
{
    MoneyPanelTrace::Line("paired lists: text %d in the message box", textId);
    Ref<String> text = GameUtil::GetText(textId);
    MessageBox::get_Instance()->ShowText(text, true);
}
} // namespace

ORVEL_DEFINE_CLASS(ExchangeItem, System::Object, "Assembly-CSharp.dll", "", "ExchangeItem")
{
}

void ExchangeItem::Ctor()
{
    Description = String::Empty();
    Name = String::Empty();
    IconName = String::Empty();
}

ORVEL_DEFINE_CLASS(ExchangeRecord, System::Object, "Assembly-CSharp.dll", "", "ExchangeRecord")
{
}

void ExchangeRecord::Ctor()
{
    Name = String::Empty();
    Text = String::Empty();
}

ORVEL_DEFINE_CLASS(ExchangeModel, Singleton<ExchangeModel>, "Assembly-CSharp.dll", "", "ExchangeModel")
{
}

void ExchangeModel::Ctor()
{
    RefreshDelay = 30.0f;
    Singleton<ExchangeModel>::Ctor();
    ItemsA = managed::New<ItemList>();
    ItemsB = managed::New<ItemList>();
    Records = managed::New<RecordList>();
}

int64_t ExchangeModel::GetBalance()
{
    return managed::NullCheck(GameState::get_Instance()->get_MyPlayer().Get())->get_ExchangeBalance();
}

void ExchangeModel::FillItem(ExchangeItem* item, CatalogueRecord* record)
{
    item->Id = record->id;
    item->Cost = record->cost;
    item->Factor = record->factor;
    item->Stock = record->stock;
    Ref<ExchangeItemRow> row = ExchangeRow(record->id);
    if (row == nullptr)
        return;
    item->Flag = row->flag;
    item->Name = row->name;
    item->Description = row->description;
    item->IconName = row->iconName;
}

void ExchangeModel::MergeCatalogue(bool secondList, managed::Array<CatalogueRecord>* records)
{
    refreshTimer = 0.0f;
    refreshPending = true;
    managed::NullCheck(records);
    Ref<ItemList> list = secondList ? ItemsB : ItemsA;
    // The first item of each id, as the linear search finds it; a list holding a null item keeps that search, so
    // that it fails where it always did.
    static FirstIndexOfId firstOfId;
    bool indexed = records->get_Length() > 0;
    if (indexed)
        firstOfId.Reset(list->get_Count() + records->get_Length());
    for (int32_t i = 0; indexed && i < list->get_Count(); ++i)
    {
        ExchangeItem* item = list->get_Item(i).Get();
        if (item == nullptr)
            indexed = false;
        else
            firstOfId.Add(item->Id, i);
    }
    for (int32_t i = 0; i < records->get_Length(); ++i)
    {
        Ref<CatalogueRecord> record = managed::NullCheck((*records)[i].Get());
        int32_t index = -1;
        if (!indexed)
            index = secondList ? IndexInB(record->id) : IndexInA(record->id);
        else
            index = firstOfId.Find(record->id);
        if (index >= 0)
        {
            Ref<ExchangeItem> existing = list->get_Item(index);
            FillItem(existing, record);
            continue;
        }
        Ref<ExchangeItem> item = managed::New<ExchangeItem>();
        FillItem(item, record);
        list->Add(item);
        if (indexed)
            firstOfId.Add(record->id, list->get_Count() - 1);
    }
    ModelTrace::Line("exchange catalogue %s: %d items", secondList ? "B" : "A", list->get_Count());
}

void ExchangeModel::OnMessage48(managed::Array<CatalogueRecord>* records)
{
    MergeCatalogue(false, records);
}

void ExchangeModel::OnMessage49(managed::Array<CatalogueRecord>* records)
{
    MergeCatalogue(true, records);
}

void ExchangeModel::OnMessage50(managed::Array<ExchangeEntry>* entries)
{
    refreshTimer = 0.0f;
    refreshPending = true;
    managed::NullCheck(entries);
    for (int32_t i = 0; i < entries->get_Length(); ++i)
    {
        Ref<ExchangeEntry> entry = managed::NullCheck((*entries)[i].Get());
        Ref<ExchangeRecord> record = managed::New<ExchangeRecord>();
        Ref<ExchangeItemRow> row = ExchangeRow(entry->itemId);
        if (row != nullptr && row->name != nullptr)
            record->Name = row->name;
        record->Status = entry->status;
        record->Count = entry->count;
        record->Text = entry->text;
        Records->Add(record);
    }
    ModelTrace::Line("exchange records: %d", Records->get_Count());
}

void ExchangeModel::OnMessage47(Message47* result)
{
    if (!OrvelEngine::Object::op_Implicit(GameState::get_Instance()->get_LobbyController().Get()))
        return;
    managed::NullCheck(result);
    WaitingPanel::get_Instance()->Hide(kResultWaitingReason);
    auto find = [this](int32_t id) -> Ref<ExchangeItem> {
        const int32_t inA = IndexInA(id);
        if (inA >= 0)
            return ItemsA->get_Item(inA);
        const int32_t inB = IndexInB(id);
        return inB >= 0 ? ItemsB->get_Item(inB) : nullptr;
    };
    switch (result->result)
    {
    case 0: ExchangeShowText(4829); break;
    case 1:
    {
        if (Ref<ExchangeItem> item = find(result->itemId))
            item->Stock = static_cast<int64_t>(result->value2);
        Ref<PairedListPanel> panel = PairedListPanel::get_Instance().Get();
        panel->ExpireRecords();
        panel->Refresh();
        ExchangeShowText(4830);
        break;
    }
    case 2:
    {
        if (Ref<ExchangeItem> item = find(result->itemId))
            item->Stock = 0;
        PairedListPanel::get_Instance()->Refresh();
        ExchangeShowText(4831);
        break;
    }
    case 3: ExchangeShowText(4832); break;
    case 4: ExchangeShowText(4833); break;
    case 5: ExchangeShowText(4834); break;
    default: return;
    }
    ModelTrace::Line("exchange result %d for item %d", result->result, result->itemId);
}

void ExchangeModel::TickRefresh()
{
    if (!refreshPending)
        return;
    refreshTimer += OrvelEngine::Time::get_deltaTime();
    if (refreshTimer > kRedrawAfterSeconds)
    {
        refreshTimer = 0.0f;
        refreshPending = false;
        // The panel redraws only while shown: one the level never loaded has nothing to redraw.
        if (Ref<PairedListPanel> panel = KeptPanel(PairedListPanel::instance))
            panel->Refresh();
    }
}

void ExchangeModel::RefreshShownPanel()
{
    Ref<PairedListPanel> panel = KeptPanel(PairedListPanel::instance);
    if (panel != nullptr && panel->get_gameObject()->get_activeSelf())
        panel->Rebuild();
}

void ExchangeModel::Reset()
{
    ItemsA->Clear();
    ItemsB->Clear();
    Records->Clear();
    Loaded = false;
    ModelTrace::Line("exchange reset");
}

Ref<ExchangeItem> ExchangeModel::GetEntryA(int32_t index)
{
    return index >= ItemsA->get_Count() ? nullptr : ItemsA->get_Item(index);
}

Ref<ExchangeItem> ExchangeModel::GetEntryB(int32_t index)
{
    return index >= ItemsB->get_Count() ? nullptr : ItemsB->get_Item(index);
}

Ref<ExchangeRecord> ExchangeModel::GetEntryC(int32_t index)
{
    return index >= Records->get_Count() ? nullptr : Records->get_Item(index);
}

int32_t ExchangeModel::IndexInA(int32_t id)
{
    for (int32_t i = 0; i < ItemsA->get_Count(); ++i)
        if (ItemsA->get_Item(i)->Id == id)
            return i;
    return -1;
}

int32_t ExchangeModel::IndexInB(int32_t id)
{
    for (int32_t i = 0; i < ItemsB->get_Count(); ++i)
        if (ItemsB->get_Item(i)->Id == id)
            return i;
    return -1;
}

void ExchangeModel::RequestLoad()
{
    GameRequest::get_Instance()->SendPairedListLoad(kExchangeLoadValue);
}

void ExchangeModel::RequestAction2()
{
    GameRequest::get_Instance()->SendPairedListAction(2);
}

void ExchangeModel::RequestAction3()
{
    GameRequest::get_Instance()->SendPairedListAction(3);
}

void ExchangeModel::ClearCAndRequest1()
{
    Records->Clear();
    GameRequest::get_Instance()->SendPairedListAction(1);
}

void ExchangeModel::SendEntry(int32_t itemId, int32_t kind, String* text, String* password)
{
    GameRequest::get_Instance()->SendPairedListEntry(kind, itemId, text, password);
}
