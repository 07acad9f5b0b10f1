#include "Tools/SampleBundle/SampleTableFish.h"

#include <string>
#include <vector>

#include "Game/Data/FishPathSpeeds.h"
#include "Game/Fishing/TableNames.h"
#include "Tools/SampleBundle/SampleFlatFish.h"
#include "Tools/SampleBundle/SampleMotion.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableCannons.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
namespace names = TableNames;
constexpr int32_t kFishBoxColliderClass = 65;
constexpr int32_t kFishBehaviourClass = 114;
constexpr int32_t kFishAnimatorClass = 95;
// A fish's collider reaches this far above and below the table, where the bullets' downward rays cross it.
constexpr float kFishColliderHeight = 10.0f;
// The swim clip's rate, and the marks' side and height above the fish's body.
constexpr float kFishSwimFps = 4.0f;
constexpr float kFishMarkSide = 2.0f;
constexpr float kFishMarkHeight = 1.0f;
// Single paths: 15 lanes in each of four directions, the lanes bending alternately one way, not at all, the other.
constexpr int32_t kFishLanes = 15;
constexpr float kFishLaneBend = 6.0f;
constexpr uint8_t kFishValueColor[3] = {255, 255, 255};
// The shadow: the fish's own outline as large as its body, lying just below it and shifted back by this part of its
// length, so that the sea shows round the fish and the shadow trails it (the fish's tilt about its length moves it
// a little to the side as well). Straight below the body in the fish's frame it stays below the body at any tilt,
// so it always draws under it.
constexpr float kFishShadowDrop = 0.6f;
constexpr float kFishShadowBack = 0.08f;
// The halo, as wide as the fish is long times this, over kinds 20 to 22, and the glow under them.
constexpr float kFishHaloScale = 1.5f;
constexpr float kFishGlowScale = 1.2f;
constexpr char kFishGlowName[] = "Glow";
constexpr int32_t kFishHaloFirstKind = 20, kFishHaloLastKind = 22;

std::vector<std::array<float, 2>> ToPoints(const std::array<std::array<float, 2>, 3>& points)
{
    return {points.begin(), points.end()};
}

std::vector<uint8_t> FishBoxColliderBody(int32_t gameObject, float width, float height, float length)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).PPtr(0, 0).Bool(false).Bool(true).Align();  // no material, solid, enabled
    body.Float(width).Float(height).Float(length).Float(0.0f).Float(0.0f).Float(0.0f);
    return body.Bytes();
}

// A part lying on the water under a fish of a kind the table holds flat lies in that fish's frame.
void LieInFlatFishFrame(TableNode& part)
{
    part.position = InFlatFishFrame(part.position);
    part.euler = kFlatFishLyingEuler;
}

// A mark of the fish: hidden until the fish manager shows it, lying just above the body.
TableNode& FishMark(TableTree& tree, TableNode& fish, const char* name, const char* sprite, float z, bool flat)
{
    TableNode& mark = AddToolkitSprite(tree, fish, name, sprite, {1.0f, 1.0f, 1.0f}, kFishMarkSide, kFishMarkSide);
    mark.position = {0.0f, kFishMarkHeight, z};
    mark.active = false;
    if (flat)
        LieInFlatFishFrame(mark);
    return mark;
}

} // namespace

