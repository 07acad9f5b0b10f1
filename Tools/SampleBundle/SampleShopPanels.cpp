#include "Tools/SampleBundle/SampleShopPanels.h"

#include <iterator>
#include <string>

#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Panels/ShopPanelLayout.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampleshop
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;
namespace shop = ShopPanelLayout;
namespace pay = PayChoiceLayout;
namespace bar = PlayerInfoBarLayout;

constexpr int32_t kShopBehaviourClass = 114;
constexpr float kShopBack[3] = {0.15f, 0.2f, 0.4f};
constexpr float kShopSlot[3] = {0.3f, 0.4f, 0.7f};
constexpr float kShopWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kShopRed[3] = {0.85f, 0.25f, 0.2f};
constexpr float kShopGreen[3] = {0.3f, 0.75f, 0.35f};
constexpr float kShopTab[3] = {0.35f, 0.35f, 0.45f};
constexpr float kShopTabOn[3] = {1.0f, 0.8f, 0.2f};
constexpr float kShopBar[3] = {0.1f, 0.1f, 0.2f};

const char* const kShopClasses[] = {"ShopPanel", "PayChoicePanel", "PlayerInfoBar", "GunSelectPanel", "GunUpgradePanel",
                                    "PexaToggle", "PexaScrollArea", "PexaTweenScale", "PexaTweenRotation"};

// A slot of kinds 1 and 2: the tappable slot with its icon, badge, name, amount and price.
void AddItemSlot(TableTree& tree, TableNode& page, int32_t number, float x, float y, int32_t width)
{
    TableNode& slot = sampletable::AddTableSprite(tree, page, shop::kSlotPrefix + std::to_string(number), x, y, width, 160, 1,
                                                  kShopSlot, true);
    sampletable::AddTableSprite(tree, slot, shop::kIcon, 0.0f, kShopIconY, 64, 64, 2, kShopWhite);
    sampletable::AddTableSprite(tree, slot, shop::kBadge, -width / 2.0f + 24.0f, 56.0f, 32, 32, 3, kShopWhite);
    sampletable::AddTableLabel(tree, slot, shop::kName, 0.0f, 60.0f, "", width - 60, 26, 3);
    sampletable::AddTableLabel(tree, slot, shop::kAmount, 0.0f, -38.0f, "", width - 20, 24, 3);
    sampletable::AddTableLabel(tree, slot, shop::kPrice, 0.0f, -62.0f, "", width - 20, 24, 3);
}

// A bundle slot: names, icon, price, its buy button and five content rows.
void AddBundleSlot(TableTree& tree, TableNode& page, int32_t number, float x)
{
    TableNode& slot = sampletable::AddTableSprite(tree, page, shop::kSlotPrefix + std::to_string(number), x, 0.0f, 370, 330, 1,
                                                  kShopSlot);
    sampletable::AddTableLabel(tree, slot, shop::kNameShadow, 2.0f, 138.0f, "", 330, 28, 2);
    sampletable::AddTableLabel(tree, slot, shop::kName, 0.0f, 140.0f, "", 330, 28, 3);
    sampletable::AddTableSprite(tree, slot, shop::kIcon, -120.0f, 60.0f, 72, 72, 2, kShopWhite);
    for (int32_t r = 1; r <= shop::kRowCount; ++r)
    {
        const std::string row = shop::kRowPrefix + std::to_string(r);
        TableNode& rowNode = sampletable::AddTableGroup(tree, slot, row, 40.0f, 110.0f - 30.0f * float(r));
        sampletable::AddTableLabel(tree, rowNode, row + shop::kRowNameSuffix, -40.0f, 0.0f, "", 150, 24, 3);
        sampletable::AddTableLabel(tree, rowNode, row + shop::kRowAmountSuffix, 80.0f, 0.0f, "", 90, 24, 3);
    }
    TableNode& buy = ShopButton(tree, slot, shop::kBuyButton, 0.0f, -125.0f, 200, 50, 2, kShopGreen, "");
    sampletable::AddTableLabel(tree, buy, shop::kPrice, 0.0f, 0.0f, "", 190, 30, 4);
}

