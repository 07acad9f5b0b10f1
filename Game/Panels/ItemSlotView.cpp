#include "Game/Panels/ItemSlotView.h"

#include "Game/Data/BagModel.h"
#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/Singleton.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Panels/ItemPopupPanel.h"
#include "Game/Panels/ItemSellPanel.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/ItemPanel.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using System::String;

ORVEL_DEFINE_CLASS(ItemSlotView, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ItemSlotView")
{
}

namespace
{
Ref<GameObject> SlotChild(ItemSlotView* view, const char* name)
{
    Ref<Transform> child = view->get_transform()->Find(String::New(name).Borrow());
    return OrvelEngine::Object::op_Implicit(child.Get()) ? child->get_gameObject() : nullptr;
}

template <typename T>
Ref<T> SlotPart(ItemSlotView* view, const char* name)
{
    Ref<GameObject> child = SlotChild(view, name);
    return child == nullptr ? nullptr : child->template GetComponent<T>();
}

void SlotSetActive(GameObject* button, bool active)
{
    if (OrvelEngine::Object::op_Implicit(button))
        button->SetActive(active);
}

void SlotShowSprite(PexaSprite* sprite, String* name)
{
    if (OrvelEngine::Object::op_Implicit(sprite))
        AtlasManager::get_Instance()->SetSprite(sprite, name, false);
}

int32_t SlotOwnedCount(int32_t itemRef)
{
    return Singleton<BagModel>::get_Instance()->GetItemCount(GameUtil::GetItemValue(itemRef));
}

void SlotShowNoItem()
{
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(ItemSlotView::kNoItemText).Borrow(), false);
}
} // namespace

void ItemSlotView::Awake()
{
    Ref<ItemSlotView> keep(this);
    backSprite = SlotPart<PexaSprite>(this, kBackName);
    icon = SlotPart<PexaSprite>(this, kIconName);
    sellButton = SlotChild(this, kSellButtonName);
    giveButton = SlotChild(this, kGiveButtonName);
    useButton = SlotChild(this, kUseButtonName);
    secondIcon = SlotPart<PexaSprite>(this, kSecondIconName);
    nameLabel = SlotPart<UILabel>(this, kNameLabelName);
    nameBackSprite = SlotPart<PexaSprite>(this, kNameBackName);
    countLabel = SlotPart<UILabel>(this, kCountLabelName);
    countBackSprite = SlotPart<PexaSprite>(this, kCountBackName);
    if (OrvelEngine::Object::op_Implicit(sellButton.Get()))
        PexaEventSink::For(sellButton)->onClick = PexaEventSink::Handler::Create<&ItemSlotView::OnSellClick>(this);
    if (OrvelEngine::Object::op_Implicit(giveButton.Get()))
        PexaEventSink::For(giveButton)->onClick = PexaEventSink::Handler::Create<&ItemSlotView::OnGiveClick>(this);
    if (OrvelEngine::Object::op_Implicit(useButton.Get()))
        PexaEventSink::For(useButton)->onClick = PexaEventSink::Handler::Create<&ItemSlotView::OnUseClick>(this);
    Ref<GameState> game = GameState::get_Instance();
    if (game->get_FishingScene() != nullptr)
    {
        SlotSetActive(useButton.Get(), true);
        SlotSetActive(sellButton.Get(), false);
        SlotSetActive(giveButton.Get(), false);
    }
    else if (game->get_LobbyController() != nullptr)
    {
        SlotSetActive(useButton.Get(), false);
        SlotSetActive(sellButton.Get(), true);
        SlotSetActive(giveButton.Get(), true);
    }
}

void ItemSlotView::SetItem(int32_t row)
{
    if (GameUtil::GetItemValue(row) == 0)
        return;
    itemRef = row;
    SlotShowSprite(icon.Get(), GameUtil::GetItemIconName(row).Borrow());
    Ref<ItemRow> item = ConfigData::get_Instance()->GetItemRow(GameUtil::GetItemValue(row));
    SlotShowSprite(secondIcon.Get(), item->iconName2.Get());
    if (OrvelEngine::Object::op_Implicit(nameLabel.Get()))
        nameLabel->set_text(String::Concat(String::New(kNamePrefix).Borrow(), GameUtil::GetItemText1(row).Borrow()).Borrow());
    const int32_t owned = SlotOwnedCount(row);
    if (OrvelEngine::Object::op_Implicit(countLabel.Get()))
        countLabel->set_text(bcl::Int32ToString(owned).Borrow());
    ownedCount = owned;
}

void ItemSlotView::OnUseClick(GameObject* /*button*/)
{
    Ref<ItemSlotView> keep(this);
    FishingHud::PlayClick();
    if (SlotOwnedCount(itemRef) <= 0)
    {
        SlotShowNoItem();
        return;
    }
    const int32_t gun = itemRef == 2 ? kSecondItemGun : itemRef == 1 ? kFirstItemGun : -1;
    if (Ref<FishingSceneController> scene = GameState::get_Instance()->get_FishingScene(); scene != nullptr)
        scene->OnItemUsed(gun);
    managed::NullCheck(ItemPopupPanel::get_Instance())->Hide();
}

void ItemSlotView::OnSellClick(GameObject* /*button*/)
{
    Ref<ItemSlotView> keep(this);
    FishingHud::PlayClick();
    if (ownedCount <= 0)
    {
        SlotShowNoItem();
        return;
    }
    managed::NullCheck(ItemPopupPanel::get_Instance())->ShowSellView();
    managed::NullCheck(ItemSellPanel::get_Instance())->Show(itemRef);
}

void ItemSlotView::OnGiveClick(GameObject* /*button*/)
{
    Ref<ItemSlotView> keep(this);
    FishingHud::PlayClick();
    if (ownedCount <= 0)
    {
        SlotShowNoItem();
        return;
    }
    managed::NullCheck(ItemPopupPanel::get_Instance())->ShowGiveView();
    managed::NullCheck(ItemPanel::get_Instance())->ShowItem(itemRef);
}