TableNode& AddTableFishPrefab(TableTree& tree, TableNode& holder, int32_t kind)
{
    const float length = FishLength(kind), width = length / 2.0f;
    const int32_t speed = FishPathSpeeds::kByKind[kind < FishPathSpeeds::kKinds ? kind : FishPathSpeeds::kKinds - 1];
    // The kinds the game holds flat start so: their parts lie in that frame from the first placing on.
    const bool flat = FishLiesFlat(kind);
    TableNode& fish = tree.Add(names::kFishPrefabPrefix + std::to_string(kind), &holder);
    if (flat)
        fish.euler = kFlatFishEuler;
    tree.With(fish, kFishBehaviourClass, [kind](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kFishScript,
                               {{"Alive", samplescript::Flag(true)}, {"HitReactionReady", samplescript::Flag(true)},
                                {"Kind", samplescript::Int(kind)}, {"SpecialKind", samplescript::Int(-1)},
                                {"GroupId", samplescript::Int(-1)}, {"DropCode", samplescript::Int(-1)}});
    });
    // The mover swims the path it is given once, turning along it, at its kind's speed.
    tree.With(fish, kFishBehaviourClass, [speed](const TableNode& owner) {
        return TableToolkitBody(owner.gameObject, samplemotion::kMoverScriptLocalID, "hoMove",
                                {{"pathShape", samplescript::Int(1)}, {"faceAlongPath", samplescript::Flag(true)},
                                 {"timingMode", samplescript::Int(1)}, {"speed", samplescript::Float(float(speed))},
                                 {"loopMode", samplescript::Int(0)}});
    });
    tree.With(fish, kFishBoxColliderClass, [=](const TableNode& owner) {
        return flat ? FishBoxColliderBody(owner.gameObject, length, width, kFishColliderHeight)
                    : FishBoxColliderBody(owner.gameObject, width, kFishColliderHeight, length);
    });
    // The body lies flat under the fish, which the mover turns to its heading; its length along the heading.
    TableNode& body = AddToolkitSprite(tree, fish, "Body", "fish_swim_0", FishTint(kind), width, length);
    if (flat)
        LieInFlatFishFrame(body);
    WithToolkitClip(tree, body, "Swim", {"fish_swim_0", "fish_swim_1"}, kFishSwimFps, true);
    // The body's sway, flinch and roll: an engine Animator on the fish controller (its flat form for the flat
    // kinds), over the fish's rig.
    const int32_t controller = flat ? kFlatFishControllerLocalID : kFishControllerLocalID;
    tree.With(fish, kFishAnimatorClass, [controller](const TableNode& owner) {
        return TableAnimatorBody(owner.gameObject, kFishRigLocalID, controller);
    });
    FishMark(tree, fish, names::kFishLockMarker, "lock_mark", 0.0f, flat);
    FishMark(tree, fish, names::kFishDropMark, "mark_0", -length / 2.0f, flat);
    FishMark(tree, fish, names::kFishTrioMark, "trio_mark", length / 2.0f, flat);
    FishMark(tree, fish, names::kFishBombMark, "bomb_mark", length / 2.0f, flat);
    // A shadow under every fish, turning with it as the body does; a halo over the rarest kinds and a glow under
    // them, whose placers put them at the collider's centre.
    TableNode& shadow = AddToolkitSprite(tree, fish, names::kFishShadow, kTableShadowSprite, {1.0f, 1.0f, 1.0f}, width,
                                         length);
    shadow.position = {0.0f, -kFishShadowDrop, -length * kFishShadowBack};
    shadow.euler = {90.0f, 0.0f, 0.0f};
    if (flat)
        LieInFlatFishFrame(shadow);
    if (kind >= kFishHaloFirstKind && kind <= kFishHaloLastKind)
    {
        TableNode& halo = AddToolkitSprite(tree, fish, names::kFishHalo, kTableHaloSprite, {1.0f, 1.0f, 1.0f},
                                           length * kFishHaloScale, length * kFishHaloScale);
        if (flat)
            LieInFlatFishFrame(halo);
        tree.With(halo, kFishBehaviourClass,
                  [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kOverlayPlacerScript); });
        TableNode& glow = AddToolkitSprite(tree, fish, kFishGlowName, kTableGlowSprite, {1.0f, 1.0f, 1.0f},
                                           length * kFishGlowScale, length * kFishGlowScale);
        if (flat)
            LieInFlatFishFrame(glow);
        tree.With(glow, kFishBehaviourClass,
                  [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kUnderlayPlacerScript); });
    }
    TableNode& value = FishMark(tree, fish, names::kFishValueMark, "value_mark", 0.0f, flat);
    if (kind == 19)
    {
        // Its multiplier, written by the spawn, over the value mark.
        const std::string path = names::kFishValueText;
        TableNode& text = tree.Add(path.substr(path.find('/') + 1), &value, 0.0f, 0.0f, -0.1f);
        WithToolkitText(tree, text, "", kFishValueColor, 1.0f);
    }
    return fish;
}

namespace
{
// A death effect: the net pool's effect that despawns itself, a flat flash of the side given and a burst of the
// effect's own colour whose particles live the time given. Given a sparks scale, a second burst of bigger sparks on
// a child too, stored at its size: the effect's scaler keeps scale 1, so it leaves the child as the prefab stores it
// (a scaler of another scale switches its particles off as it starts).
TableNode& FishDeathEffect(TableTree& tree, TableNode& holder, const char* name, const char* sprite, float side,
                           uint32_t burstColor, float sparksScale = 1.0f,
                           float lifetime = sampleparticles::kBurstLifetime)
{
    TableNode& effect = tree.Add(name, &holder);
    AddToolkitSprite(tree, effect, "Flash", sprite, {1.0f, 1.0f, 1.0f}, side, side);
    tree.With(effect, kFishBehaviourClass,
              [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kPooledEffectScript); });
    sampleparticles::AddBurstParticles(tree, effect, burstColor, side / 4.0f, 24, lifetime);
    if (sparksScale != 1.0f)
    {
        TableNode& sparks = tree.Add(kBigEffectParticles, &effect);
        sampleparticles::AddBurstParticles(tree, sparks, burstColor, side / 8.0f * sparksScale, 12, lifetime);
        tree.With(effect, kFishBehaviourClass, [](const TableNode& owner) {
            return TableScriptBody(owner.gameObject, kParticleScalerScript,
                                   {{"Root", [&owner](ObjectBodyWriter& body) { body.PPtr(0, owner.transform); }},
                                    {"Scale", samplescript::Float(1.0f)}});
        });
    }
    return effect;
}

} // namespace

