#include "Tools/SampleBundle/SampleTableCannons.h"

#include <string>

#include "Game/Fishing/TableNames.h"
#include "Game/Shell/BeamEffect.h"
#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampletable
{
namespace
{
namespace names = TableNames;
constexpr int32_t kCannonsBehaviourClass = 114;
constexpr int32_t kCannonsAnimatorClass = 95;
constexpr int32_t kLockLineWidth = 24;
constexpr float kCannonsFlashTint[3] = {1.0f, 1.0f, 0.6f};
constexpr float kCannonsSpecialTint[3] = {0.6f, 0.3f, 1.0f};
// Widgets in the fish world: one widget unit is this many scene units.
constexpr float kCannonsWorldScale = 0.1f;
constexpr float kCannonsBulletTint[3] = {0.75f, 0.95f, 1.0f};
constexpr float kCannonsNetTint[3] = {0.9f, 0.9f, 0.9f};
// The bullets' and the nets' panels draw from queues of their own after the fish world's sprites, the nets over
// the bullets.
constexpr int32_t kCannonsQueueFromBase = 1;
constexpr int32_t kCannonsBulletQueue = 3001;
constexpr int32_t kCannonsNetQueue = 3002;


// A muzzle flash: unseen until a shot fades it in.
void CannonsFlash(TableTree& tree, TableNode& model, const std::string& name, float x)
{
    TableNode& flash = tree.Add(name, &model, x, float(kGunHeight) / 2.0f + 12.0f);
    tree.With(flash, kCannonsBehaviourClass,
              [](const TableNode& owner) { return TableSpriteBody(owner.gameObject, "Button", 24, 24, 4, kCannonsFlashTint, 0.0f); });
    tree.With(flash, kCannonsBehaviourClass, [](const TableNode& owner) { return TableAlphaTweenBody(owner.gameObject, 0.1f, false); });
}

// The barrels over a gun's turret, side by side, their muzzles up: one per gun level (the first four guns), three
// spread wide for the triple gun, one thick barrel for the special guns. Higher levels have longer barrels.
void CannonsBarrels(TableTree& tree, TableNode& model, int32_t gunId, const float (&tint)[3])
{
    struct Row
    {
        int32_t count, width, length;
        float spacing;
    };
    const Row row = gunId >= 0 && gunId <= 3 ? Row{gunId + 1, 22 - 3 * gunId, 52 + 4 * gunId, float(24 - 3 * gunId)}
                    : gunId == 4             ? Row{3, 16, 52, 40.0f}
                                             : Row{1, 28, 56, 0.0f};
    // The tubes hang under one "Barrel" node, which the fire clip kicks back along the muzzles' axis.
    TableNode& barrel = tree.Add("Barrel", &model);
    for (int32_t i = 0; i < row.count; ++i)
    {
        const float x = (float(i) - float(row.count - 1) / 2.0f) * row.spacing;
        AddTableSprite(tree, barrel, "Tube" + std::to_string(i), x, float(row.length) / 2.0f - float(kBarrelBreech), row.width,
                       row.length, 3, tint, false, "Barrel");
    }
}

// A gun model: its turret, its barrels, the flash children its gun id calls for and the animator.
TableNode& CannonsGunModel(TableTree& tree, TableNode& holder, int32_t gunId, const char* prefabName)
{
    const bool special = gunId == 21 || gunId == 22;
    const float(&tint)[3] = special ? kCannonsSpecialTint : kGunTint;
    TableNode& model = AddTableSprite(tree, holder, prefabName, 0.0f, 0.0f, kGunWidth + (gunId == 4 ? 40 : 0), kGunWidth, 2,
                                      tint, false, "CannonBase");
    model.layer = sampleuiscene::kUILayer;
    CannonsBarrels(tree, model, gunId, tint);
    const char* flashes[] = {names::kGunFlash0, names::kGunFlash1, names::kGunFlash2, names::kGunFlash3};
    if (gunId >= 0 && gunId <= 3)
        CannonsFlash(tree, model, flashes[gunId], 0.0f);
    if (gunId == 4)
    {
        const char* triple[] = {names::kTripleFlashLeft, names::kTripleFlashMiddle, names::kTripleFlashRight};
        for (int32_t i = 0; i < 3; ++i)
            CannonsFlash(tree, model, std::string(triple[i]) + std::to_string(i), -40.0f + 40.0f * float(i));
    }
    if (special)
        AddTableSprite(tree, model, gunId == 21 ? names::kSpecialGunPart21 : names::kSpecialGunPart22, 0.0f, 0.0f, 32, 32, 4,
                       kCannonsFlashTint);
    tree.With(model, kCannonsAnimatorClass, [](const TableNode& owner) {
        return TableAnimatorBody(owner.gameObject, kCannonRigLocalID, kCannonControllerLocalID);
    });
    return model;
}

// A pool of the fish world whose objects draw their widgets through its panel: on the default layer, which the
// fish world's camera sees, all of them in one draw from the queue given.
void CannonsPoolPanel(TableTree& tree, TableNode& pool, int32_t firstQueue)
{
    pool.layer = 0;
    tree.With(pool, kCannonsBehaviourClass, [firstQueue](const TableNode& owner) {
        return sampleuiscene::UISceneClippedPanelBody(owner.gameObject, 0, 300.0f, 200.0f, 0, kCannonsQueueFromBase,
                                                      firstQueue);
    });
}

// A configured stock of a template: preloading at once, no cap, no trimming.
void CannonsPoolStock(ObjectBodyWriter& body, int32_t templateTransform, int32_t preload)
{
    body.PPtr(0, templateTransform).Int32(preload);
    body.Bool(false).Align().Int32(2).Float(0.0f);
    body.Bool(false).Align().Int32(100).Bool(false).Align();
    body.Bool(false).Align().Int32(50).Int32(60).Int32(5);
    body.Bool(false).Align().Bool(false).Align();
}

} // namespace

TableNode& AddTablePool(TableTree& tree, const char* name, std::vector<const TableNode*> templates, int32_t preload)
{
    TableNode& pool = tree.Add(std::string(name), nullptr);
    const std::string poolName = name;
    tree.With(pool, kCannonsBehaviourClass, [poolName, templates, preload](const TableNode& owner) {
        ObjectBodyWriter body;
        AddTableBehaviourHeader(body, owner.gameObject, kSpawnPoolScript);
        body.String(poolName);
        for (bool flag : {false, false, false, false, false})    // reset scale, inherit layer, keep parent,
            body.Bool(flag).Align();                             // persist across scenes, verbose
        body.Int32(static_cast<int32_t>(templates.size()));
        for (const TableNode* each : templates)
            CannonsPoolStock(body, each->transform, preload);
        body.Float(300.0f);                                      // particle wait limit
        return body.Bytes();
    });
    return pool;
}

void AddTableCannons(TableTree& tree, TableNode& seatCamera)
{
    for (int32_t seat = 0; seat < 4; ++seat)
    {
        const bool top = seat >= 2;
        const float x = (seat == 0 || seat == 3) ? -kCannonX : kCannonX;
        TableNode& cannon = AddTablePanel(tree, &seatCamera, std::string(names::kCannonPrefix) + std::to_string(seat), x,
                                          top ? kCannonY : -kCannonY, 1);
        cannon.layer = sampleuiscene::kUILayer;
        if (top)
            cannon.euler = {0.0f, 0.0f, 180.0f};
        TableNode& barrel = tree.Add(std::string(names::kBarrelSuffix).substr(1), &cannon);
        // The lock line: a chain from the barrel up to 1000 units, filled to the locked fish.
        TableNode& line = tree.Add(names::kLockLine, &barrel);
        line.active = false;
        tree.With(line, kCannonsBehaviourClass, [](const TableNode& owner) {
            sampleuiscene::UISceneSprite chain{"LockChain", kLockLineWidth, 1000, 0, {1.0f, 1.0f, 1.0f}, false};
            chain.filled = true;
            chain.fillShape = 1;
            chain.fillAmount = 0.0f;
            chain.pivot = 7;
            return sampleuiscene::UISceneSpriteBody(owner.gameObject, sampleatlas::kAtlasLocalID, chain);
        });
        tree.With(line, kCannonsBehaviourClass,
                  [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kLockLineScript); });
    }
}

