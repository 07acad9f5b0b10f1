#pragma once
// The boot bundle's table and lobby content. The table level: the fish world's camera looking down on the play
// area, the seat marker, the UI root with the seat camera (the UI's event camera) holding the four cannons, the
// panel container, the HUD with the fishing scene's controller, and the play area's touch object with the
// cannon controller; the prefabs and the bullet and net pools. The lobby level: the lobby controller under a
// UI root and a sample step that asks for a room once the lobby is up.
#include <cstdint>

class ObjectBodyWriter;
class SerializedFileWriter;

namespace sampletable
{
struct TableNode;
class TableTree;

// The table's level objects from this local ID (above every main-data ID they refer to).
constexpr int32_t kFirstLevelLocalID = 2000;
// The fish world's clear colour.
constexpr float kSeaColor[3] = {0.05f, 0.3f, 0.45f};
// The design screen the HUD is laid out on (UI units; a taller screen shows more above and below it), and the sea
// in its middle: the play area (106.68 by 60 world units) drawn 462 by 260 UI units each way from the centre, the
// HUD in the bands and columns around it.
constexpr int32_t kDesignWidth = 1280;
constexpr int32_t kDesignHeight = 720;
constexpr float kTableSeaHalfWidth = 462.0f;
constexpr float kTableSeaHalfHeight = 260.0f;
// The fish world's camera shows this far each way along z over the design height (the play area is 60 units deep),
// seen from above with screen up along +z while the view is not turned.
constexpr float kTableViewHalfDepth = 30.0f * (float(kDesignHeight) / 2.0f) / kTableSeaHalfHeight;

// The script assets in the main data (local IDs 1000 on, after the boot level's objects), then the table's own
// panel prefabs (1090 on): the item reward pop-up's bare panel, which the panel loader completes with its behaviour.
void AddTableMainData(SerializedFileWriter& file);
// The resource manager's entries of those panel prefabs, and how many they are.
void AddTablePanelResources(ObjectBodyWriter& body);
int32_t TablePanelResourceCount();
// The table level's objects, referring to the main data as the external file mainDataFile; false when a
// behaviour's fields could not be written (with a message).
bool AddTableLevel(SerializedFileWriter& file, int32_t mainDataFile);
// The practice table's level: the same table with the practice controllers, likewise.
bool AddPracticeLevel(SerializedFileWriter& file, int32_t mainDataFile);
// The practice table with the tutorial guide over it.
bool AddTutorialLevel(SerializedFileWriter& file, int32_t mainDataFile);
// The lobby level's objects, likewise.
bool AddLobbyLevel(SerializedFileWriter& file, int32_t mainDataFile);
// The UI root with its camera (the UI's event camera, clearing to the colour or, given none, only the depth) and
// the panel container. On the table the root keeps the design height (the scene controller fits it to the screen's
// width when the screen is taller than the design); elsewhere one unit a pixel. Without clearDepth the camera
// clears nothing (see UISceneCameraBody).
TableNode& TableUIRoot(TableTree& tree, const char* cameraName, const float* clearColor, TableNode** camera,
                       bool designHeight = false, bool clearDepth = true);
} // namespace sampletable
