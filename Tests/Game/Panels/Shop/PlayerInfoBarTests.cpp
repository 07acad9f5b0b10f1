// The lobby's player bar: what it shows of the local player, a refresh after its UI root went, and the shop
// buttons by client mode.
#include <gtest/gtest.h>

#include "Game/Data/GameState.h"
#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Shell/AppRoot.h"
#include "ScriptAPI/Transform.h"
#include "Tests/Game/Panels/Shop/ShopPanelFixture.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaRoot.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

namespace shoppaneltest
{
using managed::Ref;
using OrvelEngine::GameObject;
namespace bar = PlayerInfoBarLayout;

class PlayerInfoBarTest : public ShopPanelTest
{
public:
    void TearDown() override
    {
        PlayerInfoBar::instance = nullptr;
        AppRoot::instance = nullptr;
        ShopPanelTest::TearDown();
    }

    // The bar's child of the UI root with its parts; the bar component comes from the getter.
    Ref<GameObject> MakeBarObject()
    {
        Ref<GameObject> holder = NewChild(root->get_gameObject().Borrow(), bar::kRootChild);
        holder->AddComponent<PexaPanel>();
        for (const char* sprite : {bar::kHiddenIcon, bar::kAvatar})
            NewChild(holder, sprite)->AddComponent<PexaSprite>();
        for (const char* label : {bar::kName, bar::kLevel, bar::kGold, bar::kNote})
            NewChild(holder, label)->AddComponent<UILabel>();
        for (const char* part : {bar::kShopButton, bar::kShopButton2, bar::kHiddenPart})
            NewChild(holder, part);
        return holder;
    }

    static std::string Shown(UILabel* label) { return label->get_text()->ToUtf8(); }
};

TEST_F(PlayerInfoBarTest, TheBarShowsNameLevelFromOneAndGoldAndIsAddedToItsChildOnFirstUse)
{
    Ref<GameObject> holder = MakeBarObject();
    state->MyPlayer->Level = 0;
    state->MyPlayer->Gold = 12345;
    state->MyPlayer->AvatarId = 3;
    state->DisplayName = System::String::New("Ann");
    Ref<PlayerInfoBar> shown = PlayerInfoBar::get_Instance();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(holder->GetComponent<PlayerInfoBar>().Get(), shown.Get());
    shown->Open();
    EXPECT_EQ(Shown(shown->nameLabel), "Ann");
    EXPECT_EQ(Shown(shown->levelLabel), "1");
    EXPECT_EQ(Shown(shown->goldLabel), "12345");
    EXPECT_FALSE(Child(holder, bar::kHiddenIcon)->get_activeSelf());
    EXPECT_FALSE(Child(holder, bar::kShopButton)->get_activeSelf());
    EXPECT_TRUE(Child(holder, bar::kShopButton2)->get_activeSelf());

    // Gone with its UI root: a refresh of the old bar shows nothing new and raises nothing.
    state->MyPlayer->Level = 8;
    Ref<UILabel> level = shown->levelLabel;
    OrvelEngine::Object::DestroyImmediate(holder, false);
    shown->Refresh();
    EXPECT_EQ(Shown(level), "1");
}

TEST_F(PlayerInfoBarTest, ClientModeZeroHidesBothShopButtonsAndOtherModesKeepTheSecond)
{
    AppRoot::instance = NewChild(nullptr, "AppRootHolder")->AddComponent<AppRoot>();
    for (int32_t mode : {0, 2})
    {
        SCOPED_TRACE(mode);
        state->ClientMode = mode;
        Ref<GameObject> holder = MakeBarObject();
        PlayerInfoBar::instance = nullptr;
        Ref<PlayerInfoBar> shown = PlayerInfoBar::get_Instance();
        shown->Start();
        EXPECT_FALSE(Child(holder, bar::kShopButton)->get_activeSelf());
        EXPECT_EQ(Child(holder, bar::kShopButton2)->get_activeSelf(), mode != 0);
        holder->set_name(System::String::New("Old").Borrow());
    }
}
} // namespace shoppaneltest
