#include "Game/Panels/GunSelectPanel.h"

#include "Game/Net/ModelTrace.h"

#include <string>
#include <vector>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Fishing/FishingSceneController.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/GunListItem.h"
#include "Game/Panels/GunPanelsLayout.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/PexaWidget.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Transform;
using OrvelEngine::Vector3;
using System::String;
namespace gunlayout = GunSelectLayout;

ORVEL_DEFINE_CLASS(GunSelectPanel, PanelBase, "Assembly-CSharp.dll", "", "GunSelectPanel")
{
}

ORVEL_DEFINE_CLASS(GunBuyConfirm, PanelBase, "Assembly-CSharp.dll", "", "GunBuyConfirm")
{
}

namespace
{
void GunLog(const std::string& line)
{
    OrvelEngine::Debug::Log(String::New("GunSelectPanel: " + line).Borrow());
}

void GunSetSpriteOf(Transform* item, const char* path, const char* sprite, bool pixelPerfect)
{
    if (Ref<PexaSprite> widget = panelchildren::ChildPart<PexaSprite>(item, path))
        AtlasManager::get_Instance()->SetSprite(widget, String::New(sprite).Borrow(), pixelPerfect);
}

void GunPlace(Transform* item, const char* path, Vector3 position)
{
    if (Ref<GameObject> child = panelchildren::Child(item, path))
        child->get_transform()->set_localPosition(position);
}

void GunSetDepthOf(Transform* item, const char* path, int32_t depth)
{
    if (Ref<PexaWidget> widget = panelchildren::ChildPart<PexaWidget>(item, path))
        widget->set_depth(depth);
}

void GunShowChild(Transform* item, const char* path, bool shown)
{
    panelchildren::SetShown(panelchildren::Child(item, path).Get(), shown);
}

// The level a gun's row allows at most: 10 less its base.
bool GunAtTopLevel(GunRow* row, int32_t level)
{
    return level >= GunUpgradeLayout::kTopLevel - row->levelBase;
}

// The gun id the item's name carries after its prefix; -1 for a name that carries none.
int32_t GunIdOfItemName(GameObject* item)
{
    if (!panelchildren::Exists(item))
        return -1;
    const std::string name = item->get_name()->ToUtf8();
    const std::string prefix = gunlayout::kItemPrefix;
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    int32_t id = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return -1;
        id = id * 10 + (name[i] - '0');
        if (id > 255)
            return -1;
    }
    return id;
}

Ref<GunState> GunOwnedState(GameState* state, int32_t gunId)
{
    Ref<GunState> gun;
    Ref<System::Collections::Generic::Dictionary<uint8_t, GunState>> guns = state->get_GunStates();
    if (gunId < 0 || gunId > 255 || guns == nullptr || !guns->TryGetValue(static_cast<uint8_t>(gunId), gun))
        return nullptr;
    return gun;
}
} // namespace

void GunSelectPanel::Ctor()
{
    PanelBase::Ctor();
    gameState = GameState::get_Instance();
}

managed::NullChecked<GunSelectPanel> GunSelectPanel::get_Instance()
{
    return LoadedPanel<GunSelectPanel>(instance, kPrefabName);
}

void GunSelectPanel::OnInit_Impl()
{
    PanelBase::OnInit_Impl();
    instance = this;
    gameState->set_OpenGunPanel(this);
    if (gunGrid == nullptr)
        gunGrid = panelchildren::Child(this, gunlayout::kGrid);
    popup = panelchildren::Child(this, gunlayout::kPopup);
    itemTemplate = panelchildren::Child(this, gunlayout::kItemTemplate);
    panelchildren::SetShown(itemTemplate, false);
    infoPart = panelchildren::Child(this, gunlayout::kInfoPart);
    infoLabel = panelchildren::ChildPart<UILabel>(infoPart.Get(), gunlayout::kInfoLabel);
    if (panelchildren::Exists(infoPart.Get()) && infoPart->GetComponent<GunBuyConfirm>() == nullptr)
        infoPart->AddComponent<GunBuyConfirm>();
    shopOfferPart = panelchildren::Child(this, gunlayout::kShopOffer);
    if (Ref<UILabel> offer = panelchildren::ChildPart<UILabel>(shopOfferPart.Get(), gunlayout::kShopOfferLabel))
        offer->set_text(GameUtil::GetText(gunlayout::kShopOfferText).Borrow());
    closeButton = panelchildren::Child(this, gunlayout::kCloseButton);
    panelchildren::SetShown(infoPart, false);
    panelchildren::SetShown(shopOfferPart, false);
    panelchildren::SetShown(popup, false);
    panelchildren::OnClick<&GunSelectPanel::OnGoShopClick>(panelchildren::Child(shopOfferPart.Get(), gunlayout::kGoShop).Get(), this);
    panelchildren::OnClick<&GunSelectPanel::OnCancelClick>(panelchildren::Child(shopOfferPart.Get(), gunlayout::kCancel).Get(), this);
    panelchildren::OnClick<&GunSelectPanel::OnCloseClick>(closeButton, this);
    panelchildren::OnClick<&GunSelectPanel::OnCloseClick>(panelchildren::Child(this, gunlayout::kCloseButton2).Get(), this);
    if (Ref<PexaPanel> panel = get_gameObject()->GetComponent<PexaPanel>())
        panel->set_depth(PanelDepths::Get(gunlayout::kPanelDepthEntry));
    if (Ref<UILabel> title = panelchildren::ChildPart<UILabel>(this, gunlayout::kTitle))
        title->set_text(GameUtil::GetText(gunlayout::kTitleText).Borrow());
    get_gameObject()->SetActive(false);
}

