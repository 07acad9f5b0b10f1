#include "Tools/SampleBundle/SampleLobby.h"

#include <functional>
#include <string>

#include "Game/Panels/PlayerInfoBar.h"
#include "Game/Shell/ChatPanel.h"
#include "Game/Shell/Panel61.h"
#include "Game/Shell/RoomEntryPanel.h"
#include "Game/Shell/RoomPage.h"
#include "Tools/SampleBundle/SampleShell.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace sampletable
{
namespace
{
constexpr int32_t kLobbyBehaviourClass = 114;
constexpr int32_t kLobbyScriptClass = 115;
constexpr float kLobbyWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kLobbyButtonTint[3] = {0.9f, 0.8f, 0.4f};
constexpr float kLobbyDark[3] = {0.15f, 0.15f, 0.25f};
// The room entries: a plate as wide as the picture shows it, one cell of the grid apart.
constexpr int32_t kRoomWidth = 300;
constexpr int32_t kRoomHeight = 200;

struct LobbyScriptName
{
    LobbyScript localID;
    const char* className;
};
constexpr LobbyScriptName kLobbyScripts[] = {
    {kRoomPageScript, "RoomPage"},          {kRoomEntryPanelScript, "RoomEntryPanel"},
    {kScrollViewScript, "PexaScrollArea"},  {kDragRelayScript, "PexaDragScrollView"},
    {kGridScript, "PexaGrid"},              {kCentringScript, "PexaCenterOnChild"},
    {kPlayerBarScript, "PlayerInfoBar"},    {kChatPanelScript, "ChatPanel"},
    {kTextLogScript, "PexaScrollingTextLog"}, {kInputScript, "UIInput"},
    {kPopupScript, "Panel61"},              {kScaleTweenScript, "PexaTweenScale"},
    {kStoreListenerScript, "StoreEventListener"},
    {kScreenAnchorScript, "PexaScreenAnchor"},
};
// The screen anchor's sides.
constexpr int32_t kAnchorTop = 3;
constexpr int32_t kAnchorBottom = 7;

// The room entry panel: its caption and its two buttons below the carousel's right half, clear of the player bar
// at the top and of the button row at the bottom.
void AddRoomEntryPanel(TableTree& tree, TableNode& panels)
{
    // With the carousel under the panels that open over the lobby (the profile panel draws at 6).
    TableNode& panel = LobbyPanel(tree, panels, RoomEntryPanel::kPrefabName, 330.0f, -215.0f, 5, true);
    LobbyBehaviour(tree, panel, kRoomEntryPanelScript, "RoomEntryPanel");
    AddTableLabel(tree, panel, RoomEntryPanel::kCaptionName, 0.0f, 40.0f, "", 360, 32, 31);
    LobbyButton(tree, panel, RoomEntryPanel::kEnterButtonName, -90.0f, -10.0f, 160, 48, 31, "Enter");
    LobbyButton(tree, panel, RoomEntryPanel::kLevelButtonName, 90.0f, -10.0f, 160, 48, 31, "Practice");
}
} // namespace

samplescript::FieldValue LobbyVector(float x, float y, float z)
{
    return [=](ObjectBodyWriter& body) { body.Float(x).Float(y).Float(z); };
}

// A reference to the n-th component of a node, written when the tree is.
samplescript::FieldValue LobbyComponentRef(const TableNode& node, size_t n)
{
    const TableNode* kept = &node;
    return [kept, n](ObjectBodyWriter& body) { body.PPtr(0, kept->Component(n)); };
}

samplescript::FieldValues LobbyInputFields(const TableNode& label, int32_t maxChars, int32_t rule)
{
    constexpr uint8_t kTypedWhite[3] = {255, 255, 255};
    return {{"label", LobbyComponentRef(label, 0)},
            {"maxChars", samplescript::Int(maxChars)},
            {"inputRule", samplescript::Int(rule)},
            {"typingColor", samplescript::Colour(kTypedWhite)}};
}

TableNode& LobbyBehaviour(TableTree& tree, TableNode& node, int32_t script, const char* className,
                          std::function<samplescript::FieldValues()> values)
{
    return tree.With(node, kLobbyBehaviourClass, [script, className, values](const TableNode& owner) {
        return TableToolkitBody(owner.gameObject, script, className, values ? values() : samplescript::FieldValues{});
    });
}

TableNode& LobbyPanel(TableTree& tree, TableNode& parent, const char* name, float x, float y, int32_t depth, bool active)
{
    TableNode& node = tree.Add(name, &parent, x, y);
    node.layer = sampleuiscene::kUILayer;
    node.active = active;
    tree.With(node, kLobbyBehaviourClass, [depth](const TableNode& owner) {
        return sampleuiscene::UISceneClippedPanelBody(owner.gameObject, 0, 300.0f, 200.0f, depth);
    });
    return node;
}

// A touchable plate with a centred caption.
TableNode& LobbyButton(TableTree& tree, TableNode& parent, const std::string& name, float x, float y, int32_t width,
                       int32_t height, int32_t depth, const char* caption)
{
    TableNode& button = AddTableSprite(tree, parent, name, x, y, width, height, depth, kLobbyButtonTint, true);
    AddTableLabel(tree, button, "Label", 0.0f, 0.0f, caption, width - 8, height - 8, depth + 1);
    return button;
}

void AddLobbyScripts(SerializedFileWriter& file)
{
    for (const LobbyScriptName& script : kLobbyScripts)
    {
        ObjectBodyWriter body;
        body.String(script.className).Int32(0).UInt32Value(0).String(script.className).String("").String("Assembly-CSharp.dll");
        body.Bool(false);
        file.AddObject(script.localID, kLobbyScriptClass, body.Bytes());
    }
    ObjectBodyWriter listener;
    AddTableBehaviourHeader(listener, sampleshell::kPumpObjectLocalID, kStoreListenerScript);
    file.AddObject(kStoreListenerLocalID, kLobbyBehaviourClass, listener.Bytes());
}

std::vector<int32_t> LobbyMainDataIDs()
{
    std::vector<int32_t> ids;
    for (int32_t id = kRoomPageScript; id <= kLastLobbyScript; ++id)
        ids.push_back(id);
    return ids;
}

void AddLobbyRooms(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    // The controls the page shows and hides, below the carousel: the enter button, the hint beside it and, for a
    // locked room, its required-level sign in the button's place.
    TableNode& rooms = AddTableGroup(tree, uiRoot, "Rooms");
    LobbyButton(tree, rooms, RoomPage::kEnterButtonName, 0.0f, kRoomControlsY, 220, 64, 12, "Enter");
    AddTableLabel(tree, rooms, RoomPage::kExtraControlName, 0.0f, kRoomControlsY - 52.0f, "Drag to pick a room", 280, 32, 12);
    TableNode& sign = AddTableSprite(tree, rooms, RoomPage::kLevelSignName, 0.0f, kRoomControlsY, 160, 64, 12, kLobbyWhite);
    sign.active = false;

    // The carousel: a scroll view dragged sideways (no clipping, so every entry stays visible and drawn), the entry
    // template beside the page, and the page with its grid and centring. Below every panel that opens over the
    // lobby (the profile panel draws at 6, the paired lists at 7), above the player bar (4).
    TableNode& view = LobbyPanel(tree, rooms, "RoomView", 0.0f, 0.0f, 5, true);
    LobbyBehaviour(tree, view, kScrollViewScript, "PexaScrollArea", [] {
        return samplescript::FieldValues{{"axes", samplescript::Int(0)}, {"inertia", samplescript::Float(0.0f)}};
    });
    TableNode& entry = AddTableSprite(tree, view, RoomPage::kTemplateName, 0.0f, 0.0f, kRoomWidth, kRoomHeight, 11,
                                      kLobbyWhite, true);
    entry.active = false;
    LobbyBehaviour(tree, entry, kDragRelayScript, "PexaDragScrollView");
    TableNode& page = tree.Add("RoomGrid", &view);
    LobbyBehaviour(tree, page, kGridScript, "PexaGrid", [] {
        return samplescript::FieldValues{{"cellWidth", samplescript::Float(RoomPage::kEntryStep)},
                                         {"cellHeight", samplescript::Float(float(kRoomHeight))}};
    });
    LobbyBehaviour(tree, page, kCentringScript, "PexaCenterOnChild",
                   [] { return samplescript::FieldValues{{"centerStrength", samplescript::Float(8.0f)}}; });
    LobbyBehaviour(tree, page, kRoomPageScript, "RoomPage");

    AddRoomEntryPanel(tree, panels);
}

void AnchorLobbyRows(TableTree& tree, TableNode& uiRoot, const std::vector<std::string>& top,
                     const std::vector<std::string>& bottom)
{
    // An unclipped panel without widgets at the root's centre: the screen's rectangle in UI units, which the
    // anchors measure from.
    const TableNode* screen = &LobbyPanel(tree, uiRoot, "ScreenEdges", 0.0f, 0.0f, 0, true);
    const float halfHeight = float(kDesignHeight) / 2.0f;
    const auto pin = [&](const std::string& name, int32_t side, float edgeY) {
        for (TableNode* row : uiRoot.children)
            if (row->name == name)
            {
                const float x = row->position[0], y = row->position[1] - edgeY;
                LobbyBehaviour(tree, *row, kScreenAnchorScript, "PexaScreenAnchor", [screen, side, x, y] {
                    return samplescript::FieldValues{
                        {"container", [screen](ObjectBodyWriter& body) { body.PPtr(0, screen->gameObject); }},
                        {"side", samplescript::Int(side)},
                        {"applyOnce", samplescript::Flag(true)},
                        {"unitOffset", samplescript::Pair(x, y)}};
                });
            }
    };
    for (const std::string& name : top)
        pin(name, kAnchorTop, halfHeight);
    for (const std::string& name : bottom)
        pin(name, kAnchorBottom, -halfHeight);
}

void AddTablePanels(TableTree& tree, TableNode& panels)
{
    // The chat panel, hidden until the HUD's chat button: its log over the phrases, the input and send button
    // below, two ways to close.
    TableNode& chat = LobbyPanel(tree, panels, ChatPanel::kPrefabName, 0.0f, 0.0f, 8, false);
    LobbyBehaviour(tree, chat, kChatPanelScript, "ChatPanel");
    AddTableSprite(tree, chat, "Frame", 0.0f, 0.0f, 720, 440, 50, kLobbyDark);
    TableNode& log = tree.Add(ChatPanel::kLogName, &chat, 0.0f, 130.0f);
    TableNode& logText = AddTableLabel(tree, log, "Text", 0.0f, 0.0f, "", 660, 150, 52);
    const TableNode* logLabel = &logText;
    LobbyBehaviour(tree, log, kTextLogScript, "PexaScrollingTextLog", [logLabel] {
        return samplescript::FieldValues{{"textLabel", LobbyComponentRef(*logLabel, 0)},
                                         {"historyLimit", samplescript::Int(ChatPanel::kLogLines)}};
    });
    LobbyButton(tree, chat, ChatPanel::kPhraseTemplateName, 0.0f, 0.0f, 160, 36, 52, "");
    TableNode& grid = tree.Add(ChatPanel::kPhraseGridName, &chat, -255.0f, 20.0f);
    LobbyBehaviour(tree, grid, kGridScript, "PexaGrid", [] {
        return samplescript::FieldValues{{"perLine", samplescript::Int(4)},
                                         {"cellWidth", samplescript::Float(170.0f)},
                                         {"cellHeight", samplescript::Float(42.0f)}};
    });
    TableNode& input = AddTableSprite(tree, chat, ChatPanel::kInputName, -80.0f, -160.0f, 500, 44, 51, kLobbyWhite, true);
    TableNode& inputText = AddTableLabel(tree, input, "Text", 0.0f, 0.0f, "", 480, 36, 53);
    const TableNode* inputLabel = &inputText;
    LobbyBehaviour(tree, input, kInputScript, "UIInput", [inputLabel] { return LobbyInputFields(*inputLabel, 40); });
    LobbyButton(tree, chat, ChatPanel::kSendButtonName, 260.0f, -160.0f, 140, 44, 52, "Send");
    LobbyButton(tree, chat, ChatPanel::kCloseButtonAName, 330.0f, 190.0f, 40, 40, 52, "X");
    LobbyButton(tree, chat, ChatPanel::kCloseButtonBName, 0.0f, -205.0f, 140, 28, 52, "Close");

    // The item pop-up: the item's icon and count over two glowing rings that pop in after it, and its close
    // button; it hides itself once set up.
    TableNode& popup = LobbyPanel(tree, panels, Panel61::kPrefabName, 0.0f, 60.0f, 45, true);
    LobbyBehaviour(tree, popup, kPopupScript, "Panel61");
    AddTableSprite(tree, popup, "Frame", 0.0f, 0.0f, 220, 160, 60, kLobbyDark);
    TableNode& effect = AddTableGroup(tree, popup, Panel61::kEffectName);
    for (const char* part : {Panel61::kFirstEffectName, Panel61::kSecondEffectName})
    {
        TableNode& ring = AddTableSprite(tree, effect, part, 0.0f, 10.0f, 140, 140, 61, kLobbyButtonTint);
        LobbyBehaviour(tree, ring, kScaleTweenScript, "PexaTweenScale", [] {
            return samplescript::FieldValues{{"from", LobbyVector(0.6f, 0.6f, 1.0f)},
                                             {"to", LobbyVector(1.0f, 1.0f, 1.0f)},
                                             {"duration", samplescript::Float(0.5f)}};
        });
        tree.With(ring, kLobbyBehaviourClass, [](const TableNode& owner) { return TableAlphaTweenBody(owner.gameObject, 0.5f, false); });
    }
    AddTableSprite(tree, popup, Panel61::kIconName, 0.0f, 10.0f, 96, 96, 63, kLobbyWhite);
    AddTableLabel(tree, popup, Panel61::kCountName, 0.0f, -58.0f, "", 200, 36, 64);
    LobbyButton(tree, popup, Panel61::kCloseButtonName, 95.0f, 65.0f, 32, 32, 64, "X");
}
} // namespace sampletable
