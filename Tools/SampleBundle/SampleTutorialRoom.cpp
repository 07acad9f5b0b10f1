#include "Tools/SampleBundle/SampleTutorialRoom.h"

#include <iterator>
#include <string>

#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"

namespace sampletutorialroom
{
namespace
{
using sampletable::TableNode;
using sampletable::TableTree;

constexpr const char* kTutorialClasses[] = {"TutorialFishSpawner", "TutorialGuide", "SampleTutorialButton"};
constexpr int32_t kCameraClass = 20;
constexpr int32_t kBoxColliderClass = 65;
constexpr int32_t kBehaviourClass = 114;
// Above the UI's camera (depth 0): the lifted fish, then the lifted interface.
constexpr float kFishHighlightDepth = 1.0f;
constexpr float kHighlightDepth = 2.0f;
// Panel depths: the HUD draws at 7, the steps' controls above it, the mask above them, the guide's own above it.
constexpr int32_t kControlDepth = 20;
constexpr int32_t kMaskDepth = 40;
constexpr int32_t kGuideDepth = 45;

constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kPointerTint[3] = {1.0f, 0.55f, 0.1f};
constexpr float kControlTint[3] = {0.3f, 0.5f, 0.85f};
constexpr float kGroupTint[3] = {0.55f, 0.35f, 0.75f};
constexpr float kGoldTint[3] = {1.0f, 0.8f, 0.2f};

// An object with a panel of its own (so that a layer change moves its draw calls), a plate and a caption; with a
// collider of the plate's size when it takes touches.
TableNode& GuideControl(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t width,
                        int32_t height, int32_t depth, const float (&tint)[3], const char* caption, bool touchable,
                        bool active = true)
{
    TableNode& node = sampletable::LobbyPanel(tree, parent, name, x, y, depth, active);
    const float colour[3] = {tint[0], tint[1], tint[2]};
    tree.With(node, kBehaviourClass, [=](const TableNode& owner) {
        const float copy[3] = {colour[0], colour[1], colour[2]};
        return sampletable::TableSpriteBody(owner.gameObject, "Button", width, height, 1, copy);
    });
    if (touchable)
        tree.With(node, kBoxColliderClass, [=](const TableNode& owner) {
            return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, float(width), float(height));
        });
    if (caption != nullptr)
        sampletable::AddTableLabel(tree, node, "Label", 0.0f, 0.0f, caption, width - 12, height - 12, 2);
    return node;
}

// A finger pointer: an orange disc in a white ring.
TableNode& GuidePointer(TableTree& tree, TableNode& parent, const char* name, bool touchable)
{
    TableNode& node = sampletable::LobbyPanel(tree, parent, name, 0.0f, 0.0f, kGuideDepth + 3, false);
    tree.With(node, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableSpriteBody(owner.gameObject, "Frame", 64, 64, 1, kWhite);
    });
    sampletable::AddTableSprite(tree, node, "Disc", 0.0f, 0.0f, 40, 40, 2, kPointerTint, false, "Dot");
    if (touchable)
        tree.With(node, kBoxColliderClass,
                  [](const TableNode& owner) { return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, 72.0f, 72.0f); });
    return node;
}

void AddHighlightCameras(TableTree& tree, TableNode& uiRoot, TableNode& sceneCamera)
{
    // The lifted fish: the fish world's view again, its fish-highlight layer alone over the UI.
    TableNode& fish = tree.Add("FishHighlightCamera", &sceneCamera);
    tree.With(fish, kCameraClass, [](const TableNode& owner) {
        return sampletable::TableSceneCameraBody(owner.gameObject, sampletable::kTableViewHalfDepth, sampletable::kSeaColor,
                                                 true, kFishHighlightDepth, 1u << sampleuiscene::kFishHighlightLayer, true);
    });
    tree.With(fish, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableScriptBody(owner.gameObject, sampletable::kTableViewScript,
                                            {{"halfDepth", samplescript::Float(sampletable::kTableViewHalfDepth)},
                                             {"designHeight", samplescript::Int(sampletable::kDesignHeight)}});
    });
    // The lifted interface, with the event camera that takes its touches first.
    TableNode& ui = tree.Add("GuideHighlightCamera", &uiRoot);
    tree.With(ui, kCameraClass, [](const TableNode& owner) {
        return sampleuiscene::UISceneCameraBody(owner.gameObject, nullptr, 1u << sampleuiscene::kHighlightLayer, kHighlightDepth);
    });
    tree.With(ui, kBehaviourClass, [](const TableNode& owner) { return sampleuiscene::UISceneEventCameraBody(owner.gameObject); });
}

