#pragma once
// The lobby's room carousel, its room entry panel and player bar, and the table's chat panel and item pop-up, on
// the scene trees of their levels; their script assets follow the table's in the main data (local IDs 1070 to 1084,
// below the levels' own local IDs, which start at 2000: a level refers to these by their local IDs).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Tools/SampleBundle/SampleScriptFields.h"
#include "Tools/SampleBundle/SampleTableTree.h"

class SerializedFileWriter;

namespace sampletable
{
enum LobbyScript : int32_t
{
    kRoomPageScript = 1070,
    kRoomEntryPanelScript,
    kScrollViewScript,
    kDragRelayScript,
    kGridScript,
    kCentringScript,
    kPlayerBarScript,
    kChatPanelScript,
    kTextLogScript,
    kInputScript,
    kPopupScript,
    kScaleTweenScript,
    kStoreListenerScript,
    kScreenAnchorScript,
    kLastLobbyScript = kScreenAnchorScript
};
// The store listener on the boot level's kept message pump object.
constexpr int32_t kStoreListenerLocalID = kLastLobbyScript + 1;
// The room page's controls (its enter button, the hint under it) stand this far below the screen's centre in UI
// units: under the carousel, above the lobby's bottom row of buttons.
constexpr float kRoomControlsY = -150.0f;
static_assert(kStoreListenerLocalID < 1090, "the table's pop-up prefab follows at 1090");

// The script assets above and the pump's store listener, in ascending local IDs.
void AddLobbyScripts(SerializedFileWriter& file);
// Their local IDs, for the levels' references into the main data.
std::vector<int32_t> LobbyMainDataIDs();
// The room page under the UI root, the room entry panel and the player bar in the panel container.
void AddLobbyRooms(TableTree& tree, TableNode& uiRoot, TableNode& panels);
// The lobby's widgets: a vector field value; a reference to the n-th component of a node, written when the tree is;
// a behaviour of a script asset with its fields; an inactive-or-active panel of a depth; a touchable plate with a
// centred caption.
samplescript::FieldValue LobbyVector(float x, float y, float z);
samplescript::FieldValue LobbyComponentRef(const TableNode& node, size_t n);
TableNode& LobbyBehaviour(TableTree& tree, TableNode& node, int32_t script, const char* className,
                          std::function<samplescript::FieldValues()> values = {});
TableNode& LobbyPanel(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t depth, bool active);
TableNode& LobbyButton(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                       int32_t height, int32_t depth, const char* caption);
// The lobby's top rows (the player bar, the menu bar) and its bottom row of buttons (the named groups under the UI
// root), each pinned to its screen edge at its distance from that edge on the design screen: on a taller screen
// (the UI root keeps the design's width there) they stay at the edges, and the carousel and the panels in the
// middle.
void AnchorLobbyRows(TableTree& tree, TableNode& uiRoot, const std::vector<std::string>& top,
                     const std::vector<std::string>& bottom);
// A text input's fields: its label, its longest text and the toolkit's rule (0: any character). What is typed shows
// in the labels' white: a typing colour left out would be written clear, and the typed text drawn invisible.
samplescript::FieldValues LobbyInputFields(const TableNode& label, int32_t maxChars, int32_t rule = 0);
// The chat panel and the item pop-up in the table's panel container.
void AddTablePanels(TableTree& tree, TableNode& panels);
} // namespace sampletable