void GunSelectPanel::Start()
{
    PanelBase::Start();
    Refresh();
}

void GunSelectPanel::OnDestroy()
{
    Ref<GunSelectPanel> keep(this);
    if (gameState != nullptr)
        gameState->set_OpenGunPanel(nullptr);
}

void GunSelectPanel::OnOpen_Impl()
{
    SetVisible(true);
    Refresh();
    panelchildren::SetShown(infoPart, false);
    panelchildren::SetShown(shopOfferPart, false);
    panelchildren::SetShown(popup, false);
}

void GunSelectPanel::OnClose_Impl()
{
    SetVisible(false);
}

void GunSelectPanel::OnCloseClick(GameObject* /*button*/)
{
    Close();
}

Ref<GameObject> GunSelectPanel::FindItem(int32_t gunId)
{
    return panelchildren::Child(gunGrid.Get(), (gunlayout::kItemPrefix + std::to_string(gunId)).c_str());
}

void GunSelectPanel::Refresh()
{
    if (!panelchildren::Exists(gunGrid.Get()))
        return;
    Ref<Transform> grid = gunGrid->get_transform();
    if (grid->get_childCount() == 0 && panelchildren::Exists(itemTemplate.Get()))
    {
        const int32_t count = ConfigData::get_Instance()->CountGuns();
        for (int32_t i = 0; i < count; ++i)
        {
            Ref<GameObject> item = managed::As<GameObject>(OrvelEngine::Object::Instantiate(itemTemplate));
            if (item == nullptr)
                return;
            item->SetActive(true);
            Ref<GunListItem> entry = item->GetComponent<GunListItem>();
            if (entry == nullptr)
                entry = item->AddComponent<GunListItem>();
            entry->Setup(i);
            Ref<Transform> place = item->get_transform();
            place->set_parent(grid);
            place->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
            place->set_localPosition(Vector3(static_cast<float>(i) * gunlayout::kItemSpacing, 0.0f, 0.0f));
            item->set_name(String::New(gunlayout::kItemPrefix + std::to_string(GunListItem::GunIdOf(i))).Borrow());
        }
    }
    std::string names;
    for (int32_t i = 0; i < grid->get_childCount(); ++i)
        names += " " + grid->GetChild(i)->get_gameObject()->get_name()->ToUtf8();
    ModelTrace::Line("gun list:%s, gun %d selected", names.c_str(), int32_t(gameState->get_SelectedGunId()));
    std::vector<Ref<GunState>> owned;
    for (auto entry : *gameState->get_GunStates())
        owned.push_back(entry.value);
    const int32_t selected = gameState->get_SelectedGunId();
    for (const Ref<GunState>& gun : owned)
    {
        const int32_t gunId = gun->get_GunId();
        Ref<GameObject> item = FindItem(gunId);
        Ref<GunRow> row = GameUtil::GetGunConfig(gunId);
        if (item == nullptr || row == nullptr)
        {
            GunLog("no item for gun " + std::to_string(gunId));
            continue;
        }
        Ref<Transform> place = item->get_transform();
        GunShowChild(place, gunlayout::kItemMark, true);
        if (gunId == selected)
            SetSelectedLook(place);
        else
            SetNormalLook(place);
        if (Ref<PexaSprite> icon = panelchildren::ChildPart<PexaSprite>(place.Get(), gunlayout::kItemIcon))
            AtlasManager::get_Instance()->SetSprite(icon, ConfigData::get_Instance()->GetGunLabel(gunId).Borrow(), true);
        GunSetSpriteOf(place, gunlayout::kItemMark,
                    GunAtTopLevel(row, gun->get_Level()) ? gunlayout::kMarkMaxSprite : gunlayout::kMarkUpSprite, false);
        GunShowChild(place, gunlayout::kItemLock, false);
        GunShowChild(place, gunlayout::kItemPriceTag, false);
        GunShowChild(place, gunlayout::kItemLevel, true);
        if (Ref<UILabel> level = panelchildren::ChildPart<UILabel>(place.Get(), gunlayout::kItemLevelLabel))
        {
            Ref<GunLevelRow> levelRow = ConfigData::get_Instance()->GetGunLevelConfig(row->levelBase + gun->get_Level());
            level->set_text(String::New(std::to_string(levelRow != nullptr ? levelRow->seatValue : 0)).Borrow());
        }
    }
}

