#include "Game/Panels/GunUpgradePanel.h"

#include "Game/Net/ModelTrace.h"

#include <string>
#include <vector>

#include "Game/Data/ConfigData.h"
#include "Game/Data/GameState.h"
#include "Game/Data/GameUtil.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/GunPanelsLayout.h"
#include "Game/Panels/GunSelectPanel.h"
#include "Game/Panels/PanelChildren.h"
#include "Game/Panels/PanelInstance.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AtlasManager.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Time.h"
#include "Toolkits/UI/PexaSprite.h"
#include "Toolkits/UI/UILabel.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;
namespace upgradelayout = GunUpgradeLayout;

ORVEL_DEFINE_CLASS(GunUpgradePanel, PanelBase, "Assembly-CSharp.dll", "", "GunUpgradePanel")
{
}

namespace
{
constexpr int32_t kUpgradeFishingScene = 1;
constexpr int32_t kUpgradeTutorialRoom = 4;

void UpgradeLog(const std::string& line)
{
    OrvelEngine::Debug::Log(String::New("GunUpgradePanel: " + line).Borrow());
}

// The gun-level row's parts the panel shows, named once: the display value, three stats and the upgrade cost.
struct UpgradeLevelValues
{
    bool found = false;
    int32_t display = 0;
    int32_t stats[3] = {0, 0, 0};
    int32_t cost = 0;
};

UpgradeLevelValues UpgradeValuesAt(int32_t key)
{
    UpgradeLevelValues values;
    Ref<GunLevelRow> row = ConfigData::get_Instance()->GetGunLevelConfig(key);
    if (row == nullptr)
        return values;
    values.found = true;
    values.display = row->seatValue;
    values.stats[0] = row->valueB;
    values.stats[1] = row->valueC;
    values.stats[2] = row->valueD;
    values.cost = row->upgradeCost;
    return values;
}

Ref<String> UpgradeText(int32_t id)
{
    Ref<String> text = GameUtil::GetText(id);
    return text != nullptr ? text : Ref<String>(String::Empty());
}

void UpgradeSetLabel(UILabel* label, const std::string& text)
{
    if (panelchildren::Exists(label))
        label->set_text(String::New(text).Borrow());
}

std::string UpgradeUtf8(int32_t id)
{
    return UpgradeText(id)->ToUtf8();
}

std::vector<Ref<GunState>> UpgradeOwnedGuns(GameState* state)
{
    std::vector<Ref<GunState>> guns;
    for (auto entry : *state->get_GunStates())
        guns.push_back(entry.value);
    return guns;
}

Ref<GunState> UpgradeOwned(GameState* state, int32_t gunId)
{
    Ref<GunState> gun;
    if (gunId < 0 || gunId > 255 || !state->get_GunStates()->TryGetValue(static_cast<uint8_t>(gunId), gun))
        return nullptr;
    return gun;
}

int32_t UpgradeBaseOf(int32_t gunId, bool& found)
{
    Ref<GunRow> row = GameUtil::GetGunConfig(gunId);
    found = row != nullptr;
    return found ? row->levelBase : 0;
}
} // namespace

void GunUpgradePanel::Ctor()
{
    PanelBase::Ctor();
    gameState = GameState::get_Instance();
}

managed::NullChecked<GunUpgradePanel> GunUpgradePanel::get_Instance()
{
    return LoadedPanel<GunUpgradePanel>(instance, kPrefabName);
}

Ref<GameObject> GunUpgradePanel::FindPart()
{
    return panelchildren::Child(this, upgradelayout::kUpgradeButton);
}

Ref<OrvelEngine::Transform> GunUpgradePanel::TopAncestor()
{
    return get_transform();
}

