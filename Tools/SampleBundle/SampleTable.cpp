#include "Tools/SampleBundle/SampleTable.h"

#include <iterator>
#include <string>

#include "Game/Fishing/TableNames.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Game/Panels/PanelPaths.h"
#include "Game/Panels/PlayerInfoBarLayout.h"
#include "Game/Shell/LobbyController.h"
#include "Game/Shell/Panel61.h"
#include "Tools/SampleBundle/SampleBagWindow.h"
#include "Tools/SampleBundle/SampleLobbyMenu.h"
#include "Tools/SampleBundle/SampleRewards.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SamplePanelExtras.h"
#include "Tools/SampleBundle/SamplePractice.h"
#include "Tools/SampleBundle/SampleTutorialRoom.h"
#include "Tools/SampleBundle/SampleResourcePath.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableCannons.h"
#include "Tools/SampleBundle/SampleTableEvents.h"
#include "Tools/SampleBundle/SampleTableFish.h"
#include "Tools/SampleBundle/SampleTableHud.h"
#include "Tools/SampleBundle/SampleTableRewards.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleTableTree.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SceneObjectBodies.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletable
{
namespace
{
namespace names = TableNames;
constexpr int32_t kTableCameraClass = 20;
constexpr int32_t kTableBoxColliderClass = 65;
constexpr int32_t kTableBehaviourClass = 114;
constexpr int16_t kTableMainCameraTag = 5;
constexpr int32_t kTableGameObjectClass = 1;
constexpr int32_t kTableTransformClass = 4;
constexpr int32_t kTablePopupPanelLocalID = 1090;
// The fish world seen from this height, 30 units above the rewards (which lie at 530).
constexpr float kTableCameraHeight = 560.0f;
constexpr float kTableShakeInterval = 0.02f;
// The sea's picture lies below the fish (drawn before them, being farther from the camera) and reaches past the
// view's edges at either orientation and under the shaker's jolts.
constexpr float kTableSeaDepth = -20.0f;
constexpr float kTableSeaWidth = 150.0f, kTableSeaLength = 270.0f;
// The UI lies away from the play area, so no bullet's downward ray meets the UI's colliders.
constexpr float kTableUIDistance = 1000.0f;
// The lobby asks for a room after this many updates (its level has settled by then).
constexpr int32_t kLobbyRoomAfterUpdates = 5;
constexpr float kLobbyClearColor[3] = {0.2f, 0.15f, 0.35f};

// The panel container under the UI root.
TableNode& TableUIPanels(TableNode& uiRoot)
{
    for (TableNode* child : uiRoot.children)
        if (child->name == PanelPaths::kContainer)
            return *child;
    return uiRoot;
}

// An array of references to the nodes' objects or transforms.
samplescript::FieldValue TableReferences(const TableNode* const* nodes, size_t count, bool transforms)
{
    return [nodes, count, transforms](ObjectBodyWriter& body) {
        body.Int32(static_cast<int32_t>(count));
        for (size_t i = 0; i < count; ++i)
            body.PPtr(0, transforms ? nodes[i]->transform : nodes[i]->gameObject);
    };
}

// The cannon controller with the prefab arrays the scene data gives it.
std::vector<uint8_t> TableCannonControllerBody(const TableNode& owner, const TablePrefabs& prefabs, TableScript script)
{
    return TableScriptBody(owner.gameObject, script,
                           {{"GunModelPrefabs", TableReferences(prefabs.gunModels, std::size(prefabs.gunModels), false)},
                            {"BulletPrefabs", TableReferences(prefabs.bullets, std::size(prefabs.bullets), true)},
                            {"NetPrefabs", TableReferences(prefabs.nets, std::size(prefabs.nets), true)},
                            {"SpecialEffectPrefabs",
                             TableReferences(prefabs.specialEffects, std::size(prefabs.specialEffects), true)}});
}
// The table's level, online or for practice. The practice table has its own seat camera, a pick camera beside the
// fish world's (the touches are cast through it), the practice cannon controller and the practice scene controller.
bool AddTableLevelOf(SerializedFileWriter& file, int32_t mainDataFile, bool practice, bool tutorial = false)
{
    const ObjectBodyExternalIDs mainData(TableMainDataIDs(), mainDataFile);
    TableTree tree;
    // The fish world: its camera looking straight down (screen up along +z), the play area and backdrop the
    // cannons turn for the top seats, and the seat marker.
    TableNode& sceneCamera = tree.Add(names::kSceneCamera, nullptr, 0.0f, kTableCameraHeight, 0.0f);
    sceneCamera.euler = {90.0f, 0.0f, 0.0f};
    sceneCamera.tag = kTableMainCameraTag;
    tree.With(sceneCamera, kTableCameraClass,
              [](const TableNode& owner) { return TableSceneCameraBody(owner.gameObject, kTableViewHalfDepth, kSeaColor); });
    // Its shaker jolts the fish world's view (big catches, the special gun's bounces).
    tree.With(sceneCamera, kTableBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kScreenShakerScript,
                               {{"target", [&owner](ObjectBodyWriter& body) { body.PPtr(0, owner.transform); }},
                                {"interval", samplescript::Float(kTableShakeInterval)}});
    });
    // Its view keeps step with the UI's height, so the sea stays inside the HUD on any screen.
    const auto tableView = [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kTableViewScript,
                               {{"halfDepth", samplescript::Float(kTableViewHalfDepth)},
                                {"designHeight", samplescript::Int(kDesignHeight)}});
    };
    tree.With(sceneCamera, kTableBehaviourClass, tableView);
    if (practice)
    {
        // Never drawn: it only casts the touches, with the fish world's view kept in step.
        TableNode& pickCamera = tree.Add(names::kPickCamera, &sceneCamera);
        tree.With(pickCamera, kTableCameraClass, [](const TableNode& owner) {
            return TableSceneCameraBody(owner.gameObject, kTableViewHalfDepth, kSeaColor, false);
        });
        tree.With(pickCamera, kTableBehaviourClass, tableView);
    }
    TableNode& sea = tree.Add("Sea", nullptr, 0.0f, kTableSeaDepth, 0.0f);
    sea.euler = {90.0f, 0.0f, 0.0f};
    tree.Add(names::kFlipTurnedA, nullptr);
    tree.Add(names::kFlipTurnedB, nullptr);
    TableNode& marker = tree.Add(names::kSeatMarker, nullptr, -20.8f, 90.0f, -23.0f);
    tree.Add("Arrow", &marker);
    // The fish manager the bullets and the fish messages reach, given the scene's shaker, the fish prefabs, the
    // death effects and the drop marks' sprites; the paths it binds, and the catch rewards.
    const TableFish fish = AddTableFishPrefabs(tree);
    TableNode& fishManager = tree.Add("FishManager", nullptr);
    tree.With(fishManager, kTableBehaviourClass, [&sceneCamera, fish](const TableNode& owner) {
        return TableScriptBody(
            owner.gameObject, kFishManagerScript,
            {{"shaker", [&sceneCamera](ObjectBodyWriter& body) { body.PPtr(0, sceneCamera.Component(1)); }},
             {"fishPrefabs", TableReferences(fish.prefabs, std::size(fish.prefabs), true)},
             {"deathEffects", TableReferences(fish.deathEffects, std::size(fish.deathEffects), true)},
             {"markSprites", samplescript::TextArray({"mark_0", "mark_1", "mark_2", "mark_3", "mark_4", "mark_5"})}});
    });
    AddTableFishPaths(tree);
    AddTableRewards(tree);
    // The UI: the seat camera with the cannons, the play area's touch object with the cannon controller, and the
    // HUD over it. The cannon controller comes first: it finds the barrels at its start, and the scene
    // controller's start already installs the seats' guns on them.
    // The fish world's sprites and texts write neither depth nor stencil, so the seat camera clears nothing: its
    // buffers still hold the fish world camera's clear.
    TableNode* seatCamera = nullptr;
    TableNode& uiRoot = TableUIRoot(tree, practice ? names::kPracticeSeatCamera : names::kSeatCamera, nullptr,
                                    &seatCamera, true, false);
    AddTableCannons(tree, *seatCamera);
    TableNode& touchArea = tree.Add(names::kTouchArea, &uiRoot);
    tree.With(touchArea, kTableBoxColliderClass, [](const TableNode& owner) {
        return sampleuiscene::UISceneBoxColliderBody(owner.gameObject, float(kDesignWidth), float(kDesignHeight));
    });
    const TablePrefabs prefabs = AddTablePrefabs(tree);
    tree.With(touchArea, kTableBehaviourClass, [&prefabs, practice](const TableNode& owner) {
        return TableCannonControllerBody(owner, prefabs, practice ? kPracticeCannonScript : kCannonControllerScript);
    });
    TableNode& hud = AddTableHud(tree, uiRoot, practice);
    sampleshop::AddSeatHudParts(tree, hud);
    sampleshop::AddTableGunPanels(tree, TableUIPanels(uiRoot));
    if (!practice)
        AddTablePanels(tree, TableUIPanels(uiRoot));
    AddTableSceneEvents(tree, uiRoot);
    AddTablePools(tree, prefabs, {fish.deathEffects[0], fish.deathEffects[1]});
    AddTableFishPool(tree, fish);
    // The tutorial room's fish come from its own spawner alone.
    if (tutorial)
    {
        sampletutorialroom::AddTutorialSpawner(tree);
        sampletutorialroom::AddTutorialGuide(tree, uiRoot, hud, sceneCamera);
    }
    else if (practice)
    {
        AddPracticeContent(tree, uiRoot);
        sampleextras::AddPracticeExtras(tree, uiRoot, TableUIPanels(uiRoot));
    }
    WithToolkitSprite(tree, sea, kTableSeaSprite, {1.0f, 1.0f, 1.0f}, kTableSeaWidth, kTableSeaLength);
    // The toolkit's atlas, collection and font come first: the tree's objects refer to them.
    if (!AddTableSpriteAssets(file))
        return false;
    tree.Write(file, kFirstLevelLocalID);
    return TableBodiesComplete();
}
} // namespace

