#include "Tools/SampleBundle/SampleTableBodies.h"

#include "Tools/SampleBundle/SampleLobby.h"

#include "Tools/SampleBundle/SampleAnimatedSprite.h"
#include "Tools/SampleBundle/SampleAtlas.h"
#include "Tools/SampleBundle/SampleBagWindow.h"
#include "Tools/SampleBundle/SampleFlatFish.h"
#include "Tools/SampleBundle/SampleLobbyMenu.h"
#include "Tools/SampleBundle/SampleRewards.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SampleMotion.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SamplePanelExtras.h"
#include "Tools/SampleBundle/SampleShell.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleSprites.h"
#include "Tools/SampleBundle/SampleUIButton.h"
#include "Tools/SampleBundle/SampleUILabels.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kBodiesScriptClass = 115;
constexpr uint8_t kBodiesTextColor[3] = {255, 255, 255};

std::vector<uint8_t> BodiesScriptBody(const char* className, const char* namespaze, const char* assembly)
{
    ObjectBodyWriter body;
    body.String(className).Int32(0).UInt32Value(0).String(className).String(namespaze).String(assembly);
    body.Bool(false);
    return body.Bytes();
}

// The fields every toolkit tween starts with: linear, once, the straight shape, game time, no delay, no
// handlers.
void BodiesTweenBase(ObjectBodyWriter& body, float seconds)
{
    body.Int32(0).Int32(0);                                      // linear, once
    body.Int32(2);                                               // shape curve: the straight line (0, 0) to (1, 1)
    body.Float(0.0f).Float(0.0f).Float(0.0f).Float(1.0f);
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(0.0f);
    body.Int32(2).Int32(2);                                      // clamped before and after
    body.Bool(false).Align();                                    // game time
    body.Float(0.0f).Float(seconds);                             // no delay
    body.Bool(false).Align().Int32(0);                           // plain easing, group 0
    body.Int32(0).PPtr(0, 0).String("");                         // no finished handlers, no notification
}
} // namespace

std::vector<int32_t> TableMainDataIDs()
{
    std::vector<int32_t> ids = {sampleatlas::kAtlasLocalID,          sampleatlas::kFontObjectLocalID + 2,
                                sampleshell::kTableUIAtlasLocalID,
                                sampleuiscene::kRootScriptLocalID,   sampleuiscene::kCameraScriptLocalID,
                                sampleuiscene::kPanelScriptLocalID,  sampleuiscene::kSpriteScriptLocalID,
                                sampleuilabels::kLabelScriptLocalID, sampleuibutton::kButtonScriptLocalID,
                                samplepanels::kInputSinkScriptLocalID};
    for (int32_t script = kFirstScriptLocalID; script <= kLastScript; ++script)
        ids.push_back(script);
    // The sprite toolkit's scripts and shader, its animation's and the waypoint kit's scripts.
    for (int32_t id = samplesprites::kCollectionScriptLocalID; id <= samplesprites::kShaderLocalID; ++id)
        ids.push_back(id);
    ids.insert(ids.end(), {sampleanimatedsprite::kAnimationScriptLocalID, sampleanimatedsprite::kAnimatorScriptLocalID,
                           samplemotion::kRegistryScriptLocalID, samplemotion::kPathScriptLocalID,
                           samplemotion::kMoverScriptLocalID});
    // The shop's and the table panels' scripts, then the lobby's.
    for (int32_t script = sampleshop::kShopPanelScript; script <= sampleshop::kLastShopScript; ++script)
        ids.push_back(script);
    const std::vector<int32_t> lobby = LobbyMainDataIDs();
    ids.insert(ids.end(), lobby.begin(), lobby.end());
    const std::vector<int32_t> bag = samplebag::BagMainDataIDs();
    ids.insert(ids.end(), bag.begin(), bag.end());
    const std::vector<int32_t> money = samplemoney::MoneyMainDataIDs();
    ids.insert(ids.end(), money.begin(), money.end());
    const std::vector<int32_t> extras =
        sampleuiscene::UISceneLocalIDRange(sampleextras::kHelpTextViewScript, sampleextras::kLastExtrasScript);
    ids.insert(ids.end(), extras.begin(), extras.end());
    const std::vector<int32_t> menu = samplelobbymenu::MenuMainDataIDs();
    ids.insert(ids.end(), menu.begin(), menu.end());
    const std::vector<int32_t> rewards = samplerewards::RewardMainDataIDs();
    ids.insert(ids.end(), rewards.begin(), rewards.end());
    ids.insert(ids.end(), {kFishRigLocalID, kCannonRigLocalID, kFishControllerLocalID, kCannonControllerLocalID,
                           kUpgradeEffectControllerLocalID, kFlatFishControllerLocalID});
    return ids;
}

