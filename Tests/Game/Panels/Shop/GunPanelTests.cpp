// The gun selection and gun upgrade panels: the list's items and looks, the marks, buying a gun with gold, the
// bought gun's message, stepping through owned guns, the upgrade requests and their confirmation.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <thread>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Fishing/SoundManager.h"
#include "Game/Panels/GunListItem.h"
#include "Game/Panels/GunPanelsLayout.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/GunUpgradePanel.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/Shop/ShopPanelFixture.h"
#include "Tests/Support/BootAnimators.h"
#include "Toolkits/UI/PexaAtlas.h"
#include "Toolkits/UI/PexaAtlasSprite.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace shoppaneltest
{
using managed::Ref;
using OrvelEngine::GameObject;
using OrvelEngine::Vector3;
using System::String;
namespace gun = GunSelectLayout;
namespace upgrade = GunUpgradeLayout;

class GunPanelTest : public ShopPanelTest
{
public:
    void SetUp() override
    {
        ShopPanelTest::SetUp();
        GunSelectPanel::instance = nullptr;
        GunUpgradePanel::instance = nullptr;
        static int atlases = 0;
        Ref<PexaAtlas> atlas = NewChild(nullptr, ("GunTestAtlas" + std::to_string(++atlases)).c_str())->AddComponent<PexaAtlas>();
        for (const char* name : {gun::kMarkUpSprite, gun::kMarkMaxSprite, gun::kBadgeNormalSprite, gun::kBadgeSelectedSprite,
                                 gun::kPlateOwnedSprite, gun::kItemBackSprite})
        {
            Ref<PexaAtlasSprite> sprite = managed::New<PexaAtlasSprite>();
            sprite->name = String::New(name);
            sprite->width = 8;
            sprite->height = 8;
            atlas->spriteList->Add(sprite);
        }
        AtlasManager::get_Instance()->AddAtlas(atlas->get_gameObject().Borrow());
        state->GunStates->Clear();
    }
    void TearDown() override
    {
        GunSelectPanel::instance = nullptr;
        GunUpgradePanel::instance = nullptr;
        ShopPanelTest::TearDown();
    }

    static Ref<GameObject> Sprited(GameObject* parent, const char* name, bool active = true)
    {
        Ref<GameObject> child = NewChild(parent, name, active);
        child->AddComponent<PexaSprite>();
        return child;
    }
    static Ref<GameObject> WithLabel(GameObject* parent, const char* name, bool active = true)
    {
        Ref<GameObject> child = NewChild(parent, name, active);
        NewChild(child, "Label")->AddComponent<UILabel>();
        return child;
    }

    Ref<GunSelectPanel> MakeGunSelect()
    {
        Ref<GameObject> panel = NewChild(Child(root->get_gameObject(), PanelPaths::kContainer).Borrow(), gun::kPrefabName);
        panel->AddComponent<PexaPanel>();
        NewChild(panel, gun::kGrid);
        Ref<GameObject> item = Sprited(panel, gun::kItemTemplate, false);
        for (const char* part : {gun::kFrame, gun::kItemIcon, gun::kItemGun, gun::kItemPlate, gun::kItemBadge, gun::kItemMarker,
                                 gun::kItemMark, gun::kItemLock})
            Sprited(item, part);
        NewChild(item, gun::kItemName)->AddComponent<UILabel>();
        for (const char* holder : {gun::kItemLevel, gun::kItemPriceTag, gun::kItemSpeed})
            WithLabel(item, holder);
        NewChild(item, gun::kItemInfo);
        NewChild(item, gun::kItemHidden);
        Ref<GameObject> popup = NewChild(panel, gun::kPopup);
        Ref<GameObject> info = WithLabel(popup, gun::kInfoName);
        NewChild(info, gun::kConfirm);
        NewChild(info, gun::kCancel);
        Ref<GameObject> offer = WithLabel(popup, gun::kShopOfferName);
        NewChild(offer, gun::kGoShop);
        NewChild(offer, gun::kCancel);
        NewChild(panel, gun::kCloseButton);
        Ref<GunSelectPanel> made = panel->AddComponent<GunSelectPanel>();
        GunSelectPanel::instance = made;
        made->EnsureInit();
        return made;
    }

    Ref<GunUpgradePanel> MakeUpgrade()
    {
        Ref<GameObject> panel = NewChild(Child(root->get_gameObject(), PanelPaths::kContainer).Borrow(), upgrade::kPrefabName);
        panel->AddComponent<PexaPanel>();
        for (const char* label : {upgrade::kValueLabels[0], upgrade::kValueLabels[1], upgrade::kValueLabels[2],
                                  upgrade::kLevelLabel, upgrade::kCurrentLabel, upgrade::kTitle})
            NewChild(panel, label)->AddComponent<UILabel>();
        Ref<GameObject> block = NewChild(panel, upgrade::kUpgradeBlock);
        for (const char* label : {"NextValue1", "NextValue2", "NextValue3", "NextDisplay", "NextCost", "TotalCost"})
            NewChild(block, label)->AddComponent<UILabel>();
        NewChild(panel, upgrade::kMaxBlock);
        for (const char* part : {upgrade::kPrevArrow, upgrade::kNextArrow, upgrade::kCloseButton, upgrade::kUpgradeButton,
                                 upgrade::kUpgradeAllButton})
            NewChild(panel, part);
        Sprited(panel, upgrade::kGunPicture);
        Sprited(panel, upgrade::kGunName);
        {
            std::string error;
            EXPECT_TRUE(bootanimators::UseUpgradeEffectController(
                NewChild(panel, upgrade::kEffect)->AddComponent<OrvelEngine::Animator>().Get(), error))
                << error;
        }
        Ref<GunUpgradePanel> made = panel->AddComponent<GunUpgradePanel>();
        GunUpgradePanel::instance = made;
        made->EnsureInit();
        return made;
    }

    void Own(std::initializer_list<std::pair<int, int>> guns)
    {
        state->GunStates->Clear();
        for (const auto& [id, level] : guns)
            state->GunStates->set_Item(uint8_t(id), managed::New<GunState>(uint8_t(id), uint8_t(level)));
    }

    static std::string SpriteOf(const Ref<GameObject>& item, const char* path)
    {
        Ref<GameObject> part = Child(item, path);
        Ref<String> name = part != nullptr ? part->GetComponent<PexaSprite>()->get_spriteName() : nullptr;
        return name != nullptr ? name->ToUtf8() : "";
    }
    static std::string LabelOf(const Ref<GameObject>& item, const char* path)
    {
        Ref<GameObject> part = Child(item, path);
        Ref<String> text = part != nullptr ? part->GetComponent<UILabel>()->get_text() : nullptr;
        return text != nullptr ? text->ToUtf8() : "";
    }
    static Vector3 PlaceOf(const Ref<GameObject>& item, const char* path) { return Child(item, path)->get_transform()->get_localPosition(); }
};

TEST_F(GunPanelTest, FourGunsListItemsZeroTwoThreeFourAndOwnedGunsShowTheirLevelAndMark)
{
    // The sample table's fifth ordinary gun is taken out of the count for this case.
    Ref<GunRow> fifth = ConfigData::get_Instance()->GetGunConfig(4);
    const int32_t kept = fifth->gunId;
    fifth->gunId = 40;
    Own({{0, 10}, {2, 3}});
    state->set_SelectedGunId(2);
    Ref<GunSelectPanel> panel = MakeGunSelect();
    panel->Refresh();
    fifth->gunId = kept;
    EXPECT_EQ(ChildNames(panel->gunGrid), "Gun_0 Gun_2 Gun_3 Gun_4");
    Ref<GameObject> first = Child(panel->gunGrid, "Gun_0");
    Ref<GameObject> second = Child(panel->gunGrid, "Gun_2");
    EXPECT_EQ(first->GetComponent<GunListItem>()->get_GunId(), 0);
    EXPECT_EQ(second->GetComponent<GunListItem>()->get_GunId(), 2);
    // Gun 0 (base 0) at level 10 is at the top; gun 2 (base 20) is there from level 0 too: 10 - base or above.
    EXPECT_EQ(SpriteOf(first, gun::kItemMark), gun::kMarkMaxSprite);
    EXPECT_EQ(SpriteOf(second, gun::kItemMark), gun::kMarkMaxSprite);
    EXPECT_FALSE(Child(first, gun::kItemLock)->get_activeSelf());
    EXPECT_TRUE(Child(first, gun::kItemLevel)->get_activeSelf());
    EXPECT_TRUE(Child(Child(panel->gunGrid, "Gun_3"), gun::kItemLock)->get_activeSelf());
    EXPECT_EQ(LabelOf(first, gun::kItemLevelLabel),
              std::to_string(ConfigData::get_Instance()->GetGunLevelConfig(10)->seatValue));
    Own({{0, 9}});
    panel->Refresh();
    EXPECT_EQ(SpriteOf(first, gun::kItemMark), gun::kMarkUpSprite);
}

TEST_F(GunPanelTest, TheSelectedAndNormalLooksPlaceTheItemsParts)
{
    Ref<GunSelectPanel> panel = MakeGunSelect();
    struct Look
    {
        bool selected;
        bool frame;
        Vector3 icon, gunPart, plate, badge;
        const char* badgeSprite;
    };
    const Look looks[] = {{true, true, {-3, 150, 0}, {0, -81, 0}, {0, -159, 0}, {-56, 170, 0}, gun::kBadgeSelectedSprite},
                          {false, false, {-2, 138, 0}, {0, -81, 0}, {-3, -143, 0}, {-52, 151, 0}, gun::kBadgeNormalSprite}};
    Ref<GameObject> item = panel->itemTemplate;
    for (const Look& look : looks)
    {
        SCOPED_TRACE(look.selected);
        Ref<OrvelEngine::Transform> place = item->get_transform();
        if (look.selected)
            GunSelectPanel::SetSelectedLook(place);
        else
            GunSelectPanel::SetNormalLook(place);
        EXPECT_EQ(Child(item, gun::kFrame)->get_activeSelf(), look.frame);
        EXPECT_TRUE(paneltest::Near(PlaceOf(item, gun::kItemIcon), look.icon));
        EXPECT_TRUE(paneltest::Near(PlaceOf(item, gun::kItemGun), look.gunPart));
        EXPECT_TRUE(paneltest::Near(PlaceOf(item, gun::kItemPlate), look.plate));
        EXPECT_TRUE(paneltest::Near(PlaceOf(item, gun::kItemBadge), look.badge));
        EXPECT_EQ(SpriteOf(item, gun::kItemBadge), look.badgeSprite);
        EXPECT_EQ(Child(item, gun::kItemPlate)->GetComponent<PexaSprite>()->get_depth(), 2);
    }
    EXPECT_EQ(item->GetComponent<PexaSprite>()->get_width(), gun::kItemWidth);
    EXPECT_EQ(item->GetComponent<PexaSprite>()->get_height(), gun::kItemHeight);
}

TEST_F(GunPanelTest, GoldEqualToThePriceBuysTheGunAndOneLessOffersTheShopAndTheBoughtGunsItemAloneIsRestyled)
{
    Connect("gun-buy");
    Own({{0, 0}});
    state->set_SelectedGunId(0);
    Ref<GunSelectPanel> panel = MakeGunSelect();
    panel->Refresh();
    Ref<GameObject> third = Child(panel->gunGrid, "Gun_3");
    const int32_t price = ConfigData::get_Instance()->GetGunConfig(3)->displayValue;
    Ref<GunBuyConfirm> confirm = panel->infoPart->GetComponent<GunBuyConfirm>();
    ASSERT_NE(confirm, nullptr);
    confirm->EnsureInit();

    state->MyPlayer->Gold = price - 1;
    panel->OnGunInfoClick(Child(third, gun::kItemInfo).Borrow());
    EXPECT_TRUE(panel->popup->get_activeSelf());
    EXPECT_EQ(panel->get_PendingGunId(), 3);
    EXPECT_NE(LabelOf(panel->infoPart, gun::kInfoLabel).find(std::to_string(price)), std::string::npos);
    confirm->OnConfirmClick(nullptr);
    EXPECT_TRUE(panel->shopOfferPart->get_activeSelf());

    state->MyPlayer->Gold = price;
    panel->OnGunInfoClick(Child(third, gun::kItemInfo).Borrow());
    confirm->OnConfirmClick(nullptr);
    EXPECT_FALSE(panel->popup->get_activeSelf());
    ASSERT_TRUE(SentCommand("panelChoice")) << Sent();
    EXPECT_NE(Sent().find(R"("data":[{"byte":2},{"byte":3}])"), std::string::npos) << Sent();

    Ref<GameObject> fourth = Child(panel->gunGrid, "Gun_4");
    const std::string before = ChildNames(fourth);
    panel->OnMessage20(3, 0);
    EXPECT_EQ(SpriteOf(third, gun::kItemPlate), gun::kPlateOwnedSprite);
    EXPECT_EQ(SpriteOf(third, gun::kItemBadge), gun::kBadgeNormalSprite);
    EXPECT_FALSE(Child(third, gun::kItemLock)->get_activeSelf());
    EXPECT_TRUE(Child(third, gun::kItemMark)->get_activeSelf());
    EXPECT_EQ(ChildNames(fourth), before) << "the other items stay as they were";
    panel->OnMessage20(77, 0);  // a gun naming no item: logged, nothing changes
}

TEST_F(GunPanelTest, ArrowsStepThroughOwnedGunsBothWaysAndOneGunHasNone)
{
    Own({{0, 0}});
    Ref<GunUpgradePanel> panel = MakeUpgrade();
    EXPECT_FALSE(panel->prevArrow->get_activeSelf());
    EXPECT_FALSE(panel->nextArrow->get_activeSelf());
    panel->OnNextClick(nullptr);
    EXPECT_EQ(panel->selectedGunId, 0);

    Own({{0, 0}, {2, 0}, {3, 1}});
    panel->ShowGun(0, 0);
    panel->Show();
    EXPECT_TRUE(panel->nextArrow->get_activeSelf());
    panel->OnPrevClick(nullptr);
    EXPECT_EQ(panel->selectedGunId, 3);
    EXPECT_EQ(panel->levelLabel->get_text()->ToUtf8(), "1");
    panel->OnNextClick(nullptr);
    EXPECT_EQ(panel->selectedGunId, 0);
    panel->OnNextClick(nullptr);
    EXPECT_EQ(panel->selectedGunId, 2);
}

TEST_F(GunPanelTest, UpgradeRequestsKeepTheirCooldownSceneAndGoldAndTheTopLevelSendsAllWithNothingToPay)
{
    Connect("gun-upgrade");
    Own({{0, 3}});
    state->set_SelectedGunId(0);
    state->MyPlayer->Gold = 1000000;
    Ref<GunUpgradePanel> panel = MakeUpgrade();
    panel->ShowGun(0, 3);

    state->set_SceneState(2);
    panel->OnUpgradeClick(nullptr);
    EXPECT_EQ(panel->clickCooldown, 0.0f) << "outside the table nothing is asked";
    state->set_SceneState(1);
    panel->OnUpgradeClick(nullptr);
    panel->clickCooldown -= 1.0f;  // a second later
    panel->OnUpgradeClick(nullptr);
    ASSERT_TRUE(SentCommand("gunUpgrade")) << Sent();
    for (int i = 0; i < 5; ++i)
        RunFrame();
    const std::string line = R"("command":"gunUpgrade")";
    EXPECT_EQ(Sent().find(line), Sent().rfind(line)) << "one request in 1.5 s";
    EXPECT_NE(Sent().find(R"([{"byte":0},{"byte":4}])"), std::string::npos) << Sent();
    // The client drops a repeated command within half a second of wall time: the next one comes later.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));

    // At the top: nothing left to pay, the whole rest is asked for with 255 even without gold.
    Own({{0, 10}});
    panel->ShowGun(0, 10);
    EXPECT_EQ(panel->totalCostLabel->get_text()->ToUtf8().size() > 0, true);
    EXPECT_EQ(GunUpgradePanel::MaxUpgradeCost(0, 10), 0);
    EXPECT_FALSE(panel->get_transform()->Find(String::New(upgrade::kUpgradeBlock).Borrow())->get_gameObject()->get_activeSelf());
    state->MyPlayer->Gold = 0;
    panel->clickCooldown = 0.0f;
    panel->OnUpgradeMaxClick(nullptr);
    // (The wire's bytes are signed: 255 goes as -1.)
    ASSERT_TRUE(RunUntil([&] { return Sent().find(R"([{"byte":0},{"byte":-1}])") != std::string::npos; })) << Sent();
}

TEST_F(GunPanelTest, TheRemainingCostIsSummedInSixtyFourBits)
{
    Ref<ConfigData> config = ConfigData::get_Instance();
    for (int32_t key = 1; key <= 10; ++key)
        config->GetGunLevelConfig(key)->upgradeCost = INT32_MAX;
    EXPECT_EQ(GunUpgradePanel::MaxUpgradeCost(0, 0), 10ll * INT32_MAX);
    state->MyPlayer->Gold = INT32_MAX;
    Own({{0, 0}});
    state->set_SelectedGunId(0);
    Ref<GunUpgradePanel> panel = MakeUpgrade();
    panel->ShowGun(0, 0);
    panel->OnUpgradeMaxClick(nullptr);
    EXPECT_EQ(panel->clickCooldown, 0.0f) << "too little gold: nothing is sent";
}

TEST_F(GunPanelTest, AConfirmationWhileHiddenOnlyHidesTheWaitingPanelPlaysTheVoiceAndSetsTheSeatValue)
{
    Own({{0, 2}});
    state->set_SelectedGunId(0);
    state->MySeat = managed::New<SeatPlayer>();
    Ref<GunUpgradePanel> panel = MakeUpgrade();
    panel->SetVisible(false);
    WaitingPanel::get_Instance()->Show(0, 0.0f);
    panel->OnMessage21(0, 2);
    EXPECT_FALSE(WaitingPanel::get_Instance()->IsShown());
    EXPECT_EQ(NotedCount("SoundManager.PlayVoice"), 1u);
    EXPECT_EQ(state->MySeat->SeatValue, GunUpgradePanel::GunValue(3));
    EXPECT_FALSE(panel->effectAnimator->get_gameObject()->get_activeSelf());
    // A gun whose base and level lie outside the value table changes nothing.
    Own({{2, 0}});
    state->set_SelectedGunId(2);
    panel->OnMessage21(2, 0);
    EXPECT_EQ(state->MySeat->SeatValue, GunUpgradePanel::GunValue(3));

    // Shown: the effect plays and hides when its state has run.
    Own({{0, 3}});
    state->set_SelectedGunId(0);
    panel->SetVisible(true);
    panel->OnMessage21(0, 3);
    EXPECT_TRUE(panel->effectAnimator->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(RunUntil([&] { return !panel->effectAnimator->get_gameObject()->get_activeSelf(); }));
}
} // namespace shoppaneltest