TablePrefabs AddTablePrefabs(TableTree& tree)
{
    TablePrefabs prefabs{};
    TableNode& holder = tree.Add("Prefabs", nullptr);
    holder.active = false;
    const int32_t gunIds[7] = {0, 1, 2, 3, 4, 21, 22};
    const char* gunNames[7] = {names::kGunModelPrefab0, names::kGunModelPrefab1, names::kGunModelPrefab2,
                               names::kGunModelPrefab3, names::kGunModelPrefab4, names::kGunModelPrefab21,
                               names::kGunModelPrefab22};
    for (int32_t i = 0; i < 7; ++i)
        prefabs.gunModels[i] = &CannonsGunModel(tree, holder, gunIds[i], gunNames[i]);
    for (int32_t i = 0; i < 7; ++i)
    {
        // No panel of its own: the bullets in flight share their pool's.
        TableNode& bullet = tree.Add(std::string(names::kBulletPrefabPrefix) + std::to_string(i), &holder);
        bullet.layer = 0;
        TableNode& body = AddTableSprite(tree, bullet, "Body", 0.0f, 0.0f, 22, 22, 1, kCannonsBulletTint, false, "Bullet");
        body.scale = {kCannonsWorldScale, kCannonsWorldScale, kCannonsWorldScale};
        if (i == 6)
            tree.Add(names::kScriptedBulletSprite, &bullet);
        // The bullet's fresh values: no shot yet.
        tree.With(bullet, kCannonsBehaviourClass, [](const TableNode& owner) {
            return TableScriptBody(owner.gameObject, kBulletScript, {{"bulletId", samplescript::Int(9999)}});
        });
        prefabs.bullets[i] = &bullet;
    }
    for (int32_t i = 0; i < 5; ++i)
    {
        // As the bullets: the nets out share their pool's panel.
        TableNode& net = tree.Add(std::string(names::kNetPrefabPrefix) + std::to_string(i), &holder);
        net.layer = 0;
        // Lying flat, seen from above whatever the pool does with the net's own turn.
        TableNode& mesh = AddTableSprite(tree, net, "Mesh", 0.0f, 0.0f, 60, 60, 1, kCannonsNetTint, false, "Net");
        mesh.scale = {kCannonsWorldScale, kCannonsWorldScale, kCannonsWorldScale};
        mesh.euler = {90.0f, 0.0f, 0.0f};
        tree.With(net, kCannonsBehaviourClass, [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kPooledEffectScript); });
        sampleparticles::AddBurstParticles(tree, net, sampleparticles::kNetColor, 2.0f, 16);
        prefabs.nets[i] = &net;
    }
    // The special effects: the beam (a streak of particles shot along its forward axis, which the beam turns to
    // its fish), the beam's hit at the fish, and the blast of a special shot (laid flat by the code that spawns it).
    TableNode& beam = tree.Add("Beam", &holder);
    tree.With(beam, kCannonsBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kBeamEffectScript,
                               {{"Duration", samplescript::Float(0.8f)}, {"Width", samplescript::Float(2.0f)}});
    });
    sampleparticles::AddStreakParticles(tree, beam, sampleparticles::kBeamColor);
    TableNode& hit = tree.Add("BeamHit", &holder);
    AddToolkitSprite(tree, hit, "Flash", "effect_small", {0.4f, 0.9f, 1.0f}, 8.0f, 8.0f);
    tree.With(hit, kCannonsBehaviourClass, [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kPooledEffectScript); });
    sampleparticles::AddBurstParticles(tree, hit, sampleparticles::kBeamColor, 2.0f, 16);
    TableNode& blast = tree.Add("Blast", &holder);
    AddToolkitSprite(tree, blast, "Flash", "effect_big", {1.0f, 0.55f, 0.2f}, 26.0f, 26.0f, false);
    tree.With(blast, kCannonsBehaviourClass, [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kPooledEffectScript); });
    sampleparticles::AddBurstParticles(tree, blast, sampleparticles::kBlastColor, 6.0f, 40);
    prefabs.specialEffects[0] = &beam;
    prefabs.specialEffects[1] = &hit;
    prefabs.specialEffects[2] = &blast;
    return prefabs;
}

void AddTablePools(TableTree& tree, const TablePrefabs& prefabs, const std::vector<const TableNode*>& moreNetTemplates)
{
    std::vector<const TableNode*> bulletTemplates(std::begin(prefabs.bullets), std::end(prefabs.bullets));
    bulletTemplates.push_back(prefabs.specialEffects[2]);
    CannonsPoolPanel(tree, AddTablePool(tree, names::kBulletPool, bulletTemplates), kCannonsBulletQueue);
    std::vector<const TableNode*> netTemplates(std::begin(prefabs.nets), std::end(prefabs.nets));
    netTemplates.insert(netTemplates.end(), moreNetTemplates.begin(), moreNetTemplates.end());
    CannonsPoolPanel(tree, AddTablePool(tree, names::kNetPool, netTemplates), kCannonsNetQueue);
    // The beams and their hits (with the first net, which the beam gun bursts where it fires) have pools of their own.
    AddTablePool(tree, BeamEffect::kBeamPoolName, {prefabs.specialEffects[0]}, 4);
    AddTablePool(tree, BeamEffect::kEffectPoolName, {prefabs.specialEffects[1], prefabs.nets[0]}, 4);
}
} // namespace sampletable