void GunSelectPanel::SetSelectedLook(Transform* item)
{
    GunShowChild(item, gunlayout::kFrame, true);
    if (Ref<PexaSprite> back = item->GetComponent<PexaSprite>())
        AtlasManager::get_Instance()->SetSprite(back, String::New(gunlayout::kItemBackSprite).Borrow(), true);
    GunPlace(item, gunlayout::kItemIcon, Vector3(-3.0f, 150.0f, 0.0f));
    GunPlace(item, gunlayout::kItemGun, Vector3(0.0f, -81.0f, 0.0f));
    GunPlace(item, gunlayout::kItemPlate, Vector3(0.0f, -159.0f, 0.0f));
    GunSetDepthOf(item, gunlayout::kItemPlate, 2);
    GunSetSpriteOf(item, gunlayout::kItemBadge, gunlayout::kBadgeSelectedSprite, true);
    GunPlace(item, gunlayout::kItemBadge, Vector3(-56.0f, 170.0f, 0.0f));
}

void GunSelectPanel::SetNormalLook(Transform* item)
{
    GunShowChild(item, gunlayout::kFrame, false);
    if (Ref<PexaSprite> back = item->GetComponent<PexaSprite>())
    {
        AtlasManager::get_Instance()->SetSprite(back, String::New(gunlayout::kItemBackSprite).Borrow(), false);
        back->SetDimensions(gunlayout::kItemWidth, gunlayout::kItemHeight);
    }
    GunPlace(item, gunlayout::kItemIcon, Vector3(-2.0f, 138.0f, 0.0f));
    GunPlace(item, gunlayout::kItemGun, Vector3(0.0f, -81.0f, 0.0f));
    GunPlace(item, gunlayout::kItemPlate, Vector3(-3.0f, -143.0f, 0.0f));
    GunSetDepthOf(item, gunlayout::kItemPlate, 2);
    GunSetSpriteOf(item, gunlayout::kItemBadge, gunlayout::kBadgeNormalSprite, true);
    GunPlace(item, gunlayout::kItemBadge, Vector3(-52.0f, 151.0f, 0.0f));
}

void GunSelectPanel::OnMessage20(int32_t gunId, int32_t /*level*/)
{
    HandlerCalls::Record("GunSelectPanel.OnMessage20");
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    Ref<GameObject> item = FindItem(gunId);
    if (item == nullptr)
    {
        GunLog("no item for bought gun " + std::to_string(gunId));
        return;
    }
    Ref<Transform> place = item->get_transform();
    GunSetSpriteOf(place, gunlayout::kItemBadge, gunlayout::kBadgeNormalSprite, true);
    GunSetDepthOf(place, gunlayout::kItemPlate, 2);
    GunSetSpriteOf(place, gunlayout::kItemPlate, gunlayout::kPlateOwnedSprite, true);
    GunShowChild(place, gunlayout::kItemMark, true);
    GunShowChild(place, gunlayout::kItemLevel, true);
    GunShowChild(place, gunlayout::kItemLock, false);
    GunShowChild(place, gunlayout::kItemPriceTag, false);
    ModelTrace::Line("gun list: gun %d bought", gunId);
}

void GunSelectPanel::OnGunClick(GameObject* item)
{
    const int32_t gunId = GunIdOfItemName(item);
    const int32_t selected = gameState->get_SelectedGunId();
    if (gunId >= 0 && gunId != selected && GunOwnedState(gameState, gunId) != nullptr)
    {
        if (Ref<FishingSceneController> scene = FishingSceneController::Instance)
            scene->SelectGun(gunId);
        if (Ref<GameObject> old = FindItem(selected))
            SetNormalLook(old->get_transform().Borrow());
        SetSelectedLook(item->get_transform().Borrow());
        gameState->set_SelectedGunId(static_cast<uint8_t>(gunId));
    }
    panelchildren::PlayClick();
}