// One tab's root: the clipped, scrollable container, the page template of its slots and the parking object.
void AddPageRoot(TableTree& tree, TableNode& panel, int32_t tab)
{
    const std::string rootName = shop::kPageRoots[tab - 1];
    TableNode& root = sampletable::AddTableGroup(tree, panel, rootName, 0.0f, 0.0f, tab == 1);
    TableNode& scroll = tree.Add("Scroll", &root, 0.0f, kShopScrollY);
    tree.With(scroll, kShopBehaviourClass, [](const TableNode& owner) {
        return sampleuiscene::UISceneClippedPanelBody(owner.gameObject, 2, shop::kPageWidth, float(shop::kPageHeight) + 20.0f,
                                                      shop::kPageDepth);
    });
    ShopScript(tree, scroll, kScrollAreaScript, "PexaScrollArea");
    TableNode& page = ShopHidden(sampletable::AddTableGroup(tree, root, "Template", 0.0f, kShopScrollY));
    if (tab == 1)
        for (int32_t i = 0; i < 6; ++i)
            AddItemSlot(tree, page, i + 1, kShopSlotsX[i % 3], kShopSlotsY[i / 3], 240);
    else if (tab == 2)
        for (int32_t i = 0; i < 4; ++i)
            AddItemSlot(tree, page, i + 1, i % 2 == 0 ? -190.0f : 190.0f, kShopSlotsY[i / 2], 360);
    else
        for (int32_t i = 0; i < 2; ++i)
            AddBundleSlot(tree, page, i + 1, i == 0 ? -195.0f : 195.0f);
    sampletable::AddTableGroup(tree, root, "Spares");
}

void AddShopPanel(TableTree& tree, TableNode& panels)
{
    TableNode& panel = ShopHidden(sampletable::AddTablePanel(tree, &panels, shop::kPrefabName, 0.0f, 0.0f, 11));
    ShopScript(tree, panel, kShopPanelScript, "ShopPanel",
           {{"page1Width", samplescript::Float(shop::kPageWidth)}, {"page2Width", samplescript::Float(shop::kPageWidth)},
            {"page3Width", samplescript::Float(shop::kPageWidth)}});
    sampletable::AddTableSprite(tree, panel, shop::kBackground, 0.0f, -20.0f, 880, 500, 0, kShopBack);
    ShopButton(tree, panel, shop::kCloseButton, 400.0f, 200.0f, 56, 56, 5, kShopRed, "X");
    ShopButton(tree, panel, shop::kCloseButton2, 330.0f, -245.0f, 160, 40, 5, kShopRed, "Close");
    const char* tabTexts[3] = {"Gold", "Items", "Bundles"};
    const char* tabNames[3] = {shop::kTab1, shop::kTab2, shop::kTab3};
    for (int32_t t = 0; t < 3; ++t)
    {
        TableNode& tab = sampletable::AddTableSprite(tree, panel, tabNames[t], -250.0f + 250.0f * float(t), 190.0f, 200, 50, 2,
                                                     kShopTab, true);
        TableNode& mark = sampletable::AddTableSprite(tree, tab, "Mark", 0.0f, 0.0f, 200, 50, 3, kShopTabOn);
        sampletable::AddTableLabel(tree, tab, "Label", 0.0f, 0.0f, tabTexts[t], 190, 36, 4);
        const TableNode* markNode = &mark;
        ShopScript(tree, tab, kToggleScript, "PexaToggle",
               {{"groupId", samplescript::Int(7)},
                {"initiallyOn", samplescript::Flag(t == 0)},
                {"checkMark", [markNode](ObjectBodyWriter& body) { body.PPtr(0, markNode->Component(0)); }}});
    }
    for (int32_t tab = 1; tab <= 3; ++tab)
        AddPageRoot(tree, panel, tab);
}

