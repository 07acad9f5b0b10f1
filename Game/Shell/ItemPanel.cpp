#include "Game/Shell/ItemPanel.h"

#include "Game/Data/BagModel.h"
#include "Game/Data/ColorPalette.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/SessionModel.h"
#include "Game/Data/Singleton.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/ItemActionPanel.h"
#include "Game/Panels/ItemGiveConfirmPanel.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AtlasManager.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UIInput.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;

ORVEL_DEFINE_CLASS(ItemPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemPanel")
{
}

namespace
{
Ref<GameObject> ItemPanelChild(ItemPanel* panel, const char* name)
{
    Ref<Transform> child = panel->get_transform()->Find(String::New(name).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}

template <typename T>
Ref<T> ItemPanelPart(ItemPanel* panel, const char* name)
{
    return ItemPanelChild(panel, name)->template GetComponent<T>();
}

// A whole number of decimal digits only (no sign, no spaces) that fits 32 bits.
bool ItemPanelWholeNumber(String* text, int32_t& value)
{
    if (String::IsNullOrEmpty(text))
        return false;
    for (int32_t i = 0; i < text->get_Length(); ++i)
        if (text->get_Chars(i) < u'0' || text->get_Chars(i) > u'9')
            return false;
    return bcl::TryParseInt32(text, value);
}

// Digits only, but more than 32 bits hold.
bool ItemPanelOverlongNumber(String* text)
{
    int32_t ignored = 0;
    if (String::IsNullOrEmpty(text) || ItemPanelWholeNumber(text, ignored))
        return false;
    for (int32_t i = 0; i < text->get_Length(); ++i)
        if (text->get_Chars(i) < u'0' || text->get_Chars(i) > u'9')
            return false;
    return true;
}

void ItemPanelShowText(int32_t textId)
{
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(textId).Borrow(), false);
}

Ref<String> ItemPanelTrimmed(UIInput* input)
{
    Ref<String> value = input->get_value();
    return value == nullptr ? String::New("") : value->Trim();
}
} // namespace

void ItemPanel::Ctor()
{
    PanelBase::Ctor();
}

managed::NullChecked<ItemPanel> ItemPanel::get_Instance()
{
    return LoadedPanel<ItemPanel>(instance, kPrefabName);
}

void ItemPanel::OnInit_Impl()
{
    Ref<ItemPanel> keep(this);
    frameSprite1 = ItemPanelPart<PexaSprite>(this, kFrame1Name);
    frameSprite2 = ItemPanelPart<PexaSprite>(this, kFrame2Name);
    itemIcon = ItemPanelPart<PexaSprite>(this, kIconName);
    ownedLabel = ItemPanelPart<UILabel>(this, kOwnedName);
    frameSprite3 = ItemPanelPart<PexaSprite>(this, kFrame3Name);
    targetInput = ItemPanelPart<UIInput>(this, kTargetInputName);
    targetInputSprite = ItemPanelPart<PexaSprite>(this, kTargetInputName);
    hintLabel = ItemPanelPart<UILabel>(this, kHintName);
    countInput = ItemPanelPart<UIInput>(this, kCountInputName);
    frameSprite4 = ItemPanelPart<PexaSprite>(this, kFrame4Name);
    button1 = ItemPanelChild(this, kSubmitButtonName);
    button2 = ItemPanelChild(this, kMaxButtonName);
    closeButton = ItemPanelChild(this, kCloseButtonName);
    spareObject = ItemPanelChild(this, kSpareName);
    managed::NullCheck(targetInput.Get())->inputRule = PexaInputRule::LowercaseId;
    PexaEventSink::For(button1)->onClick = PexaEventSink::Handler::Create<&ItemPanel::OnSubmitClicked>(this);
    PexaEventSink::For(button2)->onClick = PexaEventSink::Handler::Create<&ItemPanel::OnFillMaxClicked>(this);
    PexaEventSink::For(closeButton)->onClick = PexaEventSink::Handler::Create<&ItemPanel::OnCloseClicked>(this);
    EventDelegate::Add(managed::NullCheck(countInput.Get())->onChange.Get(),
                       EventDelegate::Callback::Create<&ItemPanel::OnCountChanged>(this).Borrow());
}

int32_t ItemPanel::OwnedCount()
{
    return Singleton<BagModel>::get_Instance()->GetItemCount(GameUtil::GetItemValue(itemId));
}

void ItemPanel::ShowItem(int32_t item)
{
    Ref<ItemPanel> keep(this);
    EnsureInit();
    managed::NullCheck(ItemPopupPanel::get_Instance())->ShowKind(ItemPopupPanel::kGiveView);
    itemId = item;
    AtlasManager::get_Instance()->SetSprite(managed::NullCheck(itemIcon.Get()), GameUtil::GetItemIconName(item).Borrow(), false);
    targetInput->set_value(String::New("").Borrow());
    countInput->set_value(String::New("").Borrow());
    ownedLabel->set_text(bcl::Int32ToString(OwnedCount()).Borrow());
    ownedLabel->set_color(ColorPalette::Get(kOwnedColourEntry));
    hintLabel->set_text(GameUtil::GetText(kHintText).Borrow());
    MainRoadTrace::GiveViewShown(item, OwnedCount());
}

void ItemPanel::OnCountChanged()
{
    Ref<ItemPanel> keep(this);
    Ref<String> typed = managed::NullCheck(countInput.Get())->get_value();
    if (String::IsNullOrEmpty(typed.Get()))
        return;
    int32_t count = 0;
    int32_t owned = 0;
    Ref<String> ownedText = ownedLabel->get_text();
    if (!bcl::TryParseInt32(ownedText.Get(), owned))
        return;
    // Digits beyond 32 bits are more than anyone owns.
    const bool above = ItemPanelWholeNumber(typed.Get(), count) ? count > owned : ItemPanelOverlongNumber(typed.Get());
    if (above)
        countInput->set_value(ownedText.Get());
}

void ItemPanel::OnFillMaxClicked(GameObject* /*button*/)
{
    Ref<ItemPanel> keep(this);
    managed::NullCheck(countInput.Get())->set_value(ownedLabel->get_text().Borrow());
    FishingHud::PlayClick();
}

void ItemPanel::OnSubmitClicked(GameObject* /*button*/)
{
    Ref<ItemPanel> keep(this);
    FishingHud::PlayClick();
    if (OwnedCount() <= 0)
        return;
    Ref<String> target = ItemPanelTrimmed(managed::NullCheck(targetInput.Get()));
    if (target->get_Length() == 0)
    {
        ItemPanelShowText(kNoTargetText);
        return;
    }
    // A count that is no whole number fails its check as an empty one does.
    int32_t count = 0;
    if (!ItemPanelWholeNumber(ItemPanelTrimmed(managed::NullCheck(countInput.Get())).Borrow(), count) || count <= 0)
    {
        ItemPanelShowText(kNoCountText);
        return;
    }
    // So does a number after the prefix that is none.
    int32_t number = 0;
    if (target->get_Chars(0) != kTargetPrefix || !ItemPanelWholeNumber(target->Substring(1).Borrow(), number))
    {
        SessionModel::OnResultCode(kBadTargetCode);
        return;
    }
    BagModel::RequestCheckTarget(number);
}

void ItemPanel::OnResult(int32_t target, int32_t second, String* text)
{
    Ref<ItemPanel> keep(this);
    Ref<String> name(text);
    managed::NullCheck(WaitingPanel::get_Instance())->Hide(BagModel::kTargetWaitingReason);
    // The count may have been changed while the server looked: one that is no longer a count sends nothing.
    Ref<String> countText = managed::NullCheck(countInput.Get())->get_value();
    int32_t count = 0;
    if (!ItemPanelWholeNumber(countText.Get(), count) || count <= 0)
    {
        ItemPanelShowText(kNoCountText);
        return;
    }
    Ref<ItemGiveConfirmPanel> confirm = ItemGiveConfirmPanel::get_Instance().Get();
    managed::NullCheck(confirm.Get())->Open();
    confirm->Show(countText.Get(), GameUtil::GetItemTitle(itemId).Borrow(),
                  name.Get(), target, second);
}

void ItemPanel::OnBackClicked(GameObject* /*button*/)
{
    Ref<ItemPanel> keep(this);
    managed::NullCheck(ItemActionPanel::get_Instance())->Show();
    managed::NullCheck(ItemPopupPanel::get_Instance())->ShowKind(ItemPopupPanel::kListView);
    Hide();
    FishingHud::PlayClick();
}

void ItemPanel::OnCloseClicked(GameObject* /*button*/)
{
    Ref<ItemPanel> keep(this);
    FishingHud::PlayClick();
    Hide();
    managed::NullCheck(ItemPopupPanel::get_Instance())->Hide();
}

void ItemPanel::Show()
{
    SetVisible(true);
}

void ItemPanel::Hide()
{
    SetVisible(false);
}
