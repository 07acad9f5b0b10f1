#include "Game/Panels/BagPanel.h"

#include <string>

#include "Game/Data/ColorPalette.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/ConfigRows.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/SessionModel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/MoneyNumbers.h"
#include "Game/Shell/MoneyPanelLayout.h"
#include "Game/Shell/MoneyPanelTrace.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Physics/Collider.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaScrollArea.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;
namespace names = moneypanels::bag;

ORVEL_DEFINE_CLASS(BagSlot, System::Object, "Assembly-CSharp.dll", "", "BagSlot")
{
}

ORVEL_DEFINE_CLASS(BagPanel, PanelBase, "Assembly-CSharp.dll", "", "BagPanel")
{
}

namespace
{
void BagShowText(int32_t textId)
{
    MoneyPanelTrace::Line("bag panel: text %d in the message box", textId);
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(textId).Borrow(), false);
}

void BagSetText(UILabel* label, String* text)
{
    if (panelchildren::Exists(label))
        label->set_text(text);
}

void BagCaption(GameObject* input, int32_t textId)
{
    BagSetText(panelchildren::ChildPart<UILabel>(input, names::kCaption).Borrow(), GameUtil::GetText(textId).Borrow());
}

// An input for a player's code: the default keyboard and letters and digits only, capitals lowered.
Ref<UIInput> BagRecipientInput(BagPanel* panel, const char* path, int32_t captionText)
{
    Ref<GameObject> object = panelchildren::Child(panel, path);
    BagCaption(object, captionText);
    Ref<UIInput> input = object != nullptr ? object->GetComponent<UIInput>() : nullptr;
    if (panelchildren::Exists(input.Get()))
    {
        input->keyboardKind = 0;
        input->inputRule = PexaInputRule::LowercaseId;
    }
    return input;
}

Ref<String> BagTrimmed(UIInput* input)
{
    Ref<String> value = panelchildren::Exists(input) ? input->get_value() : nullptr;
    return value == nullptr ? Ref<String>(String::Empty()) : value->Trim();
}

void BagClear(UIInput* input)
{
    if (panelchildren::Exists(input))
        input->set_value(String::Empty());
}

// The player's number in a code: the marker, then a whole number.
bool BagRecipient(String* code, int32_t& id)
{
    if (String::IsNullOrEmpty(code) || code->get_Chars(0) != BagPanel::kRecipientMarker)
        return false;
    return moneynumbers::ReadWhole32(code->Substring(1).Borrow(), id);
}

Ref<String> BagItemName(BagItem* item)
{
    Ref<ItemRow> row = ConfigData::get_Instance()->GetItemRow(item->get_ItemId());
    return row == nullptr || row->titleText == nullptr ? Ref<String>(String::Empty()) : row->titleText;
}

Ref<String> BagIconName(BagItem* item)
{
    Ref<ItemInfo> info = item->get_Info();
    return info == nullptr || info->Name == nullptr ? Ref<String>(String::Empty()) : info->Name;
}

void BagSprite(PexaSprite* sprite, String* name)
{
    if (panelchildren::Exists(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, name, false);
}

void BagPlace(GameObject* object, Transform* parent, float x, float y)
{
    Ref<Transform> placed = object->get_transform();
    placed->set_parent(parent);
    placed->set_localScale(OrvelEngine::Vector3{1.0f, 1.0f, 1.0f});
    placed->set_localPosition(OrvelEngine::Vector3{x, y, 0.0f});
}
} // namespace

void BagPanel::Ctor()
{
    PanelBase::Ctor();
    slots = managed::Array<BagSlot>::New(kSlotCount);
    nameBuilder = managed::New<System::Text::StringBuilder>();
}

managed::NullChecked<BagPanel> BagPanel::get_Instance()
{
    return LoadedPanel<BagPanel>(instance, kPrefabName);
}

