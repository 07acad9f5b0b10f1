#include "Game/Panels/GunListItem.h"

#include <string>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameUtil.h"
#include "Game/Panels/GunPanelsLayout.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace gunlayout = GunSelectLayout;

ORVEL_DEFINE_CLASS(GunListItem, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "GunListItem")
{
}

namespace
{
void ItemShowNumberUnder(GameObject* holder, int32_t number)
{
    if (Ref<UILabel> label = panelchildren::ChildPart<UILabel>(holder, gunlayout::kInfoLabel))
        label->set_text(String::New(std::to_string(number)).Borrow());
}

Ref<PexaSprite> ItemSpriteOf(GameObject* object)
{
    return panelchildren::Exists(object) ? object->GetComponent<PexaSprite>() : nullptr;
}
} // namespace

void GunListItem::Awake()
{
    Bind();
}

void GunListItem::Bind()
{
    backSprite = get_gameObject()->GetComponent<PexaSprite>();
    frameSprite = panelchildren::ChildPart<PexaSprite>(this, gunlayout::kFrame);
    shineSprite = panelchildren::ChildPart<PexaSprite>(this, gunlayout::kItemShine);
    iconSprite = panelchildren::ChildPart<PexaSprite>(this, gunlayout::kItemIcon);
    nameLabel = panelchildren::ChildPart<UILabel>(this, gunlayout::kItemName);
    gunObject = panelchildren::Child(this, gunlayout::kItemGun);
    markerObject = panelchildren::Child(this, gunlayout::kItemMarker);
    priceHolder = panelchildren::Child(this, gunlayout::kItemPriceTag);
    speedHolder = panelchildren::Child(this, gunlayout::kItemSpeed);
    infoButton = panelchildren::Child(this, gunlayout::kItemInfo);
    plateSprite = panelchildren::ChildPart<PexaSprite>(this, gunlayout::kItemPlate);
}

int32_t GunListItem::GunIdOf(int32_t index)
{
    return index > 0 ? index + 1 : index;
}

void GunListItem::Setup(int32_t index)
{
    if (gunObject == nullptr)
        Bind();
    Ref<GunSelectPanel> panel = GunSelectPanel::instance;
    panelchildren::OnClick<&GunSelectPanel::OnGunClick>(get_gameObject().Get(), panel.Get());
    gunId = GunIdOf(index);
    Ref<GunRow> row = GameUtil::GetGunConfig(gunId);
    if (row == nullptr)
    {
        OrvelEngine::Debug::Log(String::New("GunListItem: the gun table has no gun " + std::to_string(gunId)).Borrow());
        return;
    }
    Ref<ConfigData> config = ConfigData::get_Instance();
    Ref<AtlasManager> atlases = AtlasManager::get_Instance();
    if (iconSprite != nullptr)
        atlases->SetSprite(iconSprite, config->GetGunLabel(gunId).Borrow(), true);
    if (nameLabel != nullptr)
        nameLabel->set_text(config->GetGunName(gunId).Borrow());
    if (Ref<PexaSprite> gun = ItemSpriteOf(gunObject))
        atlases->SetSprite(gun, config->GetGunSprite(gunId).Borrow(), true);
    if (Ref<PexaSprite> marker = ItemSpriteOf(markerObject))
        atlases->SetSprite(marker, String::New(gunlayout::kMarkerSprite).Borrow(), false);
    ItemShowNumberUnder(priceHolder, row->displayValue);
    ItemShowNumberUnder(speedHolder, row->bulletValue);
    panelchildren::OnClick<&GunSelectPanel::OnGunInfoClick>(infoButton, panel.Get());
    panelchildren::SetShown(panelchildren::Child(this, gunlayout::kItemHidden).Get(), false);
}