void GunUpgradePanel::BindParts()
{
    rootTransform = TopAncestor();
    OrvelEngine::Transform* root = rootTransform.Get();
    valueLabel1 = panelchildren::ChildPart<UILabel>(root, upgradelayout::kValueLabels[0]);
    valueLabel2 = panelchildren::ChildPart<UILabel>(root, upgradelayout::kValueLabels[1]);
    valueLabel3 = panelchildren::ChildPart<UILabel>(root, upgradelayout::kValueLabels[2]);
    levelLabel = panelchildren::ChildPart<UILabel>(root, upgradelayout::kLevelLabel);
    currentLabel = panelchildren::ChildPart<UILabel>(root, upgradelayout::kCurrentLabel);
    prevArrow = panelchildren::Child(root, upgradelayout::kPrevArrow);
    nextArrow = panelchildren::Child(root, upgradelayout::kNextArrow);
    nextValueLabel1 = panelchildren::ChildPart<UILabel>(root, upgradelayout::kNextValueLabels[0]);
    nextValueLabel2 = panelchildren::ChildPart<UILabel>(root, upgradelayout::kNextValueLabels[1]);
    nextValueLabel3 = panelchildren::ChildPart<UILabel>(root, upgradelayout::kNextValueLabels[2]);
    nextDisplayLabel = panelchildren::ChildPart<UILabel>(root, upgradelayout::kNextDisplayLabel);
    nextCostLabel = panelchildren::ChildPart<UILabel>(root, upgradelayout::kNextCostLabel);
    totalCostLabel = panelchildren::ChildPart<UILabel>(root, upgradelayout::kTotalCostLabel);
    gunPicture = panelchildren::ChildPart<PexaSprite>(root, upgradelayout::kGunPicture);
    closeButton = panelchildren::Child(root, upgradelayout::kCloseButton);
    gunNameSprite = panelchildren::ChildPart<PexaSprite>(root, upgradelayout::kGunName);
    effectAnimator = panelchildren::ChildPart<OrvelEngine::Animator>(root, upgradelayout::kEffect);
    upgradeButton = FindPart();
    upgradeAllButton = panelchildren::Child(root, upgradelayout::kUpgradeAllButton);
    titleLabel = panelchildren::ChildPart<UILabel>(root, upgradelayout::kTitle);
}

void GunUpgradePanel::OnInit_Impl()
{
    BindParts();
    RefreshArrows();
    panelchildren::OnClick<&GunUpgradePanel::OnCloseClick>(closeButton, this);
    panelchildren::OnClick<&GunUpgradePanel::OnUpgradeClick>(upgradeButton, this);
    panelchildren::OnClick<&GunUpgradePanel::OnUpgradeMaxClick>(upgradeAllButton, this);
    panelchildren::OnClick<&GunUpgradePanel::OnNextClick>(nextArrow, this);
    panelchildren::OnClick<&GunUpgradePanel::OnPrevClick>(prevArrow, this);
    if (titleLabel != nullptr)
        titleLabel->set_text(UpgradeText(upgradelayout::kTitleText).Borrow());
    panelchildren::SetShown(panelchildren::Child(this, upgradelayout::kEffect).Get(), false);
}

void GunUpgradePanel::RefreshArrows()
{
    const bool several = gameState->get_GunStates()->get_Count() > 1;
    panelchildren::SetShown(prevArrow, several);
    panelchildren::SetShown(nextArrow, several);
}

void GunUpgradePanel::Refresh()
{
    HandlerCalls::Record("GunUpgradePanel.Refresh");
    RefreshArrows();
    selectedGunId = gameState->get_SelectedGunId();
    if (Ref<GunState> gun = UpgradeOwned(gameState, selectedGunId))
    {
        ShowGun(selectedGunId, gun->get_Level());
        get_gameObject()->SetActive(true);
    }
    if (Ref<GunSelectPanel> guns = KeptPanel(GunSelectPanel::instance))
        panelchildren::SetShown(guns->popup, true);
    panelchildren::PlayClick();
}

void GunUpgradePanel::Show()
{
    SetVisible(true);
    RefreshArrows();
}

