#include "Game/Data/BagModel.h"

#include "Game/Data/FirstIndexOfId.h"

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/ModelTrace.h"
#include "Game/Panels/BagPanel.h"
#include "Game/Shell/MoneyPanelTrace.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Shell/ItemPanel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Platform/Bcl/Formatting.h"
#include "Platform/Managed/Runtime.h"

using managed::Ref;
using System::String;

namespace
{
bool BagInLobby()
{
    return GameState::get_Instance()->get_SceneState() == 2;
}

void BagShowText(int32_t textId, bool decorate)
{
    Ref<String> text = GameUtil::GetText(textId);
    MessageBox::get_Instance()->ShowText(text, decorate);
}

// Texts 6010 and 6011 carry the value in their one placeholder.
void BagShowValueText(int32_t textId, int32_t value)
{
    Ref<String> format = GameUtil::GetText(textId);
    Ref<String> text = bcl::Format(format, value);
    MessageBox::get_Instance()->ShowText(text, false);
}

// Only a panel the level has loaded can be showing: asking does not load one (a level without it would raise).
bool BagPanelActive()
{
    BagPanel* panel = KeptPanel<BagPanel>(BagPanel::instance);
    return panel != nullptr && panel->get_gameObject()->get_activeSelf();
}
} // namespace

ORVEL_DEFINE_CLASS(ItemInfo, System::Object, "Assembly-CSharp.dll", "", "ItemInfo")
{
}

void ItemInfo::Ctor()
{
    Description = String::Empty();
    Name = String::Empty();
}

ORVEL_DEFINE_CLASS(BagItem, System::Object, "Assembly-CSharp.dll", "", "BagItem")
{
}

void BagItem::set_Count(int32_t count)
{
    Count = count;
    if (Ref<CountChanged> changed = OnCountChanged)
        changed->Invoke(count);
}

ORVEL_DEFINE_CLASS(BagModel, Singleton<BagModel>, "Assembly-CSharp.dll", "", "BagModel")
{
}

void BagModel::Ctor()
{
    Singleton<BagModel>::Ctor();
    Items = managed::New<ItemList>();
    Views = managed::New<ViewTable>();
}

void BagModel::OnItemList(managed::Array<int32_t>* itemIds, managed::Array<int32_t>* counts)
{
    if (itemIds == nullptr || itemIds->get_Length() == 0)
        return;
    // Both lists first: a short count list would leave the bag half applied and its view stale.
    const int32_t countLength = counts == nullptr ? -1 : counts->get_Length();
    if (countLength != itemIds->get_Length())
    {
        managed::LogRuntimeMessage(managed::kLogWarning, kUnequalListsLine, itemIds->get_Length(), countLength);
        return;
    }
    Ref<ConfigData> config = ConfigData::get_Instance();
    // The first item of each id, as FindItem finds it. A count handler may change the list, and a removal does:
    // after either the index is made again.
    static FirstIndexOfId firstOfId;
    bool indexed = false;
    auto find = [&](int32_t id) -> Ref<BagItem> {
        if (!indexed)
        {
            const int32_t held = Items->get_Count();
            firstOfId.Reset(held + itemIds->get_Length());
            for (int32_t i = 0; i < held; ++i)
            {
                BagItem* item = Items->get_Item(i).Get();
                if (item == nullptr || item->Info == nullptr)
                    return FindItem(id);  // fails where the search always did
                firstOfId.Add(item->get_ItemId(), i);
            }
            indexed = true;
        }
        const int32_t at = firstOfId.Find(id);
        return at < 0 ? nullptr : Items->get_Item(at);
    };
    for (int32_t i = 0; i < itemIds->get_Length(); ++i)
    {
        const int32_t id = (*itemIds)[i];
        const int32_t count = (*counts)[i];
        if (Ref<BagItem> held = find(id); held != nullptr)
        {
            if (held->OnCountChanged != nullptr || count < 1)
                indexed = false;
            held->set_Count(count);
            if (count < 1)
                RemoveItem(id);
            ModelTrace::Line("bag item %d count %d", id, count);
            continue;
        }
        Ref<BagItem> item = managed::New<BagItem>();
        if (id == kExchangeItemId)
            item->OnCountChanged = CountChanged::Create<&BagModel::OnExchangeItemCount>();
        if (item->OnCountChanged != nullptr)
            indexed = false;
        item->set_Count(count);
        Ref<ItemRow> row = config->GetItemRow(id);
        Ref<ItemInfo> info = managed::New<ItemInfo>();
        info->Value = row->value;
        info->Id = id;
        if (row->iconName != nullptr)
            info->Name = row->iconName;
        if (row->descriptionText != nullptr)
            info->Description = row->descriptionText;
        item->Info = info;
        Items->Add(item);
        if (indexed)
            firstOfId.Add(id, Items->get_Count() - 1);
        ModelTrace::Line("bag item %d added, count %d", id, count);
    }
    Ref<String> tag = String::New(kBagTag);
    RebuildView(tag);
    // The panel redraws only while shown: one the level never loaded has nothing to redraw.
    Ref<BagPanel> panel = KeptPanel(BagPanel::instance);
    if (panel != nullptr && panel->get_gameObject()->get_activeSelf())
        panel->Refresh();
}