void BagPanel::OnInit_Impl()
{
    Ref<BagPanel> keep(this);
    using panelchildren::Child;
    using panelchildren::ChildPart;
    using panelchildren::OnClick;
    page = kSetUp;
    nameBuilder = managed::New<System::Text::StringBuilder>();
    OnClick<&BagPanel::OnClose>(Child(this, names::kCloseButton).Borrow(), this);
    OnClick<&BagPanel::OnClose>(Child(this, names::kBackButton).Borrow(), this);
    titleLabel = ChildPart<UILabel>(this, names::kTitle);
    BagSetText(titleLabel, GameUtil::GetText(kTitleText).Borrow());
    if (panelchildren::Exists(titleLabel.Get()))
        titleLabel->set_color(ColorPalette::Get(kTitleColourEntry));
    mainPage = Child(this, names::kMainPage);
    panelchildren::SetShown(mainPage, true);
    giveButton = Child(this, names::kGiveButton);
    OnClick<&BagPanel::OnGiveButton>(giveButton.Get(), this);
    slotHint = Child(this, names::kSlotHint);
    BagSetText(ChildPart<UILabel>(this, names::kSlotHint).Borrow(), GameUtil::GetText(kSlotHintText).Borrow());
    gridRoot = Child(this, names::kGrid);
    gridScroll = ChildPart<PexaScrollArea>(this, names::kGrid);
    cellTemplate = Child(this, names::kCellTemplate);
    panelchildren::SetShown(cellTemplate, false);
    emptyNotice = Child(this, names::kEmptyNotice);
    BagSetText(ChildPart<UILabel>(this, names::kEmptyNotice).Borrow(), GameUtil::GetText(kEmptyText).Borrow());
    detailArea = Child(this, names::kDetailArea);
    OnClick<&BagPanel::OnMultiModeButton>(Child(this, names::kDetailButton).Borrow(), this);
    slotArea = Child(this, names::kSlotArea);
    Ref<GameObject> slotTemplate = Child(this, names::kSlotTemplate);
    for (int32_t i = 0; i < kSlotCount && panelchildren::Exists(slotArea.Get()); ++i)
    {
        Ref<GameObject> slot = SlotObject(i);
        if (slot == nullptr && panelchildren::Exists(slotTemplate.Get()))
        {
            slot = managed::As<GameObject>(OrvelEngine::Object::Instantiate(slotTemplate.Get()));
            if (slot == nullptr)
                break;
            slot->set_name(String::Concat(String::New(names::kCellPrefix).Borrow(), bcl::Int32ToString(i).Borrow()).Borrow());
            BagPlace(slot, slotArea->get_transform().Borrow(), i % 2 == 0 ? -names::kSlotX : names::kSlotX,
                     names::kSlotTopY - names::kSlotStepY * static_cast<float>(i / 2));
        }
        if (slot == nullptr)
            continue;
        slot->SetActive(true);
        OnClick<&BagPanel::OnSlotMinus>(Child(slot.Get(), names::kSlotMinus).Borrow(), this);
        OnClick<&BagPanel::OnSlotPlus>(Child(slot.Get(), names::kSlotPlus).Borrow(), this);
    }
    panelchildren::SetShown(slotTemplate, false);
    OnClick<&BagPanel::OnMultiSend>(Child(this, names::kSlotSendButton).Borrow(), this);
    OnClick<&BagPanel::OnBackToNormal>(Child(this, names::kSlotBackButton).Borrow(), this);
    slotRecipientInput = BagRecipientInput(this, names::kSlotRecipientInput, kRecipientCaptionText);
    giveForm = Child(this, names::kGiveForm);
    OnClick<&BagPanel::OnGiveConfirm>(Child(this, names::kFormConfirmButton).Borrow(), this);
    OnClick<&BagPanel::OnBackToNormal>(Child(this, names::kFormCancelButton).Borrow(), this);
    recipientInput = BagRecipientInput(this, names::kFormRecipientInput, kRecipientCaptionText);
    BagCaption(Child(this, names::kFormCountInput).Borrow(), kCountCaptionText);
    countInput = ChildPart<UIInput>(this, names::kFormCountInput);
    confirmDialog = Child(this, names::kConfirmDialog);
    OnClick<&BagPanel::OnConfirmSend>(Child(this, names::kDialogConfirmButton).Borrow(), this);
    OnClick<&BagPanel::OnCloseOverlay>(Child(this, names::kDialogCancelButton).Borrow(), this);
    OnClick<&BagPanel::OnCloseOverlay>(Child(this, names::kDialogCloseButton).Borrow(), this);
    confirmText = ChildPart<UILabel>(this, names::kDialogText);
    if (panelchildren::Exists(confirmText.Get()))
        confirmText->set_color(ColorPalette::Get(kTitleColourEntry));
    get_gameObject()->SetActive(false);
}

void BagPanel::OnOpen_Impl()
{
    Ref<BagPanel> keep(this);
    EnsureInit();
    get_gameObject()->SetActive(true);
    Refresh();
}