TableNode& TableUIRoot(TableTree& tree, const char* cameraName, const float* clearColor, TableNode** camera,
                       bool designHeight, bool clearDepth)
{
    TableNode& root = tree.Add("UI Root", nullptr, 0.0f, 0.0f, kTableUIDistance);
    root.layer = sampleuiscene::kUILayer;
    tree.With(root, kTableBehaviourClass, [designHeight](const TableNode& owner) {
        return designHeight ? sampleuiscene::UISceneRootBody(owner.gameObject, kDesignHeight)
                            : sampleuiscene::UISceneRootBody(owner.gameObject);
    });
    TableNode& eventCamera = tree.Add(cameraName, &root);
    tree.With(eventCamera, kTableCameraClass,
              [clearColor, clearDepth](const TableNode& owner) {
                  return sampleuiscene::UISceneCameraBody(owner.gameObject, clearColor, sampleuiscene::kUICameraLayers, 0.0f,
                                                          clearDepth);
              });
    tree.With(eventCamera, kTableBehaviourClass,
              [](const TableNode& owner) { return sampleuiscene::UISceneEventCameraBody(owner.gameObject); });
    TableNode& panels = tree.Add(PanelPaths::kContainer, &root);
    tree.With(panels, kTableBehaviourClass,
              [](const TableNode& owner) { return samplepanels::ContainerInputBody(owner.gameObject); });
    // The report of the screen's widgets, once it has settled (on the table, once the start hint has gone).
    tree.With(root, kTableBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kWidgetReportScript, {{"afterSeconds", samplescript::Float(3.5f)}});
    });
    *camera = &eventCamera;
    return root;
}