void GunSelectPanel::OnGunInfoClick(GameObject* button)
{
    Ref<GunListItem> entry;
    if (panelchildren::Exists(button))
        if (Ref<Transform> parent = button->get_transform()->get_parent())
            entry = parent->GetComponent<GunListItem>();
    if (entry == nullptr)
        return;
    const int32_t gunId = entry->get_GunId();
    if (Ref<GunState> gun = GunOwnedState(gameState, gunId))
    {
        if (Ref<GunUpgradePanel> upgrade = GunUpgradePanel::get_Instance().Get())
        {
            upgrade->ShowGun(gunId, gun->get_Level());
            upgrade->Show();
        }
    }
    else if (GameUtil::GetGunConfig(gunId) != nullptr)
    {
        pendingGunId = gunId;
        if (infoLabel != nullptr)
        {
            Ref<String> text = GameUtil::GetText(gunlayout::kPriceText);
            Ref<String> price = String::New(std::to_string(GameUtil::GetGunPrice(gunId)));
            Ref<String> name = GameUtil::GetGunName(gunId);
            text = text->Replace(String::New(gunlayout::kPricePlaceholder).Borrow(), price);
            text = text->Replace(String::New(gunlayout::kNamePlaceholder).Borrow(), name != nullptr ? name.Get() : String::Empty());
            infoLabel->set_text(text);
        }
        panelchildren::SetShown(infoPart, true);
    }
    panelchildren::SetShown(popup, true);
    panelchildren::PlayClick();
}

void GunSelectPanel::HidePopup()
{
    panelchildren::SetShown(infoPart, false);
    panelchildren::SetShown(shopOfferPart, false);
    panelchildren::SetShown(popup, false);
    panelchildren::PlayClick();
}

void GunSelectPanel::OnGoShopClick(GameObject* /*button*/)
{
    HidePopup();
    if (Ref<FishingSceneController> scene = FishingSceneController::Instance)
    {
        scene->CloseGunSelect(nullptr);
        scene->OpenShopIfAllowed();
    }
    panelchildren::PlayClick();
}

void GunSelectPanel::OnCancelClick(GameObject* /*button*/)
{
    HidePopup();
}

void GunBuyConfirm::OnInit_Impl()
{
    Bind();
}

void GunBuyConfirm::Bind()
{
    cachedTransform = get_transform();
    confirmButton = panelchildren::Child(cachedTransform.Get(), GunSelectLayout::kConfirm);
    cancelButton = panelchildren::Child(cachedTransform.Get(), GunSelectLayout::kCancel);
    panelchildren::OnClick<&GunBuyConfirm::OnConfirmClick>(confirmButton, this);
    panelchildren::OnClick<&GunBuyConfirm::OnCancelClick>(cancelButton, this);
}

void GunBuyConfirm::Show()
{
    SetVisible(true);
}

void GunBuyConfirm::Hide()
{
    SetVisible(false);
}

void GunBuyConfirm::OnConfirmClick(GameObject* /*button*/)
{
    Ref<GunSelectPanel> panel = GunSelectPanel::instance;
    if (!panelchildren::Exists(panel.Get()))
        return;
    const int32_t gunId = panel->get_PendingGunId();
    Ref<PlayerInfo> player = GameState::get_Instance()->get_MyPlayer();
    if (GameUtil::GetGunConfig(gunId) != nullptr && player != nullptr)
    {
        const int64_t price = GameUtil::GetGunPrice(gunId);
        if (player->get_Gold() >= price)
        {
            WaitingPanel::get_Instance()->Show(GunSelectPanel::kWaitingReason, 0.0f);
            GameRequest::get_Instance()->SendPanelChoice(2, gunId);
            panelchildren::SetShown(panel->popup, false);
        }
        else
        {
            panelchildren::SetShown(panel->shopOfferPart, true);
        }
    }
    get_gameObject()->SetActive(false);
    panelchildren::PlayClick();
}

void GunBuyConfirm::OnCancelClick(GameObject* /*button*/)
{
    if (get_gameObject()->get_activeSelf())
        get_gameObject()->SetActive(false);
    if (Ref<GunSelectPanel> panel = GunSelectPanel::instance)
    {
        panelchildren::SetShown(panel->shopOfferPart, false);
        panelchildren::SetShown(panel->popup, false);
    }
    panelchildren::PlayClick();
}