void BagModel::SetCount(int32_t itemId, int32_t count)
{
    Ref<BagItem> item = FindItem(itemId);
    if (item == nullptr)
        return;
    item->set_Count(count);
    if (count < 1)
        RemoveItem(itemId);
}

void BagModel::RemoveItem(int32_t itemId)
{
    for (int32_t i = 0; i < Items->get_Count(); ++i)
    {
        if (Items->get_Item(i)->get_ItemId() == itemId)
        {
            Items->RemoveAt(i);
            return;
        }
    }
}

void BagModel::RebuildView(String* tag)
{
    Ref<ItemList> view;
    if (Views->TryGetValue(tag, view))
    {
        view->Clear();
    }
    else
    {
        view = managed::New<ItemList>();
        Views->set_Item(tag, view);
    }
    for (Ref<BagItem> item : *Items)
    {
        if (item->get_Count() < 1)
            continue;
        if (GameUtil::ItemHasTag(item->get_ItemId(), tag))
            view->Add(item);
    }
    view->Sort([](const Ref<BagItem>& a, const Ref<BagItem>& b) { return ItemOrder(a.Get(), b.Get()); });
}

int32_t BagModel::ItemOrder(BagItem* a, BagItem* b)
{
    const int32_t first = managed::NullCheck(a)->get_ItemId();
    const int32_t second = managed::NullCheck(b)->get_ItemId();
    if (first == second)
        return 0;
    return first > second ? -1 : 1;
}

Ref<BagItem> BagModel::FindItem(int32_t itemId)
{
    for (Ref<BagItem> item : *Items)
        if (item->get_ItemId() == itemId)
            return item;
    return nullptr;
}

Ref<BagItem> BagModel::GetItemAt(int32_t index)
{
    if (index < 0 || index >= Items->get_Count())
        return nullptr;
    return Items->get_Item(index);
}

int32_t BagModel::GetItemCount(int32_t itemId)
{
    Ref<BagItem> item = FindItem(itemId);
    return item == nullptr ? 0 : item->get_Count();
}

Ref<BagModel::ItemList> BagModel::GetView(String* key)
{
    Ref<ItemList> view;
    if (key == nullptr || !Views->TryGetValue(key, view))
        return nullptr;
    return view;
}

void BagModel::Reset()
{
    Items->Clear();
    Views->Clear();
    ModelTrace::Line("bag reset");
}

void BagModel::OnExchangeItemCount(int32_t count)
{
    managed::NullCheck(GameState::get_Instance()->get_MyPlayer().Get())->SetExchangeBalance(count);
}

void BagModel::OnSendResult(int32_t result, int32_t value)
{
    if (!BagInLobby())
        return;
    switch (result)
    {
    case 0: BagShowText(5661, true); break;
    case 1:
        if (BagPanelActive())
        {
            MoneyPanelTrace::Line("bag panel: text 6005 in the message box");
            BagShowText(6005, true);
        }
        else
            ItemGiveConfirmPanel::get_Instance()->OnGiveDone();
        break;
    case 2: BagShowText(5657, true); break;
    case 3: BagShowText(5656, true); break;
    case 5: BagShowValueText(6010, value); break;
    case 6: BagShowValueText(6011, value); break;
    default: break;
    }
    WaitingPanel::get_Instance()->Hide(kRequestWaitingReason);
}

void BagModel::OnAction2Result(int32_t result)
{
    if (!BagInLobby())
        return;
    switch (result)
    {
    case 0: BagShowText(5661, true); break;
    case 1: ItemSellPanel::get_Instance()->OnMessage60(); break;
    case 2: BagShowText(5657, true); break;
    case 3: BagShowText(5656, true); break;
    default: break;
    }
    WaitingPanel::get_Instance()->Hide(kRequestWaitingReason);
}

void BagModel::OnTargetResult(int32_t value1, int32_t value2, String* text)
{
    if (!BagInLobby())
        return;
    if (BagPanelActive())
        BagPanel::get_Instance()->OnResult(value1, value2, text);
    else
        ItemPanel::get_Instance()->OnResult(value1, value2, text);
    WaitingPanel::get_Instance()->Hide(kRequestWaitingReason);
}

void BagModel::RequestSendItems(int32_t targetId, managed::Array<int32_t>* itemIds, managed::Array<int32_t>* counts)
{
    WaitingPanel::get_Instance()->Show(kRequestWaitingReason, 0.0f);
    GameRequest::get_Instance()->SendItemsToPlayer(targetId, itemIds, counts);
}

void BagModel::RequestAction2(int32_t itemId, int32_t count)
{
    WaitingPanel::get_Instance()->Show(kRequestWaitingReason, 0.0f);
    GameRequest::get_Instance()->SendBagAction2(itemId, count);
}

void BagModel::RequestCheckTarget(int32_t targetId)
{
    WaitingPanel::get_Instance()->Show(kTargetWaitingReason, 0.0f);
    GameRequest::get_Instance()->SendCheckTarget(targetId);
}