void GunUpgradePanel::ShowGun(int32_t gunId, int32_t level)
{
    selectedGunId = static_cast<uint8_t>(gunId);
    BindParts();
    UpgradeSetLabel(levelLabel, std::to_string(level));
    bool known = false;
    const int32_t base = UpgradeBaseOf(gunId, known);
    if (!known)
    {
        UpgradeLog("the gun table has no gun " + std::to_string(gunId));
        return;
    }
    const UpgradeLevelValues current = UpgradeValuesAt(base + level);
    const UpgradeLevelValues next = UpgradeValuesAt(base + level + 1);
    const std::string unit = UpgradeUtf8(upgradelayout::kUnitText);
    UpgradeSetLabel(currentLabel, UpgradeUtf8(upgradelayout::kCurrentText) + upgradelayout::kSeparator + std::to_string(current.display));
    UILabel* values[3] = {valueLabel1, valueLabel2, valueLabel3};
    for (int32_t i = 0; i < 3; ++i)
        UpgradeSetLabel(values[i], std::to_string(current.stats[i]) + unit);
    Ref<ConfigData> config = ConfigData::get_Instance();
    if (gunNameSprite != nullptr)
        AtlasManager::get_Instance()->SetSprite(gunNameSprite, config->GetGunLabel(gunId).Borrow(), false);
    if (gunPicture != nullptr)
        AtlasManager::get_Instance()->SetSprite(gunPicture, config->GetGunSprite(gunId).Borrow(), true);
    const bool below = level < upgradelayout::kTopLevel - base;
    panelchildren::SetShown(panelchildren::Child(this, upgradelayout::kUpgradeBlock).Get(), below);
    panelchildren::SetShown(panelchildren::Child(this, upgradelayout::kMaxBlock).Get(), !below);
    if (!below)
    {
        if (Ref<GunSelectPanel> guns = KeptPanel(GunSelectPanel::instance))
            guns->Refresh();
        return;
    }
    UpgradeSetLabel(nextDisplayLabel, UpgradeUtf8(upgradelayout::kNextDisplayText) + std::to_string(next.display));
    UILabel* nextValues[3] = {nextValueLabel1, nextValueLabel2, nextValueLabel3};
    const std::string prefix = UpgradeUtf8(upgradelayout::kNextValueText);
    for (int32_t i = 0; i < 3; ++i)
        UpgradeSetLabel(nextValues[i], prefix + std::to_string(next.stats[i]) + unit);
    UpgradeSetLabel(nextCostLabel, std::to_string(next.cost));
    UpgradeSetLabel(totalCostLabel, std::to_string(MaxUpgradeCost(gunId, level)));
}

int64_t GunUpgradePanel::MaxUpgradeCost(int32_t gunId, int32_t level)
{
    bool known = false;
    const int32_t base = UpgradeBaseOf(gunId, known);
    if (!known || level >= upgradelayout::kTopLevel - base)
        return 0;
    int64_t total = 0;
    for (int32_t key = base + level + 1; key <= upgradelayout::kTopLevel; ++key)
        total += UpgradeValuesAt(key).cost;
    return total;
}

int32_t GunUpgradePanel::GunValue(int32_t key)
{
    constexpr int32_t count = static_cast<int32_t>(sizeof(upgradelayout::kGunValues) / sizeof(upgradelayout::kGunValues[0]));
    return key >= 0 && key < count ? upgradelayout::kGunValues[key] : -1;
}

void GunUpgradePanel::SendUpgrade(int32_t level, int64_t cost)
{
    Ref<PlayerInfo> player = gameState->get_MyPlayer();
    if (player == nullptr)
        return;
    if (player->get_Gold() < cost)
    {
        if (Ref<GunSelectPanel> guns = KeptPanel(GunSelectPanel::instance))
            panelchildren::SetShown(guns->shopOfferPart, true);
        return;
    }
    if (clickCooldown > 0.0f)
        return;
    clickCooldown = upgradelayout::kClickCooldown;
    WaitingPanel::get_Instance()->Show(kWaitingReason, upgradelayout::kWaitingSeconds);
    GameRequest::get_Instance()->SendGunUpgrade(selectedGunId, level);
    panelchildren::PlayClick();
}

void GunUpgradePanel::OnUpgradeClick(GameObject* /*button*/)
{
    if (gameState->get_SceneState() != kUpgradeFishingScene)
        return;
    Ref<GunState> gun = UpgradeOwned(gameState, selectedGunId);
    bool known = false;
    const int32_t base = UpgradeBaseOf(selectedGunId, known);
    if (gun == nullptr || !known)
        return;
    const UpgradeLevelValues next = UpgradeValuesAt(base + gun->get_Level() + 1);
    SendUpgrade(gun->get_Level() + 1, next.cost);
}

void GunUpgradePanel::OnUpgradeMaxClick(GameObject* /*button*/)
{
    Ref<GunState> gun = UpgradeOwned(gameState, selectedGunId);
    if (gun == nullptr)
        return;
    SendUpgrade(upgradelayout::kUpgradeAll, MaxUpgradeCost(selectedGunId, gun->get_Level()));
}