namespace
{
// The table's script assets: their classes and assemblies.
struct BodiesScript
{
    TableScript localID;
    const char* className;
    const char* assembly;
    const char* namespaze = "";
    const char* fullName = className;
};
const BodiesScript kBodiesScripts[] = {
    {kSceneControllerScript, "FishingSceneController", "Assembly-CSharp.dll"},
    {kCannonControllerScript, "CannonControllerAlt", "Assembly-CSharp.dll"},
    {kBulletScript, "Bullet", "Assembly-CSharp.dll"},
    {kPooledEffectScript, "PooledEffect", "Assembly-CSharp.dll"},
    {kSpawnPoolScript, "SpawnPool", "Assembly-CSharp-firstpass.dll"},
    {kAlphaTweenScript, "PexaTweenAlpha", "Assembly-CSharp.dll"},
    {kPositionTweenScript, "PexaTweenPosition", "Assembly-CSharp.dll"},
    {kProgressBarScript, "PexaProgressBar", "Assembly-CSharp.dll"},
    {kLobbyControllerScript, "LobbyController", "Assembly-CSharp.dll"},
    {kRoomEntryScript, "SampleRoomEntry", "Assembly-CSharp.dll"},
    {kSeatHudScript, "SeatHud", "Assembly-CSharp.dll"},
    {kFishManagerScript, "FishManager", "Assembly-CSharp.dll"},
    {kScreenShakerScript, "ScreenShaker", "Assembly-CSharp.dll"},
    {kFishScript, "Fish", "Assembly-CSharp.dll"},
    {kCoinFlyEffectScript, "CoinFlyEffect", "Assembly-CSharp.dll"},
    {kRewardEffectsScript, "RewardEffects", "Assembly-CSharp.dll"},
    {kSoundManagerScript, "SoundManager", "Assembly-CSharp.dll"},
    {kTableViewScript, "SampleTableView", "Assembly-CSharp.dll"},
    {kHudReportScript, "SampleHudReport", "Assembly-CSharp.dll"},
    {kParticleScalerScript, "ParticleScaler", "Assembly-CSharp.dll"},
    {kSceneEventsScript, "SceneEventController", "Assembly-CSharp.dll"},
    {kUnderlayPlacerScript, "UnderlayPlacer", "Assembly-CSharp.dll"},
    {kOverlayPlacerScript, "OverlayPlacer", "Assembly-CSharp.dll"},
    {kPracticeSceneScript, "RoomSceneController", "Assembly-CSharp.dll"},
    {kPracticeCannonScript, "CannonController", "Assembly-CSharp.dll"},
    {kTimedSpawnerScript, "TimedFishSpawner", "Assembly-CSharp.dll"},
    {kSpinnerScript, "Spinner", "Assembly-CSharp.dll"},
    {kPracticeStartScript, "SamplePracticeStart", "Assembly-CSharp.dll"},
    {kLockLineScript, "LockLine", "Assembly-CSharp.dll"},
    {kFillDriverScript, "FillSpriteDriver", "Assembly-CSharp.dll"},
    {kBeamEffectScript, "BeamEffect", "Assembly-CSharp.dll"},
    {kRandomSpawnerScript, "RandomFishSpawner", "Assembly-CSharp.dll"},
    {kWidgetReportScript, "SampleWidgetReport", "Assembly-CSharp.dll"},
};
bool s_BodiesComplete = true;
} // namespace

std::vector<uint8_t> TableAnimatorBody(int32_t gameObject, int32_t avatar, int32_t controller)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(true).Align();
    body.PPtr(0, avatar).PPtr(0, controller).Int32(0).Int32(0).Bool(false).Align().Bool(true).Bool(true);
    return body.Bytes();
}

void AddTableScripts(SerializedFileWriter& file)
{
    for (const BodiesScript& script : kBodiesScripts)
        file.AddObject(script.localID, kBodiesScriptClass, BodiesScriptBody(script.className, script.namespaze, script.assembly));
}

void AddTableBehaviourHeader(ObjectBodyWriter& body, int32_t gameObject, int32_t script, bool enabled)
{
    body.PPtr(0, gameObject).Bool(enabled).Align().PPtr(0, script).String("");
}

std::vector<uint8_t> TableScriptBody(int32_t gameObject, TableScript script, const samplescript::FieldValues& values)
{
    ObjectBodyWriter body;
    AddTableBehaviourHeader(body, gameObject, script);
    for (const BodiesScript& each : kBodiesScripts)
        if (each.localID == script && !samplescript::WriteScriptFields(body, each.fullName, values))
            s_BodiesComplete = false;
    return body.Bytes();
}