void AddTableMainData(SerializedFileWriter& file)
{
    AddTableScripts(file);
    AddLobbyScripts(file);
    file.AddObject(kTablePopupPanelLocalID, kTableGameObjectClass,
                   sampleuiscene::UISceneGameObjectBody(Panel61::kPrefabName, {{kTableTransformClass, kTablePopupPanelLocalID + 1}}, false));
    file.AddObject(kTablePopupPanelLocalID + 1, kTableTransformClass, TransformBody(kTablePopupPanelLocalID, {}, 0));
}

void AddTablePanelResources(ObjectBodyWriter& body)
{
    const std::string path = SampleResourcePath(std::string(PanelPaths::kPrefabFolder) + Panel61::kPrefabName);
    body.String(path).PPtr(0, kTablePopupPanelLocalID);
}

int32_t TablePanelResourceCount()
{
    return 1;
}

bool AddTableLevel(SerializedFileWriter& file, int32_t mainDataFile)
{
    return AddTableLevelOf(file, mainDataFile, false);
}

bool AddPracticeLevel(SerializedFileWriter& file, int32_t mainDataFile)
{
    return AddTableLevelOf(file, mainDataFile, true);
}

bool AddTutorialLevel(SerializedFileWriter& file, int32_t mainDataFile)
{
    return AddTableLevelOf(file, mainDataFile, true, true);
}

