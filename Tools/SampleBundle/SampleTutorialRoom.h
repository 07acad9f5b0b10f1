#pragma once
// The tutorial room: the practice table with the tutorial fish spawner and the guide. The guide's behaviour sits
// under the UI root; its mask, bubble, hint box, pointers and final panel under the guide root (hidden until the
// guide starts); the groups and controls its steps show and lift under the room scene controller's HUD; and two
// highlight cameras draw what is lifted above the mask (the interface's and the fish world's). The lobby's button
// loads the tutorial level. Script assets at local IDs 5320 to 5322 of the main data.
#include <cstdint>
#include <vector>

#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampletutorialroom
{
constexpr int32_t kTutorialSpawnerScript = 5320;
constexpr int32_t kTutorialGuideScript = 5321;
constexpr int32_t kTutorialButtonScript = 5322;
// The guide's places on the design screen (UI units from the centre, y up).
struct GuidePlace
{
    float x, y;
};
inline constexpr GuidePlace kGuideBubble = {0.0f, 200.0f};
inline constexpr GuidePlace kGuideHintBox = {0.0f, -140.0f};
inline constexpr GuidePlace kGuideHintClose = {150.0f, -185.0f};
inline constexpr GuidePlace kGuideFinish = {0.0f, -90.0f};
inline constexpr GuidePlace kGuideGunStep = {430.0f, -100.0f};
inline constexpr GuidePlace kGuideMaskTap = {520.0f, -120.0f};
inline constexpr GuidePlace kGuideStats = {430.0f, 120.0f};
// The lobby's tutorial button, last in the lobby's bottom row, below the room entry panel's buttons.
inline constexpr GuidePlace kTutorialButton = {255.0f, -310.0f};
inline constexpr float kGuideMaskTint[3] = {0.02f, 0.05f, 0.12f};
inline constexpr float kGuideMaskAlpha = 0.6f;
inline constexpr float kGuideBubbleTint[3] = {1.0f, 0.96f, 0.82f};
inline constexpr float kGuideFinalTint[3] = {0.25f, 0.55f, 0.3f};

void AddTutorialScripts(SerializedFileWriter& file);
std::vector<int32_t> TutorialMainDataIDs();
void AddTutorialSpawner(sampletable::TableTree& tree);
// The guide, its objects and the highlight cameras (the fish world's beside its scene camera).
void AddTutorialGuide(sampletable::TableTree& tree, sampletable::TableNode& uiRoot, sampletable::TableNode& hud,
                      sampletable::TableNode& sceneCamera);
void AddTutorialButton(sampletable::TableTree& tree, sampletable::TableNode& uiRoot);
} // namespace sampletutorialroom
