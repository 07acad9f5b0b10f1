#include "Game/Panels/ItemGiveConfirmPanel.h"

#include "Game/Data/BagModel.h"
#include "Game/Data/GameUtil.h"
#include "Game/Fishing/FishingSceneHud.h"
#include "Game/Net/MainRoadTrace.h"
#include "Game/Panels/LobbyPanelTrace.h"
#include "Game/Panels/MessageBox.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Shell/ItemPanel.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaEventSink.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
using IntList = System::Collections::Generic::List<int32_t>;

ORVEL_DEFINE_CLASS(ItemGiveConfirmPanel, PanelBase, "Assembly-CSharp.dll", "", "ItemGiveConfirmPanel")
{
}

namespace
{
Ref<GameObject> GiveConfirmChild(ItemGiveConfirmPanel* panel, const char* name)
{
    Ref<OrvelEngine::Transform> child = panel->get_transform()->Find(String::New(name).Borrow());
    return managed::NullCheck(child.Get())->get_gameObject();
}

void GiveConfirmShowText(int32_t textId)
{
    managed::NullCheck(MessageBox::get_Instance())->ShowText(GameUtil::GetText(textId).Borrow(), false);
}
} // namespace

void ItemGiveConfirmPanel::Ctor()
{
    PanelBase::Ctor();
    giveItemIds = managed::New<IntList>();
    giveCounts = managed::New<IntList>();
    targetName = String::New("");
}

managed::NullChecked<ItemGiveConfirmPanel> ItemGiveConfirmPanel::get_Instance()
{
    return LoadedPanel<ItemGiveConfirmPanel>(instance, kPrefabName);
}

void ItemGiveConfirmPanel::OnInit_Impl()
{
    closeButton = GiveConfirmChild(this, kCloseButtonName);
    frameSprite = GiveConfirmChild(this, kFrameName)->GetComponent<PexaSprite>();
    messageLabel = GiveConfirmChild(this, kMessageName)->GetComponent<UILabel>();
    confirmButton = GiveConfirmChild(this, kConfirmButtonName);
    secondCloseButton = GiveConfirmChild(this, kSecondCloseButtonName);
    PexaEventSink::For(closeButton)->onClick = PexaEventSink::Handler::Create<&ItemGiveConfirmPanel::OnCloseClick>(this);
    PexaEventSink::For(secondCloseButton)->onClick = PexaEventSink::Handler::Create<&ItemGiveConfirmPanel::OnCloseClick>(this);
    PexaEventSink::For(confirmButton)->onClick = PexaEventSink::Handler::Create<&ItemGiveConfirmPanel::OnConfirmClick>(this);
}

void ItemGiveConfirmPanel::Show(String* countText, String* itemName, String* name, int32_t target, int32_t extraValue)
{
    Ref<ItemGiveConfirmPanel> keep(this);
    EnsureInit();
    targetName = name;
    targetId = target;
    giveItemIds->Clear();
    giveCounts->Clear();
    giveItemIds->Add(GameUtil::GetItemValue(managed::NullCheck(ItemPanel::get_Instance())->itemId));
    // Only a whole count of at least one is kept to send; any other text leaves nothing to send.
    int32_t count = 0;
    if (countText != nullptr && bcl::TryParseInt32(countText, count) && count >= 1)
        giveCounts->Add(count);
    else
        LobbyPanelTrace::Line("give confirmation: the count is not a whole number of at least 1, nothing to send");
    Ref<String> message = bcl::Format(GameUtil::GetText(kMessageText).Borrow(), Ref<String>(countText), Ref<String>(itemName),
                                      Ref<String>(name), target, extraValue);
    managed::NullCheck(messageLabel.Get())->set_text(message.Get());
    if (giveCounts->get_Count() > 0)
        MainRoadTrace::GiveConfirmShown(giveCounts->get_Item(0), giveItemIds->get_Item(0), target);
}

void ItemGiveConfirmPanel::OnConfirmClick(GameObject* /*button*/)
{
    Ref<ItemGiveConfirmPanel> keep(this);
    if (String::IsNullOrEmpty(targetName.Get()))
    {
        GiveConfirmShowText(kNoTargetText);
        return;
    }
    if (giveCounts->get_Count() == 0)
    {
        GiveConfirmShowText(ItemPanel::kNoCountText);
        return;
    }
    BagModel::RequestSendItems(targetId, giveItemIds->ToArray().Borrow(), giveCounts->ToArray().Borrow());
    FishingHud::PlayClick();
}

void ItemGiveConfirmPanel::OnCloseClick(GameObject* /*button*/)
{
    Ref<ItemGiveConfirmPanel> keep(this);
    FishingHud::PlayClick();
    Hide();
}

void ItemGiveConfirmPanel::OnGiveDone()
{
    Ref<ItemGiveConfirmPanel> keep(this);
    giveItemIds->Clear();
    giveCounts->Clear();
    Ref<ItemPanel> give = ItemPanel::get_Instance().Get();
    managed::NullCheck(give.Get())->ShowItem(give->itemId);
    GiveConfirmShowText(kGivenText);
    Hide();
    MainRoadTrace::GiveDone(give->OwnedCount());
}

void ItemGiveConfirmPanel::Open()
{
    SetVisible(true);
}

void ItemGiveConfirmPanel::Hide()
{
    SetVisible(false);
}
