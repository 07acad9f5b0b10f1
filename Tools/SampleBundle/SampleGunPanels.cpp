// The table's gun selection and gun upgrade panels and the seat HUD's parts (declared in SampleShopPanels.h).
#include <string>

#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Panels/GunPanelsLayout.h"
#include "Tools/SampleBundle/SampleHudIconNames.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampleshop
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;
namespace gun = GunSelectLayout;
namespace upgrade = GunUpgradeLayout;
namespace seat = SeatHudLayout;

constexpr int32_t kGunsBehaviourClass = 114;
constexpr int32_t kGunsAnimatorClass = 95;
constexpr float kGunsBack[3] = {0.12f, 0.16f, 0.3f};
constexpr float kGunsItem[3] = {0.25f, 0.35f, 0.6f};
constexpr float kGunsWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kGunsRed[3] = {0.85f, 0.25f, 0.2f};
constexpr float kGunsGreen[3] = {0.3f, 0.75f, 0.35f};
constexpr float kGunsDark[3] = {0.1f, 0.1f, 0.15f};
constexpr float kGunsGold[3] = {1.0f, 0.85f, 0.3f};

TableNode& GunsNumber(TableTree& tree, TableNode& parent, const char* name, float x, float y, bool shown)
{
    TableNode& holder = sampletable::AddTableGroup(tree, parent, name, x, y, shown);
    sampletable::AddTableLabel(tree, holder, "Label", 0.0f, 0.0f, "", 160, 26, 6);
    return holder;
}

// The gun item template: its back (the item's own sprite, tappable) and the parts the list and its looks place.
void AddGunItemTemplate(TableTree& tree, TableNode& panel)
{
    TableNode& item = ShopHidden(sampletable::AddTableSprite(tree, panel, gun::kItemTemplate, 0.0f, 0.0f, gun::kItemWidth,
                                                             gun::kItemHeight, 1, kGunsItem, true));
    ShopHidden(sampletable::AddTableSprite(tree, item, gun::kFrame, 0.0f, 0.0f, gun::kItemWidth + 12, gun::kItemHeight + 12, 0,
                                           kGunsGold));
    sampletable::AddTableSprite(tree, item, gun::kItemIcon, -2.0f, 138.0f, 120, 36, 3, kGunsWhite);
    sampletable::AddTableLabel(tree, item, gun::kItemName, 0.0f, 100.0f, "", 190, 26, 4);
    sampletable::AddTableSprite(tree, item, gun::kItemGun, 0.0f, -81.0f, 70, 140, 3, kGunsWhite);
    sampletable::AddTableSprite(tree, item, gun::kItemPlate, -3.0f, -143.0f, 170, 30, 2, kGunsDark);
    sampletable::AddTableSprite(tree, item, gun::kItemBadge, -52.0f, 151.0f, 36, 36, 4, kGunsWhite);
    sampletable::AddTableSprite(tree, item, gun::kItemMarker, 80.0f, 160.0f, 20, 20, 4, kGunsWhite);
    ShopHidden(sampletable::AddTableSprite(tree, item, gun::kItemMark, 70.0f, 40.0f, 36, 36, 4, kGunsWhite));
    GunsNumber(tree, item, gun::kItemLevel, 0.0f, -170.0f, false);
    sampletable::AddTableSprite(tree, item, gun::kItemLock, 0.0f, 20.0f, 60, 60, 5, kGunsDark);
    GunsNumber(tree, item, gun::kItemPriceTag, 0.0f, -170.0f, true);
    GunsNumber(tree, item, gun::kItemSpeed, 0.0f, 60.0f, true);
    TableNode& info = ShopButton(tree, item, gun::kItemInfo, 60.0f, -20.0f, 60, 40, 6, kGunsGreen, "i");
    info.position[2] = -1.0f;
    ShopHidden(sampletable::AddTableSprite(tree, item, gun::kItemShine, 0.0f, 0.0f, 40, 40, 5, kGunsWhite));
    sampletable::AddTableGroup(tree, item, gun::kItemHidden);
}