bool AddLobbyLevel(SerializedFileWriter& file, int32_t mainDataFile)
{
    const ObjectBodyExternalIDs mainData(TableMainDataIDs(), mainDataFile);
    TableTree tree;
    TableNode* camera = nullptr;
    // At the design's height, which the lobby controller's fitting changes to keep the design's width on a
    // narrower screen.
    TableNode& uiRoot = TableUIRoot(tree, "Camera", kLobbyClearColor, &camera, true);
    sampleshop::AddLobbyShop(tree, uiRoot, *sampleshop::ChildNamed(uiRoot, PanelPaths::kContainer));
    TableNode& lobby = tree.Add("Lobby", &uiRoot);
    tree.With(lobby, kTableBehaviourClass,
              [](const TableNode& owner) { return TableScriptBody(owner.gameObject, kLobbyControllerScript); });
    // The controller's two buttons, put away by its start until their panels come.
    tree.Add(LobbyController::kQuitButtonName, &lobby, 560.0f, 300.0f);
    tree.Add(LobbyController::kSecondButtonName, &lobby, 480.0f, 300.0f);
    AddLobbyRooms(tree, uiRoot, TableUIPanels(uiRoot));
    samplebag::AddLobbyBagWindow(tree, uiRoot, TableUIPanels(uiRoot));
    samplemoney::AddLobbyMoneyPanels(tree, uiRoot, TableUIPanels(uiRoot));
    samplelobbymenu::AddLobbyMenu(tree, uiRoot, TableUIPanels(uiRoot));
    samplerewards::AddLobbyRewards(tree, TableUIPanels(uiRoot));
    AnchorLobbyRows(tree, uiRoot, {PlayerInfoBarLayout::kRootChild, LobbyMenuBarLayout::kBarPath},
                    {"MoneyButtons", "ItemsRow", "DrawRow", "TutorialRow"});
    tree.With(lobby, kTableBehaviourClass, [](const TableNode& owner) {
        return TableScriptBody(owner.gameObject, kRoomEntryScript,
                               {{"m_RoomKind", samplescript::Int(0)}, {"m_AfterUpdates", samplescript::Int(kLobbyRoomAfterUpdates)}});
    });
    tree.Write(file, kFirstLevelLocalID);
    return TableBodiesComplete();
}
} // namespace sampletable