int32_t BagPanel::ItemCount()
{
    return items == nullptr ? 0 : items->get_Count();
}

Ref<BagItem> BagPanel::ItemAt(int32_t index)
{
    return index >= 0 && index < ItemCount() ? items->get_Item(index) : nullptr;
}

bool BagPanel::InMultiMode()
{
    return panelchildren::IsShown(slotArea);
}

Ref<GameObject> BagPanel::SlotObject(int32_t slot)
{
    nameBuilder->Clear()->Append(names::kCellPrefix)->Append(slot);
    return panelchildren::Child(slotArea.Get(), nameBuilder->ToString()->ToUtf8().c_str());
}

int32_t BagPanel::IndexIn(GameObject* named)
{
    Ref<String> name = managed::NullCheck(named)->get_name();
    return bcl::ParseInt32(name->Substring(static_cast<int32_t>(sizeof(names::kCellPrefix) - 1)).Borrow());
}

void BagPanel::EmptySlots()
{
    for (int32_t i = 0; i < kSlotCount; ++i)
        (*slots)[i] = nullptr;
}

void BagPanel::Refresh()
{
    Ref<BagPanel> keep(this);
    items = BagModel::get_Instance()->GetView(String::New(BagModel::kBagTag).Borrow());
    ShowPage(ItemCount() == 0 ? kNothing : page);
}

void BagPanel::ShowPage(int32_t type)
{
    Ref<BagPanel> keep(this);
    panelchildren::SetShown(emptyNotice, type == kNothing);
    if (type == kNothing)
    {
        for (GameObject* hidden : {detailArea.Get(), slotArea.Get(), giveButton.Get(), slotHint.Get()})
            panelchildren::SetShown(hidden, false);
    }
    else
    {
        if (page == kSetUp || type == kMulti || type == kNormal)
        {
            const bool multi = type == kMulti;
            BagSetText(titleLabel, GameUtil::GetText(multi ? kMultiTitleText : kTitleText).Borrow());
            panelchildren::SetShown(detailArea, !multi);
            panelchildren::SetShown(giveButton, !multi);
            panelchildren::SetShown(slotHint, multi);
            panelchildren::SetShown(slotArea, multi);
            if (multi)
            {
                selectedIndex = 0;
            }
            else
            {
                EmptySlots();
                BagClear(slotRecipientInput);
            }
        }
        panelchildren::SetShown(giveForm, type == kGiveForm);
        panelchildren::SetShown(confirmDialog, type == kConfirmation);
        page = type;
    }
    RebuildGrid();
}

void BagPanel::RebuildGrid()
{
    Ref<BagPanel> keep(this);
    if (!panelchildren::Exists(gridRoot.Get()))
        return;
    const int32_t n = ItemCount();
    if (panelchildren::Exists(gridScroll.Get()))
    {
        gridScroll->set_enabled(n > kLeastCells);
        gridScroll->ResetPosition();
    }
    const int32_t cells = std::max(3 * ((n + 2) / 3), kLeastCells);
    Ref<Transform> grid = gridRoot->get_transform();
    for (int32_t i = 0; i < cells; ++i)
    {
        nameBuilder->Clear()->Append(names::kCellPrefix)->Append(i);
        Ref<String> name = nameBuilder->ToString();
        Ref<GameObject> cell;
        if (i < grid->get_childCount())
            if (Ref<Transform> found = grid->Find(name.Get()); panelchildren::Exists(found.Get()))
                cell = found->get_gameObject();
        if (cell == nullptr)
        {
            if (!panelchildren::Exists(cellTemplate.Get()))
                return;
            cell = managed::As<GameObject>(OrvelEngine::Object::Instantiate(cellTemplate.Get()));
            if (cell == nullptr)
                return;
            cell->set_name(name);
            BagPlace(cell, grid, static_cast<float>(i % 3 - 1) * names::kCellStepX,
                     names::kCellTopY - names::kCellStepY * static_cast<float>(i / 3));
            panelchildren::OnClick<&BagPanel::OnItemClick>(cell.Get(), this);
            cell->SetActive(true);
        }
        const bool filled = i < n;
        Ref<Transform> cellTransform = cell->get_transform();
        for (int32_t c = 0; c < cellTransform->get_childCount(); ++c)
            cellTransform->GetChild(c)->get_gameObject()->SetActive(filled);
        if (Ref<OrvelEngine::Collider> collider = cell->GetComponent<OrvelEngine::Collider>(); panelchildren::Exists(collider.Get()))
            collider->set_enabled(filled);
        BagSprite(cell->GetComponent<PexaSprite>().Borrow(),
                  String::New(filled ? names::kFullCellSprite : names::kEmptyCellSprite).Borrow());
        if (filled)
            RefreshCell(i);
    }
    // Cells past the grid's rows (a bag that shrank) hold nothing to show or tap.
    for (int32_t i = cells; i < grid->get_childCount(); ++i)
        grid->GetChild(i)->get_gameObject()->SetActive(false);
    for (int32_t i = 0; i < cells && i < grid->get_childCount(); ++i)
        grid->GetChild(i)->get_gameObject()->SetActive(true);
    if (MainRoadTrace::IsOn())
    {
        std::string owned;
        for (int32_t i = 0; i < n; ++i)
            owned += (i == 0 ? "" : ", ") + std::to_string(ItemAt(i)->get_ItemId()) + " x" + std::to_string(ItemAt(i)->get_Count());
        MoneyPanelTrace::Line("bag panel: %d items in %d cells (%s), page %d", n, cells, owned.c_str(), page);
    }
    RefreshDetail();
}