void AddPayChoicePanel(TableTree& tree, TableNode& panels)
{
    TableNode& panel = ShopHidden(sampletable::AddTablePanel(tree, &panels, pay::kPrefabName, 0.0f, 0.0f, 13));
    ShopScript(tree, panel, kPayChoiceScript, "PayChoicePanel");
    sampletable::AddTableSprite(tree, panel, pay::kBackground, 0.0f, -20.0f, 460, 420, 0, kShopBar);
    sampletable::AddTableLabel(tree, panel, pay::kPriceLabel, 0.0f, 140.0f, "", 400, 36, 2);
    ShopButton(tree, panel, pay::kCloseButton, 200.0f, 160.0f, 48, 48, 2, kShopRed, "X");
    ShopButton(tree, panel, pay::kCloseButton2, 0.0f, -205.0f, 140, 36, 2, kShopRed, "Cancel");
    // The first choice pays from the player's gold at the game server's rate (pay kind 5), the others through the
    // phone's store (pay kind 2).
    const char* texts[3] = {"Pay in gold", "Card", "Phone"};
    const char* names[3] = {pay::kChoice1, pay::kChoice2, pay::kChoice3};
    for (int32_t c = 0; c < 3; ++c)
        ShopButton(tree, panel, names[c], 0.0f, kShopChoiceY[c], 300, 70, 2, kShopGreen, texts[c]);
}

void AddInfoBar(TableTree& tree, TableNode& uiRoot)
{
    TableNode& node = sampletable::AddTablePanel(tree, &uiRoot, bar::kRootChild, 0.0f, kShopBarY, 4);
    ShopScript(tree, node, kInfoBarScript, "PlayerInfoBar");
    sampletable::AddTableSprite(tree, node, "Backdrop", 0.0f, 0.0f, 940, 80, 0, kShopBar);
    sampletable::AddTableSprite(tree, node, bar::kHiddenIcon, -450.0f, 30.0f, 20, 20, 1, kShopWhite);
    sampletable::AddTableSprite(tree, node, bar::kAvatar, -420.0f, 0.0f, 64, 64, 2, kShopWhite, true);
    sampletable::AddTableLabel(tree, node, bar::kName, -270.0f, 16.0f, "", 200, 28, 2);
    sampletable::AddTableLabel(tree, node, bar::kLevel, -270.0f, -16.0f, "", 200, 28, 2);
    sampletable::AddTableLabel(tree, node, bar::kGold, 0.0f, 0.0f, "", 240, 32, 2);
    ShopButton(tree, node, bar::kShopButton, 240.0f, 0.0f, 120, 50, 2, kShopGreen, "Offer");
    sampletable::AddTableLabel(tree, node, bar::kNote, 150.0f, -28.0f, "", 120, 20, 2);
    const ShopPlace shopButton = BarShopButtonPlace();
    ShopButton(tree, node, bar::kShopButton2, shopButton.x, shopButton.y - kShopBarY, 140, 56, 2, kShopGreen, "Shop");
    sampletable::AddTableGroup(tree, node, bar::kHiddenPart, 0.0f, -50.0f);
}
} // namespace

TableNode& ShopHidden(TableNode& node)
{
    node.active = false;
    return node;
}

TableNode& ShopScript(TableTree& tree, TableNode& node, int32_t script, const char* fullName,
                      const samplescript::FieldValues& values)
{
    return tree.With(node, kShopBehaviourClass, [script, fullName, values](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, script, fullName, values);
    });
}

TableNode& ShopButton(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                      int32_t height, int32_t depth, const float (&tint)[3], const char* text)
{
    TableNode& button = sampletable::AddTableSprite(tree, parent, name, x, y, width, height, depth, tint, true);
    sampletable::AddTableLabel(tree, button, "Label", 0.0f, 0.0f, text, width, height - 10, depth + 1);
    return button;
}

void AddShopScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kShopPanelScript, kShopClasses, std::size(kShopClasses));
}

TableNode* ChildNamed(TableNode& parent, const char* name)
{
    for (TableNode* child : parent.children)
        if (child->name == name)
            return child;
    return nullptr;
}

void AddLobbyShop(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    AddInfoBar(tree, uiRoot);
    AddShopPanel(tree, panels);
    AddPayChoicePanel(tree, panels);
}

} // namespace sampleshop
