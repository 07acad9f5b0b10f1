#pragma once
// DailyBonusPanel: the bonus of the seven-step login cycle. It shows today's and the next step's amounts scaled by
// the player's level, the level's bonus line and a tip; claiming sends the pending record back to the server and
// flies coins from the panel to the top-left corner, the first to arrive closing the panel.
#include <cstdint>

#include "Game/Panels/PanelBase.h"
#include "Platform/Bcl/Random.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/NullChecked.h"
#include "ScriptAPI/Math/Vector3.h"

class PexaButton;
class PexaSprite;
class UILabel;
namespace OrvelEngine
{
class AudioSource;
class GameObject;
}

class DailyBonusPanel : public PanelBase
{
    ORVEL_CLASS(DailyBonusPanel)
public:
    static constexpr char kPrefabName[] = "DailyBonusPanel";
    static constexpr int32_t kCoinSound = 25;
    ORVEL_DECLARE_STATIC_FIELD_WITH(instance, (.Private()), managed::Ref<DailyBonusPanel>);

    ORVEL_DECLARE_FIELD_WITH(todayIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(todayAmountLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(claimedMark, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(levelIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(levelText, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(claimButtonControl, (.NotSerialized()), managed::Ref<PexaButton>);
    ORVEL_DECLARE_FIELD_WITH(tipLabel, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(nextIcon, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(nextText, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(coinTemplate, (.NotSerialized()), managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD_WITH(coinSound, (.NotSerialized()), managed::Ref<OrvelEngine::AudioSource>);
    ORVEL_DECLARE_FIELD_WITH(tipsA, (.NotSerialized()), managed::Ref<managed::Array<System::String>>);
    ORVEL_DECLARE_FIELD_WITH(tipsB, (.NotSerialized()), managed::Ref<managed::Array<System::String>>);
    // Seeded from the clock; tests put in a seeded one.
    ORVEL_DECLARE_FIELD_WITH(random, (.NotSerialized()), managed::Ref<System::Random>);

    void Ctor();
    // The loaded panel of the current level: found under the UI root or cloned from its prefab.
    static managed::NullChecked<DailyBonusPanel> get_Instance();
    ORVEL_EXPOSE(get_Instance);
    // True when the game state holds no pending bonus record.
    static bool IsClaimed();
    ORVEL_EXPOSE(IsClaimed);
    // A step's amount for a level: the step's base times the level's multiplier, rounded half to even. Steps
    // outside 0..6 and levels outside 0..7 count as 0.
    static int32_t ScaledAmount(int32_t step, int32_t level);
    ORVEL_EXPOSE(ScaledAmount);

    ORVEL_OVERRIDE(OnInit, void());
    // Opening (PanelBase.Open, as the lobby does): the panel shows.
    ORVEL_OVERRIDE(OnOpen, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    ORVEL_DECLARE_METHOD(Refresh, void());
    // The coin flights, then a refresh; also when the server confirmed the claim.
    ORVEL_DECLARE_METHOD(PlayClaimEffect, void());
    ORVEL_DECLARE_METHOD(OnCloseClick, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OnClaimClick, void(OrvelEngine::GameObject* button));
    // The completion message of each coin's flight.
    ORVEL_DECLARE_METHOD(OnCoinArrived, void(OrvelEngine::GameObject* coin));

private:
    float RandomRange(float from, float to);
};