void BagPanel::RefreshCell(int32_t index)
{
    Ref<BagPanel> keep(this);
    Ref<BagItem> item = ItemAt(index);
    if (item == nullptr || !panelchildren::Exists(gridRoot.Get()))
        return;
    nameBuilder->Clear()->Append(names::kCellPrefix)->Append(index);
    Ref<Transform> found = gridRoot->get_transform()->Find(nameBuilder->ToString().Borrow());
    if (!panelchildren::Exists(found.Get()))
        return;
    Ref<GameObject> cell = found->get_gameObject();
    bool marked = false;
    if (panelchildren::IsShown(detailArea))
        marked = index == selectedIndex;
    else if (InMultiMode())
        for (int32_t s = 0; s < kSlotCount; ++s)
            marked = marked || ((*slots)[s] != nullptr && (*slots)[s]->itemIndex == index);
    panelchildren::SetShown(panelchildren::Child(cell.Get(), names::kCellMarker).Borrow(), marked);
    BagSprite(panelchildren::ChildPart<PexaSprite>(cell.Get(), names::kCellIcon).Borrow(), BagIconName(item).Borrow());
    BagSetText(panelchildren::ChildPart<UILabel>(cell.Get(), names::kCellCount).Borrow(),
               bcl::Int32ToString(item->get_Count()).Borrow());
}

void BagPanel::RefreshDetail()
{
    Ref<BagPanel> keep(this);
    if (ItemCount() == 0)
        return;
    if (panelchildren::IsShown(detailArea))
    {
        Ref<BagItem> item = ItemAt(selectedIndex);
        if (item == nullptr)
            return;
        BagSprite(panelchildren::ChildPart<PexaSprite>(this, names::kDetailIcon).Borrow(), BagIconName(item).Borrow());
        Ref<String> description = item->get_Info()->Description;
        BagSetText(panelchildren::ChildPart<UILabel>(this, names::kDetailLabel).Borrow(),
                   bcl::Format(GameUtil::GetText(kDetailText).Borrow(), BagItemName(item), item->get_Count(),
                               description == nullptr ? Ref<String>(String::Empty()) : description)
                       .Borrow());
        return;
    }
    if (!InMultiMode())
        return;
    for (int32_t s = 0; s < kSlotCount; ++s)
    {
        Ref<GameObject> slot = SlotObject(s);
        if (slot == nullptr)
            continue;
        Ref<BagSlot> held = (*slots)[s];
        Ref<BagItem> item = held == nullptr ? nullptr : ItemAt(held->itemIndex);
        BagSprite(panelchildren::ChildPart<PexaSprite>(slot.Get(), names::kSlotIcon).Borrow(),
                  item == nullptr ? String::New(names::kEmptySlotSprite).Borrow() : BagIconName(item).Borrow());
        BagSetText(panelchildren::ChildPart<UILabel>(slot.Get(), names::kSlotCount).Borrow(),
                   (held == nullptr ? Ref<String>(String::Empty()) : bcl::Int32ToString(held->count)).Borrow());
    }
}