std::vector<uint8_t> TableToolkitBody(int32_t gameObject, int32_t script, const char* fullName,
                                      const samplescript::FieldValues& values)
{
    ObjectBodyWriter body;
    AddTableBehaviourHeader(body, gameObject, script);
    if (!samplescript::WriteScriptFields(body, fullName, values))
        s_BodiesComplete = false;
    return body.Bytes();
}

bool TableBodiesComplete()
{
    const bool complete = s_BodiesComplete;
    s_BodiesComplete = true;
    return complete;
}

std::vector<uint8_t> TableIconBody(int32_t gameObject, const char* sprite, int32_t width, int32_t height, int32_t depth,
                                   bool filled, float fillAmount)
{
    sampleuiscene::UISceneSprite icon{sprite, width, height, depth, {1.0f, 1.0f, 1.0f}, false};
    icon.filled = filled;
    icon.fillAmount = fillAmount;
    return sampleuiscene::UISceneSpriteBody(gameObject, sampleshell::kTableUIAtlasLocalID, icon);
}

std::vector<uint8_t> TableSpriteBody(int32_t gameObject, const char* sprite, int32_t width, int32_t height, int32_t depth,
                                     const float (&tint)[3], float alpha)
{
    return sampleuiscene::UISceneSpriteBody(gameObject, sampleatlas::kAtlasLocalID,
                                            {sprite, width, height, depth, {tint[0], tint[1], tint[2]}, true, alpha});
}

std::vector<uint8_t> TableLabelBody(int32_t gameObject, const char* text, int32_t width, int32_t height, int32_t depth)
{
    return sampleuilabels::LabelBody(gameObject, {text, 4, width, height, depth, kBodiesTextColor, 1, 0, 0}, 0, 0,
                                     sampleatlas::kFontObjectLocalID + 2);
}

std::vector<uint8_t> TableProgressBody(int32_t gameObject, int32_t fillWidget)
{
    ObjectBodyWriter body;
    AddTableBehaviourHeader(body, gameObject, kProgressBarScript);
    body.PPtr(0, 0).PPtr(0, 0).PPtr(0, fillWidget);             // no knob, no back, the fill
    body.Float(0.0f).Int32(0).Int32(0).Int32(0);                 // empty, from the left, no steps, no handlers
    return body.Bytes();
}

std::vector<uint8_t> TableAlphaTweenBody(int32_t gameObject, float seconds, bool enabled)
{
    ObjectBodyWriter body;
    AddTableBehaviourHeader(body, gameObject, kAlphaTweenScript, enabled);
    BodiesTweenBase(body, seconds);
    body.Float(0.0f).Float(1.0f);                                // from, to
    return body.Bytes();
}

std::vector<uint8_t> TablePositionTweenBody(int32_t gameObject, float seconds, const float (&from)[3], const float (&to)[3],
                                            bool enabled)
{
    ObjectBodyWriter body;
    AddTableBehaviourHeader(body, gameObject, kPositionTweenScript, enabled);
    BodiesTweenBase(body, seconds);
    body.Float(from[0]).Float(from[1]).Float(from[2]);
    body.Float(to[0]).Float(to[1]).Float(to[2]);
    body.Bool(false).Align();                                    // local space
    return body.Bytes();
}

std::vector<uint8_t> TableSceneCameraBody(int32_t gameObject, float halfHeight, const float (&clear)[3], bool enabled,
                                          float depth, uint32_t cullingMask, bool depthOnly)
{
    ObjectBodyWriter body;
    body.PPtr(0, gameObject).Bool(enabled).Align();
    body.UInt32Value(depthOnly ? 3 : 2);                         // clear flags: solid colour or depth only
    body.Float(clear[0]).Float(clear[1]).Float(clear[2]).Float(1.0f);
    body.Float(0.0f).Float(0.0f).Float(1.0f).Float(1.0f);        // normalized viewport rectangle
    body.Float(1.0f).Float(1000.0f).Float(60.0f).Bool(true).Align(); // near, far, field of view, orthographic
    body.Float(halfHeight).Float(depth).UInt32Value(cullingMask != 0 ? cullingMask : ~sampleuiscene::kUICameraLayers);
    body.Int32(-1).PPtr(0, 0).UInt32Value(0);                    // rendering path, target texture, display
    body.Bool(false).Bool(false).Align().Float(10.0f).Float(0.022f); // HDR, no occlusion culling, stereo
    return body.Bytes();
}
} // namespace sampletable