TableNode& AddTableWaypointPath(TableTree& tree, TableNode& parent, const std::string& name,
                                const std::vector<std::array<float, 2>>& points)
{
    TableNode& path = tree.Add(name, &parent);
    std::vector<TableNode*> waypoints;
    for (size_t i = 0; i < points.size(); ++i)
        waypoints.push_back(&tree.Add("Waypoint" + std::to_string(i), &path, points[i][0], 0.0f, points[i][1]));
    tree.With(path, kFishBehaviourClass, [waypoints](const TableNode& owner) {
        return TableToolkitBody(owner.gameObject, samplemotion::kPathScriptLocalID, "WaypointPath",
                                {{"waypoints", [waypoints](ObjectBodyWriter& body) {
                                      body.Int32(static_cast<int32_t>(waypoints.size()));
                                      for (const TableNode* each : waypoints)
                                          body.PPtr(0, each->transform);
                                  }}});
    });
    return path;
}

std::array<std::array<float, 2>, 3> SinglePathPoints(int32_t index)
{
    const int32_t direction = index % 4, lane = index / 4;
    const float t = float(lane) / float(kFishLanes - 1);
    const float bend = kFishLaneBend * float(lane % 3 - 1);
    switch (direction)
    {
    case 0: { const float z = -24.0f + 48.0f * t; return {{{-kFishPathOutX, z}, {0.0f, z + bend}, {kFishPathOutX, z}}}; }
    case 1: { const float z = 24.0f - 48.0f * t; return {{{kFishPathOutX, z}, {0.0f, z - bend}, {-kFishPathOutX, z}}}; }
    case 2: { const float x = -44.0f + 88.0f * t; return {{{x, -kFishPathOutZ}, {x + bend, 0.0f}, {x, kFishPathOutZ}}}; }
    default: { const float x = 44.0f - 88.0f * t; return {{{x, kFishPathOutZ}, {x - bend, 0.0f}, {x, -kFishPathOutZ}}}; }
    }
}

TableFish AddTableFishPrefabs(TableTree& tree)
{
    TableFish made{};
    TableNode& holder = tree.Add("FishPrefabs", nullptr);
    holder.active = false;
    for (int32_t kind = 0; kind < kFishKinds; ++kind)
        made.prefabs[kind] = &AddTableFishPrefab(tree, holder, kind);
    made.deathEffects[0] =
        &FishDeathEffect(tree, holder, "DeathEffectSmall", "effect_small", 8.0f, sampleparticles::kSmallDeathColor);
    made.deathEffects[1] = &FishDeathEffect(tree, holder, "DeathEffectBig", "effect_big", 16.0f,
                                            sampleparticles::kBigDeathColor, kBigEffectParticleScale,
                                            kBigEffectParticleLifetime);
    return made;
}

void AddTableFishPaths(TableTree& tree)
{
    // The tween layer the movers run on starts with the waypoint registry.
    TableNode& registry = tree.Add("Waypoints", nullptr);
    tree.With(registry, kFishBehaviourClass, [](const TableNode& owner) {
        return TableToolkitBody(owner.gameObject, samplemotion::kRegistryScriptLocalID, "WaypointRegistry");
    });
    TableNode& root = tree.Add(names::kFishPathRoot, nullptr);
    TableNode& groupA = tree.Add(names::kFishPathGroupA, &root);
    TableNode& groupB = tree.Add(names::kFishPathGroupB, &root);
    constexpr int32_t kInGroupA = 37, kSinglePaths = 60;
    for (int32_t i = 0; i < kSinglePaths; ++i)
        AddTableWaypointPath(tree, i < kInGroupA ? groupA : groupB,
                 names::kFishPathPrefix + std::to_string(i < kInGroupA ? i : i - kInGroupA), ToPoints(SinglePathPoints(i)));
    for (int32_t row = 0; row < 4; ++row)
    {
        TableNode& rowNode = tree.Add(names::kFishGroupRowPrefix + std::to_string(row), &root);
        for (int32_t column = 0; column < 5; ++column)
            AddTableWaypointPath(tree, rowNode, names::kFishPathPrefix + std::to_string(column + 1), ToPoints(GroupPathPoints(row, column)));
    }
}

void AddTableFishPool(TableTree& tree, const TableFish& fish)
{
    AddTablePool(tree, names::kFishPool, std::vector<const TableNode*>(std::begin(fish.prefabs), std::end(fish.prefabs)), 1);
}
} // namespace sampletable