void AddGunSelectPanel(TableTree& tree, TableNode& panels)
{
    TableNode& panel = ShopHidden(sampletable::AddTablePanel(tree, &panels, gun::kPrefabName, 0.0f, 0.0f, 8));
    ShopScript(tree, panel, kGunSelectScript, "GunSelectPanel");
    sampletable::AddTableSprite(tree, panel, gun::kBackground, 0.0f, 0.0f, 1040, 520, 0, kGunsBack);
    sampletable::AddTableLabel(tree, panel, gun::kTitle, 0.0f, 230.0f, "", 400, 32, 2);
    ShopButton(tree, panel, gun::kCloseButton, 480.0f, 225.0f, 50, 50, 2, kGunsRed, "X");
    ShopButton(tree, panel, gun::kCloseButton2, 420.0f, -230.0f, 140, 40, 2, kGunsRed, "Close");
    TableNode& grid = sampletable::AddTableGroup(tree, panel, gun::kGrid, -2.0f * gun::kItemSpacing * 0.85f, -10.0f);
    grid.scale = {0.85f, 0.85f, 1.0f};
    AddGunItemTemplate(tree, panel);
    TableNode& popup = ShopHidden(sampletable::AddTableGroup(tree, panel, gun::kPopup, 0.0f, 0.0f));
    popup.position[2] = -2.0f;
    sampletable::AddTableSprite(tree, popup, "Backdrop", 0.0f, 0.0f, 520, 300, 10, kGunsDark);
    TableNode& info = ShopHidden(sampletable::AddTableGroup(tree, popup, gun::kInfoName));
    sampletable::AddTableLabel(tree, info, gun::kInfoLabel, 0.0f, 50.0f, "", 480, 60, 11);
    ShopButton(tree, info, gun::kConfirm, -110.0f, -80.0f, 180, 56, 11, kGunsGreen, "Buy");
    ShopButton(tree, info, gun::kCancel, 110.0f, -80.0f, 180, 56, 11, kGunsRed, "Cancel");
    TableNode& offer = ShopHidden(sampletable::AddTableGroup(tree, popup, gun::kShopOfferName));
    sampletable::AddTableLabel(tree, offer, gun::kShopOfferLabel, 0.0f, 50.0f, "", 480, 60, 11);
    ShopButton(tree, offer, gun::kGoShop, -110.0f, -80.0f, 180, 56, 11, kGunsGreen, "Shop");
    ShopButton(tree, offer, gun::kCancel, 110.0f, -80.0f, 180, 56, 11, kGunsRed, "Cancel");
}

void AddGunUpgradePanel(TableTree& tree, TableNode& panels)
{
    TableNode& panel = ShopHidden(sampletable::AddTablePanel(tree, &panels, upgrade::kPrefabName, 0.0f, 0.0f, 9));
    ShopScript(tree, panel, kGunUpgradeScript, "GunUpgradePanel");
    panel.position[2] = -4.0f;
    sampletable::AddTableSprite(tree, panel, upgrade::kBackground, 0.0f, 0.0f, 720, 480, 20, kGunsBack);
    sampletable::AddTableLabel(tree, panel, upgrade::kTitle, 0.0f, 210.0f, "", 400, 32, 22);
    ShopButton(tree, panel, upgrade::kCloseButton, 330.0f, 210.0f, 50, 50, 22, kGunsRed, "X");
    sampletable::AddTableSprite(tree, panel, upgrade::kGunPicture, -220.0f, 50.0f, 80, 160, 22, kGunsWhite);
    sampletable::AddTableSprite(tree, panel, upgrade::kGunName, -220.0f, -60.0f, 130, 40, 22, kGunsWhite);
    sampletable::AddTableLabel(tree, panel, upgrade::kLevelLabel, -220.0f, -110.0f, "", 160, 30, 22);
    sampletable::AddTableLabel(tree, panel, upgrade::kCurrentLabel, 90.0f, 150.0f, "", 300, 28, 22);
    for (int32_t i = 0; i < 3; ++i)
        sampletable::AddTableLabel(tree, panel, upgrade::kValueLabels[i], 90.0f, 115.0f - 30.0f * float(i), "", 300, 26, 22);
    TableNode& next = sampletable::AddTableGroup(tree, panel, upgrade::kUpgradeBlock, 90.0f, -20.0f);
    sampletable::AddTableLabel(tree, next, "NextDisplay", 0.0f, 30.0f, "", 300, 26, 22);
    for (int32_t i = 0; i < 3; ++i)
        sampletable::AddTableLabel(tree, next, "NextValue" + std::to_string(i + 1), 0.0f, -30.0f * float(i), "", 300, 26, 22);
    sampletable::AddTableLabel(tree, next, "NextCost", -80.0f, -100.0f, "", 140, 26, 22);
    sampletable::AddTableLabel(tree, next, "TotalCost", 80.0f, -100.0f, "", 140, 26, 22);
    TableNode& top = ShopHidden(sampletable::AddTableGroup(tree, panel, upgrade::kMaxBlock, 90.0f, -20.0f));
    sampletable::AddTableLabel(tree, top, "Label", 0.0f, 0.0f, "MAX", 200, 40, 22);
    ShopButton(tree, panel, upgrade::kUpgradeButton, -60.0f, -200.0f, 200, 56, 22, kGunsGreen, "Upgrade");
    ShopButton(tree, panel, upgrade::kUpgradeAllButton, 180.0f, -200.0f, 200, 56, 22, kGunsGold, "All");
    ShopButton(tree, panel, upgrade::kPrevArrow, -330.0f, 0.0f, 44, 90, 22, kGunsWhite, "<");
    ShopButton(tree, panel, upgrade::kNextArrow, 330.0f, 0.0f, 44, 90, 22, kGunsWhite, ">");
    // The effect's animator swells its "Glow" (an animator's own transform is its root, which it does not write).
    TableNode& effect = ShopHidden(sampletable::AddTableGroup(tree, panel, upgrade::kEffect, -220.0f, 50.0f));
    sampletable::AddTableSprite(tree, effect, "Glow", 0.0f, 0.0f, 160, 160, 23, kGunsGold);
    tree.With(effect, kGunsAnimatorClass, [](const TableNode& owner) {
        return sampletable::TableAnimatorBody(owner.gameObject, 0, sampletable::kUpgradeEffectControllerLocalID);
    });
}