void BagPanel::OnItemClick(GameObject* cell)
{
    Ref<BagPanel> keep(this);
    Ref<GameObject> clicked(cell);
    panelchildren::PlayClick();
    const int32_t index = IndexIn(clicked);
    if (panelchildren::IsShown(detailArea))
    {
        const int32_t previous = selectedIndex;
        selectedIndex = index;
        RefreshCell(previous);
        RefreshCell(index);
    }
    else if (InMultiMode())
    {
        Ref<BagItem> item = ItemAt(index);
        if (item == nullptr)
            return;
        const int32_t id = item->get_ItemId();
        int32_t held = -1, empty = -1;
        for (int32_t s = 0; s < kSlotCount; ++s)
        {
            if ((*slots)[s] != nullptr && (*slots)[s]->itemId == id && held < 0)
                held = s;
            if ((*slots)[s] == nullptr && empty < 0)
                empty = s;
        }
        if (held >= 0)
        {
            (*slots)[held] = nullptr;
        }
        else if (empty >= 0)
        {
            Ref<BagSlot> slot = managed::New<BagSlot>();
            slot->itemId = id;
            slot->count = 1;
            slot->itemIndex = index;
            (*slots)[empty] = slot;
        }
        RefreshCell(index);
    }
    RefreshDetail();
}

void BagPanel::OnSlotMinus(GameObject* button)
{
    Ref<BagPanel> keep(this);
    Ref<GameObject> clicked(button);
    panelchildren::PlayClick();
    const int32_t s = IndexIn(managed::NullCheck(clicked->get_transform()->get_parent().Get())->get_gameObject().Borrow());
    if (s < 0 || s >= kSlotCount || (*slots)[s] == nullptr)
        return;
    Ref<BagSlot> slot = (*slots)[s];
    if (--slot->count < 1)
        (*slots)[s] = nullptr;
    RefreshCell(slot->itemIndex);
    RefreshDetail();
}

void BagPanel::OnSlotPlus(GameObject* button)
{
    Ref<BagPanel> keep(this);
    Ref<GameObject> clicked(button);
    panelchildren::PlayClick();
    const int32_t s = IndexIn(managed::NullCheck(clicked->get_transform()->get_parent().Get())->get_gameObject().Borrow());
    if (s < 0 || s >= kSlotCount || (*slots)[s] == nullptr)
        return;
    Ref<BagSlot> slot = (*slots)[s];
    Ref<BagItem> item = ItemAt(slot->itemIndex);
    if (item != nullptr && slot->count < item->get_Count())
        ++slot->count;
    RefreshCell(slot->itemIndex);
    RefreshDetail();
}

void BagPanel::OnGiveButton(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    ShowPage(kGiveForm);
    BagClear(recipientInput);
    BagClear(countInput);
}

void BagPanel::OnMultiModeButton(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    ShowPage(kMulti);
}

void BagPanel::OnBackToNormal(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    ShowPage(kNormal);
}

void BagPanel::OnCloseOverlay(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    ShowPage(kOverlaysClosed);
}

void BagPanel::OnClose(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    get_gameObject()->SetActive(false);
    if (page == kMulti)
        page = kNormal;
}

void BagPanel::OnGiveConfirm(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    Ref<String> recipient = BagTrimmed(recipientInput);
    if (recipient->get_Length() == 0)
    {
        BagShowText(kNoRecipientText);
        return;
    }
    // A count that is no whole number is refused as a missing one is.
    int32_t count = 0;
    if (!moneynumbers::ReadWhole32(BagTrimmed(countInput).Borrow(), count) || count <= 0)
    {
        BagShowText(kNoCountText);
        return;
    }
    Ref<BagItem> item = ItemAt(selectedIndex);
    if (item == nullptr || count > item->get_Count())
    {
        BagShowText(kAboveOwnedText);
        return;
    }
    ShowPage(kNormal);
    int32_t id = 0;
    if (!BagRecipient(recipient, id))
    {
        SessionModel::OnResultCode(kBadRecipientCode);
        return;
    }
    MoneyPanelTrace::Line("bag panel: asking for player %d", id);
    BagModel::RequestCheckTarget(id);
}