// The mask, bubble, hint box, pointers, final panel and end marks, hidden under the guide root until the guide starts.
void AddGuideRoot(TableTree& tree, TableNode& uiRoot)
{
    TableNode& root = sampletable::AddTableGroup(tree, uiRoot, "TutorialGuideRoot", 0.0f, 0.0f, false);
    root.layer = sampleuiscene::kUILayer;
    TableNode& mask = sampletable::LobbyPanel(tree, root, "GuideMask", 0.0f, 0.0f, kMaskDepth, true);
    tree.With(mask, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableSpriteBody(owner.gameObject, "Button", 1400, 800, 1, kGuideMaskTint, kGuideMaskAlpha);
    });
    tree.With(mask, kBoxColliderClass,
              [](const TableNode& owner) { return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, 1400.0f, 800.0f); });
    TableNode& bubble = GuideControl(tree, root, "Bubble", kGuideBubble.x, kGuideBubble.y, 560, 90, kGuideDepth,
                                     kGuideBubbleTint, nullptr, false);
    sampletable::AddTableLabel(tree, bubble, "Label", 0.0f, 0.0f, "", 530, 70, 2);
    TableNode& hint = GuideControl(tree, root, "HintBox", kGuideHintBox.x, kGuideHintBox.y, 480, 140, kGuideDepth + 1,
                                   kGuideBubbleTint, nullptr, false);
    sampletable::AddTableLabel(tree, hint, "Label", 0.0f, 20.0f, "", 450, 60, 2);
    sampletable::LobbyButton(tree, hint, "Close", kGuideHintClose.x - kGuideHintBox.x, kGuideHintClose.y - kGuideHintBox.y,
                             110, 44, 3, "OK");
    GuidePointer(tree, root, "TargetPointer", true);
    GuidePointer(tree, root, "LockPointer", true);
    GuidePointer(tree, root, "ThirdPointer", false);
    TableNode& final = GuideControl(tree, root, "FinalPanel", 0.0f, 0.0f, 520, 300, kGuideDepth + 2, kGuideFinalTint,
                                    nullptr, false);
    sampletable::AddTableSprite(tree, final, "Ribbon", 0.0f, 120.0f, 420, 40, 2, kGoldTint);
    sampletable::AddTableLabel(tree, final, "Title", 0.0f, 40.0f, "Well done!", 460, 50, 3);
    sampletable::LobbyButton(tree, final, "Finish", kGuideFinish.x, kGuideFinish.y, 200, 60, 3, "Finish");
    GuideControl(tree, root, "EndDecoration", 560.0f, 300.0f, 120, 60, kControlDepth, kGoldTint, "Goal", false);
    TableNode& end = sampletable::LobbyPanel(tree, root, "EndMarker", 560.0f, 230.0f, kControlDepth, false);
    sampletable::AddTableSprite(tree, end, "Star", 0.0f, 0.0f, 56, 56, 1, kGoldTint, false, "Smile");
}

