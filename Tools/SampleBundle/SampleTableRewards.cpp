#include "Tools/SampleBundle/SampleTableRewards.h"

#include "Game/Fishing/RewardNames.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableCannons.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
namespace names = RewardNames;
constexpr int32_t kRewardsBehaviourClass = 114;
constexpr float kRewardsSpinFps = 10.0f;
// Coral, apart from the gold coins, the white flash and the blue sea it shows over.
constexpr uint8_t kRewardsNumberColor[3] = {255, 110, 60};
constexpr uint8_t kRewardsAmountColor[3] = {255, 255, 255};
// Large enough to read over the coins at a glance.
constexpr float kRewardsNumberScale = 7.0f;
constexpr int32_t kRewardsCoinPreload = 8;

void RewardsMotion(TableTree& tree, TableNode& node)
{
    tree.With(node, kRewardsBehaviourClass,
              [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kRewardEffectsScript); });
}

samplescript::FieldValue RewardsReference(const TableNode* node)
{
    return [node](ObjectBodyWriter& body) { body.PPtr(0, node->transform); };
}
} // namespace

void AddTableRewards(TableTree& tree)
{
    TableNode& holder = tree.Add("RewardPrefabs", nullptr);
    holder.active = false;
    // The coin spins through its clip while it hops and flies; the burst lays it flat.
    TableNode& coin = tree.Add("Coin", &holder);
    WithToolkitSprite(tree, coin, names::kCoinResetSprite, {1.0f, 1.0f, 1.0f}, kCoinSide, kCoinSide);
    WithToolkitClip(tree, coin, names::kCoinSpinClip, {names::kCoinResetSprite, "coin_spin_1"}, kRewardsSpinFps, false);
    RewardsMotion(tree, coin);
    TableNode& number = tree.Add("Number", &holder);
    WithToolkitText(tree, number, "", kRewardsNumberColor, kRewardsNumberScale);
    RewardsMotion(tree, number);
    TableNode& plate = tree.Add("Plate", &holder);
    WithToolkitSprite(tree, plate, "reward_plate_0", {1.0f, 1.0f, 1.0f}, 1.0f, 1.0f);
    TableNode& icon = tree.Add(names::kPlateIcon, &plate, 0.0f, 0.1f, -0.05f);
    WithToolkitSprite(tree, icon, "reward_icon_0", {1.0f, 1.0f, 1.0f}, 0.5f, 0.5f);
    TableNode& amount = tree.Add(names::kPlateAmount, &plate, 0.28f, -0.43f, -0.1f);
    WithToolkitText(tree, amount, "", kRewardsAmountColor, 0.5f);
    RewardsMotion(tree, plate);

    TableNode& effect = tree.Add("CoinFlyEffect", nullptr);
    tree.With(effect, kRewardsBehaviourClass, [&coin, &number, &plate](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kCoinFlyEffectScript,
                               {{"CoinPrefab", RewardsReference(&coin)},
                                {"NumberPrefab", RewardsReference(&number)},
                                {"PlatePrefab", RewardsReference(&plate)}});
    });
    AddTablePool(tree, names::kRewardPool, {&coin, &number, &plate}, kRewardsCoinPreload);
}
} // namespace sampletable
