#include "Tools/SampleBundle/SampleLuckyDraw.h"

#include <cmath>
#include <iterator>
#include <string>

#include "Game/Panels/DrawPanel.h"
#include "Game/Panels/DrawPanelLayout.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleTableBodies.h"
#include "Tools/SampleBundle/SampleTableWidgets.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace sampleluckydraw
{
using sampletable::AddTableGroup;
using sampletable::AddTableLabel;
using sampletable::AddTableSprite;
using sampletable::LobbyBehaviour;
using sampletable::LobbyButton;
using sampletable::LobbyPanel;
using sampletable::TableNode;
using sampletable::TableTree;
namespace n = DrawPanelLayout;

namespace
{
constexpr const char* kDrawClasses[] = {"DrawPanel", "DrawResultPopup", "PexaTextLog", "SampleDrawButton"};
static_assert(std::size(kDrawClasses) == kLastDrawScript - kDrawPanelScript + 1);
constexpr int32_t kBehaviourClass = 114;
constexpr int32_t kCoinShape = 1, kRingShape = 5;
constexpr float kPlate[3] = {0.25f, 0.12f, 0.32f};
constexpr float kWhite[3] = {1.0f, 1.0f, 1.0f};
constexpr float kBulbDark[3] = {0.35f, 0.35f, 0.35f};
constexpr float kBulbLit[3] = {1.0f, 1.0f, 0.3f};
constexpr float kMarkerTint[3] = {1.0f, 0.5f, 0.2f};
// The prize places' distance from the wheel's middle.
constexpr float kPrizeRadius = 125.0f;

std::string Leaf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PrizeName(int32_t slot)
{
    return Leaf(n::kPrizePrefix) + std::to_string(slot);
}

// The straight shape curve, (0, 0) to (1, 1), clamped either side.
void StraightCurve(ObjectBodyWriter& body)
{
    body.Int32(2).Float(0.0f).Float(0.0f).Float(0.0f).Float(1.0f);
    body.Float(1.0f).Float(1.0f).Float(1.0f).Float(0.0f).Int32(2).Int32(2);
}

// The wheel: the disc and the eight prize places, each where its result's landing angle brings it under the pointer.
void AddWheel(TableTree& tree, TableNode& panel)
{
    TableNode& wheel = AddTableGroup(tree, panel, n::kWheel, kWheel.x, kWheel.y);
    tree.With(wheel, kBehaviourClass, [](const TableNode& owner) {
        return sampletable::TableToolkitBody(owner.gameObject, sampleshop::kRotationTweenScript, "PexaTweenRotation",
                                             {{"duration", samplescript::Float(1.5f)}, {"shapeCurve", StraightCurve}});
    });
    AddTableSprite(tree, wheel, "Disc", 0.0f, 0.0f, 330, 330, 2, kWheelDisc, false, "Dot");
    for (int32_t slot = 1; slot <= 8; ++slot)
    {
        const float angle = (90.0f - DrawPanel::TargetAngle(slot)) * 3.14159265f / 180.0f;
        TableNode& prize = AddTableGroup(tree, wheel, PrizeName(slot), std::cos(angle) * kPrizeRadius, std::sin(angle) * kPrizeRadius);
        AddTableSprite(tree, prize, Leaf(n::kPrizeFrame), 0.0f, 0.0f, 64, 64, 3, kWhite, false, "Dot");
        AddTableSprite(tree, prize, Leaf(n::kPrizeIcon), 0.0f, 0.0f, 48, 48, 4, kWhite, false, "Dot");
    }
}

// The ring: the bulb templates and the chasers at the ring's centre (the panel places their clones round it).
void AddRing(TableTree& tree, TableNode& panel)
{
    TableNode& ring = AddTableGroup(tree, panel, n::kLightRing, kWheel.x, kWheel.y);
    AddTableGroup(tree, ring, Leaf(n::kItemHolder));
    for (int32_t i = 1; i <= 3; ++i)
    {
        TableNode& bulb = AddTableSprite(tree, ring, Leaf(n::kItemTemplatePrefix) + std::to_string(i), 0.0f, 0.0f, 22, 22, 5,
                                         kBulbDark, false, "Dot");
        AddTableSprite(tree, bulb, n::kItemLight, 0.0f, 0.0f, 14, 14, 6, kBulbLit);
    }
    for (int32_t i = 1; i <= 4; ++i)
        AddTableSprite(tree, ring, Leaf(n::kChaserPrefix) + std::to_string(i), 0.0f, 0.0f, 24, 24, 7, kChaserTint);
}

// A log: a label the log writes its lines into, and its marker list beside it.
void AddLog(TableTree& tree, TableNode& panel, const char* name, const char* markers, float y)
{
    TableNode& log = AddTableLabel(tree, panel, name, 250.0f, y, "", 340, 140, 4);
    const TableNode* logNode = &log;
    LobbyBehaviour(tree, log, kTextLogScript, "PexaTextLog", [logNode] {
        return samplescript::FieldValues{{"textLabel", sampletable::LobbyComponentRef(*logNode, 0)},
                                         {"historyLimit", samplescript::Int(20)}};
    });
    TableNode& list = AddTableGroup(tree, panel, markers, 60.0f, y);
    AddTableSprite(tree, list, n::kMarkerTemplate, 0.0f, 0.0f, 14, 14, 4, kMarkerTint, false, "Dot").active = false;
}

void AddResultPopup(TableTree& tree, TableNode& uiRoot)
{
    TableNode& popup = LobbyPanel(tree, uiRoot, n::kResultPopup, 0.0f, 0.0f, 20, false);
    AddTableSprite(tree, popup, "Plate", 0.0f, 0.0f, 460, 260, 1, kResultPlate, true);
    AddTableLabel(tree, popup, n::kResultLabel, 0.0f, 85.0f, "", 400, 40, 3);
    LobbyButton(tree, popup, n::kResultClose, 205.0f, 105.0f, 40, 40, 3, "X");
    LobbyButton(tree, popup, n::kResultCollect, kResultCollect.x, kResultCollect.y, 160, 52, 3, "Collect");
    LobbyButton(tree, popup, n::kResultAgain, kResultAgain.x, kResultAgain.y, 160, 52, 3, "Again");
    LobbyBehaviour(tree, popup, kDrawResultScript, "DrawResultPopup");
}
} // namespace

void AddDrawScripts(SerializedFileWriter& file)
{
    sampleuiscene::AddUISceneScripts(file, kDrawPanelScript, kDrawClasses, std::size(kDrawClasses));
}

std::vector<int32_t> DrawMainDataIDs()
{
    return sampleuiscene::UISceneLocalIDRange(kDrawPanelScript, kLastDrawScript);
}

void AddDrawSprites(std::vector<sampleshopsprites::ShopSprite>& sprites)
{
    for (int32_t i = 0; i < 8; ++i)
    {
        const uint8_t* c = kPrizeColors[i];
        sprites.push_back({"prize_icon_" + std::to_string(i + 1), {c[0], c[1], c[2]}, kCoinShape});
        sprites.push_back({"prize_frame_" + std::to_string(i + 1), {uint8_t(c[0] / 2), uint8_t(c[1] / 2), uint8_t(c[2] / 2)}, kRingShape});
    }
}

void AddLobbyDraw(TableTree& tree, TableNode& uiRoot, TableNode& panels)
{
    TableNode& panel = LobbyPanel(tree, panels, DrawPanel::kPrefabName, kDrawPanel.x, kDrawPanel.y, 12, false);
    AddTableSprite(tree, panel, "Plate", 0.0f, 0.0f, 900, 600, 1, kPlate, true);
    AddWheel(tree, panel);
    AddRing(tree, panel);
    // The pointer above the wheel, and the spin button in its middle.
    AddTableSprite(tree, panel, "Pointer", kWheel.x, kWheel.y + 175.0f, 18, 44, 8, kWhite);
    LobbyButton(tree, panel, n::kSpinButton, kWheel.x, kWheel.y, 120, 70, 9, "Spin");
    AddTableLabel(tree, panel, "Title", 250.0f, 255.0f, "Lucky draw", 300, 36, 4);
    AddTableLabel(tree, panel, n::kGoldLabel, 250.0f, 205.0f, "", 300, 30, 4);
    AddTableLabel(tree, panel, n::kPointsLabel, 250.0f, 170.0f, "", 300, 30, 4);
    AddLog(tree, panel, n::kWinnersLog, n::kWinnerMarkers, 60.0f);
    AddLog(tree, panel, n::kRecordLog, n::kRecordMarkers, -120.0f);
    LobbyButton(tree, panel, n::kCloseButtonA, kDrawClose.x, kDrawClose.y, 44, 44, 10, "X");
    LobbyButton(tree, panel, n::kCloseButtonB, 250.0f, -250.0f, 160, 52, 10, "Close");
    // The coin the collected prizes fly (its clones a tenth to a fifth of its size; the panel puts the coin picture on
    // it), and where they go.
    AddTableSprite(tree, panel, n::kCoinTemplate, kWheel.x, kWheel.y, 200, 200, 11, kWhite);
    AddTableGroup(tree, panel, n::kCoinTarget, -420.0f, 270.0f);
    LobbyBehaviour(tree, panel, kDrawPanelScript, "DrawPanel");
    AddResultPopup(tree, uiRoot);
    TableNode& row = LobbyPanel(tree, uiRoot, "DrawRow", 0.0f, 0.0f, samplemoney::kLobbyRowDepth, true);
    TableNode& button = LobbyButton(tree, row, "DrawButton", kDrawButton.x, kDrawButton.y, 130, 64, 12, "Draw");
    LobbyBehaviour(tree, button, kDrawButtonScript, "SampleDrawButton");
}
} // namespace sampleluckydraw