// The groups and controls the steps show, hide, lift and lower, under the room scene controller's object.
void AddGuideControls(TableTree& tree, TableNode& hud)
{
    TableNode& first = GuideControl(tree, hud, "GuideFirstPanel", 0.0f, -40.0f, 440, 150, kControlDepth, kControlTint,
                                    nullptr, false, false);
    sampletable::AddTableLabel(tree, first, "Caption", 0.0f, 40.0f, "Fish swim in from the edges", 420, 40, 3);
    GuideControl(tree, first, "GuideTarget", 0.0f, -25.0f, 200, 56, kControlDepth + 1, kGoldTint, "Show me", true);
    GuideControl(tree, hud, "GuideControls", -430.0f, -200.0f, 300, 70, kControlDepth, kControlTint, "Fire and lock",
                 false, false);
    GuideControl(tree, hud, "GuideSwitch", -430.0f, -120.0f, 300, 70, kControlDepth, kControlTint, "Switch guns", false,
                 false);
    GuideControl(tree, hud, "GuideCannons", 0.0f, -250.0f, 260, 60, kControlDepth, kGroupTint, "Your cannon", false, false);
    GuideControl(tree, hud, "GuideGunStrip", 0.0f, -180.0f, 380, 50, kControlDepth, kGroupTint, "Guns 1 2 3", false, false);
    TableNode& fifth = GuideControl(tree, hud, "GuideFifthPanel", 430.0f, -40.0f, 300, 200, kControlDepth, kControlTint,
                                    nullptr, false, false);
    sampletable::AddTableLabel(tree, fifth, "Caption", 0.0f, 70.0f, "Better guns", 280, 40, 3);
    GuideControl(tree, fifth, "GuideGunStep", kGuideGunStep.x - 430.0f, kGuideGunStep.y + 40.0f, 200, 60,
                 kControlDepth + 1, kGoldTint, "Upgrade", true);
    TableNode& frame = GuideControl(tree, hud, "GuidePlateFrame", -430.0f, 120.0f, 260, 60, kControlDepth, kGroupTint,
                                    nullptr, true);
    sampletable::AddTableLabel(tree, frame, "Label", 0.0f, 0.0f, "Gold", 240, 44, 2);
    GuideControl(tree, hud, "GuideStats", kGuideStats.x, kGuideStats.y, 260, 60, kControlDepth, kGroupTint, "Catches", true);
    GuideControl(tree, hud, "GuidePlateStep", -430.0f, 40.0f, 260, 60, kControlDepth, kGroupTint, "Your plate", true);
    TableNode& plate = GuideControl(tree, hud, "GuidePlate", 0.0f, 60.0f, 360, 120, kControlDepth, kGoldTint,
                                    "The table's plate", false, false);
    GuideControl(tree, plate, "GuideTarget", 0.0f, -40.0f, 160, 40, kControlDepth + 1, kControlTint, "Next", true);
    GuideControl(tree, hud, "GuideDecoration", 430.0f, -200.0f, 200, 60, kControlDepth, kGroupTint, "Bonus", false);
    TableNode& arrow = GuideControl(tree, hud, "GuideArrow", 0.0f, 110.0f, 90, 40, kControlDepth, kGoldTint, ">", false);
    arrow.euler = {0.0f, 0.0f, -90.0f};
}
} // namespace

void AddTutorialScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kTutorialSpawnerScript, kTutorialClasses, std::size(kTutorialClasses));
}

std::vector<int32_t> TutorialMainDataIDs()
{
    return sampleuiscene::UISceneLocalIDRange(kTutorialSpawnerScript, kTutorialButtonScript);
}

void AddTutorialSpawner(TableTree& tree)
{
    TableNode& spawner = tree.Add("TutorialSpawner", nullptr);
    tree.With(spawner, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kTutorialSpawnerScript, "TutorialFishSpawner");
    });
}

void AddTutorialGuide(TableTree& tree, TableNode& uiRoot, TableNode& hud, TableNode& sceneCamera)
{
    AddHighlightCameras(tree, uiRoot, sceneCamera);
    AddGuideRoot(tree, uiRoot);
    AddGuideControls(tree, hud);
    TableNode& guide = tree.Add("TutorialGuide", &uiRoot);
    tree.With(guide, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, kTutorialGuideScript, "TutorialGuide");
    });
}
void AddTutorialButton(TableTree& tree, TableNode& uiRoot)
{
    // In the lobby's row, drawn with it under the panels that open over the lobby.
    TableNode& row = sampletable::LobbyPanel(tree, uiRoot, "TutorialRow", 0.0f, 0.0f, samplemoney::kLobbyRowDepth, true);
    TableNode& button =
        sampletable::LobbyButton(tree, row, "TutorialButton", kTutorialButton.x, kTutorialButton.y, 150, 64, 12, "Tutorial");
    sampletable::LobbyBehaviour(tree, button, kTutorialButtonScript, "SampleTutorialButton");
}
} // namespace sampletutorialroom