int32_t GunUpgradePanel::IndexOfSelected()
{
    const std::vector<Ref<GunState>> guns = UpgradeOwnedGuns(gameState);
    for (size_t i = 0; i < guns.size(); ++i)
        if (guns[i]->get_GunId() == selectedGunId)
            return static_cast<int32_t>(i);
    return 0;
}

void GunUpgradePanel::StepGun(int32_t step)
{
    const std::vector<Ref<GunState>> guns = UpgradeOwnedGuns(gameState);
    const int32_t count = static_cast<int32_t>(guns.size());
    if (count < 2)
        return;
    const int32_t i = (IndexOfSelected() + step + count) % count;
    Ref<GunState> gun = guns[static_cast<size_t>(i)];
    if (gunNameSprite != nullptr && GameUtil::GetGunConfig(gun->get_GunId()) != nullptr)
        AtlasManager::get_Instance()->SetSprite(gunNameSprite, ConfigData::get_Instance()->GetGunLabel(gun->get_GunId()).Borrow(), false);
    selectedGunId = gun->get_GunId();
    ShowGun(gun->get_GunId(), gun->get_Level());
}

void GunUpgradePanel::OnPrevClick(GameObject* /*button*/)
{
    StepGun(-1);
}

void GunUpgradePanel::OnNextClick(GameObject* /*button*/)
{
    StepGun(1);
}

void GunUpgradePanel::OnCloseClick(GameObject* /*button*/)
{
    if (Ref<GunSelectPanel> guns = KeptPanel(GunSelectPanel::instance))
        guns->Refresh();
    SetVisible(false);
}

void GunUpgradePanel::OnMessage21(int32_t gunId, int32_t level)
{
    HandlerCalls::Record("GunUpgradePanel.OnMessage21");
    WaitingPanel::get_Instance()->Hide(kWaitingReason);
    panelchildren::PlayVoice(upgradelayout::kUpgradeVoice);
    ApplyGunValue();
    if (!get_gameObject()->get_activeSelf())
        return;
    if (effectAnimator != nullptr)
    {
        Ref<GameObject> effect = effectAnimator->get_gameObject();
        if (!effect->get_activeSelf())
            effect->SetActive(true);
        effectAnimator->Play(OrvelEngine::Animator::StringToHash(String::New(upgradelayout::kEffectState).Borrow()), 0, 0.0f);
        effectAnimator->Update(0.0f);
    }
    Ref<String> routine = String::New("EffectRoutine");
    StopCoroutine(routine.Get());
    StartCoroutine(routine.Get());
    ShowGun(gunId, level);
    ModelTrace::Line("gun upgrade: gun %d at level %d, the effect plays", gunId, level);
}

void GunUpgradePanel::ApplyGunValue()
{
    if (gameState->get_SceneState() == kUpgradeTutorialRoom)
    {
        UpgradeSetLabel(levelLabel, upgradelayout::kTutorialLevelText);
        return;
    }
    const int32_t gunId = gameState->get_SelectedGunId();
    Ref<GunState> gun = UpgradeOwned(gameState, gunId);
    bool known = false;
    const int32_t base = UpgradeBaseOf(gunId, known);
    const int32_t key = base + (gun != nullptr ? gun->get_Level() : 0) + 1;
    const int32_t value = GunValue(key);
    if (gun == nullptr || !known || value < 0)
    {
        UpgradeLog("no seat value for gun " + std::to_string(gunId) + " at key " + std::to_string(key));
        return;
    }
    if (Ref<SeatPlayer> seat = gameState->get_MySeat())
        seat->SetSeatValue(value);
}

managed::Enumerator GunUpgradePanel::EffectRoutine()
{
    Ref<GunUpgradePanel> keep(this);
    while (panelchildren::Exists(effectAnimator.Get()) && effectAnimator->GetCurrentAnimatorStateInfo(0).get_normalizedTime() < 1.0f)
        co_yield nullptr;
    if (panelchildren::Exists(effectAnimator.Get()))
        effectAnimator->get_gameObject()->SetActive(false);
}

void GunUpgradePanel::Update()
{
    if (clickCooldown > 0.0f)
        clickCooldown -= OrvelEngine::Time::get_deltaTime();
}
