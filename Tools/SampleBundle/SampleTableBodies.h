#pragma once
// Component bodies for the table's level: UI widgets on the sample atlas and bitmap font, colliders, tweens,
// cameras and the table's own script assets in the main data. References to the main data's assets go
// through the level's external-ID mapping (see ObjectBodyExternalIDs).
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleScriptFields.h"

class ObjectBodyWriter;
class SerializedFileWriter;

namespace sampletable
{
// Local IDs 1000..1033 of the main data: the script assets of the table's and the lobby's behaviours.
constexpr int32_t kFirstScriptLocalID = 1000;
enum TableScript : int32_t
{
    kSceneControllerScript = kFirstScriptLocalID,
    kCannonControllerScript,
    kBulletScript,
    kFormerAnimatorScript,  // unused: the guns' Animators are the engine's
    kPooledEffectScript,
    kSpawnPoolScript,
    kAlphaTweenScript,
    kPositionTweenScript,
    kProgressBarScript,
    kLobbyControllerScript,
    kRoomEntryScript,
    kSeatHudScript,
    kFishManagerScript,
    kScreenShakerScript,
    kFishScript,
    kCoinFlyEffectScript,
    kRewardEffectsScript,
    kSoundManagerScript,
    kTableViewScript,
    kHudReportScript,
    kParticleScalerScript,
    kSceneEventsScript,
    kUnderlayPlacerScript,
    kOverlayPlacerScript,
    kPracticeSceneScript,
    kPracticeCannonScript,
    kTimedSpawnerScript,
    kSpinnerScript,
    kPracticeStartScript,
    kLockLineScript,
    kFillDriverScript,
    kBeamEffectScript,
    kRandomSpawnerScript,
    kWidgetReportScript,
    kLastScript = kWidgetReportScript
};
// The main data's assets the table's level refers to.
std::vector<int32_t> TableMainDataIDs();

// The script assets, in the main data (a level's script assets would outlive its unloading).
void AddTableScripts(SerializedFileWriter& file);

// A behaviour's header: its object, enabled or not, its script asset, no name.
void AddTableBehaviourHeader(ObjectBodyWriter& body, int32_t gameObject, int32_t script, bool enabled = true);
// A game behaviour with every field its class serializes: the values given by name, the others empty. A class
// the program lacks is remembered, and TableBodiesComplete then says false.
// The boot bundle's rigs and animator controllers the table's Animators run (main data).
constexpr int32_t kCannonRigLocalID = 1811;
constexpr int32_t kFishControllerLocalID = 2150;
constexpr int32_t kCannonControllerLocalID = 2151;
constexpr int32_t kFishRigLocalID = 1810;
constexpr int32_t kUpgradeEffectControllerLocalID = 5401;
// An engine Animator always animating, with normal updates, no root motion, over its Transform hierarchy
// (avatar 0: none).
std::vector<uint8_t> TableAnimatorBody(int32_t gameObject, int32_t avatar, int32_t controller);
std::vector<uint8_t> TableScriptBody(int32_t gameObject, TableScript script, const samplescript::FieldValues& values = {});
// A toolkit behaviour (its script asset already in the main data at the local ID) laid out the same way.
std::vector<uint8_t> TableToolkitBody(int32_t gameObject, int32_t script, const char* fullName,
                                      const samplescript::FieldValues& values = {});
// Whether every script body so far could be written; starts over after answering.
bool TableBodiesComplete();
// A sprite of the sample atlas: centre pivot, its size, depth, tint over the sprite's own colours and opacity.
// A sprite of the table's UI atlas (the icons the game sets by name there too), untinted; filled, it shows the part
// given of itself round its centre.
std::vector<uint8_t> TableIconBody(int32_t gameObject, const char* sprite, int32_t width, int32_t height, int32_t depth,
                                   bool filled = false, float fillAmount = 1.0f);
std::vector<uint8_t> TableSpriteBody(int32_t gameObject, const char* sprite, int32_t width, int32_t height, int32_t depth,
                                     const float (&tint)[3], float alpha = 1.0f);
// A centred white label on the sample bitmap font.
std::vector<uint8_t> TableLabelBody(int32_t gameObject, const char* text, int32_t width, int32_t height, int32_t depth);
// A progress bar filling the widget.
std::vector<uint8_t> TableProgressBody(int32_t gameObject, int32_t fillWidget);
// An alpha tween from 0 to 1, or a position tween between two places, over the seconds; disabled when asked.
std::vector<uint8_t> TableAlphaTweenBody(int32_t gameObject, float seconds, bool enabled);
std::vector<uint8_t> TablePositionTweenBody(int32_t gameObject, float seconds, const float (&from)[3], const float (&to)[3],
                                            bool enabled);
// The fish world's camera: orthographic over the play area seen from above, a solid clear, every layer but
// the UI's, below the UI's cameras (depth -1 unless given). Another culling mask and a clear of the depth alone
// make a camera drawing some layers of the fish world over what the cameras below drew.
std::vector<uint8_t> TableSceneCameraBody(int32_t gameObject, float halfHeight, const float (&clear)[3],
                                          bool enabled = true, float depth = -1.0f, uint32_t cullingMask = 0,
                                          bool depthOnly = false);
} // namespace sampletable