void BagPanel::OnMultiSend(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    Ref<String> recipient = BagTrimmed(slotRecipientInput);
    if (recipient->get_Length() == 0)
    {
        BagShowText(kNoRecipientText);
        return;
    }
    bool filled = false;
    for (int32_t s = 0; s < kSlotCount; ++s)
    {
        Ref<BagSlot> slot = (*slots)[s];
        if (slot == nullptr)
            continue;
        filled = true;
        Ref<BagItem> item = ItemAt(slot->itemIndex);
        if (item == nullptr || slot->count > item->get_Count())
        {
            BagShowText(kAboveOwnedText);
            return;
        }
    }
    if (!filled)
    {
        BagShowText(kNoCountText);
        return;
    }
    int32_t id = 0;
    if (!BagRecipient(recipient, id))
    {
        SessionModel::OnResultCode(kBadRecipientCode);
        return;
    }
    MoneyPanelTrace::Line("bag panel: asking for player %d", id);
    BagModel::RequestCheckTarget(id);
}

Ref<String> BagPanel::Summary()
{
    Ref<System::Text::StringBuilder> text = managed::New<System::Text::StringBuilder>();
    if (!InMultiMode())
    {
        Ref<BagItem> item = ItemAt(selectedIndex);
        if (item != nullptr)
            text->Append(BagItemName(item).Borrow())->Append(kCountSeparator)->Append(BagTrimmed(countInput).Borrow());
        return text->ToString();
    }
    int32_t shown = 0;
    for (int32_t s = 0; s < kSlotCount; ++s)
    {
        Ref<BagSlot> slot = (*slots)[s];
        Ref<BagItem> item = slot == nullptr ? nullptr : ItemAt(slot->itemIndex);
        if (item == nullptr)
            continue;
        if (shown == 1 || shown == 3)
            text->Append(kFirstSummarySeparator);
        else if (shown == 2)
            text->Append(kSecondSummarySeparator);
        text->Append(BagItemName(item).Borrow())->Append(kCountSeparator)->Append(slot->count);
        ++shown;
    }
    return text->ToString();
}

void BagPanel::OnResult(int32_t value1, int32_t /*value2*/, String* text)
{
    Ref<BagPanel> keep(this);
    Ref<String> name = text == nullptr ? Ref<String>(String::Empty()) : Ref<String>(text);
    ShowPage(kConfirmation);
    Ref<String> summary = Summary();
    BagSetText(confirmText, bcl::Format(GameUtil::GetText(kConfirmText).Borrow(), bcl::Int32ToString(value1), name, summary).Borrow());
    managed::NullCheck(WaitingPanel::get_Instance())->Hide(BagModel::kTargetWaitingReason);
    MoneyPanelTrace::Line("bag panel: confirm %s to player %d, %s", summary->ToUtf8().c_str(), value1, name->ToUtf8().c_str());
}

void BagPanel::OnConfirmSend(GameObject* /*button*/)
{
    Ref<BagPanel> keep(this);
    panelchildren::PlayClick();
    const bool multi = InMultiMode();
    // The code is read before the normal mode comes back, which empties the multi mode's input.
    Ref<String> code = BagTrimmed(multi ? slotRecipientInput.Get() : recipientInput.Get());
    int32_t id = 0;
    const bool known = !String::IsNullOrEmpty(code.Get()) &&
                       moneynumbers::ReadWhole32((code->get_Chars(0) == kRecipientMarker ? code->Substring(1) : code).Borrow(), id);
    Ref<managed::Array<int32_t>> ids, counts;
    if (multi)
    {
        int32_t filled = 0;
        for (int32_t s = 0; s < kSlotCount; ++s)
            filled += (*slots)[s] != nullptr ? 1 : 0;
        ids = managed::Array<int32_t>::New(filled);
        counts = managed::Array<int32_t>::New(filled);
        for (int32_t s = 0, k = 0; s < kSlotCount; ++s)
        {
            if (Ref<BagSlot> slot = (*slots)[s])
            {
                (*ids)[k] = slot->itemId;
                (*counts)[k++] = slot->count;
            }
        }
    }
    else
    {
        int32_t count = 0;
        Ref<BagItem> item = ItemAt(selectedIndex);
        if (item == nullptr || !moneynumbers::ReadWhole32(BagTrimmed(countInput).Borrow(), count))
        {
            ShowPage(kNormal);
            BagShowText(kNoCountText);
            return;
        }
        ids = managed::Array<int32_t>::New(1);
        counts = managed::Array<int32_t>::New(1);
        (*ids)[0] = item->get_ItemId();
        (*counts)[0] = count;
    }
    ShowPage(kNormal);
    if (!known)
    {
        SessionModel::OnResultCode(kBadRecipientCode);
        return;
    }
    MoneyPanelTrace::Line("bag panel: sending %d kinds of item to player %d", ids->get_Length(), id);
    BagModel::RequestSendItems(id, ids, counts);
}