// The straight shape curve, (0, 0) to (1, 1), clamped either side.
void GunsStraightCurve(ObjectBodyWriter& body)
{
    body.Int32(2).Float(0.0f).Float(0.0f).Float(0.0f).Float(1.0f);
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(0.0f).Int32(2).Int32(2);
}

// A scale tween from nothing to full size over the seconds, or a turning tween once round over them, looping.
std::vector<uint8_t> GunsRayTween(int32_t gameObject, bool turning)
{
    if (turning)
        return sampletable::TableToolkitBody(gameObject, kRotationTweenScript, "PexaTweenRotation",
                                             {{"duration", samplescript::Float(2.0f)},
                                              {"shapeCurve", GunsStraightCurve},
                                              {"loopMode", samplescript::Int(1)},
                                              {"to", [](ObjectBodyWriter& body) { body.Float(0.0f).Float(0.0f).Float(360.0f); }}});
    return sampletable::TableToolkitBody(gameObject, kScaleTweenScript, "PexaTweenScale",
                                         {{"duration", samplescript::Float(0.3f)},
                                          {"shapeCurve", GunsStraightCurve},
                                          {"to", [](ObjectBodyWriter& body) { body.Float(1.0f).Float(1.0f).Float(1.0f); }}});
}
} // namespace

void AddTableGunPanels(TableTree& tree, TableNode& panels)
{
    AddGunSelectPanel(tree, panels);
    AddGunUpgradePanel(tree, panels);
}

void AddSeatHudParts(TableTree& tree, TableNode& hud)
{
    // The wheel: its tier ring with the value over it and the ring of rays behind (one ray to clone).
    TableNode& wheelTemplate = sampletable::AddTableGroup(tree, hud, seat::kWheelTemplate);
    TableNode& rays = sampletable::AddTableGroup(tree, wheelTemplate, "Rays");
    tree.With(rays, kGunsBehaviourClass, [](const TableNode& owner) { return GunsRayTween(owner.gameObject, true); });
    TableNode& ray = sampletable::AddTableSprite(tree, rays, "Ray", 0.0f, 60.0f, 16, 120, 30, kGunsGold);
    tree.With(ray, kGunsBehaviourClass, [](const TableNode& owner) { return GunsRayTween(owner.gameObject, false); });
    sampletable::AddTableSprite(tree, wheelTemplate, "Tier", 0.0f, 0.0f, 150, 150, 31, kGunsWhite);
    sampletable::AddTableLabel(tree, wheelTemplate, "Value", 0.0f, 0.0f, "", 200, 40, 32);
    // The value pop-up: the seat's win plate, a coin at its left and the value over the rest.
    TableNode& valueTemplate =
        sampletable::AddTableIcon(tree, hud, seat::kValueTemplate, 0.0f, 0.0f, 200, 50, 30, samplehudicons::kWinPlateIcon);
    sampletable::AddTableLabel(tree, valueTemplate, "Label", 18.0f, 0.0f, "", 150, 36, 31);
    for (int32_t i = 0; i < 4; ++i)
    {
        const float* place = kSeatWheelPlaces[i];
        sampletable::AddTableGroup(tree, hud, seat::kWheelAnchorPrefix + std::to_string(i), place[0], place[1]);
        sampletable::AddTableGroup(tree, hud, seat::kValueAnchorPrefix + std::to_string(i), place[0] * kSeatValueInward,
                                   place[1]);
    }
}
} // namespace sampleshop
