#pragma once
// GunUpgradePanel: one owned gun with its level, this level's and the next level's values and the price of the next
// upgrade and of all that remain; arrows step through the owned guns, and the two buttons send the upgrade
// requests (one level, or all of them). The server's confirmation plays the upgrade effect and gives the local
// seat the gun's new value.
#include <cstdint>
#include "Game/Panels/PanelBase.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Coroutine.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/Coroutine.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"

class GameState;
class PexaSprite;
class UILabel;

class GunUpgradePanel : public PanelBase
{
    ORVEL_CLASS(GunUpgradePanel)
public:
    static constexpr char kPrefabName[] = "GunUpgradePanel";
    static constexpr int32_t kWaitingReason = 0;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD(valueLabel1, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(valueLabel2, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(valueLabel3, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(levelLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(currentLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(prevArrow, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(nextArrow, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(nextValueLabel1, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(nextValueLabel2, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(nextValueLabel3, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(nextDisplayLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(nextCostLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(totalCostLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(gunPicture, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(closeButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(gunNameSprite, managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD(effectAnimator, managed::Ref<OrvelEngine::Animator>);
    ORVEL_DECLARE_FIELD(upgradeButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(upgradeAllButton, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(titleLabel, managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD(clickCooldown, float);
    ORVEL_DECLARE_FIELD(selectedGunId, uint8_t);
    ORVEL_DECLARE_FIELD(rootTransform, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<GunUpgradePanel>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<GunUpgradePanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    ORVEL_DECLARE_METHOD(FindPart, managed::Ref<OrvelEngine::GameObject>());
    ORVEL_DECLARE_METHOD(TopAncestor, managed::Ref<OrvelEngine::Transform>());

    ORVEL_DECLARE_METHOD(Refresh, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(ShowGun, void(int32_t gunId, int32_t level));
    // The server took an upgrade.
    ORVEL_DECLARE_METHOD(OnMessage21, void(int32_t gunId, int32_t level));
    ORVEL_DECLARE_METHOD(ApplyGunValue, void());
    ORVEL_DECLARE_METHOD(RefreshArrows, void());
    ORVEL_DECLARE_METHOD(IndexOfSelected, int32_t());
    ORVEL_DECLARE_METHOD(StepGun, void(int32_t step));
    // The costs of every upgrade left after the level, summed in 64 bits; 0 at the top level.
    ORVEL_DECLARE_STATIC_METHOD(MaxUpgradeCost, int64_t(int32_t gunId, int32_t level));
    // The seat's value for the gun-level key (base + level + 1); -1 outside the table.
    ORVEL_DECLARE_STATIC_METHOD(GunValue, int32_t(int32_t key));
    ORVEL_DECLARE_METHOD(OnUpgradeClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnUpgradeMaxClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnPrevClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnNextClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(EffectRoutine, managed::Enumerator());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_OVERRIDE(OnInit, void());

private:
    void BindParts();
    void SendUpgrade(int32_t level, int64_t cost);
};
