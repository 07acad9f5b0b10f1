#include "Game/Panels/PlayerInfoBar.h"

#include "Game/Net/ModelTrace.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Data/PanelDepths.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Panels/ProfilePanel.h"
#include "Game/Panels/ShopPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Toolkits/UI/PexaPanel.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace barlayout = PlayerInfoBarLayout;

ORVEL_DEFINE_CLASS(PlayerInfoBar, PanelBase, "Assembly-CSharp.dll", "", "PlayerInfoBar")
{
}

void PlayerInfoBar::Ctor()
{
    PanelBase::Ctor();
}

PlayerInfoBar* PlayerInfoBar::get_Instance()
{
    return SceneChildPanel<PlayerInfoBar>(instance, barlayout::kRootChild);
}

void PlayerInfoBar::OnInit_Impl()
{
    if (Ref<PexaPanel> panel = get_gameObject()->GetComponent<PexaPanel>())
        panel->set_depth(PanelDepths::Get(barlayout::kPanelDepthEntry));
    hiddenIcon = panelchildren::ChildPart<PexaSprite>(this, barlayout::kHiddenIcon);
    if (hiddenIcon != nullptr)
        hiddenIcon->get_gameObject()->SetActive(false);
    avatarSprite = panelchildren::ChildPart<PexaSprite>(this, barlayout::kAvatar);
    panelchildren::OnClick<&PlayerInfoBar::OnAvatarClick>(panelchildren::Child(this, barlayout::kAvatar).Get(), this);
    nameLabel = panelchildren::ChildPart<UILabel>(this, barlayout::kName);
    levelLabel = panelchildren::ChildPart<UILabel>(this, barlayout::kLevel);
    goldLabel = panelchildren::ChildPart<UILabel>(this, barlayout::kGold);
    Ref<GameObject> shopButton = panelchildren::Child(this, barlayout::kShopButton);
    panelchildren::OnClick<&PlayerInfoBar::OnShopClick>(shopButton, this);
    panelchildren::SetShown(shopButton, false);
    noteLabel = panelchildren::ChildPart<UILabel>(this, barlayout::kNote);
    panelchildren::OnClick<&PlayerInfoBar::OnShopClick2>(panelchildren::Child(this, barlayout::kShopButton2).Get(), this);
    panelchildren::SetShown(panelchildren::Child(this, barlayout::kHiddenPart).Get(), false);
}

void PlayerInfoBar::Start()
{
    // The level's own bar is the bar until the getter finds another.
    if (!panelchildren::Exists(instance.Get()))
        instance = this;
    EnsureInit();
    Refresh();
    if (panelchildren::Exists(AppRoot::instance.Get()) && AppRoot::IsClientModeZero())
    {
        panelchildren::SetShown(panelchildren::Child(this, barlayout::kShopButton).Get(), false);
        panelchildren::SetShown(panelchildren::Child(this, barlayout::kShopButton2).Get(), false);
    }
}

void PlayerInfoBar::OnOpen_Impl()
{
    SetVisible(true);
    Refresh();
}

void PlayerInfoBar::Refresh()
{
    HandlerCalls::Record("PlayerInfoBar.Refresh");
    if (!panelchildren::Exists(instance.Get()))
        return;
    // A bar refreshed before its start binds its parts first.
    EnsureInit();
    Ref<GameState> state = GameState::get_Instance();
    Ref<PlayerInfo> player = state->get_MyPlayer();
    if (player == nullptr)
        return;
    if (panelchildren::Exists(avatarSprite.Get()))
    {
        const std::string avatar = barlayout::kAvatarPrefix + std::to_string(player->get_AvatarId());
        AtlasManager::get_Instance()->SetSprite(avatarSprite, String::New(avatar).Borrow(), false);
    }
    if (panelchildren::Exists(nameLabel.Get()))
    {
        Ref<String> name = state->get_DisplayName();
        nameLabel->set_text(name != nullptr ? name.Get() : String::Empty());
    }
    if (panelchildren::Exists(levelLabel.Get()))
        levelLabel->set_text(String::New(std::to_string(player->get_Level() + 1)).Borrow());
    if (panelchildren::Exists(goldLabel.Get()))
        GameUtil::SetMoneyLabel(goldLabel, player->get_Gold());
    Ref<String> shownName = state->get_DisplayName();
    ModelTrace::Line("player bar: %s, level %d, gold %lld", shownName != nullptr ? shownName->ToUtf8().c_str() : "",
                     player->get_Level() + 1, static_cast<long long>(player->get_Gold()));
}

void PlayerInfoBar::RefreshIfShown()
{
    HandlerCalls::Record("PlayerInfoBar.RefreshIfShown");
    if (get_gameObject()->get_activeSelf())
        Refresh();
}

void PlayerInfoBar::OnAvatarClick(GameObject* /*button*/)
{
    panelchildren::PlayEffect(kAvatarSound);
    managed::NullCheck(ProfilePanel::get_Instance())->Open();
}

void PlayerInfoBar::OnShopClick(GameObject* /*button*/)
{
    panelchildren::PlayClick();
    if (Ref<ShopPanel> shop = ShopPanel::get_Instance().Get())
        shop->HideWaiting();
}

void PlayerInfoBar::OnShopClick2(GameObject* button)
{
    OnShopClick(button);
}
