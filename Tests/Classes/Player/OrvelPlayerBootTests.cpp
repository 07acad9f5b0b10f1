// orvel-player on the boot bundle: the boot level loads its tables and the UI atlases, sets scene state 0 and
// clears to the boot screen's colour; a few updates later it changes to the sign-in level by name, keeping its
// two named objects. The sign-in level shows the sign-in panel; a tap on its account button opens the account
// panel over it, a tap on its web-page button the web-page panel. With a game server configured the boot
// connects first; the sign-in level's quick start then signs in, the server's room answer takes the lobby to the
// table, whose local cannon fires at a tap.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Game/Data/FishPathSpeeds.h"
#include "Game/Fishing/SeatHudLayout.h"
#include "Game/Panels/LobbyMenuBarLayout.h"
#include "Tests/Classes/Player/PlayerProcess.h"
#include "Tests/Classes/Player/PlayerRunWave.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/GameServerPeer/PeerBank.h"
#include "Tools/SampleBundle/SampleAtlasArt.h"
#include "Tools/SampleBundle/SampleBagWindow.h"
#include "Tools/SampleBundle/SampleMoneyPanels.h"
#include "Tools/SampleBundle/SamplePanelExtras.h"
#include "Tools/SampleBundle/SamplePanels.h"
#include "Tools/SampleBundle/SampleParticles.h"
#include "Tools/SampleBundle/SamplePeriphery.h"
#include "Tools/SampleBundle/SampleShell.h"
#include "Tools/SampleBundle/SampleShopPanels.h"
#include "Tools/SampleBundle/SampleHudIconNames.h"
#include "Tools/SampleBundle/SampleLobby.h"
#include "Tools/SampleBundle/SampleLobbyMenu.h"
#include "Tools/SampleBundle/SampleLobbyPanelSprites.h"
#include "Tools/SampleBundle/SampleLuckyDraw.h"
#include "Tools/SampleBundle/SampleRewards.h"
#include "Tools/SampleBundle/SampleShopSprites.h"
#include "Tools/SampleBundle/SampleStartScreen.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableArt.h"
#include "Tools/SampleBundle/SampleTableCannons.h"
#include "Tools/SampleBundle/SampleTableEvents.h"
#include "Tools/SampleBundle/SampleTableFish.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleTutorialRoom.h"
#include "Tools/SampleBundle/SampleUIScene.h"

namespace
{
std::string s_BootRoot;

// Runs a command; its exit code and its standard output and error together.
int PlayerBootRun(const std::string& command, std::string& output)
{
    const std::string log = s_BootRoot + "/run.log";
    const int status = std::system((command + " > '" + log + "' 2>&1").c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PlayerBootCommand(const std::string& extra)
{
    return std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_BootRoot + "/bundle' --home '" + s_BootRoot + "/home' " +
           extra;
}

size_t PlayerBootCount(const std::string& text, const std::string& line)
{
    size_t count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
        ++count;
    return count;
}

// The picture of a run (RGB rows, top first), empty when it cannot be read.
struct PlayerBootShot
{
    size_t width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Pixels a unit of the points and radii given below (the lobby's and the table's UI units are more than one).
    double unit = 1.0;

    bool Read(const std::string& path)
    {
        png_image reader{};
        reader.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&reader, path.c_str()))
            return false;
        reader.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(reader));
        width = reader.width;
        height = reader.height;
        return png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr) != 0;
    }
    // Whether the pixel at (x, y) from the screen's centre (y up) is the colour, within two levels.
    bool Is(double x, double y, const int colour[3]) const
    {
        const size_t px = size_t(std::lround(double(width) / 2.0 + x * unit));
        const size_t py = size_t(std::lround(double(height) / 2.0 - y * unit));
        if (px >= width || py >= height)
            return false;
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(rgb[(py * width + px) * 3 + size_t(c)]) - colour[c]) > 2)
                return false;
        return true;
    }
    // How many points a unit apart within the radius of (x, y) are the colour, within two levels.
    size_t CountNear(double x, double y, double radius, const int colour[3]) const
    {
        size_t count = 0;
        for (double dy = -radius; dy <= radius; dy += 1.0)
            for (double dx = -radius; dx <= radius; dx += 1.0)
                count += dx * dx + dy * dy <= radius * radius && Is(x + dx, y + dy, colour) ? 1 : 0;
        return count;
    }
};

// Whether a pixel is of a fish of this tint: the fish are drawn in greys under their kind's tint, so a pixel is the
// tint times one grey level, from the scales' to the body's.
bool PlayerBootIsFishColour(const uint8_t* pixel, const std::array<float, 3>& tint)
{
    const size_t strongest = size_t(std::max_element(tint.begin(), tint.end()) - tint.begin());
    const double grey = double(pixel[strongest]) / double(tint[strongest]);
    bool fish = grey >= 120.0 && grey <= 256.0;
    for (size_t c = 0; c < 3; ++c)
        fish = fish && std::abs(double(pixel[c]) - grey * double(tint[c])) <= 6.0;
    return fish;
}

// The sample atlas's "Button" fill (or another drawn colour) under a tint, as drawn.
std::vector<int> PlayerBootFill(const float tint[3], const uint8_t (&fill)[3] = sampleuiscene::kButtonColor)
{
    std::vector<int> colour(3);
    for (int c = 0; c < 3; ++c)
        colour[size_t(c)] = int(std::lround(fill[c] * tint[c]));
    return colour;
}

// A colour as it shows through the message box's veil, the faint sheet behind the box over the rest of the screen.
std::vector<int> PlayerBootVeiled(const std::vector<int>& colour)
{
    namespace panels = samplepanels;
    std::vector<int> veiled(3);
    for (size_t c = 0; c < 3; ++c)
        veiled[c] = int(std::lround(colour[c] * (1.0 - panels::kVeilAlpha) + 255.0 * panels::kVeilColor[c] * panels::kVeilAlpha));
    return veiled;
}

// Light pixels (every channel at least 170: typed text in the labels' white) in the band 16 pixels above and below
// (x, y) from the screen's centre (y up), halfWidth to each side: what a field shows of the text typed into it.
size_t PlayerBootLightPixels(const PlayerBootShot& image, double x, double y, double halfWidth)
{
    size_t count = 0;
    for (double dy = -16.0; dy <= 16.0; dy += 1.0)
        for (double dx = -halfWidth; dx <= halfWidth; dx += 1.0)
        {
            const size_t px = size_t(std::lround(double(image.width) / 2.0 + x + dx));
            const size_t py = size_t(std::lround(double(image.height) / 2.0 - y - dy));
            if (px >= image.width || py >= image.height)
                continue;
            const uint8_t* pixel = &image.rgb[(py * image.width + px) * 3];
            count += pixel[0] >= 170 && pixel[1] >= 170 && pixel[2] >= 170 ? 1 : 0;
        }
    return count;
}

class OrvelPlayerBoot : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-boot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_BootRoot = pattern;
        std::string output;
        ASSERT_EQ(PlayerBootRun(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " --boot '" + s_BootRoot + "/bundle'", output), 0)
            << output;
    }
    static void TearDownTestSuite()
    {
        std::string output;
        PlayerBootRun("rm -rf '" + s_BootRoot + "'", output);
    }
};

TEST_F(OrvelPlayerBoot, TheBootLevelLoadsItsTablesAndAtlasesAndShowsTheBootScreen)
{
    const std::string shot = s_BootRoot + "/boot.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--frames 3 --screenshot '" + shot + "'"), output), 0) << output;
    EXPECT_EQ(PlayerBootCount(output, "SampleSceneStep: boot data: gun levels 5 x 61, formation sizes 7, atlases 5, scene state 0"), 1u)
        << output;
    EXPECT_EQ(PlayerBootCount(output, "SampleSceneStep: started in level 0, 2 kept objects"), 1u) << output;
    EXPECT_EQ(output.find("AtlasManager:"), std::string::npos) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    // The toolkits' shaders run their programs on the default device.
    EXPECT_EQ(output.find("Unsupported:"), std::string::npos) << output;

    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&reader, shot.c_str()));
    reader.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(reader));
    ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr));
    // The corners show the boot screen's clear colour; the centre the waiting panel the boot opens (reason 0).
    const size_t width = reader.width, height = reader.height;
    for (const auto& [x, y] : {std::pair<size_t, size_t>{0, 0}, {width - 1, height - 1}})
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb[(y * width + x) * 3 + size_t(c)], std::lround(sampleshell::kBootClearColor[c] * 255.0f), 2)
                << x << "," << y << " channel " << c;
    long centreDifference = 0;
    for (int c = 0; c < 3; ++c)
        centreDifference += std::labs(long(rgb[(height / 2 * width + width / 2) * 3 + size_t(c)]) -
                                      std::lround(sampleshell::kBootClearColor[c] * 255.0f));
    EXPECT_GT(centreDifference, 30) << "the waiting panel is not drawn at the centre";
}

// The boot bundle's four clips (played by the Animator: type 2) trace their lengths and curve counts as they
// load, in order before the boot report names them.
TEST_F(OrvelPlayerBoot, TheBootClipsTraceAsTheyLoadAndTheBootReportNamesThem)
{
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--trace-animation --frames 30"), output), 0) << output;
    const char* const lines[] = {
        "animation: clip Swim type 2 length 1.00 streamed 0 dense 4 constant 6 events 0",
        "animation: clip Hit type 2 length 0.30 streamed 0 dense 3 constant 7 events 0",
        "animation: clip Die type 2 length 0.80 streamed 0 dense 7 constant 3 events 0",
        "animation: clip Fire type 2 length 0.20 streamed 3 dense 0 constant 0 events 0",
    };
    const size_t report = output.find(", clips Swim 1.00, Hit 0.30, Die 0.80, Fire 0.20");
    ASSERT_NE(report, std::string::npos) << output;
    // Each load traces once: the main data's objects load at start, and the report's loads bring the clips back
    // after the level change let them go; the last trace of each comes just before the report.
    size_t previous = 0;
    for (const char* line : lines)
    {
        const size_t last = output.rfind(line, report);
        ASSERT_NE(last, std::string::npos) << line << "\n" << output;
        EXPECT_GT(last, previous) << line;
        previous = last;
    }
    // The two generic rigs load after the clips of the main data.
    const size_t fire = output.find(lines[3]);
    const size_t fish = output.find("animation: avatar Fish/Rig generic nodes 2 bones 0 hands 00 root motion -1");
    const size_t cannon = output.find("animation: avatar Cannon/Rig generic nodes 2 bones 0 hands 00 root motion -1");
    ASSERT_NE(fish, std::string::npos) << output;
    ASSERT_NE(cannon, std::string::npos) << output;
    EXPECT_LT(fire, fish) << output;
    EXPECT_LT(fish, cannon) << output;
    EXPECT_EQ(output.find("refused"), std::string::npos) << output;
}

// The boot bundle's two animator controllers load with the boot report, which names them: the fish's plays its
// three clips from three states of one layer and binds the body's position, rotation and scale (the scale held
// by the swim and animated by the flinch); the cannon's binds the barrel's position. Neither clip set animates
// the gravity weight, which the binding cache looks up by its graph plug.
TEST_F(OrvelPlayerBoot, TheBootControllersTraceTheirLayersStatesClipsAndSlotsAndTheBootReportNamesThem)
{
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--trace-animation --frames 30"), output), 0) << output;
    const size_t report = output.find(", controllers Fish/Controller, Cannon/Controller");
    ASSERT_NE(report, std::string::npos) << output;
    const size_t fish = output.rfind("animation: controller Fish/Controller layers 1 states 3 clips 3 slots position 1 "
                                     "rotation 1 scale 1 float 0 object 0 constant values 0 gravity weight -1",
                                     report);
    const size_t cannon = output.rfind("animation: controller Cannon/Controller layers 1 states 2 clips 1 slots "
                                       "position 1 rotation 0 scale 0 float 0 object 0 constant values 0 "
                                       "gravity weight -1",
                                       report);
    ASSERT_NE(fish, std::string::npos) << output;
    ASSERT_NE(cannon, std::string::npos) << output;
    EXPECT_EQ(output.find("takes no part"), std::string::npos) << output;
}

TEST_F(OrvelPlayerBoot, TheBootLevelChangesToTheSignInLevelByNameKeepingItsTwoObjects)
{
    std::string output;
    // The run ends on the sign-in level's start, not on a frame count: the level loads on its own thread. Thirty
    // frames after it would show a second load.
    ASSERT_EQ(PlayerBootRun(kPlayerWallClockGuard +
                                PlayerBootCommand("--stop-after-log 'SampleSceneStep: started in level 1, 2 kept objects' 30"),
                            output),
              0)
        << output;
    const size_t asked = output.find("SampleSceneStep: loading level SignIn");
    ASSERT_NE(asked, std::string::npos) << output;
    EXPECT_NE(output.find("SampleSceneStep: started in level 1, 2 kept objects", asked), std::string::npos) << output;
    EXPECT_EQ(PlayerBootCount(output, "SampleSceneStep: loading level"), 1u) << output;
    EXPECT_EQ(output.find("couldn't be loaded"), std::string::npos) << output;
}

// The table run: a landscape screen, long enough for the connection, the sign-in, lobby and table levels; the
// same spot is tapped every kTableTapEvery frames: on the sign-in level it is the quick start button, on the
// table the play area (taps before a level is there, or in the lobby, touch nothing). The run ends a second after
// the first shot; the taps stop after kTableFrames, and only the wall-clock guard bounds a run that never gets there.
constexpr int kTableWidth = 1334;
constexpr int kTableHeight = 750;
// The lobby's pixels a UI unit on that screen: its root keeps the design's height there, as the table's does.
constexpr double kLobbyUnit = double(kTableHeight) / double(sampletable::kDesignHeight);
constexpr int kTableFrames = 6000;
constexpr int kTableTapEvery = 300;

std::string PlayerBootFixture(const char* name)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/Classes/Player/Fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A game server playing the fixture on the redirect listener's connection (the client shakes hands on the main
// listener first); null (with the reason) when the script does not parse or the server does not start.
std::unique_ptr<PeerTest::RunningPeer> PlayerBootPeer(const char* fixture)
{
    GameServerPeer::PeerSettings settings = PeerTest::MakePlayerRunSettings();
    const std::string script = PlayerBootFixture(fixture);
    const std::string error = GameServerPeer::ParseScript(script, settings.script);
    EXPECT_EQ(error, "") << script;
    if (!error.empty())
        return nullptr;
    settings.hasScript = true;
    settings.scriptOnRedirect = true;
    auto peer = std::make_unique<PeerTest::RunningPeer>(std::move(settings));
    EXPECT_EQ(peer->StartError(), "");
    return peer->StartError().empty() ? std::move(peer) : nullptr;
}

// The player's environment: the server document at the peer, its message key and the main road's trace on.
std::string PlayerBootServerEnvironment(const PeerTest::RunningPeer& peer)
{
    return "ORVEL_GAME_SERVER_DOCUMENT_URL='http://127.0.0.1:" + std::to_string(peer.DocumentPort()) +
           "/servers' ORVEL_GAME_SERVER_KEY='" + PeerTest::kTestKey + "' ORVEL_GAME_TRACE_MAIN_ROAD=on ";
}

// Each text's place after the one before; npos for the first one missing and every one after it.
std::vector<size_t> PlayerBootInOrder(const std::string& text, const std::vector<std::string>& steps)
{
    std::vector<size_t> places;
    size_t from = 0;
    for (const std::string& step : steps)
    {
        const size_t at = from == std::string::npos ? std::string::npos : text.find(step, from);
        places.push_back(at);
        from = at;
    }
    return places;
}

// A touch script in the run's folder: a tap every `every` frames before `frames`, each at the point where(frame)
// gives (points from the top-left corner); its path.
template <typename Where>
std::string PlayerBootTaps(const std::string& name, int every, int frames, Where where)
{
    const std::string path = s_BootRoot + "/" + name;
    std::ofstream out(path);
    for (int frame = every; frame + 1 < frames; frame += every)
    {
        const std::pair<int, int> at = where(frame);
        out << "frame " << frame << " down " << at.first << " " << at.second << "\nframe " << frame + 1 << " up\n";
    }
    return path;
}

TEST_F(OrvelPlayerBoot, WithAGameServerTheQuickStartSignsInAndTheServerSeatsThePlayerAtTheTableWhereATapFires)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("quick-start-table.script");
    ASSERT_NE(server, nullptr);
    PeerTest::RunningPeer& peer = *server;
    const std::string environment = PlayerBootServerEnvironment(peer);
    // Left of the quick start button's centre (touches in points from the top-left corner, one a pixel).
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    ASSERT_STREQ(quickStart.name, "QuickStartButton");
    const int x = kTableWidth / 2 + quickStart.x - 150, y = kTableHeight / 2 - quickStart.y;
    const std::string taps =
        PlayerBootTaps("table-taps.txt", kTableTapEvery, kTableFrames, [&](int) { return std::pair<int, int>(x, y); });
    const std::string shot = s_BootRoot + "/table.png";
    std::string output;
    // On the real clock: the run ends on the shot's line, whatever number of frames the levels' loads and the
    // server's answers take.
    ASSERT_EQ(PlayerBootRun(environment + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                                                  " --touch-script '" + taps + "' --screenshot '" + shot +
                                                  "' --stop-after-log 'main road: shot, seat 2' 60"),
                            output),
              0)
        << output;
    peer.Stop();
    peer.Wait();
    const std::string frames = peer.Status();

    // Connected, then the sign-in level, the lobby (where the room is asked for) and the table, in this order.
    const size_t connected = output.find("SampleStartupCall: connected, going on to the sign-in level");
    ASSERT_NE(connected, std::string::npos) << output;
    const size_t signIn = output.find("SampleSceneStep: started in level 1, 2 kept objects", connected);
    ASSERT_NE(signIn, std::string::npos) << output;
    const size_t lobby = output.find("SampleSceneStep: started in level 2, 2 kept objects", signIn);
    ASSERT_NE(lobby, std::string::npos) << output;
    const size_t room = output.find("SampleRoomEntry: asked for a room of kind 0 with gun 0", lobby);
    ASSERT_NE(room, std::string::npos) << output;
    EXPECT_NE(output.find("SampleSceneStep: started in level 3, 2 kept objects", room), std::string::npos) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    // The main road's trace: signed in, seated at table 1 seat 2, then a shot from that seat.
    const size_t signedIn = output.find("main road: signed in, user ");
    ASSERT_NE(signedIn, std::string::npos) << output;
    const size_t seated = output.find("main road: table 1, seat 2", signedIn);
    ASSERT_NE(seated, std::string::npos) << output;
    EXPECT_NE(output.find("main road: shot, seat 2, bullet 0, cost ", seated), std::string::npos) << output;
    // The scene controller found every HUD object it binds by name.
    EXPECT_EQ(output.find("FishingSceneController: the HUD has no object"), std::string::npos) << output;

    // The server heard the quick start's query, the room request, the table's scene-loaded request once (table 1,
    // seat 2) and a shot from seat 2 of one bullet.
    const size_t query = frames.find(R"("command":"startup","data":[])");
    ASSERT_NE(query, std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"enterRoom","data":[{"byte":0},{"byte":0}])", query), std::string::npos) << frames;
    EXPECT_EQ(PlayerBootCount(frames, R"("command":"sceneLoaded")"), 1u) << frames;
    EXPECT_EQ(PlayerBootCount(frames, R"("command":"sceneLoaded","data":[{"int":1},{"int":2}])"), 1u) << frames;
    EXPECT_NE(frames.find(R"("command":"fire","data":[{"int":1},{"byte":2},)"), std::string::npos) << frames;

    // The table is turned for the top seats: the local cannon, seat 2's, is drawn at the bottom left, and seat 0's
    // (across the table) at the top right, facing down; the two free seats' places show no gun.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    ASSERT_EQ(image.width, size_t(kTableWidth));
    // A seated gun shows its barrels' middles under the gun's tint within reach of its cannon's centre, however
    // it is aimed and however many barrels its level has. The table's UI keeps the design height: a unit is the
    // screen's height over it.
    const std::vector<int> gun = PlayerBootFill(sampletable::kGunTint, sampleatlas::kBarrelFillColor);
    const double unit = double(kTableHeight) / double(sampletable::kDesignHeight);
    const double x0 = sampletable::kCannonX * unit, y0 = sampletable::kCannonY * unit, reach = sampletable::kGunHeight / 2.0 * unit;
    EXPECT_GT(image.CountNear(-x0, -y0, reach, gun.data()), 40u) << "the local cannon";
    EXPECT_GT(image.CountNear(x0, y0, reach, gun.data()), 40u) << "seat 0's cannon";
    EXPECT_EQ(image.CountNear(x0, -y0, reach, gun.data()), 0u) << "seat 3's place";
    EXPECT_EQ(image.CountNear(-x0, y0, reach, gun.data()), 0u) << "seat 1's place";
}

// The main road on the table's sample content: the same quick start, seat 0 (the view is not turned), and the
// game server's table spawning single fish along the play area's centre line, a trio, a kind-23 fish and a group of
// five, and paying catches. The spot above the sign-in panel's buttons is tapped every kRoadTapEvery frames: on
// the table it aims the local cannon at the centre line. The engine's clock steps a fixed frame time; the screen
// shot is taken when the first of the first catch's coins arrives and the run ends a little after the gold label
// has rolled. The coins draw their hops and speeds at random: by the first arrival they are out on their way from
// under the catch's plate and number, where a fixed count of frames after the burst may find most still resting.
constexpr int kRoadTapEvery = 15;
constexpr int kRoadTapAbove = 60;          // UI units (one a pixel) above the screen's centre
constexpr int kRoadDeathShotAfterCatch = 4;  // frames: the death effect's burst is out (it lives 0.6 s)
constexpr double kRoadDeathMargin = 12.0;     // table units around the catch point the burst may reach by then
constexpr int kRoadFrames = 30000;         // the taps' length: the run ends after the gold label
// The scripts' random numbers (the coins' hops, speeds and places among them) are the same every run.
constexpr int kRoadRandomSeed = 1;
constexpr int kRoadFramesAfterGold = 240;  // 4 s more: the catch's plate lands (2.5 s after its burst) and chimes
// World units about the coins' way: a coin's half side, its place in the burst and its hop (at most 6.5 along z).
constexpr double kRoadCoinMargin = 10.0;

// The numbers of a trace line after its text, in order (the line's other characters skipped).
std::vector<double> PlayerBootNumbers(const std::string& text, size_t at)
{
    std::vector<double> numbers;
    const size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    for (size_t i = 0; i < line.size();)
    {
        if (std::isdigit(static_cast<unsigned char>(line[i])) || (line[i] == '-' && i + 1 < line.size() &&
                                                                   std::isdigit(static_cast<unsigned char>(line[i + 1]))))
        {
            size_t used = 0;
            numbers.push_back(std::stod(line.substr(i), &used));
            i += used;
        }
        else
            ++i;
    }
    return numbers;
}

TEST_F(OrvelPlayerBoot, TheMainRoadSignsInSitsDownShootsAFishAndTheCoinsFlyToTheSeatWhoseGoldRollsToTheServersGold)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("main-road.script");
    ASSERT_NE(server, nullptr);
    PeerTest::RunningPeer& peer = *server;
    // The particle trace shows the effects' systems joining the active list.
    const std::string environment = "ORVEL_TRACE_PARTICLES=on " + PlayerBootServerEnvironment(peer);
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    const int startX = kTableWidth / 2 + quickStart.x - 150, startY = kTableHeight / 2 - quickStart.y;
    const int aimX = kTableWidth / 2, aimY = kTableHeight / 2 - kRoadTapAbove;
    const std::string taps = PlayerBootTaps("road-taps.txt", kRoadTapEvery, kRoadFrames, [&](int frame) {
        const bool start = frame % kTableTapEvery == 0;
        return start ? std::pair<int, int>(startX, startY) : std::pair<int, int>(aimX, aimY);
    });
    const std::string shot = s_BootRoot + "/road.png", deathShot = s_BootRoot + "/road-death.png";
    // OpenAL writes the run's mix to a wave file (its loopback of the device), in real time.
    const std::string mix = s_BootRoot + "/road.wav";
    std::ofstream(s_BootRoot + "/road-alsoft.conf") << "[general]\ndrivers = wave\nchannels = stereo\n[wave]\nfile = "
                                                   << mix << "\n";
    const std::string audio = "ALSOFT_CONF='" + s_BootRoot + "/road-alsoft.conf' ALSOFT_DRIVERS=wave ";
    std::string output;
    ASSERT_EQ(PlayerBootRun(audio + environment + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" +
                                                            std::to_string(kTableHeight) + " --frame-time 0.0166667" +
                                                            " --random-seed " + std::to_string(kRoadRandomSeed) +
                                                            " --touch-script '" + taps + "' --screenshot '" + shot +
                                                            "' --early-screenshot '" + deathShot +
                                                            "' 'main road: death effect ' " + std::to_string(kRoadDeathShotAfterCatch) +
                                                            " --screenshot-after-log 'main road: coins burst' 0"
                                                            " --screenshot-after-log 'main road: coins arrived' 0" +
                                                            " --stop-after-log 'main road: gold label shows' " +
                                                            std::to_string(kRoadFramesAfterGold)),
                            output),
              0)
        << output;
    peer.Stop();
    peer.Wait();
    const std::string frames = peer.Status();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;

    // The road's steps in order: signed in, seated, the fish spawned, a shot, a hit reported, the catch paid, the
    // coins setting off, the first coin home and the label at the end of its roll.
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: signed in, user 1, gold 5000", "main road: table 1, seat 0",
                 "main road: fish 5 spawned, kind 16, path 32, count 1", "main road: shot, seat 0, bullet ",
                 "main road: hit reported, bullet ", "main road: catch paid, seat 0, bet ",
                 "main road: coins burst, seat 0, fish ", "main road: coins arrived, seat 0, gold shown ",
                 "main road: gold label shows "});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    // The catch's death effect starts its particle system, which the effect's burst plays on awake.
    EXPECT_NE(output.find("particles: 'DeathEffect", steps[5]), std::string::npos) << output;
    EXPECT_EQ(output.find("ParticleSystem"), std::string::npos) << output;
    // Every record the server sent was taken, and each fish set off on its own path: the singles, the trio one
    // after the other on one path, the kind-23 fish as its real kind, the group of five on the five group paths of
    // its row, each after its formation's delay (units times the kind's spacing, 1.6 s for kind 3).
    for (const char* spawned :
         {"main road: fish 6 spawned, kind 16, path 33, count 1", "main road: fish 10 spawned, kind 24, path 56, count 1",
          "main road: fish 20 spawned, kind 23, path 10, count 1", "main road: fish 30 spawned, kind 3, path 1, count 5",
          "main road: fish 5 of kind 16 swims path 32 after 0.00 s", "main road: fish 6 of kind 16 swims path 33 after 0.00 s",
          "main road: fish 10 of kind 2 swims path 56 after 0.00 s", "main road: fish 11 of kind 2 swims path 56 after 1.30 s",
          "main road: fish 12 of kind 2 swims path 56 after 2.60 s", "main road: fish 20 of kind 13 swims path 10 after 0.00 s"})
        EXPECT_NE(output.find(spawned), std::string::npos) << spawned << "\n" << output;
    const std::vector<size_t> group = PlayerBootInOrder(
        output, {"main road: fish 30 of kind 3 swims group path 1/2 after 0.00 s",
                 "main road: fish 31 of kind 3 swims group path 1/1 after 1.60 s",
                 "main road: fish 32 of kind 3 swims group path 1/3 after 1.60 s",
                 "main road: fish 33 of kind 3 swims group path 1/0 after 3.20 s",
                 "main road: fish 34 of kind 3 swims group path 1/4 after 3.20 s"});
    EXPECT_EQ(std::count(group.begin(), group.end(), std::string::npos), 0) << output;
    EXPECT_EQ(output.find(" refused"), std::string::npos) << output;
    // The sounds: the background track from the start, the cannon's fire with the first shot, the net's splash
    // with the hit, the kill voice with the catch and the reward's coin chime when the catch's plate lands (the
    // default settings' volume, 0.8, for the short sounds; the voice at 0.7 of it).
    const std::vector<size_t> sounds = PlayerBootInOrder(
        output, {"SoundManager: KeptAudio starts clip_1017 at volume 0.80", "main road: shot, seat 0, bullet ",
                 "SoundManager: FireChannel starts clip_1021 at volume 0.80",
                 "SoundManager: HitChannel starts clip_1016 at volume 0.80", "main road: catch paid, seat 0, bet ",
                 "SoundManager: VoiceChannel starts clip_1014 at volume 0.56",
                 "SoundManager: EffectChannel starts clip_1004 at volume 0.80"});
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), std::string::npos), 0) << output;
    // And they were heard: the written mix holds a tenth of a second and more of samples above silence.
    playerrunwave::Wave wave;
    ASSERT_TRUE(playerrunwave::ReadWave(mix, wave)) << mix;
    ASSERT_GT(wave.rate, 0);
    const size_t heard = size_t(std::count_if(wave.samples.begin(), wave.samples.end(),
                                              [](float sample) { return std::fabs(sample) > 1e-3f; }));
    EXPECT_GT(heard, size_t(wave.rate * wave.channels) / 10) << wave.samples.size() << " samples";
    const size_t hit = steps[4], burst = steps[6], shown = steps[8];
    // The caught fish is one the server spawned, hit by name in the report and the catch; the label rolled to the
    // server's new gold less the shots fired since.
    const std::vector<double> hitNumbers = PlayerBootNumbers(output, hit);  // bullet, count, first fish
    ASSERT_EQ(hitNumbers.size(), 3u) << output.substr(hit, 100);
    const int fish = int(hitNumbers[2]);
    EXPECT_TRUE(fish == 5 || fish == 6 || (fish >= 10 && fish <= 12) || fish == 20 || (fish >= 30 && fish <= 34)) << fish;
    const size_t lastPaid = output.rfind("main road: catch paid, seat 0, bet ", shown);
    const std::vector<double> paidNumbers = PlayerBootNumbers(output, lastPaid);  // seat, bet, gold, count
    ASSERT_EQ(paidNumbers.size(), 4u) << output.substr(lastPaid, 100);
    EXPECT_EQ(paidNumbers[3], 1.0);
    double laterCosts = 0;
    for (size_t at = output.find("main road: shot, seat 0, bullet ", lastPaid); at != std::string::npos && at < shown;
         at = output.find("main road: shot, seat 0, bullet ", at + 1))
        laterCosts += PlayerBootNumbers(output, at).back();
    EXPECT_EQ(PlayerBootNumbers(output, shown).front(), paidNumbers[2] - laterCosts) << output.substr(lastPaid, shown - lastPaid + 60);
    EXPECT_NE(frames.find(R"("command":"fire","data":[{"int":1},{"byte":0},)"), std::string::npos) << frames;
    const size_t hitFrame = frames.find(R"("command":"hitFish")");
    ASSERT_NE(hitFrame, std::string::npos) << frames;
    EXPECT_NE(frames.find("\"fishId\":" + std::to_string(fish), hitFrame), std::string::npos) << frames.substr(hitFrame, 400);

    // The picture just after the first death effect that plays on the table: the big effect's mint burst, drawn
    // additively, saturates the water's green and blue and shows its red, around the catch point and nowhere else
    // (the chests' diamonds are cyan without red).
    const std::string deathLine = "main road: death effect ";
    const size_t death = output.find(deathLine);
    ASSERT_NE(death, std::string::npos) << output;
    const std::vector<double> deathAt = PlayerBootNumbers(output, death);  // slot, x, z
    ASSERT_EQ(deathAt.size(), 3u) << output.substr(death, 80);
    EXPECT_EQ(deathAt[0], 1.0) << "the road's first effect on the table is a big one";
    {
        PlayerBootShot deathImage;
        ASSERT_TRUE(deathImage.Read(deathShot));
        const double unit = double(deathImage.height) / (2.0 * sampletable::kTableViewHalfDepth);
        const uint8_t burstRed = uint8_t(sampleparticles::kBigDeathColor & 0xFFu);
        size_t near = 0, far = 0;
        for (size_t py = 0; py < deathImage.height; ++py)
            for (size_t px = 0; px < deathImage.width; ++px)
            {
                const uint8_t* c = &deathImage.rgb[(py * deathImage.width + px) * 3];
                if (!(c[1] >= 240 && c[2] >= 240 && c[0] >= burstRed * 3 / 5 && c[0] <= burstRed + 120))
                    continue;
                const double x = (double(px) - double(deathImage.width) / 2.0) / unit;
                const double z = (double(deathImage.height) / 2.0 - double(py)) / unit;
                (std::fabs(x - deathAt[1]) <= kRoadDeathMargin && std::fabs(z - deathAt[2]) <= kRoadDeathMargin ? near : far) += 1;
            }
        // (The caught fish's round shadow under the burst keeps much of it from saturating.)
        EXPECT_GE(near, 10u) << "burst pixels around (" << deathAt[1] << ", " << deathAt[2] << ")";
        EXPECT_EQ(far, 0u);
    }

    // The picture while the first coins fly: coin pixels on their way from the catch point to the seat's HUD point
    // (the view unturned: x to the right, z up). A catch soon after the first has its coins on their own way.
    const std::vector<double> way = PlayerBootNumbers(output, burst);  // seat, fish, from x, z, to x, z
    ASSERT_EQ(way.size(), 6u) << output.substr(burst, 120);
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    ASSERT_EQ(image.width, size_t(kTableWidth));
    const double scale = double(kTableHeight) / (2.0 * sampletable::kTableViewHalfDepth);
    // The coins' curve passes its bend point: past the middle towards the target's x, and off the straight line
    // in z (for seat 0 towards +z). Its box holds the start, the bend and the end.
    struct Box
    {
        double left, right, bottom, top;
        bool Holds(double x, double z) const { return x >= left && x <= right && z >= bottom && z <= top; }
    };
    const auto wayBox = [](const std::vector<double>& w) {
        const double middleX = (w[2] + w[4]) / 2.0, middleZ = (w[3] + w[5]) / 2.0;
        const double bendX = middleX + 0.7 * (w[4] - middleX), bendZ = middleZ + 0.7 * std::fabs(w[5] - middleZ);
        return Box{std::min({w[2], w[4], bendX}) - kRoadCoinMargin, std::max({w[2], w[4], bendX}) + kRoadCoinMargin,
                   std::min({w[3], w[5], bendZ}) - kRoadCoinMargin, std::max({w[3], w[5], bendZ}) + kRoadCoinMargin};
    };
    const Box first = wayBox(way);
    std::vector<Box> ways;
    for (size_t at = burst; at != std::string::npos; at = output.find("main road: coins burst, seat 0, fish ", at + 1))
        if (const std::vector<double> numbers = PlayerBootNumbers(output, at); numbers.size() == 6u)
            ways.push_back(wayBox(numbers));
    size_t inside = 0, outside = 0;
    for (size_t py = 0; py < image.height; ++py)
        for (size_t px = 0; px < image.width; ++px)
        {
            bool coin = false;
            for (const uint8_t(&colour)[3] : sampletable::kCoinColors)
            {
                bool near = true;
                for (int c = 0; c < 3; ++c)
                    near = near && std::abs(int(image.rgb[(py * image.width + px) * 3 + size_t(c)]) - int(colour[c])) <= 12;
                coin = coin || near;
            }
            if (!coin)
                continue;
            const double x = (double(px) - double(image.width) / 2.0) / scale;
            const double z = (double(image.height) / 2.0 - double(py)) / scale;
            inside += first.Holds(x, z);
            outside += std::none_of(ways.begin(), ways.end(), [&](const Box& box) { return box.Holds(x, z); });
        }
    EXPECT_GT(inside, 100u) << "coin pixels between (" << way[2] << ", " << way[3] << ") and (" << way[4] << ", " << way[5] << ")";
    EXPECT_LT(outside, inside / 10 + 1) << "coin pixels away from the coins' ways";
}

// A HUD element's rectangle on the screen (pixels from the top-left corner) as the table's HUD report gives it.
struct PlayerBootRect
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const PlayerBootRect& other, double slack) const
    {
        return left + slack < other.right && other.left + slack < right && top + slack < other.bottom &&
               other.top + slack < bottom;
    }
};

// The report's rectangles by name ("screen" and "play area" among them).
std::map<std::string, PlayerBootRect> PlayerBootHudReport(const std::string& output)
{
    std::map<std::string, PlayerBootRect> rects;
    const std::string prefix = "SampleHudReport: ";
    for (size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1))
    {
        const size_t end = output.find('\n', at);
        std::istringstream line(output.substr(at + prefix.size(), end == std::string::npos ? std::string::npos
                                                                                            : end - at - prefix.size()));
        std::vector<std::string> words;
        for (std::string word; line >> word;)
            words.push_back(word);
        if (words.size() < 5)
            continue;
        std::string name = words[0];
        for (size_t i = 1; i + 4 < words.size(); ++i)
            name += " " + words[i];
        const size_t n = words.size();
        rects[name] = {std::stod(words[n - 4]), std::stod(words[n - 3]), std::stod(words[n - 2]), std::stod(words[n - 1])};
    }
    return rects;
}

// A shown label or touchable widget as a screen's widget report gives it: its path under the UI root, its rectangle
// on the screen and the depth of the panel it draws in.
struct PlayerBootWidget
{
    std::string path;
    PlayerBootRect rect;
    int panelDepth = 0;
    std::string text;  // a label's
};

// The widget report of the given level (the last one when the level was reported more than once).
std::vector<PlayerBootWidget> PlayerBootWidgetReport(const std::string& output, int level)
{
    std::vector<PlayerBootWidget> shown, report;
    const std::string prefix = "SampleWidgetReport: ", done = "done in level ";
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t at = line.find(prefix);
        if (at == std::string::npos)
            continue;
        const std::string rest = line.substr(at + prefix.size());
        if (rest.rfind(done, 0) == 0)
        {
            if (std::atoi(rest.c_str() + done.size()) == level)
                report = shown;
            shown.clear();
            continue;
        }
        std::istringstream words(rest);
        std::string kind, depth;
        PlayerBootWidget widget;
        if (words >> kind >> widget.path >> widget.rect.left >> widget.rect.top >> widget.rect.right >> widget.rect.bottom >> depth)
        {
            widget.panelDepth = std::atoi(depth.c_str());
            std::getline(words >> std::ws, widget.text);
            shown.push_back(widget);
        }
    }
    return report;
}

// A screen laid out for a person: every shown label and button lies inside the screen and clear of every other,
// except a widget and what lies on it (its children: a button's caption), an overlay panel's (the waiting panel and
// the message boxes draw over the whole screen on purpose) and the carousel's entries, which scroll past the
// screen's edges (the centred one stays inside).
void PlayerBootExpectLaidOut(const std::vector<PlayerBootWidget>& widgets, int width, int height)
{
    constexpr int kOverlayDepth = 290;
    const std::string carousel = "Rooms/RoomView/RoomGrid/", centred = carousel + "RoomBtn0";
    const auto under = [](const std::string& path, const std::string& parent) { return path.rfind(parent + "/", 0) == 0; };
    for (const PlayerBootWidget& widget : widgets)
    {
        SCOPED_TRACE(widget.path);
        const PlayerBootRect& r = widget.rect;
        if (widget.path.rfind(carousel, 0) != 0 || widget.path == centred)
        {
            EXPECT_GE(r.left, -0.5);
            EXPECT_GE(r.top, -0.5);
            EXPECT_LE(r.right, double(width) + 0.5);
            EXPECT_LE(r.bottom, double(height) + 0.5);
        }
        for (const PlayerBootWidget& other : widgets)
            if (other.path > widget.path && !under(other.path, widget.path) && !under(widget.path, other.path) &&
                widget.panelDepth < kOverlayDepth && other.panelDepth < kOverlayDepth)
                EXPECT_FALSE(r.Overlaps(other.rect, 0.5)) << "over " << other.path;
    }
}

// Taps on the table every so many frames (every kTableTapEvery-th is the sign-in level's quick start).
constexpr int kPracticeTapEvery = 10;

// A touch script of frequent taps: the quick start's button every kTableTapEvery frames, in between just above the
// table's centre, where the cannon aims and fires; its path.
std::string PlayerBootQuickStartAndAimTaps(const std::string& name)
{
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    const int startX = kTableWidth / 2 + quickStart.x - 150, startY = kTableHeight / 2 - quickStart.y;
    const int aimX = kTableWidth / 2, aimY = kTableHeight / 2 - kRoadTapAbove;
    return PlayerBootTaps(name, kPracticeTapEvery, kTableFrames, [&](int frame) {
        return frame % kTableTapEvery == 0 ? std::pair<int, int>(startX, startY) : std::pair<int, int>(aimX, aimY);
    });
}

// The special gun on the online table: the server puts seat 0 on gun 22; the next tap fires the special shot (no
// cost, value 22) and no other tap fires until the server's special-end gives an ordinary gun back, after which the
// taps fire ordinary shots again.
TEST_F(OrvelPlayerBoot, AServersSpecialGunFiresOneFreeShotAndItsEndGivesTheOrdinaryGunBack)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("special-gun.script");
    ASSERT_NE(server, nullptr);
    PeerTest::RunningPeer& peer = *server;
    const std::string taps = PlayerBootQuickStartAndAimTaps("special-taps.txt");
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootServerEnvironment(peer) + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" +
                                                  std::to_string(kTableHeight) + " --frame-time 0.05" +
                                                  " --touch-script '" + taps +
                                                  "' --stop-after-log ', cost 0' 1 --stop-after-log ', cost 20' 1"),
                            output),
              0)
        << output;
    peer.Stop();
    peer.Wait();
    const std::string frames = peer.Status();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the special gun's seat icons are drawn";
    // (The server's end comes a wall-clock delay after the special shot: the run waits for the next ordinary shot.)
    // Ordinary shots, the free special shot, then ordinary shots again: the gun's end selects the player's selected
    // gun (the owned gun with the highest id, the triple gun at its least bet of 20).
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: table 1, seat 0", "main road: shot, seat 0, bullet 0, cost 5", ", cost 0\n",
                 "main road: shot, seat 0, bullet "});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    EXPECT_EQ(PlayerBootCount(output, ", cost 0\n"), 1u) << "one special shot until the gun comes back";
    EXPECT_EQ(output.compare(output.find(", cost ", steps[3]), 9, ", cost 20"), 0) << output.substr(steps[3], 60);
    // The server heard the special shot: no cost, bullet value 22.
    EXPECT_NE(frames.find(R"("command":"fire","data":[{"int":1},{"byte":0},{"int":0},{"byte":22})"), std::string::npos)
        << frames;
}

// A table run against the peer script with the quick-start and aim taps, taps after log lines ("TEXT' N X Y"
// each), a screen shot and the line that ends it: the player's output and status and the frames the peer heard.
struct PlayerBootTableRun
{
    int status = -1;
    std::string output, frames;
};

PlayerBootTableRun PlayerBootTapRun(const char* script, const char* tapsName, const std::vector<std::string>& logTaps,
                                    const std::string& shot, const std::string& stopAfter)
{
    PlayerBootTableRun run;
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer(script);
    if (server == nullptr)
        return run;
    std::string options = "--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                          " --frame-time 0.05 --touch-script '" +
                          PlayerBootQuickStartAndAimTaps(tapsName) + "' --screenshot '" + shot + "' --stop-after-log " +
                          stopAfter;
    for (const std::string& tap : logTaps)
        options += " --tap-after-log '" + tap;
    run.status = PlayerBootRun(PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard + PlayerBootCommand(options),
                               run.output);
    server->Stop();
    server->Wait();
    run.frames = server->Status();
    return run;
}

// The lock: the player taps the lock slot once the fish have come, which locks the best of them (fish 20, the
// highest multiplier), then taps fish 5 where it swims in from the left on the centre line three seconds after it
// came (the run's clock steps 0.05 s a frame): the lock moves to it. The server echoes each aim as the seat's lock
// and answers no hit, so the fish live on. The run ends a frame after fish 5 is locked: the peer heard the release
// of fish 20 and the aim on fish 5, and the chain's red links run up from seat 0's barrel toward it.
constexpr int kLockSlotX = kTableWidth / 2 + 633;  // the lock slot: HUD (608, -70) at 750 / 720 pixels a unit
constexpr int kLockSlotY = kTableHeight / 2 + 73;
constexpr int kLockFishX = 245;                     // fish 5, 60 frames after it came, on the centre line
constexpr int kLockFishY = kTableHeight / 2;

TEST_F(OrvelPlayerBoot, TheLockSlotThenATapOnAFishLocksItAndItsLockLineRunsFromTheBarrel)
{
    const std::string shot = s_BootRoot + "/lock-line.png";
    const std::string came = "main road: fish 5 spawned' ";
    const PlayerBootTableRun run = PlayerBootTapRun(
        "lock-line.script", "lock-taps.txt",
        {came + "20 " + std::to_string(kLockSlotX) + " " + std::to_string(kLockSlotY),
         came + "60 " + std::to_string(kLockFishX) + " " + std::to_string(kLockFishY)},
        shot, "'main road: seat 0 locks fish 5' 1");
    const std::string& output = run.output;
    const std::string& frames = run.frames;
    ASSERT_EQ(run.status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: table 1, seat 0", "main road: seat 0 locks fish 20", "main road: seat 0 releases fish 20",
                 "main road: seat 0 locks fish 5"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    const size_t release = frames.find(R"("command":"aim","data":[{"int":1},{"int":0},{"int":20},{"int":1}])");
    const size_t lock = frames.find(R"("command":"aim","data":[{"int":1},{"int":0},{"int":5},{"int":0}])");
    ASSERT_NE(release, std::string::npos) << frames;
    ASSERT_NE(lock, std::string::npos) << frames;
    EXPECT_LT(release, lock) << "the old lock is released before the new one is asked for";

    // The chain's links (red rims round light-orange middles, blended over the sea) between the barrel's muzzle and
    // the centre line, where fish 5 swims; the sea, the fish and the HUD there have no such warm pixels.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    size_t warm = 0;
    for (size_t py = size_t(kTableHeight / 2 + 25); py <= size_t(kTableHeight / 2 + 230); ++py)
        for (size_t px = 150; px <= 350; ++px)
        {
            const uint8_t* p = &image.rgb[(py * image.width + px) * 3];
            warm += p[0] >= 180 && p[0] - p[2] >= 80 && p[1] < 190 ? 1 : 0;
        }
    EXPECT_GT(warm, 150u);
}

// A shot item: the player owns three of item 41; once the table is up the player opens the item panel and taps its
// first entry, which shows the item's icon. The item flies as a scripted shot (the server hears its text, no fire
// request) and bursts where it ends: the orange blast is on the screen there.
constexpr int kItemToggleX = kTableWidth / 2 - 574;  // the toggle: HUD (-551, -20)
constexpr int kItemToggleY = kTableHeight / 2 + 21;
constexpr int kItemEntryX = kTableWidth / 2 - 506;   // entry 0: HUD (-486, 169)
constexpr int kItemEntryY = kTableHeight / 2 - 176;

TEST_F(OrvelPlayerBoot, AShotItemFromTheItemPanelFliesAndBurstsWhereItEnds)
{
    const std::string shot = s_BootRoot + "/item-shot.png";
    // The server sends the bag before the first fish, so the taps wait for that fish: counted from the seat, a
    // loaded machine could tap the panel before the bag had come.
    const std::string bagCame = "main road: fish 5 spawned' ";
    const PlayerBootTableRun run = PlayerBootTapRun(
        "item-shot.script", "item-taps.txt",
        {bagCame + "20 " + std::to_string(kItemToggleX) + " " + std::to_string(kItemToggleY),
         bagCame + "30 " + std::to_string(kItemEntryX) + " " + std::to_string(kItemEntryY)},
        shot, "'main road: item 41 bursts' 3");
    const std::string& output = run.output;
    const std::string& frames = run.frames;
    ASSERT_EQ(run.status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the items' icons are drawn";
    const std::string burst = "main road: item 41 bursts, seat 0, at (";
    const size_t at = output.find(burst);
    ASSERT_NE(at, std::string::npos) << output;
    EXPECT_NE(frames.find(R"("command":"cannonText")"), std::string::npos) << frames;

    // The blast's orange flash around the point where the shot burst, on the table seen from above.
    double x = 0.0, z = 0.0;
    ASSERT_EQ(std::sscanf(output.c_str() + at + burst.size(), "%lf, %lf", &x, &z), 2);
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const double unit = double(kTableHeight) / 2.0 / double(sampletable::kTableViewHalfDepth);
    const long cx = std::lround(double(kTableWidth) / 2.0 + x * unit), cy = std::lround(double(kTableHeight) / 2.0 - z * unit);
    size_t orange = 0;
    for (long py = cy - 40; py <= cy + 40; ++py)
        for (long px = cx - 40; px <= cx + 40; ++px)
        {
            if (px < 0 || py < 0 || size_t(px) >= image.width || size_t(py) >= image.height)
                continue;
            const uint8_t* p = &image.rgb[(size_t(py) * image.width + size_t(px)) * 3];
            orange += p[0] > 200 && p[1] > 60 && p[1] < 200 && p[2] < 100 ? 1 : 0;
        }
    EXPECT_GT(orange, 200u);
}

// The sign-in level's quick start tapped once, 10 frames after the level has started, however long the boot's
// connection to the server took: the player's option.
std::string PlayerBootQuickStartTap()
{
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    return "--tap-after-log 'SampleSceneStep: started in level 1' 10 " + std::to_string(kTableWidth / 2 + quickStart.x - 150) +
           " " + std::to_string(kTableHeight / 2 - quickStart.y);
}

// The lobby's carousel: room 1 at the centre full size and white, room 2 to its right smaller and grey (its green
// plate darkened by the grey tint). The person drags two rooms to the left, onto room 3, which needs level 20: its
// sign shows instead of the enter button; one room back, room 2 is open and selected, and a tap on the enter button
// asks the server for a room of kind 1, which seats the player at the table.
const int kLobbyRoomStep = int(std::lround(420.0 * kLobbyUnit));  // one entry of the carousel
const int kLobbyEnterY = int(std::lround(kTableHeight / 2.0 - sampletable::kRoomControlsY * kLobbyUnit));

TEST_F(OrvelPlayerBoot, TheLobbyCarouselCentresRoomOneShowsALockedRoomsSignAndEntersRoomTwo)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("lobby-rooms.script");
    ASSERT_NE(server, nullptr);
    const std::string shot = s_BootRoot + "/lobby.png";
    const int cx = kTableWidth / 2, cy = kTableHeight / 2;
    const std::string dragToRoom3 = "--drag-after-log 'main road: lobby shows 4 rooms' 30 " + std::to_string(cx + kLobbyRoomStep) +
                                    " " + std::to_string(cy) + " " + std::to_string(cx - kLobbyRoomStep) + " " + std::to_string(cy);
    const std::string dragToRoom2 = "--drag-after-log 'main road: lobby room 3 centred, locked' 20 " + std::to_string(cx) + " " +
                                    std::to_string(cy) + " " + std::to_string(cx + kLobbyRoomStep) + " " + std::to_string(cy);
    const std::string tapEnter = "--tap-after-log 'main road: lobby room 2 centred' 20 " + std::to_string(cx) + " " +
                                 std::to_string(kLobbyEnterY);
    std::string output;
    const int status = PlayerBootRun(
        PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
            PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                              " --frame-time 0.05 --lobby-level Lobby " + PlayerBootQuickStartTap() + " " + dragToRoom3 + " " + dragToRoom2 + " " + tapEnter + " --screenshot '" + shot +
                              "' --screenshot-after-log 'main road: lobby shows 4 rooms' 20 --stop-after-log 'main road: table 1, seat 0' 1"),
        output);
    server->Stop();
    server->Wait();
    const std::string frames = server->Status();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the rooms' plates and signs are drawn";
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: lobby shows 4 rooms", "main road: lobby room 3 centred, locked", "main road: lobby room 2 centred",
                 "main road: table 1, seat 0"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"enterRoom","data":[{"byte":1},)"), std::string::npos) << frames;

    // Room 1's teal plate at the centre, untinted; room 2's green plate at the right, grey-tinted (200 of 255).
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const int teal[3] = {40, 170, 210};
    const int greyGreen[3] = {55, 149, 71};
    const auto near = [&image](int x, int y, const int colour[3], int tolerance) {
        const uint8_t* p = &image.rgb[(size_t(y) * image.width + size_t(x)) * 3];
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(p[c]) - colour[c]) > tolerance)
                return false;
        return true;
    };
    // Each plate's fill along a row below its number (inside its light rim): room 2's about 0.82 of room 1's (it
    // stands 420 units, 1.12 world units, out).
    const auto run = [&](int from, int to, int y, const int colour[3]) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += near(x, y, colour, 12) ? 1 : 0;
        return count;
    };
    const int row = cy + int(std::lround(60.0 * kLobbyUnit));
    EXPECT_TRUE(near(cx, row, teal, 12)) << "room 1 at the centre";
    EXPECT_TRUE(near(cx + kLobbyRoomStep, row, greyGreen, 12)) << "room 2 grey to its right";
    const int half = int(std::lround(200.0 * kLobbyUnit));
    const int wide = run(cx - half, cx + half, row, teal);
    const int narrow = run(cx + kLobbyRoomStep - half, std::min(cx + kLobbyRoomStep + half, kTableWidth), row, greyGreen);
    EXPECT_NEAR(wide, 256.0 * kLobbyUnit, 10.0) << "room 1 full size: 300 units less its rim";
    EXPECT_NEAR(double(narrow) / double(wide), 0.82, 0.03) << narrow << " of " << wide;
}

// Seat 0's chat bubble: its plate (the sample atlas's button colour) where the game rests the bubble's text, 45
// units above the bubble, and the text on the plate rather than above it: pixels far lighter than the plate's red
// (the white text, fading in or out with its tween) on the plate's line.
void PlayerBootExpectBubbleOnSeatZero(const PlayerBootShot& image, double unit)
{
    const float white[3] = {1.0f, 1.0f, 1.0f};
    const std::vector<int> plate = PlayerBootFill(white);
    EXPECT_GT(image.CountNear(-540.0 * unit, -175.0 * unit, 25.0, plate.data()), 500u) << "seat 0's bubble plate";
    const long cx = std::lround(double(image.width) / 2.0 - 540.0 * unit);
    const long cy = std::lround(double(image.height) / 2.0 + 175.0 * unit);
    const long half = std::lround(20.0 * unit);
    size_t light = 0;
    for (long y = cy - half; y <= cy + half; ++y)
        for (long x = cx - 4 * half; x <= cx + 4 * half; ++x)
            if (x >= 0 && y >= 0 && size_t(x) < image.width && size_t(y) < image.height)
                light += image.rgb[(size_t(y) * image.width + size_t(x)) * 3] > plate[0] + 60 ? 1 : 0;
    EXPECT_GT(light, 20u) << "the bubble's text on its plate";
}

// Table chat: once the table has loaded the server relays a line of seat 0, the local seat: the line shows in a
// bubble over seat 0 and joins the chat log, named as the player's own.
TEST_F(OrvelPlayerBoot, ARelayedChatLineShowsInSeatZerosBubbleAndTheChatLog)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("table-chat.script");
    ASSERT_NE(server, nullptr);
    const std::string shot = s_BootRoot + "/chat.png";
    std::string output;
    const int status = PlayerBootRun(
        PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
            PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                              " --frame-time 0.05 " + PlayerBootQuickStartTap() + " --screenshot '" + shot +
                              "' --screenshot-after-log 'main road: chat line of seat 0' 4 --stop-after-log 'main road: chat line of seat 0' 6"),
        output);
    server->Stop();
    server->Wait();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_NE(output.find("main road: chat line of seat 0, log 1 lines"), std::string::npos) << output;

    // The bubble over seat 0 (its plate of the sample atlas's button colour) shows, with its white text on it.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const double unit = kTableHeight / 720.0;
    PlayerBootExpectBubbleOnSeatZero(image, unit);
}

// Store purchases: the shop's store orders start the store's purchase (the store script answers both with a
// success); each success stores its receipt and sends the stored ones; the server takes each, so the second
// success sends only its own, and the journal under the home folder ends empty.
TEST_F(OrvelPlayerBoot, TwoStorePurchasesSendTheirReceiptsOnceEachAndLeaveTheJournalEmpty)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("store-purchase.script");
    ASSERT_NE(server, nullptr);
    const std::string answers = s_BootRoot + "/store-answers.txt";
    std::ofstream(answers) << "# two successes\nsucceed R1\nsucceed R2\n";
    std::string output;
    const int status = PlayerBootRun(
        PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
            PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                              " --frame-time 0.05 --store-script '" + answers + "' " + PlayerBootQuickStartTap() + " --stop-after-log 'transaction T2' 40"),
        output);
    server->Stop();
    server->Wait();
    const std::string frames = server->Status();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"ProductList: payments possible: True", "ProductList: purchase of store.gold requested",
                 "StoreEventListener: purchase succeeded, transaction T1", "ProductList: purchase of store.gold requested",
                 "StoreEventListener: purchase succeeded, transaction T2"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    EXPECT_EQ(output.find("R1"), std::string::npos) << "the receipt stays out of the log";
    EXPECT_EQ(PlayerBootCount(frames, R"("receipt":"R1")"), 1u) << frames;
    EXPECT_EQ(PlayerBootCount(frames, R"("receipt":"R2")"), 1u) << frames;
    // The journal: both receipts were taken.
    size_t journals = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(s_BootRoot + "/home"))
        if (entry.path().filename() == "PurchaseJournal.xml")
        {
            ++journals;
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            EXPECT_EQ(text.str().find("<PurchaseEntry"), std::string::npos) << text.str();
        }
    EXPECT_EQ(journals, 1u);
}

// A receipt the server never took stays in the journal; on the next start the lobby's menu bar sends it again
// (the resend kind), once, without its text in the log, and the server's answer empties the journal.
TEST_F(OrvelPlayerBoot, AReceiptTheServerNeverTookIsSentAgainByTheLobbyBarOnTheNextStart)
{
    const std::string home = s_BootRoot + "/receipt-home";
    const std::string answers = s_BootRoot + "/kept-answers.txt";
    std::ofstream(answers) << "# one success\nsucceed R7\n";
    auto runWith = [&](const char* fixture, const std::string& options, std::string& output, std::string& frames) {
        std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer(fixture);
        if (server == nullptr)
            return -1;
        const int status = PlayerBootRun(
            PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard + std::string(ORVEL_PLAYER_PROGRAM) + " --bundle '" + s_BootRoot +
                "/bundle' --home '" + home + "' --size " + std::to_string(kTableWidth) + "x" +
                std::to_string(kTableHeight) + " --frame-time 0.05 " + PlayerBootQuickStartTap() + " " + options,
            output);
        server->Stop();
        server->Wait();
        frames = server->Status();
        return status;
    };
    auto journalEntries = [&] {
        size_t entries = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
            if (entry.path().filename() == "PurchaseJournal.xml")
            {
                std::ifstream in(entry.path());
                std::stringstream text;
                text << in.rdbuf();
                entries += PlayerBootCount(text.str(), "<PurchaseEntry");
            }
        return entries;
    };
    std::string output, frames;
    ASSERT_EQ(runWith("store-receipt-kept.script",
                      "--store-script '" + answers + "' --stop-after-log 'transaction T1' 40", output, frames),
              0)
        << output;
    EXPECT_EQ(PlayerBootCount(frames, R"("receipt":"R7")"), 1u) << frames;
    EXPECT_EQ(journalEntries(), 1u) << "the untaken receipt stays";

    ASSERT_EQ(runWith("store-receipt-resend.script", "--stop-after-log 'menu bar: 1 stored receipts sent again' 100",
                      output, frames),
              0)
        << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_NE(output.find("menu bar: 1 stored receipts sent again"), std::string::npos) << output;
    EXPECT_EQ(output.find("R7"), std::string::npos) << "the receipt stays out of the log";
    EXPECT_EQ(PlayerBootCount(frames, R"("receipt":"R7")"), 1u) << frames;
    EXPECT_NE(frames.find(R"("command":"purchaseReceipt")"), std::string::npos) << frames;
    EXPECT_EQ(journalEntries(), 0u) << "the server took it";
}

// The practice table, which the sample lobby loads instead of asking for a room: the player sits alone at seat 0
// with the practice balance whatever their gold, the timed spawner's first sequence sends its fish, the taps fire
// without a word to the server, each hit's coins fly and the shown gold rises by the practice bet, the ring in the
// corner turns a quarter a second and the gauge's tween fills it by name.
constexpr int kPracticeFramesAfterBurst = 100;  // 5 s at the run's frame time: a few more turns of the ring

TEST_F(OrvelPlayerBoot, ThePracticeTableSeatsThePlayerAloneAndSettlesItsHitsOnTheDevice)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("quick-start-table.script");
    ASSERT_NE(server, nullptr);
    PeerTest::RunningPeer& peer = *server;
    const std::string taps = PlayerBootQuickStartAndAimTaps("practice-taps.txt");
    const std::string shot = s_BootRoot + "/practice.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootServerEnvironment(peer) + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" +
                                                  std::to_string(kTableHeight) + " --frame-time 0.05 --lobby-level Practice" +
                                                  " --touch-script '" + taps + "' --screenshot '" + shot +
                                                  "' --screenshot-after-log 'SamplePracticeStart: the wheel of display 0 shows' 20" +
                                                  " --stop-after-log 'main road: coins burst' " +
                                                  std::to_string(kPracticeFramesAfterBurst)),
                            output),
              0)
        << output;
    peer.Stop();
    peer.Wait();
    const std::string frames = peer.Status();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("the HUD has no object"), std::string::npos) << output;
    EXPECT_EQ(output.find("RandomFishSpawner: "), std::string::npos) << "its prefabs and paths are all found";

    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: signed in, user 7, gold 5000", "SampleRoomEntry: loading the level Practice",
                 "SampleSceneStep: started in level 4, 2 kept objects", "main road: gold label shows 10000",
                 "SamplePracticeStart: the timed spawner's sequence 1 is running",
                 "SamplePracticeStart: the random spawner sent ",
                 "SamplePracticeStart: the notice banner is shown (shown once: yes)",
                 "SamplePracticeStart: the persistent helper is started (1) on 'PersistentHelper'",
                 "SamplePracticeStart: the resource spawner made 'DecorFish/Fish0' under 'ResourceSpawner', inactive",
                 "ResourceSpawner: no prefab at DecorFish/NoSuchFish",
                 "SamplePracticeStart: the resource spawner made nothing of a wrong path",
                 "main road: coins burst, seat 0, fish ", "main road: gold label shows 10010"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    const size_t wheel = output.find("SamplePracticeStart: the wheel of display 0 shows 600000 in tier 2");
    EXPECT_TRUE(wheel != std::string::npos && wheel > steps[10]) << "the wheel, at the first report after the start";
    // The ring's reports a second apart differ by a quarter turn.
    std::vector<int> angles;
    const std::string turned = "SamplePracticeStart: the spinner ring has turned to ";
    for (size_t at = output.find(turned); at != std::string::npos; at = output.find(turned, at + 1))
        angles.push_back(std::stoi(output.substr(at + turned.size())));
    ASSERT_GE(angles.size(), 3u) << output;
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_EQ((angles[i] - angles[i - 1] + 360) % 360, 90) << "report " << i;
    // The gauge's looping tween fills it through its driver: the fill differs from one report to the next.
    std::vector<int> fills;
    const std::string filled = "the gauge is filled to ";
    for (size_t at = output.find(filled); at != std::string::npos; at = output.find(filled, at + 1))
        fills.push_back(std::stoi(output.substr(at + filled.size())));
    ASSERT_EQ(fills.size(), angles.size()) << output;
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_NE(fills[i], fills[i - 1]) << "report " << i;
    // The server heard no room request, no shot and no hit: the practice table plays on the device.
    for (const char* command : {R"("command":"enterRoom")", R"("command":"fire")", R"("command":"hitFish")"})
        EXPECT_EQ(frames.find(command), std::string::npos) << command << "\n" << frames;

    // The ring shows in the play area's top-left corner under its gold tint.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const double unit = double(kTableHeight) / 2.0 / double(sampletable::kTableViewHalfDepth);
    const int ring[3] = {255, 217, 77};
    EXPECT_GT(image.CountNear(-44.0 * unit, 20.0 * unit, 4.0 * unit, ring), 20u);

    // The notice banner over the sea, its close mark hidden; the hints on the right with the first icon (the
    // barrel of gun 2), their hidden strip and the frame's hidden corners not drawn.
    namespace extras = sampleextras;
    const double ui = double(kTableHeight) / double(sampletable::kDesignHeight);
    const std::vector<int> backdrop = PlayerBootFill(extras::kBannerTint), hidden = PlayerBootFill(extras::kHiddenTint);
    const double closeX = (extras::kBannerX + extras::kBannerWidth / 2.0 - 26.0) * ui, bannerY = extras::kBannerY * ui;
    EXPECT_GT(image.CountNear(closeX, bannerY, 10.0 * ui, backdrop.data()), 200u) << "the backdrop where the close mark was";
    EXPECT_EQ(image.CountNear(closeX, bannerY, 10.0 * ui, hidden.data()), 0u) << "the close mark is hidden";
    const int barrel[3] = {255, 190, 60};
    EXPECT_GT(image.CountNear((extras::kHelpX + extras::kHelpIconX) * ui, (extras::kHelpY + extras::kHelpIconY) * ui, 14.0 * ui,
                              barrel),
              40u)
        << "the first icon";
    for (double x : {-150.0, 0.0, 150.0})
        EXPECT_EQ(image.CountNear((extras::kHelpX + x) * ui, (extras::kHelpY + extras::kHelpExtraY) * ui, 8.0 * ui, hidden.data()),
                  0u)
            << "the hidden strip at " << x;
    for (double side : {-1.0, 1.0})
        EXPECT_EQ(image.CountNear((extras::kHelpX + side * extras::kHelpWidth / 2.0) * ui,
                                  (extras::kHelpY + extras::kHelpHeight / 2.0) * ui, 8.0 * ui, hidden.data()),
                  0u)
            << "the frame's corner at " << side;
    // Display 0's wheel at its anchor by seat 0, its second tier (the silver ring) drawn.
    const int silver[3] = {200, 210, 220};
    EXPECT_GT(image.CountNear(-540.0 * ui, -120.0 * ui, 50.0 * ui, silver), 200u) << "the wheel's silver ring";
}

// The table left to itself with a group of five swimming (group-spawn.script), at the sample's landscape size and on
// the default phone's portrait screen: the HUD the scene controller binds frames the sea at both, its labels and
// buttons lie clear of each other (the scrolling notice shows through its plate only), and the group's five fish
// swim their five group paths, each after its formation's delay.
TEST_F(OrvelPlayerBoot, TheHudFramesTheSeaAtBothSizesAndAGroupOfFiveSwimsItsFiveGroupPaths)
{
    constexpr int kGroupShotAfter = 840;  // frames after the spawn: 14 s, the five fish well inside the sea
    for (const bool landscape : {true, false})
    {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("group-spawn.script");
        ASSERT_NE(server, nullptr);
        const int width = landscape ? kTableWidth : sampleuiscene::kScreenWidth;
        const int height = landscape ? kTableHeight : sampleuiscene::kScreenHeight;
        // The quick start once the sign-in level is up, then no more taps: no shot of the table's hides a fish behind
        // a net.
        const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
        const std::string taps = "--tap-after-log 'SampleSceneStep: started in level 1' 10 " +
                                 std::to_string(width / 2 + quickStart.x - 150) + " " +
                                 std::to_string(height / 2 - quickStart.y);
        const std::string shot = s_BootRoot + "/group-" + (landscape ? "l" : "p") + ".png";
        const std::string spawned = "main road: fish 30 spawned, kind 3, path 1, count 5";
        const std::string when =
            landscape ? " --screenshot-after-log '" + spawned + "' " + std::to_string(kGroupShotAfter) +
                            " --stop-after-log '" + spawned + "' " + std::to_string(kGroupShotAfter + 2)
                      : std::string(" --stop-after-log 'SampleHudReport: done' 2");
        std::string output;
        ASSERT_EQ(PlayerBootRun(PlayerBootServerEnvironment(*server) + "ORVEL_GAME_REPORT_HUD=on " + kPlayerWallClockGuard +
                                    PlayerBootCommand("--size " + std::to_string(width) + "x" + std::to_string(height) +
                                                      " --frame-time 0.0166667 " + taps + " --screenshot '" + shot + "'" +
                                                      when),
                                output),
                  0)
            << output;
        server->Stop();
        server->Wait();
        EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
        ASSERT_NE(output.find(spawned), std::string::npos) << output;

        // The HUD: every element the controller binds and shows lies inside the screen, off the play area, and
        // clear of every other one (a seat's values lie on its own panel).
        std::map<std::string, PlayerBootRect> rects = PlayerBootHudReport(output);
        ASSERT_TRUE(rects.count("screen") && rects.count("play area")) << output;
        const PlayerBootRect screen = rects["screen"], sea = rects["play area"];
        EXPECT_EQ(screen.right, double(width));
        EXPECT_EQ(screen.bottom, double(height));
        EXPECT_GT(sea.left, 0.0);
        EXPECT_GT(sea.top, 0.0);
        EXPECT_LT(sea.right, double(width));
        EXPECT_LT(sea.bottom, double(height));
        rects.erase("screen");
        rects.erase("play area");
        for (const char* bound : {"menu", "controlButtonA", "controlButtonB", "bonusButton", "itemPanelToggle", "light0", "light1",
                                  "skill0", "skill1", "skill2", "skill3", "skillPrice0", "skillPrice1", "skillPrice3",
                                  "seat0/root", "seat0/gold", "seat0/bet", "emptySeat1", "emptySeat2", "emptySeat3"})
            EXPECT_EQ(rects.count(bound), 1u) << bound << " is not shown";
        EXPECT_EQ(rects.count("skillCount2") + rects.count("skillPrice2"), 0u) << "the lock slot shows no count";
        const auto group = [](const std::string& name) { return name.substr(0, name.find('/')); };
        for (const auto& [name, rect] : rects)
        {
            SCOPED_TRACE(name);
            EXPECT_LT(rect.left, rect.right);
            EXPECT_LT(rect.top, rect.bottom);
            EXPECT_GE(rect.left, -0.5);
            EXPECT_GE(rect.top, -0.5);
            EXPECT_LE(rect.right, double(width) + 0.5);
            EXPECT_LE(rect.bottom, double(height) + 0.5);
            EXPECT_FALSE(rect.Overlaps(sea, 0.5)) << "over the play area";
            for (const auto& [other, otherRect] : rects)
                if (other > name && group(other) != group(name))
                    EXPECT_FALSE(rect.Overlaps(otherRect, 0.5)) << "over " << other;
        }
        // Every shown label and button of the table, the seats' and the HUD's alike, on the screen and clear of the
        // others; of the scrolling notice what shows through its plate.
        const std::vector<PlayerBootWidget> widgets = PlayerBootWidgetReport(output, 3);
        EXPECT_GT(widgets.size(), 20u) << output;
        PlayerBootExpectLaidOut(widgets, width, height);
        const auto notice = std::find_if(widgets.begin(), widgets.end(),
                                         [](const PlayerBootWidget& widget) { return widget.path == "Hud/Notice/Label"; });
        ASSERT_NE(notice, widgets.end()) << output;
        const double unit = std::min(double(width) / sampletable::kDesignWidth, double(height) / sampletable::kDesignHeight);
        EXPECT_LE(notice->rect.right - notice->rect.left, 600.0 * unit + 0.5) << "wider than its plate";
        if (!landscape)
            continue;

        // The group: on each of its row's five paths one fish of kind 3, where its speed and its delay since the
        // spawn put it (row 1 swims from +x to -x; the view unturned, x to the right, z up).
        PlayerBootShot image;
        ASSERT_TRUE(image.Read(shot));
        const double scale = double(height) / (2.0 * sampletable::kTableViewHalfDepth);
        const std::array<float, 3> tint = sampletable::FishTint(3);
        const double speed = FishPathSpeeds::kByKind[3], length = sampletable::FishLength(3);
        for (int column = 0; column < 5; ++column)
        {
            SCOPED_TRACE(column);
            const std::string line = "of kind 3 swims group path 1/" + std::to_string(column) + " after ";
            const size_t at = output.find(line);
            ASSERT_NE(at, std::string::npos) << output;
            const double delay = PlayerBootNumbers(output, at + line.size()).front();
            const auto points = sampletable::GroupPathPoints(1, column);
            const double expected = points[0][0] + (points[2][0] - points[0][0]) / std::fabs(points[2][0] - points[0][0]) *
                                                       speed * (kGroupShotAfter / 60.0 - delay);
            const size_t py = size_t(std::lround(double(height) / 2.0 - points[0][1] * scale));
            // Runs of the kind's colour along the path's line; a bullet crossing a fish splits its run by less than
            // half a fish.
            std::vector<std::pair<double, double>> runs;
            for (size_t px = 0; px < image.width; ++px)
            {
                if (!PlayerBootIsFishColour(&image.rgb[(py * image.width + px) * 3], tint))
                    continue;
                const double x = (double(px) - double(image.width) / 2.0) / scale;
                if (!runs.empty() && x - runs.back().second < length / 2.0)
                    runs.back().second = x;
                else
                    runs.push_back({x, x});
            }
            ASSERT_EQ(runs.size(), 1u) << "one fish on the path";
            EXPECT_NEAR((runs[0].first + runs[0].second) / 2.0, expected, 1.5);
            EXPECT_GT(runs[0].second - runs[0].first, length * 0.6);
            if (column != 0)
                continue;
            // Beside the lowest lane's fish, clear of its own shadow (the fish's outline trailing it, leaning to the
            // side by its tilt less than half its length), the sea shows as bright as it is a fish's length further
            // out: no dark ring or disc surrounds the fish.
            const double middle = (runs[0].first + runs[0].second) / 2.0, z = points[0][1];
            const auto brightness = [&](double x, double atZ) {
                const size_t px = size_t(std::lround(double(image.width) / 2.0 + x * scale));
                const size_t at = size_t(std::lround(double(height) / 2.0 - atZ * scale));
                const uint8_t* pixel = &image.rgb[(at * image.width + px) * 3];
                return double(pixel[0]) + double(pixel[1]) + double(pixel[2]);
            };
            for (const double along : {-0.25, 0.0, 0.25})
            {
                SCOPED_TRACE(along);
                const double x = middle + along * length;
                EXPECT_GT(brightness(x, z - 0.36 * length), 0.8 * brightness(x, z - 1.2 * length)) << "a dark ring round the fish";
            }
        }
    }
}

// Sign-in runs end this many frames after the sign-in level has started (it loads in the background, so a frame
// budget would race it); its picture has settled by then.
constexpr int kSignInSettleFrames = 60;
const char* const kSignInStarted = "SampleSceneStep: started in level 1";

// A run of the sign-in level with the button tapped once it is there, dx screen points right of its centre
// (touches are in points from the top-left corner, one a pixel at this size): the exit code, the log and the last
// frame's picture in name.png.
int PlayerBootTapRun(const std::string& name, const samplestartscreen::SignInButton& button, int dx,
                     const std::string& environment, std::string& output, PlayerBootShot& image)
{
    const int x = sampleuiscene::kScreenWidth / 2 + button.x + dx;
    const int y = sampleuiscene::kScreenHeight / 2 - button.y;
    const std::string shot = s_BootRoot + "/" + name + ".png";
    const std::string started = std::string("'") + kSignInStarted + "' ";
    const int status = PlayerBootRun(environment + kPlayerWallClockGuard +
                                         PlayerBootCommand("--size 750x1334 --tap-after-log " + started + "10 " +
                                                           std::to_string(x) + " " + std::to_string(y) + " --stop-after-log " +
                                                           started + std::to_string(kSignInSettleFrames) + " --screenshot '" +
                                                           shot + "'"),
                                     output);
    return image.Read(shot) ? status : -1;
}

// The sign-in screen at the landscape screen the game is made for, at 1024x768 and on the default phone's portrait
// screen: its title, field captions, buttons and the language chooser lie inside the screen and clear of each other.
TEST_F(OrvelPlayerBoot, TheSignInScreensLabelsAndButtonsLieOnTheScreenClearOfEachOther)
{
    for (const char* size : {"1334x750", "1024x768", "750x1334"})
    {
        SCOPED_TRACE(size);
        std::string output;
        ASSERT_EQ(PlayerBootRun("ORVEL_GAME_REPORT_HUD=on " + std::string(kPlayerWallClockGuard) +
                                    PlayerBootCommand(std::string("--size ") + size + " --stop-after-log 'done in level 1' 1"),
                                output),
                  0)
            << output;
        const std::vector<PlayerBootWidget> widgets = PlayerBootWidgetReport(output, 1);
        std::set<std::string> paths;
        for (const PlayerBootWidget& widget : widgets)
            paths.insert(widget.path);
        for (const char* shown : {"Panels/LoginPanel/Title", "Panels/LoginPanel/NameCaption", "Panels/LoginPanel/PasswordCaption",
                                  "Panels/LoginPanel/LoginButton", "Panels/LoginPanel/QuickStartButton/Label",
                                  "Languages/Language_Popup"})
            EXPECT_EQ(paths.count(shown), 1u) << shown << " is not shown\n" << output;
        PlayerBootExpectLaidOut(widgets, std::atoi(size), std::atoi(std::strchr(size, 'x') + 1));
    }
}

// The lobby at the game's landscape screen, at 1024x768 and on the default phone's portrait screen: the player bar,
// the menu bar, the carousel's centred room, the room entry panel and the one row of buttons (one "Bag" among them)
// lie inside the screen and clear of each other, the bars along the screen's top and the row along its bottom.
TEST_F(OrvelPlayerBoot, TheLobbysLabelsAndButtonsLieOnTheScreenClearOfEachOtherWithOneBagButton)
{
    for (const std::pair<int, int>& size :
         {std::pair<int, int>(kTableWidth, kTableHeight), std::pair<int, int>(1024, 768), std::pair<int, int>(750, 1334)})
    {
        const std::string name = std::to_string(size.first) + "x" + std::to_string(size.second);
        SCOPED_TRACE(name);
        std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("lobby-rooms.script");
        ASSERT_NE(server, nullptr);
        const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
        const std::string tap = "--tap-after-log 'SampleSceneStep: started in level 1' 10 " +
                                std::to_string(size.first / 2 + quickStart.x - 150) + " " +
                                std::to_string(size.second / 2 - quickStart.y);
        std::string output;
        const int status = PlayerBootRun(PlayerBootServerEnvironment(*server) + "ORVEL_GAME_REPORT_HUD=on " +
                                             kPlayerWallClockGuard +
                                             PlayerBootCommand("--size " + name + " --frame-time 0.05 --lobby-level Lobby " +
                                                               tap + " --stop-after-log 'done in level 2' 1"),
                                         output);
        server->Stop();
        server->Wait();
        ASSERT_EQ(status, 0) << output;
        const std::vector<PlayerBootWidget> widgets = PlayerBootWidgetReport(output, 2);
        size_t bags = 0;
        std::set<std::string> paths;
        for (const PlayerBootWidget& widget : widgets)
        {
            paths.insert(widget.path);
            bags += widget.text == "Bag";
        }
        for (const char* shown : {"PlayerInfoBar/Avatar", "PlayerInfoBar/Gold", "Panels/RoomEntryPanel/Caption",
                                  "Panels/RoomEntryPanel/Practice", "Rooms/RoomView/RoomGrid/RoomBtn0", "MoneyButtons/Bag",
                                  "ItemsRow/BagButton", "TutorialRow/TutorialButton", "LobbyMenuBar/MoreToggle"})
            EXPECT_EQ(paths.count(shown), 1u) << shown << " is not shown\n" << output;
        EXPECT_EQ(bags, 1u) << "one Bag button";
        PlayerBootExpectLaidOut(widgets, size.first, size.second);
        // The edges' rows keep to the edges on a screen taller than the design's, the carousel in the middle.
        const double edge = double(size.second) / 10.0;
        for (const PlayerBootWidget& widget : widgets)
        {
            SCOPED_TRACE(widget.path);
            if (widget.path == "PlayerInfoBar/Avatar" || widget.path == "LobbyMenuBar/MoreToggle")
                EXPECT_LT(widget.rect.top, edge * 2.0);
            if (widget.path.rfind("MoneyButtons/", 0) == 0 || widget.path.rfind("TutorialRow/", 0) == 0)
                EXPECT_GT(widget.rect.bottom, double(size.second) - edge);
            if (widget.path == "Rooms/RoomView/RoomGrid/RoomBtn0")
                EXPECT_NEAR((widget.rect.top + widget.rect.bottom) / 2.0, double(size.second) / 2.0, 1.0);
        }
    }
}

TEST_F(OrvelPlayerBoot, TheSignInLevelShowsTheSignInPanelWithItsButtonsInTheirPlaces)
{
    namespace start = samplestartscreen;
    // On the phone's portrait screen and on a landscape one (one root unit a pixel on both), the whole panel shows.
    for (const char* size : {"750x1334", "1334x750"})
    {
        SCOPED_TRACE(size);
        const std::string shot = s_BootRoot + "/signin-" + size + ".png";
        std::string output;
        ASSERT_EQ(PlayerBootRun(kPlayerWallClockGuard + PlayerBootCommand(std::string("--size ") + size + " --stop-after-log '" +
                                                                          kSignInStarted + "' " +
                                                                          std::to_string(kSignInSettleFrames) + " --screenshot '" +
                                                                          shot + "'"),
                                output),
                  0)
            << output;
        ASSERT_NE(output.find("SampleSceneStep: started in level 1"), std::string::npos) << output;
        EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
        EXPECT_EQ(output.find("couldn't be loaded"), std::string::npos) << output;
        PlayerBootShot image;
        ASSERT_TRUE(image.Read(shot));
        ASSERT_EQ(std::to_string(image.width) + "x" + std::to_string(image.height), size);
        int clear[3];
        for (int c = 0; c < 3; ++c)
            clear[c] = int(std::lround(start::kSignInClearColor[c] * 255.0f));
        // The backdrop: its fill well inside, its left edge within a pixel of its place, the clear colour beyond.
        const std::vector<int> backdrop = PlayerBootFill(start::kSignInTint);
        const double left = -start::kSignInWidth / 2.0, top = start::kSignInHeight / 2.0;
        EXPECT_TRUE(image.Is(left + 12.0, 0.0, backdrop.data()));
        EXPECT_TRUE(image.Is(left + 12.0, top - 60.0, backdrop.data()));
        EXPECT_TRUE(image.Is(left - 1.5, 0.0, clear));
        EXPECT_FALSE(image.Is(left + 1.5, 0.0, clear));
        EXPECT_TRUE(image.Is(0.0, top + 1.5, clear));
        EXPECT_FALSE(image.Is(0.0, top - 1.5, clear));
        EXPECT_TRUE(image.Is(0.0, -top - 1.5, clear)) << "the panel's lower edge is on the screen";
        EXPECT_FALSE(image.Is(0.0, -top + 1.5, clear));
        // Each button: its fill beside its label, and the backdrop just beyond its left and lower edges.
        for (const start::SignInButton& button : start::kSignInButtons)
        {
            SCOPED_TRACE(button.name);
            const std::vector<int> fill = PlayerBootFill(button.tint);
            const double bl = button.x - button.width / 2.0, bb = button.y - button.height / 2.0;
            EXPECT_TRUE(image.Is(bl + 12.0, button.y + button.height / 2.0 - 12.0, fill.data()));
            EXPECT_TRUE(image.Is(bl - 1.5, button.y, backdrop.data()));
            EXPECT_FALSE(image.Is(bl + 1.5, button.y, backdrop.data()));
            EXPECT_TRUE(image.Is(button.x, bb - 1.5, backdrop.data()));
            EXPECT_FALSE(image.Is(button.x, bb + 1.5, backdrop.data()));
        }
    }
}

TEST_F(OrvelPlayerBoot, ATapOnTheAccountButtonOpensTheAccountPanelOverTheSignInPanel)
{
    namespace start = samplestartscreen;
    const start::SignInButton& account = start::kSignInButtons[2];
    ASSERT_STREQ(account.name, "AccountButton");
    EXPECT_LT(account.x - account.width / 2 + 30, -150);  // left of the account panel's submit button
    // Near the button's left end, where the account panel, once open, has no button of its own.
    std::string output;
    PlayerBootShot image;
    ASSERT_EQ(PlayerBootTapRun("account", account, -account.width / 2 + 30, "", output, image), 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    // The account panel's backdrop covers the sign-in panel's buttons, and shows beyond the sign-in panel's sides.
    const std::vector<int> panel = PlayerBootFill(start::kAccountTint);
    const start::SignInButton& login = start::kSignInButtons[0];
    EXPECT_TRUE(image.Is(login.x - login.width / 2.0 + 12.0, login.y + login.height / 2.0 - 12.0, panel.data()));
    EXPECT_TRUE(image.Is(-start::kAccountWidth / 2.0 + 12.0, 0.0, panel.data()));
    EXPECT_TRUE(image.Is(-start::kSignInWidth / 2.0 - 10.0, -start::kAccountHeight / 2.0 + 12.0, panel.data()));
}

// The account panel's fields take a tap and show what is typed: a phone number typed into its first field stands in
// the field as light digits on the panel's backdrop.
TEST_F(OrvelPlayerBoot, APhoneNumberTypedIntoTheAccountPanelShowsInItsField)
{
    namespace start = samplestartscreen;
    const start::SignInButton& account = start::kSignInButtons[2];
    const start::AccountField& phone = start::kAccountFields[0];
    ASSERT_STREQ(phone.name, AccountPanelLayout::kPhoneInput);
    const int width = 1334, height = 750;
    const auto at = [&](double x, double y) {
        return std::to_string(std::lround(width / 2.0 + x)) + " " + std::to_string(std::lround(height / 2.0 - y));
    };
    const std::string shown = "account: shown", shot = s_BootRoot + "/account-typed.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun("ORVEL_GAME_TRACE_MAIN_ROAD=on " +
                                PlayerBootCommand("--size 1334x750 --frames 3000 --frame-time 0.05 --tap-after-log "
                                              "'SampleSceneStep: started in level 1' 10 " + at(account.x, account.y) +
                                              " --tap-after-log '" + shown + "' 5 " + at(phone.x, phone.y) +
                                              " --type-after-log '" + shown + "' 15 13812345678 --early-screenshot '" +
                                              shot + "' '" + shown + "' 40 --stop-after-log '" + shown + "' 45"),
                            output),
              0)
        << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_NE(output.find("typed '13812345678'"), std::string::npos) << output;
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot)) << output;
    EXPECT_GT(PlayerBootLightPixels(image, phone.x, phone.y, 150.0), 100u) << "the typed number in its field";
    // The field's name stands above it and the submit button carries its text.
    EXPECT_GT(PlayerBootLightPixels(image, phone.x, phone.y + 45.0, 120.0), 100u) << "the phone field's caption";
    EXPECT_GT(PlayerBootLightPixels(image, 0.0, -200.0, 120.0), 100u) << "the submit button's text";
}

// The sign-in panel's own fields take a tap and show what is typed: a name typed into the name field stands in it as
// light letters on the field's frame.
TEST_F(OrvelPlayerBoot, ANameTypedIntoTheSignInPanelsNameFieldShowsInIt)
{
    const int width = 1334, height = 750;
    const auto at = [&](double x, double y) {
        return std::to_string(std::lround(width / 2.0 + x)) + " " + std::to_string(std::lround(height / 2.0 - y));
    };
    const std::string started = "SampleSceneStep: started in level 1", shot = s_BootRoot + "/signin-typed.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--size 1334x750 --frames 3000 --frame-time 0.05 --tap-after-log '" + started +
                                              "' 10 " + at(0.0, samplestartscreen::kNameFieldY) + " --type-after-log '" +
                                              started + "' 20 Captain --early-screenshot '" + shot + "' '" + started +
                                              "' 45 --stop-after-log '" + started + "' 50"),
                            output),
              0)
        << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_NE(output.find("typed 'Captain'"), std::string::npos) << output;
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot)) << output;
    EXPECT_GT(PlayerBootLightPixels(image, 0.0, samplestartscreen::kNameFieldY, 150.0), 100u) << "the typed name in its field";
}

TEST_F(OrvelPlayerBoot, ATapOnTheWebPageButtonOpensTheWebPagePanelOverTheSignInPanel)
{
    namespace start = samplestartscreen;
    const start::SignInButton& page = start::kSignInButtons[3];
    ASSERT_STREQ(page.name, "WebPageButton");
    // The layer shows no page; the address only has to be there (nothing listens on port 9).
    const std::string environment = "ORVEL_GAME_SIGN_IN_PAGE_URL='http://127.0.0.1:9/signin' ";
    std::string output;
    PlayerBootShot image;
    ASSERT_EQ(PlayerBootTapRun("page", page, 0, environment, output, image), 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_NE(output.find("WebViewPanel: page opened"), std::string::npos) << output;
    // The page's rectangle covers the sign-in panel's buttons and backdrop; its edges lie within a pixel of their
    // places.
    const std::vector<int> content = PlayerBootFill(start::kWebContentTint);
    const start::SignInButton& login = start::kSignInButtons[0];
    EXPECT_TRUE(image.Is(login.x - login.width / 2.0 + 12.0, login.y + login.height / 2.0 - 12.0, content.data()));
    EXPECT_TRUE(image.Is(page.x, page.y, content.data()));
    const double left = -start::kWebContentWidth / 2.0, top = start::kWebContentHeight / 2.0;
    EXPECT_TRUE(image.Is(left + 1.5, 0.0, content.data()));
    EXPECT_FALSE(image.Is(left - 1.5, 0.0, content.data()));
    EXPECT_TRUE(image.Is(0.0, top - 1.5, content.data()));
    EXPECT_FALSE(image.Is(0.0, top + 1.5, content.data()));
}
} // namespace

// A run with the models' trace on, against a server playing the fixture: taps every kTableTapEvery frames (on
// the quick start button, left of its centre unless a point is given, in points from the top-left corner) until
// the tap frames, the engine's clock at 0.05 s a frame, ended the given frames after the stop line (under the
// wall-clock guard); the output.
struct PlayerBootModelsTaps
{
    int frames = kTableFrames;
    int x = -1, y = -1;
    int stopAfter = 5;
    std::string extra;
};
std::string PlayerBootModelsRun(const char* fixture, const char* tapsName, const char* stopLine,
                                const PlayerBootModelsTaps& tapping = {})
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer(fixture);
    if (server == nullptr)
        return "";
    PeerTest::RunningPeer& peer = *server;
    const std::string environment = PlayerBootServerEnvironment(peer) + "ORVEL_GAME_TRACE_GAME_MODELS=on ";
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    const int x = tapping.x >= 0 ? tapping.x : kTableWidth / 2 + quickStart.x - 150;
    const int y = tapping.y >= 0 ? tapping.y : kTableHeight / 2 - quickStart.y;
    const std::string taps =
        PlayerBootTaps(tapsName, kTableTapEvery, tapping.frames, [&](int) { return std::pair<int, int>(x, y); });
    std::string output;
    const int status = PlayerBootRun(environment + kPlayerWallClockGuard +
                                         PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" +
                                                                     std::to_string(kTableHeight) + " --frame-time 0.05" +
                                                                     " --touch-script '" + taps + "' --stop-after-log '" +
                                                                     stopLine + "' " + std::to_string(tapping.stopAfter) +
                                                                     tapping.extra),
                                     output);
    EXPECT_EQ(status, 0) << output;
    peer.Stop();
    peer.Wait();
    return output;
}

// A weak network at the table: the server stops answering heartbeats after the table has loaded, so the network
// notice opens ten seconds of frame time after the last reply; then it closes the connection, and the message
// box shows the lost connection with the table's kind over the table (the panel container's event sink switched
// on with it); its OK resets the models and the session,
// and the boot level starts again. Every tap lands on the box's OK button, which on the sign-in level lies on
// the quick start button and at the table on the play area.
TEST_F(OrvelPlayerBoot, AtTheTableASilentServerOpensTheNetworkNoticeAndALostOneTheMessageBox)
{
    namespace panels = samplepanels;
    const double unit = double(kTableHeight) / double(sampletable::kDesignHeight);
    const std::string shot = s_BootRoot + "/weak-network.png";
    PlayerBootModelsTaps tapping;
    tapping.frames = 60000;
    tapping.x = kTableWidth / 2;
    tapping.y = int(std::lround(kTableHeight / 2.0 - panels::kButtonY * unit));
    // The run ends once the level has started again after the models' reset, however long the reload takes.
    tapping.stopAfter = 1;
    tapping.extra = " --stop-after-log 'SampleSceneStep: started in level 0' 1 --screenshot '" + shot +
                    "' --screenshot-after-log 'game models: session: text 1505' 3";
    const std::string output =
        PlayerBootModelsRun("weak-network.script", "weak-taps.txt", "game models: shop reset", tapping);
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"SampleSceneStep: started in level 0", "main road: table 1, seat 0",
                 "ReconnectPanel: the network notice is shown", "game models: session: panel input on",
                 "game models: session: text 1505 in the message box, kind 3",
                 "game models: exchange reset", "game models: mail reset", "game models: bag reset",
                 "game models: ranking reset", "game models: shop reset", "SampleSceneStep: started in level 0"});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    // The reset interrupts the table's countdown thread, which ends quietly.
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;

    // The box over the table: its darkened backdrop, the OK button's plain fill beside its label, edges within two
    // pixels of their places, and the table's picture around it.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const std::vector<int> backdrop = PlayerBootFill(panels::kBoxColor);
    const float plain[3] = {1.0f, 1.0f, 1.0f};
    const std::vector<int> button = PlayerBootFill(plain);
    const double left = -panels::kBoxWidth / 2.0 * unit, top = panels::kBoxHeight / 2.0 * unit;
    EXPECT_TRUE(image.Is(left + 14.0, 0.0, backdrop.data()));
    EXPECT_TRUE(image.Is(0.0, top - 14.0, backdrop.data()));
    EXPECT_TRUE(image.Is(left + 2.0, 0.0, backdrop.data()));
    EXPECT_FALSE(image.Is(left - 2.0, 0.0, backdrop.data()));
    EXPECT_FALSE(image.Is(0.0, top + 2.0, backdrop.data()));
    const double buttonY = panels::kButtonY * unit, buttonEdge = panels::kButtonWidth / 2.0 * unit;
    EXPECT_TRUE(image.Is(-buttonEdge + 12.0, buttonY, button.data()));
    EXPECT_FALSE(image.Is(-buttonEdge - 2.0, buttonY, button.data()));
    EXPECT_GT(image.CountNear(0.0, buttonY, 8.0, button.data()), 0u);
    EXPECT_LT(image.CountNear(0.0, buttonY, 8.0, button.data()), 201u) << "the OK label is not drawn";
    EXPECT_EQ(image.CountNear(left - 60.0, 0.0, 20.0, backdrop.data()), 0u);
}

// In the lobby the server sends the shop's lists, the owned items, the mailbox, a ranking list, an exchange
// catalogue and result code 19: each model's trace line comes in that order, and the box shows code 19's text.
TEST_F(OrvelPlayerBoot, InTheLobbyTheServersListsFillTheModelsInOrderAndResultNineteenShowsItsText)
{
    const std::string output =
        PlayerBootModelsRun("lobby-models.script", "lobby-taps.txt", "game models: session: result 19");
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"game models: shop tabs 11 12 13, catalogue 7 version 3", "game models: shop tab 11: 1 kind-1",
                 "game models: bag item 41 added, count 2", "game models: bag item 14 added, count 7",
                 "game models: mail: 1 entries, unread yes", "game models: ranking kind 3: 1 rows",
                 "game models: exchange catalogue A: 1 items", "game models: session: result 19 shown in the message box"});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
}

namespace
{
// A table run at 20 frames a second (--frame-time 0.05) with the quick start tapped every 300 frames (at the table
// the same taps fire): its output, with the screen shot at the path.
std::string PlayerBootEventRun(const char* fixture, const std::string& shot, const std::string& when)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer(fixture);
    if (server == nullptr)
        return "";
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    const std::pair<int, int> start(kTableWidth / 2 + quickStart.x - 150, kTableHeight / 2 - quickStart.y);
    const std::string taps = PlayerBootTaps(std::string(fixture) + ".taps", kTableTapEvery, 30000, [&](int) { return start; });
    std::string output;
    EXPECT_EQ(PlayerBootRun(PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                                                  " --frame-time 0.05 --touch-script '" + taps +
                                                  "' --screenshot '" + shot + "' " + when),
                            output),
              0)
        << output;
    server->Stop();
    server->Wait();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    return output;
}

// Pixels of the kind's fish colour (its greys under the kind's tint) on the screen row of the world's z.
size_t PlayerBootFishPixelsOnRow(const PlayerBootShot& image, int32_t kind, double z)
{
    const double scale = double(image.height) / (2.0 * sampletable::kTableViewHalfDepth);
    const size_t py = size_t(std::lround(double(image.height) / 2.0 - z * scale));
    const std::array<float, 3> tint = sampletable::FishTint(kind);
    size_t count = 0;
    for (size_t px = 0; px < image.width; ++px)
        count += PlayerBootIsFishColour(&image.rgb[(py * image.width + px) * 3], tint) ? 1 : 0;
    return count;
}
} // namespace

// A scene event at the table (scene-event.script): its trace comes in order, the banner stands at the centre a
// second after the start and is gone at nine, when formation A's lead swims its route across the middle; the
// event's end clears the room again.
TEST_F(OrvelPlayerBoot, ASceneEventShowsItsBannerClearsTheRoomAndSendsItsFormationUntilItEnds)
{
    const std::string started = "main road: scene event 0 started";
    const std::string early = s_BootRoot + "/event-early.png", late = s_BootRoot + "/event-late.png";
    const std::string stop = " --stop-after-log 'main road: scene event ended' 5";
    // One run takes both pictures: the early one 20 frames after the start, the last one 180 frames after it.
    const std::string output = PlayerBootEventRun("scene-event.script", late, "--early-screenshot '" + early + "' '" + started +
                                                                                  "' 20 --screenshot-after-log '" + started + "' 180" + stop);
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {started, "main road: room cleared for the event", "main road: formation A group 0",
                                   "main road: scene event ended", "main road: room cleared for the event"});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    // The banner's red medallion about the centre, the lead (kind 13) on the middle row.
    const int red[3] = {200, 40, 40};
    const double bannerRadius = sampletable::kEventBannerSide * 0.3 * double(kTableHeight) / double(sampletable::kDesignHeight);
    PlayerBootShot earlyShot, lateShot;
    ASSERT_TRUE(earlyShot.Read(early));
    ASSERT_TRUE(lateShot.Read(late));
    EXPECT_GT(earlyShot.CountNear(0.0, 0.0, bannerRadius, red), 1000u);
    EXPECT_EQ(PlayerBootFishPixelsOnRow(earlyShot, 13, 0.0), 0u);
    EXPECT_EQ(lateShot.CountNear(0.0, 0.0, bannerRadius, red), 0u);
    EXPECT_GT(PlayerBootFishPixelsOnRow(lateShot, 13, 0.0), 5u);
}

// A room joined with an announced event of 11 s (event-countdown.script): the countdown label reads "Event in 10"
// a second after the table starts, steps down every half second and is gone after eleven.
TEST_F(OrvelPlayerBoot, AnAnnouncedEventCountsDownOnTheTableAndItsLabelGoes)
{
    const std::string line = "main road: event countdown shows '";
    const std::string shot = s_BootRoot + "/countdown.png";
    const std::string output = PlayerBootEventRun("event-countdown.script", shot,
                                                  "--screenshot-after-log \"" + line + "\" 10 --stop-after-log \"" + line +
                                                      "Event in 0'\" 40");
    std::vector<std::string> shown;
    for (size_t at = output.find(line); at != std::string::npos; at = output.find(line, at + 1))
        shown.push_back(output.substr(at + line.size(), output.find('\'', at + line.size()) - at - line.size()));
    std::vector<std::string> expected;
    for (int left = 21; left >= 0; --left)
        expected.push_back("Event in " + std::to_string(left / 2));
    EXPECT_EQ(shown, expected) << output;
    // The label's white text above the centre in the shot at 1 s.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const int white[3] = {255, 255, 255};
    const double y = sampletable::kEventCountdownY * double(kTableHeight) / double(sampletable::kDesignHeight);
    size_t text = 0;
    for (double x = -150.0; x <= 150.0; x += 1.0)
        for (double dy = -12.0; dy <= 12.0; dy += 1.0)
            text += image.Is(x, y + dy, white) ? 1 : 0;
    EXPECT_GT(text, 20u);
}

// The sign-in level's language chooser: its popup sits 140 x 50 root units in from the top-right corner at every
// size. On the phone's screen the popup and then its second item are tapped in turn (taps before the level is
// there touch nothing): the list opens with the three localized items, the chosen language relabels the caption
// and the items, the overlay holds the logged line, and the arrow beside the popup has turned; a second run with
// the same preferences starts in the chosen language.
TEST_F(OrvelPlayerBoot, TheLanguagePopupSetsTheLanguageRelabelsTheLevelAndTheNextRunStartsInIt)
{
    const std::string report = "ORVEL_SAMPLE_LANGUAGE_REPORT=on ";
    for (const char* size : {"1334x750", "1024x768"})
    {
        SCOPED_TRACE(size);
        std::string output;
        ASSERT_EQ(PlayerBootRun(report + kPlayerWallClockGuard + PlayerBootCommand(std::string("--size ") + size +
                                                  " --stop-after-log 'SampleLanguageChooser: popup at' 1"),
                                output), 0) << output;
        const size_t at = output.find("SampleLanguageChooser: popup at ");
        ASSERT_NE(at, std::string::npos) << output;
        int x = 0, y = 0, width = 0, height = 0;
        float unit = 0.0f;
        ASSERT_EQ(std::sscanf(output.c_str() + at, "SampleLanguageChooser: popup at %d %d on %dx%d, %f px a unit,", &x, &y,
                              &width, &height, &unit), 5) << output.substr(at, 120);
        EXPECT_EQ(std::to_string(width) + "x" + std::to_string(height), size);
        EXPECT_NEAR(width - x, 140.0 * unit, 1.5);
        EXPECT_NEAR(y, 50.0 * unit, 1.5);
    }

    // A tap on the popup once it is there, and one on its second item once the list's 0.15 s opening is over (on the
    // engine's clock at 60 frames a second).
    const int popupX = sampleuiscene::kScreenWidth - 140, popupY = 50, itemX = popupX - 60, itemY = 112;
    const std::string taps = "--tap-after-log 'SampleLanguageChooser: popup at' 10 " + std::to_string(popupX) + " " +
                             std::to_string(popupY) + " --tap-after-log 'SampleLanguageChooser: open with 3 items' 30 " +
                             std::to_string(itemX) + " " + std::to_string(itemY);
    const std::string shot = s_BootRoot + "/language.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(report + kPlayerWallClockGuard +
                                PlayerBootCommand("--size 750x1334 --frame-time 0.0166667 " + taps + " --screenshot '" + shot +
                                                  "' --stop-after-log 'SampleLanguageChooser: caption' 30"),
                            output), 0) << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"SampleLanguageChooser: popup at 610 50 on 750x1334, 1.000000 px a unit, in English",
                 "SampleLanguageChooser: open with 3 items: \"English\" at", "\"German\" at 543 112",
                 "SampleLanguageChooser: caption \"Tippe und waehle eine Sprache\", first item \"Englisch\", "
                 "overlay line \"language, Deutsch\""});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    // The arrow at the popup's right end stands upright after the turn: its colour reaches 9 pixels above the
    // popup's middle line, where the flat arrow left the popup's own colour (as 40 pixels to its left).
    const auto pixel = [&image](int px, int py) {
        const size_t at = (size_t(py) * image.width + size_t(px)) * 3;
        return std::array<int, 3>{image.rgb[at], image.rgb[at + 1], image.rgb[at + 2]};
    };
    const std::array<int, 3> arrow = pixel(popupX + 90, popupY - 9), body = pixel(popupX + 50, popupY - 9);
    EXPECT_GT(std::abs(arrow[0] - body[0]) + std::abs(arrow[1] - body[1]) + std::abs(arrow[2] - body[2]), 60)
        << "arrow " << arrow[0] << " " << arrow[1] << " " << arrow[2] << ", popup " << body[0] << " " << body[1] << " "
        << body[2];

    std::string again;
    ASSERT_EQ(PlayerBootRun(report + kPlayerWallClockGuard + PlayerBootCommand("--size 750x1334 --stop-after-log 'SampleLanguageChooser: popup at' 1"),
                            again), 0) << again;
    EXPECT_NE(again.find("SampleLanguageChooser: popup at 610 50 on 750x1334, 1.000000 px a unit, in Deutsch"),
              std::string::npos) << again;
}

// A run against the peer script with the quick start tapped once (later taps would land on the panels the run
// opens), the models' trace on and the options given: the player's output and status and the frames the peer heard.
PlayerBootTableRun PlayerBootOneStartRun(const char* script, const std::string& options)
{
    PlayerBootTableRun run;
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer(script);
    if (server == nullptr)
        return run;
    run.status = PlayerBootRun(PlayerBootServerEnvironment(*server) + "ORVEL_GAME_TRACE_GAME_MODELS=on " +
                                   kPlayerWallClockGuard +
                                   PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" +
                                                     std::to_string(kTableHeight) + " --frame-time 0.05 " +
                                                     PlayerBootQuickStartTap() + " " + options),
                               run.output);
    server->Stop();
    server->Wait();
    run.frames = server->Status();
    return run;
}

// The lobby's shop in client mode 2: the bar shows the shown name, the level from one and the gold; its shop button
// asks for the shop, whose tabs and first tab's seven products the server sends; page 1 shows six slots, each with
// its product's icon; slot 1 opens the pay choice with two choices, and the first orders product 21 with pay kind 5.
TEST_F(OrvelPlayerBoot, InTheLobbyTheBarsShopButtonOpensTheShopAndASlotsPayChoiceOrdersItsProduct)
{
    namespace shop = sampleshop;
    const std::string shot = s_BootRoot + "/lobby-shop.png";
    const auto at = [](shop::ShopPlace place) {
        return std::to_string(int(std::lround(kTableWidth / 2.0 + place.x * kLobbyUnit))) + " " +
               std::to_string(int(std::lround(kTableHeight / 2.0 - place.y * kLobbyUnit)));
    };
    const PlayerBootTableRun run = PlayerBootOneStartRun(
        "lobby-shop.script",
        "--screenshot '" + shot + "' --screenshot-after-log 'shop panel: kind 1, 7 entries' 10" +
            " --tap-after-log 'game models: player bar: Ann' 20 " + at(shop::BarShopButtonPlace()) +
            " --tap-after-log 'shop panel: kind 1, 7 entries' 20 " + at(shop::ShopSlotPlace(1)) +
            " --tap-after-log 'game models: pay choice: product 21' 20 " + at(shop::PayChoicePlace(1, 2)) +
            " --stop-after-log 'game models: pay choice: product 21' 100");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& output = run.output;
    EXPECT_NE(run.frames.find(R"("command":"shopOrder","data":[{"int":7},{"int":3},{"int":21},{"int":5},{"string":"2"}])"),
              std::string::npos)
        << run.frames;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"game models: player bar: Ann, level 5, gold 5000", "game models: shop tabs 11 12 13, catalogue 7 version 3",
                 "game models: shop panel: kind 1, 7 entries on 2 pages", "game models: shop tab 11: 7 kind-1",
                 "game models: pay choice: product 21 at 6"});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the catalogue's icons are drawn";
    // Page 1's six slots, each with its product's coin in the icon's middle.
    PlayerBootShot image;
    image.unit = kLobbyUnit;
    ASSERT_TRUE(image.Read(shot));
    for (int32_t slot = 1; slot <= 6; ++slot)
    {
        const shop::ShopPlace place = shop::ShopSlotPlace(slot);
        const int colour[3] = {sampleshopsprites::kCoinColors[slot - 1][0], sampleshopsprites::kCoinColors[slot - 1][1],
                               sampleshopsprites::kCoinColors[slot - 1][2]};
        const size_t px = size_t(std::lround(double(image.width) / 2.0 + place.x * kLobbyUnit));
        const size_t py = size_t(std::lround(double(image.height) / 2.0 - (place.y + shop::kShopIconY) * kLobbyUnit));
        const uint8_t* seen = &image.rgb[(py * image.width + px) * 3];
        EXPECT_GT(image.CountNear(place.x, place.y + shop::kShopIconY, 1.5, colour), 0u)
            << "slot " << slot << " shows " << int(seen[0]) << " " << int(seen[1]) << " " << int(seen[2]);
    }
}

// The gun panels at the table, owning gun 0 only: two raises of the bet past the gun's cap open the gun list (items
// 0, 2, 3, 4 and 5 for the sample's five ordinary guns) with the upgrade panel over it; its upgrade button asks for
// level 1, the server's confirmation plays the effect (the list draws over the HUD and the cannons), the two
// panels are closed, and seat 0's catch of a kind-16 fish shows the paid value on seat 0's display.
TEST_F(OrvelPlayerBoot, AtTheTableTheGunListsUpgradeIsConfirmedAndABigCatchShowsOnTheSeatsDisplay)
{
    const double unit = double(kTableHeight) / double(sampletable::kDesignHeight);
    const auto at = [unit](double x, double y) {
        return std::to_string(int(std::lround(kTableWidth / 2.0 + x * unit))) + " " +
               std::to_string(int(std::lround(kTableHeight / 2.0 - y * unit)));
    };
    const std::string betUp = at(-250.0 + 60.0, -310.0);   // the bet raise: (60, 0) on seat 0's control panel
    const std::string upgrade = at(-60.0, -200.0);          // the upgrade panel's button, the panel at the centre
    const std::string closeUpgrade = at(330.0, 210.0), closeList = at(480.0, 225.0);  // the two panels' X buttons
    const std::string shot = s_BootRoot + "/table-guns.png", panels = s_BootRoot + "/table-gun-panels.png";
    const std::string seated = "'main road: table 1, seat 0' ", upgraded = "'game models: gun upgrade:' ";
    const std::string caught = "'game models: seat hud:' ";
    const PlayerBootTableRun run = PlayerBootOneStartRun(
        "table-guns.script",
        "--tap-after-log " + seated + "100 " + betUp + " --tap-after-log " + seated + "140 " + betUp +
            " --tap-after-log 'game models: gun list:' 30 " + upgrade + " --early-screenshot '" + panels + "' " +
            upgraded + "2 --tap-after-log " + caught + "2 " + closeUpgrade + " --tap-after-log " + caught + "6 " + closeList +
            " --screenshot '" + shot + "' --screenshot-after-log " + caught + "14 --stop-after-log " + caught + "18");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        run.output, {"main road: table 1, seat 0", "game models: gun list: Gun_0 Gun_2 Gun_3 Gun_4 Gun_5, gun 0 selected",
                     "game models: gun upgrade: gun 0 at level 1, the effect plays",
                     "game models: seat hud: seat 0 shows 700000 on display 0"});
    EXPECT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_NE(run.frames.find(R"("command":"gunUpgrade","data":[{"byte":0},{"byte":1}])"), std::string::npos) << run.frames;
    // The paid value on seat 0's pop-up, its win plate at the display's anchor (a coin at its left end, the label's
    // white digits over its middle); display 0's wheel stays hidden.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const double x = sampleshop::kSeatWheelPlaces[0][0] * sampleshop::kSeatValueInward * unit;
    const double y = sampleshop::kSeatWheelPlaces[0][1] * unit;
    const int coin[3] = {samplehudicons::kWinPlateCoin[0], samplehudicons::kWinPlateCoin[1], samplehudicons::kWinPlateCoin[2]};
    const int plate[3] = {samplehudicons::kWinPlateBody[0], samplehudicons::kWinPlateBody[1], samplehudicons::kWinPlateBody[2]};
    // The pop-up shows at the seat displays' scale: its plate 200 x 50 units, the coin's middle 75 left of the
    // plate's, the plate's right end beyond the digits.
    const double shown = SeatHudLayout::kDisplayScale * unit;
    EXPECT_GT(image.CountNear(x - 75.0 * shown, y, 8.0 * shown, coin), 40u) << "the plate's coin left of the value";
    EXPECT_GT(image.CountNear(x + 88.0 * shown, y - 5.0 * shown, 5.0 * shown, plate), 15u) << "the plate right of the value";
    size_t light = 0;  // the digits: pixels light in every channel, which the gold plate is not
    for (double dy = -20.0; dy <= 20.0; dy += 1.0)
        for (double dx = -60.0; dx <= 60.0; dx += 1.0)
        {
            const size_t px = size_t(std::lround(double(image.width) / 2.0 + x + dx));
            const size_t py = size_t(std::lround(double(image.height) / 2.0 - y - dy));
            const uint8_t* seen = &image.rgb[(py * image.width + px) * 3];
            light += seen[0] >= 180 && seen[1] >= 180 && seen[2] >= 180 ? 1 : 0;
        }
    EXPECT_GT(light, 100u) << "the value's digits";
    const int silver[3] = {200, 210, 220};
    EXPECT_EQ(image.CountNear(sampleshop::kSeatWheelPlaces[0][0] * unit, y, 50.0 * unit, silver), 0u) << "no wheel";
    // While the panels were open the gun list drew over the HUD and seat 0's cannon: the barrel's muzzle reaches into
    // the list's background under its bottom row, where the background showed as it does beside the barrel.
    PlayerBootShot open;
    ASSERT_TRUE(open.Read(panels));
    const auto seen = [&open, unit](double ux, double uy) {
        const size_t at = (size_t(std::lround(double(open.height) / 2.0 - uy * unit)) * open.width +
                           size_t(std::lround(double(open.width) / 2.0 + ux * unit))) * 3;
        return std::array<int, 3>{open.rgb[at], open.rgb[at + 1], open.rgb[at + 2]};
    };
    const double muzzleX = -sampletable::kCannonX, muzzleY = -254.0;
    const std::array<int, 3> background = seen(muzzleX + 50.0, muzzleY);
    for (double dx = -6.0; dx <= 6.0; dx += 3.0)
        for (double dy = -2.0; dy <= 2.0; dy += 2.0)
        {
            const std::array<int, 3> muzzle = seen(muzzleX + dx, muzzleY + dy);
            EXPECT_EQ(muzzle, background) << "the list's background at (" << muzzleX + dx << ", " << muzzleY + dy << ") shows "
                                          << muzzle[0] << " " << muzzle[1] << " " << muzzle[2] << ", beside the barrel "
                                          << background[0] << " " << background[1] << " " << background[2];
        }
}

// The lobby's bag window: the bag button opens the list of the bag's items; the third slot's give button opens the
// give view of item 1003 (four owned); the person types the player code "u1234", fills the count to the owned four
// and sends; the server names player 1234, the confirmation shows and its give button sends the four items, after
// which the give view shows none left.
TEST_F(OrvelPlayerBoot, TheBagWindowsGiveViewLooksUpATypedCodeAndTheConfirmationSendsTheItems)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("bag-give.script");
    ASSERT_NE(server, nullptr);
    const std::string shot = s_BootRoot + "/bag-give.png";
    const int cx = kTableWidth / 2, cy = kTableHeight / 2;
    const auto tap = [](const std::string& after, int frames, double x, double y) {
        return "--tap-after-log '" + after + "' " + std::to_string(frames) + " " + std::to_string(std::lround(cx + x * kLobbyUnit)) +
               " " + std::to_string(std::lround(cy - y * kLobbyUnit)) + " ";
    };
    const std::string giveView = "bag window: give view of item row 3";
    // The third slot of the list (x 50 + 2 x 425 from the grid at -475), its give button 90 to the right.
    const std::string taps = tap("main road: lobby shows 4 rooms", 20, samplebag::kBagButtonX, samplebag::kBagButtonY) +
                             tap("bag window: list of", 10, 425.0 + 90.0, 10.0 - 140.0) + tap(giveView, 10, 160.0, 80.0) +
                             "--type-after-log '" + giveView + "' 10 u1234 " + tap(giveView, 60, 280.0, -120.0) +
                             tap(giveView, 90, 60.0, -120.0) + tap("bag window: confirm", 20, -110.0, -100.0);
    std::string output;
    const int status = PlayerBootRun(
        PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
            PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                              " --frame-time 0.05 --lobby-level Lobby " + PlayerBootQuickStartTap() + " " + taps + "--screenshot '" + shot +
                              "' --screenshot-after-log 'bag window: confirm' 10 --stop-after-log 'bag window: given' 10"),
        output);
    server->Stop();
    server->Wait();
    const std::string frames = server->Status();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the items' icons and the titles are drawn";
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: lobby shows 4 rooms", "bag window: list of 13 slots", "bag window: give view of item row 3, 4 owned",
                 "typed 'u1234'", "bag window: confirm 4 of item 1003 to player 1234", "bag window: given, 0 left"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"checkTarget","data":[{"int":1234}])"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"itemsToPlayer","data":[{"int":1234},{"int[]":[1003]},{"int[]":[4]}])"), std::string::npos) << frames;

    // The confirmation's dark plate over the give view's lighter one, at the middle below its message.
    PlayerBootShot image;
    image.unit = kLobbyUnit;
    ASSERT_TRUE(image.Read(shot));
    const std::vector<int> plate = PlayerBootFill(samplebag::kBagFrame);
    EXPECT_GT(image.CountNear(0.0, -50.0, 20.0, plate.data()), 1000u);
    EXPECT_GT(image.CountNear(-480.0, -150.0, 20.0, PlayerBootFill(samplebag::kBagInner).data()), 1000u) << "the give view beside it";
}

// Table chat from the HUD (shown to a client of mode 1): once the server's first line has shown, the HUD's chat
// button opens the chat panel; the
// person picks the first phrase and sends it; the server hears it as the table's line of seat 0 and echoes it back,
// so it joins the log as its second line and shows in seat 0's bubble.
TEST_F(OrvelPlayerBoot, TheHudsChatButtonOpensTheChatWhosePickedPhraseIsSentAndEchoedIntoTheBubble)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("hud-chat.script");
    ASSERT_NE(server, nullptr);
    const std::string shot = s_BootRoot + "/hud-chat.png";
    const double unit = kTableHeight / 720.0;  // the table's UI root is 720 units high
    const auto tap = [unit](const std::string& after, int frames, double x, double y) {
        return "--tap-after-log '" + after + "' " + std::to_string(frames) + " " +
               std::to_string(std::lround(kTableWidth / 2.0 + x * unit)) + " " +
               std::to_string(std::lround(kTableHeight / 2.0 - y * unit)) + " ";
    };
    // The chat button right of the bottom band's middle; the panel's first phrase and its send button.
    const std::string taps = tap("main road: chat line of seat 0, log 1 lines", 20, -140.0, -310.0) +
                             tap("main road: chat panel shown", 20, -255.0, 20.0) + tap("main road: chat panel shown", 40, 260.0, -160.0);
    std::string output;
    const int status = PlayerBootRun(
        PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
            PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                              " --frame-time 0.05 " + PlayerBootQuickStartTap() + " " + taps + "--screenshot '" + shot +
                              "' --screenshot-after-log 'main road: chat line of seat 0, log 2 lines' 4 --stop-after-log 'main road: chat line of seat 0, log 2 lines' 6"),
        output);
    server->Stop();
    server->Wait();
    const std::string frames = server->Status();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: chat line of seat 0, log 1 lines", "main road: chat panel shown", "main road: chat line sent",
                 "main road: chat line of seat 0, log 2 lines"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"chatText","data":[{"int":1},{"int":0},)"), std::string::npos) << frames;

    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    PlayerBootExpectBubbleOnSeatZero(image, unit);
}

// The item pop-up: at the table the server reports three of item 41 won, then fires seat 0's shot of item 41; once
// the shot's blast is over the pop-up shows the item's icon and "3" (the icon's red cross on its dark plate, above
// the count) and hides itself three seconds later.
TEST_F(OrvelPlayerBoot, AWonItemsPopUpShowsItsIconAndCountAfterTheShotsBlastAndGoesThreeSecondsLater)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("item-popup.script");
    ASSERT_NE(server, nullptr);
    const std::string shot = s_BootRoot + "/item-popup.png";
    std::string output;
    const int status = PlayerBootRun(
        PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
            PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                              " --frame-time 0.05 " + PlayerBootQuickStartTap() + " --screenshot '" + shot +
                              "' --screenshot-after-log 'main road: item pop-up shows item 41' 14 --stop-after-log 'main road: item pop-up hidden' 2"),
        output);
    server->Stop();
    server->Wait();
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: table 1, seat 0", "main road: item 41 bursts, seat 0", "main road: item pop-up shows item 41, count 3",
                 "main road: item pop-up hidden by its timer"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;

    // The icon's red cross about the pop-up's middle (the pop-up 60 units above the screen's centre, its icon 10 above).
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    const double unit = kTableHeight / 720.0;
    const int red[3] = {220, 50, 40};
    EXPECT_GT(image.CountNear(0.0, 70.0 * unit, 48.0 * unit, red), 100u) << "item 41's icon";
}

namespace
{
// Taps and typing of the money panels' runs, in the lobby's UI units from the screen's centre.
std::string MoneyTap(const std::string& after, int frames, double x, double y)
{
    return "--tap-after-log '" + after + "' " + std::to_string(frames) + " " +
           std::to_string(std::lround(kTableWidth / 2 + x * kLobbyUnit)) + " " +
           std::to_string(std::lround(kTableHeight / 2 - y * kLobbyUnit)) + " ";
}

std::string MoneyTap(const std::string& after, int frames, samplemoney::MoneyPlace place)
{
    return MoneyTap(after, frames, place.x, place.y);
}

std::string MoneyType(const std::string& after, int frames, const std::string& text)
{
    return "--type-after-log '" + after + "' " + std::to_string(frames) + " '" + text + "' ";
}

// A run of the lobby with the server's script, the quick start's sign-in and the given taps; its exit code, output
// and the server's frame log.
int MoneyRun(const char* fixture, const std::string& environment, const std::string& options, std::string& output,
             std::string& frames)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer(fixture);
    if (server == nullptr)
        return -1;
    const int status =
        PlayerBootRun(PlayerBootServerEnvironment(*server) + environment + kPlayerWallClockGuard +
                          PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                                            " --frame-time 0.05 --lobby-level Lobby " + PlayerBootQuickStartTap() + " " + options),
                      output);
    server->Stop();
    server->Wait();
    frames = server->Status();
    return status;
}
} // namespace

// The bank from the lobby's bar: the server's balance of 123456 hundredths shows as 1234.56; a deposit of 1000 gold
// sends one unit and the server's answer shows its text with the gold 1000 lower; a withdrawal of 12 units, previewed
// as 12000 gold, sends its units with the digest of the withdrawal text (never the text) and shows its text.
TEST_F(OrvelPlayerBoot, TheBankShowsTheServersBalanceAndMovesGoldInAndOutInThousands)
{
    const std::string balance = "bank: balance 1234.56, gold 5000", deposited = "bank: balance 1235.56, gold 4000";
    const std::string box = "bank: text 2057";
    const std::string shot = s_BootRoot + "/bank.png", early = s_BootRoot + "/bank-balance.png";
    const std::string taps =
        MoneyTap("main road: lobby shows 4 rooms", 20, samplemoney::kBankButton) + MoneyTap(balance, 10, samplemoney::kDepositInput) +
        MoneyType(balance, 20, "1000") + MoneyTap("bank: deposit preview 1", 10, samplemoney::kDepositButton) +
        MoneyTap(box, 20, 0.0, -90.0) + MoneyTap(box, 40, samplemoney::kWithdrawInput) + MoneyType(box, 50, "12") +
        MoneyTap("bank: withdrawal preview 12000", 10, samplemoney::kWithdrawButton);
    std::string output, frames;
    // The client's setting and the server's copy of it: the player and the peer both read it here.
    setenv(GameServerPeer::PeerBank::kWithdrawalTextVariable, "vault key", 1);
    const int status = MoneyRun("money-bank.script", "",
                                taps + "--early-screenshot '" + early + "' '" + balance + "' 5 --screenshot '" + shot +
                                    "' --screenshot-after-log 'bank: text 2060' 10 --stop-after-log 'bank: text 2060' 10",
                                output, frames);
    unsetenv(GameServerPeer::PeerBank::kWithdrawalTextVariable);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("vault key"), std::string::npos) << "the withdrawal text is never logged";
    EXPECT_EQ(frames.find("vault key"), std::string::npos);
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {"main road: lobby shows 4 rooms", "bank: opened, asking for the balance", balance,
                                   "typed '1000'", "bank: deposit of 1 units sent", deposited, box, "typed '12'",
                                   "bank: withdrawal preview 12000", "bank: withdrawal of 12 sent",
                                   "bank: balance 1223.56, gold 16000", "bank: text 2060"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"bankQuery")"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"bankTransferThousands","data":[{"long":1}])"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"bankTransfer","data":[{"long":12},{"string":")" + GameServerPeer::HexDigest("vault key") +
                          "\"}]"),
              std::string::npos)
        << frames;
    // The bank view's two plates, and the balance's white digits on the left one.
    PlayerBootShot image;
    image.unit = kLobbyUnit;
    ASSERT_TRUE(image.Read(early));
    const std::vector<int> plate = PlayerBootFill(samplemoney::kMoneyPlate);
    EXPECT_GT(image.CountNear(-400.0, -170.0, 8.0, plate.data()), 150u) << "the withdrawal's plate";
    EXPECT_GT(image.CountNear(400.0, -170.0, 8.0, plate.data()), 150u) << "the deposit's plate";
    // A circle of 20 pixels holds about 1257: the digits cover a good part of it.
    EXPECT_LT(image.CountNear(samplemoney::kBankLabel1.x, samplemoney::kBankLabel1.y, 20.0, plate.data()), 1000u) << "1234.56";
    EXPECT_TRUE(image.Read(shot));
}

// The message box holds the screen while it shows. The seat the server gives leads to a damaged table level, whose
// box opens over the lobby: taps beside it, on the lower edge of the room's enter button and on the bar's bank,
// reach neither (no waiting panel over the box, no bank, no request), and the screen behind shows through its veil,
// darkened. The box's OK still takes its tap and closes it, veil and all: the draw button opens the draw after it.
TEST_F(OrvelPlayerBoot, TheMessageBoxKeepsTapsBesideItFromThePanelsUnderItTillItsOkClosesIt)
{
    namespace panels = samplepanels;
    const std::string bundle = s_BootRoot + "/damaged-table";
    std::string output;
    ASSERT_EQ(PlayerBootRun("rm -rf '" + bundle + "' && cp -r '" + s_BootRoot + "/bundle' '" + bundle + "'", output), 0)
        << output;
    std::filesystem::resize_file(bundle + "/Data/level2", 300);
    const std::string seated = "main road: table 1, seat 0";  // logged after the failure, with the box up
    const std::string lobbyShot = s_BootRoot + "/modal-lobby.png", boxShot = s_BootRoot + "/modal-box.png";
    // With the quit button shown, the box sets its OK in the mirror place on the left.
    const std::string taps =
        MoneyTap("main road: lobby shows 4 rooms", 20, 0.0, sampletable::kRoomControlsY) +
        MoneyTap(seated, 20, 0.0, sampletable::kRoomControlsY - 20.0) + MoneyTap(seated, 40, samplemoney::kBankButton) +
        MoneyTap(seated, 80, -panels::kQuitX, panels::kButtonY) +
        MoneyTap(seated, 100, sampleluckydraw::kDrawButton.x, sampleluckydraw::kDrawButton.y);
    std::string frames;
    MoneyRun("lobby-damaged-table.script", "",
             "--bundle '" + bundle + "' " + taps + "--early-screenshot '" + lobbyShot +
                 "' 'main road: lobby shows 4 rooms' 10 --early-screenshot '" + boxShot + "' '" + seated +
                 "' 70 --stop-after-log 'main road: draw: open' 5",
             output, frames);
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: lobby shows 4 rooms", "The level 'Table' cannot be read", seated, "main road: draw: open"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_EQ(output.find("main road: bank: opened"), std::string::npos) << output;
    EXPECT_EQ(frames.find(R"("command":"bankQuery")"), std::string::npos) << frames;
    EXPECT_EQ(PlayerBootCount(frames, R"("command":"enterRoom")"), 1u) << frames;
    EXPECT_NE(frames.find(R"("command":"drawText")"), std::string::npos) << frames;

    PlayerBootShot lobby, box;
    ASSERT_TRUE(lobby.Read(lobbyShot));
    ASSERT_TRUE(box.Read(boxShot));
    box.unit = kLobbyUnit;
    // Between the box's text and its buttons, where the waiting panel's lower edge would cross: the box's backdrop
    // alone.
    const std::vector<int> backdrop = PlayerBootFill(panels::kBoxColor);
    size_t plain = 0, points = 0;
    for (double y = -38.0; y >= -56.0; y -= 1.0)
        for (double x = -140.0; x <= 140.0; x += 1.0, ++points)
            plain += box.Is(x, y, backdrop.data()) ? 1 : 0;
    EXPECT_EQ(plain, points) << "a waiting panel over the box";
    // The lobby's corners behind the veil: the same pixels, a faint dark sheet over them.
    for (const auto& [x, y] : {std::pair<size_t, size_t>{20, 20}, {lobby.width - 20, lobby.height - 20}})
    {
        const uint8_t* under = &lobby.rgb[(y * lobby.width + x) * 3];
        const std::vector<int> veiled = PlayerBootVeiled({under[0], under[1], under[2]});
        for (size_t c = 0; c < 3; ++c)
            EXPECT_NEAR(box.rgb[(y * box.width + x) * 3 + c], veiled[c], 2) << x << ", " << y << " channel " << c;
    }
}

// The bag panel from the lobby's bar: the bag's five items in the grid, highest id first, each with its own icon;
// the give form's code "u123" and count 2 ask the server for player 123, whose name the confirmation shows; its give
// button sends two of the selected item, and the bag the server sends after shows the count lower.
TEST_F(OrvelPlayerBoot, TheBagPanelGivesTheSelectedItemToATypedPlayerAfterTheConfirmation)
{
    const std::string form = "page 4";
    const std::string grid = s_BootRoot + "/bag-grid.png", shot = s_BootRoot + "/bag.png";
    const std::string taps =
        MoneyTap("main road: lobby shows 4 rooms", 20, samplemoney::kBagButton) +
        MoneyTap("bag panel: 5 items", 10, samplemoney::kBagGiveButton.x - 130.0, samplemoney::kBagGiveButton.y) +
        MoneyTap(form, 5, samplemoney::kBagFormRecipient) + MoneyType(form, 15, "u123") +
        MoneyTap(form, 60, samplemoney::kBagFormCount) + MoneyType(form, 70, "2") + MoneyTap(form, 120, samplemoney::kBagFormConfirm) +
        MoneyTap("bag panel: confirm", 10, samplemoney::kBagDialogConfirm);
    std::string output, frames;
    const int status = MoneyRun("money-bag.script", "",
                                taps + "--early-screenshot '" + grid + "' 'bag panel: 5 items' 5 --screenshot '" + shot +
                                    "' --screenshot-after-log 'bag panel: confirm' 5 --stop-after-log 'bag panel: text 6005' 10",
                                output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the cells and icons are drawn";
    const std::string owned = "(1005 x5, 1004 x4, 1003 x3, 1002 x2, 1001 x1)";
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: lobby shows 4 rooms", "bag panel: 5 items in 9 cells " + owned + ", page 0",
                 "bag panel: 5 items in 9 cells " + owned + ", page 4", "typed 'u123'", "typed '2'",
                 "bag panel: asking for player 123", "bag panel: confirm", "x 2 to player 123, Player123",
                 "bag panel: sending 1 kinds of item to player 123", "(1005 x3, 1004 x4", "bag panel: text 6005"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"checkTarget","data":[{"int":123}])"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"itemsToPlayer","data":[{"int":123},{"int[]":[1005]},{"int[]":[2]}])"), std::string::npos)
        << frames;

    // The five icons in the grid's first five cells (three to a row, 110 apart, 105 down), each its own colour.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(grid));
    std::set<std::vector<int>> colours;
    for (int i = 0; i < 5; ++i)
    {
        const double x = samplemoney::kBagGrid.x + (i % 3 - 1) * 110.0, y = samplemoney::kBagGrid.y + 150.0 - 105.0 * (i / 3) + 8.0;
        const size_t px = size_t(std::lround(double(image.width) / 2.0 + x * kLobbyUnit));
        const size_t py = size_t(std::lround(double(image.height) / 2.0 - y * kLobbyUnit));
        const uint8_t* at = &image.rgb[(py * image.width + px) * 3];
        colours.insert({at[0], at[1], at[2]});
    }
    EXPECT_EQ(colours.size(), 5u) << "one colour an icon";
    EXPECT_TRUE(image.Read(shot));
}

// The paired lists from the lobby's bar: list A's three entries in one row with the server's 1000 points, the
// third (cost 5000) not takeable; taking the first (kind 0) sends it at once with empty details, and the server's
// answer shows its text with the entry's stock one lower.
TEST_F(OrvelPlayerBoot, ThePairedListsShowListAAndTakeAnEntryAtOnce)
{
    const std::string listed = "paired lists: list A shows 3 entries in 1 rows";
    const std::string shot = s_BootRoot + "/lists.png";
    const std::string taps = MoneyTap("main road: lobby shows 4 rooms", 20, samplemoney::kListsButton) +
                             MoneyTap(listed, 10, samplemoney::kListSlotX0, samplemoney::kListTakeButtonY);
    std::string output, frames;
    const int status = MoneyRun("money-lists.script", "",
                                taps + "--early-screenshot '" + shot + "' '" + listed + "' 5 --stop-after-log 'paired lists: text 4830' 10",
                                output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "the exchange's icons are drawn";
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: lobby shows 4 rooms", listed + " (104 stock 5, 101 stock 3, 107 stock 2)",
                 "paired lists: entry 104 of list A asked for", listed + " (104 stock 4, 101 stock 3, 107 stock 2)",
                 "paired lists: text 4830"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"exchangeAction","data":[{"byte":2}])"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"exchangeEntry","data":[{"byte":2},{"int":104},{"string":""},{"string":""}])"),
              std::string::npos)
        << frames;
    // Three slots' plates in the row, the fourth slot hidden.
    PlayerBootShot image;
    image.unit = kLobbyUnit;
    ASSERT_TRUE(image.Read(shot));
    const std::vector<int> plate = PlayerBootFill(samplemoney::kMoneyPlate);
    for (int slot = 0; slot < 4; ++slot)
    {
        const double x = samplemoney::kListSlotX0 + samplemoney::kListSlotStep * slot + 70.0;
        EXPECT_EQ(image.CountNear(x, samplemoney::kListContentY - 110.0, 6.0, plate.data()) > 80u, slot < 3) << "slot " << slot;
    }
}

// The outside channel's reports through the root (channel mode 3): the sign-in's credential goes to the game server,
// whose login data takes the player to the lobby; an accepted payment is sent, and sent again 30 s of frame time
// later while the server has not confirmed it; a refused sign-in shows its text. The credential is never logged.
// Each report follows its log line and the run its last one, so a server slow to answer only makes it longer. No tap
// and no picture is checked: the landscape screen is drawn at half its size, the same shape, for the 35 s of frames.
TEST_F(OrvelPlayerBoot, TheChannelsSignInTakesThePlayerToTheLobbyAndItsPaymentIsResentUntilConfirmed)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("channel-sign-in.script");
    ASSERT_NE(server, nullptr);
    PeerTest::RunningPeer& peer = *server;
    const std::string reports = std::string(ORVEL_TEST_DATA_DIR) + "/Classes/Player/Fixtures/channel-reports.txt";
    const std::string shot = s_BootRoot + "/channel.png";
    std::string output;
    const std::string refused = "after its log line: entry 2 (OnSignInResult), 4 bytes";
    ASSERT_EQ(PlayerBootRun(PlayerBootServerEnvironment(peer) + "ORVEL_GAME_CHANNEL_MODE=3 " + kPlayerWallClockGuard +
                                PlayerBootCommand("--size 667x375 --frame-time 0.05 --channel-script '" + reports +
                                                  "' --stop-after-log '" + refused + "' 10 --screenshot '" + shot + "'"),
                            output),
              0)
        << output;
    peer.Stop();
    peer.Wait();
    const std::string frames = peer.Status();

    const std::vector<size_t> order = PlayerBootInOrder(
        output, {"SampleSceneStep: started in level 1, 2 kept objects", ", 20 after its log line: entry 2 (OnSignInResult), 24 bytes",
                 "main road: signed in, user 1, gold 1000", "SampleSceneStep: started in level 2, 2 kept objects",
                 ", 20 after its log line: entry 4 (OnPaymentResult), 41 bytes", ", 700 " + refused});
    for (size_t at : order)
        EXPECT_NE(at, std::string::npos) << output;
    EXPECT_EQ(output.find("acct,token"), std::string::npos) << "the credential stays out of the log";
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;

    EXPECT_EQ(PlayerBootCount(frames, R"("command":"resultAck","data":[{"string":"acct,token"},{"int":11}])"), 1u) << frames;
    const std::string purchase = R"("command":"purchase","data":[{"int":100},{"int":200},{"int":300},{"int":400},{"string":")";
    EXPECT_EQ(PlayerBootCount(frames, purchase), 2u) << "sent, and again 30 s later: " << frames;
    EXPECT_NE(frames.find(",p3,p4,p5,p6,p7,p8,9,100,200,300,400\"}]"), std::string::npos) << frames;
}

// The periphery level: once a second the cycler spawns a tone, a burst of sparks and a marker from its pool, which
// gives the sparks back once they have died out and the marker after its two seconds, and the tone once played.
// The sparks and the marker follow the stepped clock; a tone is played on the audio device's own clock, so the run
// waits for the marker's return and then for a tone's, however the two clocks went (a tone every cycle).
TEST_F(OrvelPlayerBoot, ThePeripheryPoolGivesBackItsSparksOnceDeadAndItsMarkerAfterTwoSeconds)
{
    std::string output;
    ASSERT_EQ(PlayerBootRun(std::string("ALSOFT_DRIVERS=null ") + kPlayerWallClockGuard +
                                PlayerBootCommand("--level Periphery --frame-time 0.05 --stop-after-log "
                                                  "'SpawnPool PeripheryPool (Marker): despawned Marker(Clone)001.' 0 "
                                                  "--stop-after-log 'SpawnPool PeripheryPool (Tone): despawned Tone(Clone)' 1"),
                            output),
              0)
        << output;
    const std::vector<size_t> order = PlayerBootInOrder(
        output, {"SpawnPool PeripheryPool: starting.", "SamplePeripheryCycler: cycle 1: tone Tone(Clone)001 playing",
                 "SamplePeripheryCycler: cycle 1: sparks Sparks(Clone)001",
                 "SamplePeripheryCycler: cycle 1: marker Marker(Clone)001 for 2 s",
                 "SamplePeripheryCycler: cycle 2: marker Marker(Clone)002 for 2 s",
                 "SpawnPool PeripheryPool (Sparks): despawned Sparks(Clone)001.",
                 "SamplePeripheryCycler: cycle 3: marker Marker(Clone)003 for 2 s",
                 "SpawnPool PeripheryPool (Marker): despawned Marker(Clone)001."});
    for (size_t at : order)
        EXPECT_NE(at, std::string::npos) << output;
    EXPECT_NE(output.find("SpawnPool PeripheryPool (Tone): despawned Tone(Clone)001."), std::string::npos) << output;
    EXPECT_NE(output.find("TiltFromHeading: roll set from the heading"), std::string::npos);
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
}

// The periphery level's scene scripts: lightning, a new bolt every frame between its two points in the upper half
// of the view, each fading over about 50 frames; the frame-rate readout, which at 20 frames a second turns yellow;
// the effect's children in its render queue, the shaker back at rest after its tween, the second camera's
// viewport fitted between its two markers, and the label whose text its script set; on the landscape screen the
// main command gives the level, where the notice panel at the bottom stays clear of the fitted camera's rectangle.
TEST_F(OrvelPlayerBoot, TheLightningJoinsItsTwoPointsTheFrameRateShowsYellowAndTheFittedCameraFillsItsMarkers)
{
    const std::string shot = s_BootRoot + "/periphery-lightning.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun("ALSOFT_DRIVERS=null " + PlayerBootCommand("--level Periphery --frames 70 --frame-time 0.05 "
                                                                       "--size 1334x750 --screenshot '" + shot + "'"),
                            output),
              0)
        << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("FpsDisplay needs"), std::string::npos) << output;
    const std::vector<size_t> order = PlayerBootInOrder(
        output, {"SamplePeripheryCycler: cycle 1: the effect's children draw in queues 3500, 3500",
                 "SamplePeripheryCycler: cycle 2: the notice panel shows",
                 "SamplePeripheryCycler: cycle 2: shaking Shaker",
                 "SamplePeripheryCycler: cycle 3: Shaker rests where it started"});
    for (size_t at : order)
        EXPECT_NE(at, std::string::npos) << output;
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&reader, shot.c_str()));
    reader.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(reader));
    ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr));
    const int width = int(reader.width), height = int(reader.height);
    const float unit = float(height) / (2.0f * sampleperiphery::kPeripheryViewHalfHeight);
    // A bolt's purple: blue over red over green, well above the level's dark clear colour.
    auto boltAt = [&](int x, int y) {
        const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return p[2] > 110 && p[2] > p[0] + 30 && p[0] > p[1] + 30;
    };
    // Lit pixels within a unit and a half of the line, x by x, in a band of the view's rows.
    auto boltsNear = [&](float along, float fromUnits, float toUnits) {
        const int x = int(std::lround(float(width) / 2.0f + along * unit));
        int lit = 0;
        if (x < 0 || x >= width)
            return -1;
        for (float v = fromUnits; v <= toUnits; v += 1.0f / unit)
        {
            const int y = int(std::lround(float(height) / 2.0f - v * unit));
            if (y >= 0 && y < height && boltAt(x, y))
                ++lit;
        }
        return lit;
    };
    const float line = sampleperiphery::kBoltSource[1];
    for (float along = sampleperiphery::kBoltSource[0] + 0.5f; along < sampleperiphery::kBoltTarget[0]; along += 1.0f)
    {
        EXPECT_GT(boltsNear(along, line - 1.5f, line + 1.5f), 0) << "no bolt at " << along;
        EXPECT_EQ(boltsNear(along, line - 8.0f, line - 3.5f), 0) << "a bolt far below the line at " << along;
    }
    EXPECT_EQ(boltsNear(0.0f, line + 3.0f, line + 3.9f), 0) << "a bolt far above the line";
    // The readout in the upper left corner: yellow text, and no green or red.
    int yellow = 0, other = 0;
    for (int y = 0; y < height / 12; ++y)
        for (int x = 0; x < width / 3; ++x)
        {
            const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            if (p[0] > 180 && p[1] > 180 && p[2] < 90)
                ++yellow;
            else if ((p[1] > 180 && p[0] < 90) || (p[0] > 180 && p[1] < 90))
                ++other;
        }
    EXPECT_GT(yellow, 40);
    EXPECT_EQ(other, 0);
    // The fitted camera's clear colour fills the rectangle its markers span, and stops at its edges.
    auto screenOf = [&](float x, float z) {
        return std::pair<int, int>{int(std::lround(float(width) / 2.0f + x * unit)),
                                   int(std::lround(float(height) / 2.0f - z * unit))};
    };
    auto fitClearAt = [&](std::pair<int, int> at) {
        const uint8_t* p = &rgb[(size_t(at.second) * size_t(width) + size_t(at.first)) * 3];
        bool same = true;
        for (int c = 0; c < 3; ++c)
            same = same && std::abs(int(p[c]) - int(std::lround(sampleperiphery::kFitClear[c] * 255.0f))) <= 3;
        return same;
    };
    const float* topLeft = sampleperiphery::kFitTopLeft;
    const float* bottomRight = sampleperiphery::kFitBottomRight;
    EXPECT_TRUE(fitClearAt(screenOf((topLeft[0] + bottomRight[0]) / 2.0f, (topLeft[1] + bottomRight[1]) / 2.0f)));
    EXPECT_TRUE(fitClearAt(screenOf(topLeft[0] + 0.2f, topLeft[1] - 0.2f)));
    EXPECT_TRUE(fitClearAt(screenOf(bottomRight[0] - 0.2f, bottomRight[1] + 0.2f)));
    EXPECT_FALSE(fitClearAt(screenOf(topLeft[0] - 0.3f, topLeft[1] - 1.0f)));
    EXPECT_FALSE(fitClearAt(screenOf(bottomRight[0] - 1.0f, bottomRight[1] - 0.3f)));
    // The fixed label's text, light on the dark clear, about its place near the top (the UI counts a pixel a unit).
    const int labelX = width / 2 + int(sampleperiphery::kFixedLabelAt[0]);
    const int labelY = height / 2 - int(sampleperiphery::kFixedLabelAt[1]);
    int light = 0;
    for (int y = labelY - 24; y <= labelY + 24; ++y)
        for (int x = labelX - 120; x <= labelX + 120; ++x)
        {
            const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            light += p[0] > 170 && p[1] > 170 && p[2] > 170 ? 1 : 0;
        }
    EXPECT_GT(light, 100) << "the fixed label's text";
    // The notice panel, shown: its plate with three lines of light text.
    const int noticeX = width / 2 + int(sampleperiphery::kNoticeAt[0]);
    const int noticeY = height / 2 - int(sampleperiphery::kNoticeAt[1]);
    int plate = 0, text = 0;
    for (int y = noticeY - sampleperiphery::kNoticeHeight / 2 + 4; y < noticeY + sampleperiphery::kNoticeHeight / 2 - 4; ++y)
        for (int x = noticeX - sampleperiphery::kNoticeWidth / 2 + 4; x < noticeX + sampleperiphery::kNoticeWidth / 2 - 60; ++x)
        {
            if (y < 0 || y >= height || x < 0 || x >= width)
                continue;
            const uint8_t* p = &rgb[(size_t(y) * size_t(width) + size_t(x)) * 3];
            text += p[0] > 170 && p[1] > 170 && p[2] > 170 ? 1 : 0;
            plate += p[0] > p[2] + 10 && p[1] > p[2] ? 1 : 0;
        }
    EXPECT_GT(text, 400) << "the notice's lines";
    EXPECT_GT(plate, 20000) << "the notice's plate";
}

namespace
{
// The lobby menu bar's slot s on the screen (UI units from the centre).
samplemoney::MoneyPlace MenuSlot(int slot)
{
    return {samplelobbymenu::kBarPage.x - 200.0f - 125.0f * float(slot), samplelobbymenu::kBarPage.y + 65.0f};
}

samplemoney::MoneyPlace MenuAt(samplelobbymenu::MenuPlace base, samplelobbymenu::MenuPlace offset)
{
    return {base.x + offset.x, base.y + offset.y};
}

std::string MenuFileUnder(const std::string& folder, const char* name)
{
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == name)
        {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            return text.str();
        }
    return "";
}
} // namespace

// The lobby menu bar in client mode 1: the row of six buttons (the four of the start-up and the two the sample puts
// after them); the mailbox's five rows, the second mail read with its two attachments in the grid, collected and
// deleted at once with the server's answer shown; the leaderboard of kind 1 with its medals and the player's tier;
// the second page sliding up; and the settings muted and saved under the run's home.
TEST_F(OrvelPlayerBoot, TheLobbyMenuBarOpensTheMailboxTheLeaderboardAndTheSettings)
{
    namespace menu = samplelobbymenu;
    const std::string row = "menu bar: 6 buttons in the row with the two of the sample", rows = "mail: 5 rows";
    const std::string shown = "mail: showing mail 12 with 2 attachments", answered = "mail: text 5607";
    const std::string ranked = "leaderboard: kind 1 shows 7 rows, tier 2", opened = "menu bar: the second page is open";
    const std::string barShot = s_BootRoot + "/menu-bar.png", shot = s_BootRoot + "/menu-page.png";
    // The mailbox is tapped 300 frames after the bar is up: the lobby asks for the mail list itself as it opens, and
    // the client drops the same request repeated within half a second of wall time, so the panel's own request must
    // come later than that on the fastest machine (a frame on this screen takes a few milliseconds at least).
    const std::string taps =
        MoneyTap(row, 300, MenuSlot(2)) + MoneyTap(rows, 10, MenuAt(menu::kMailList, {0.0f, 55.0f})) +
        MoneyTap(shown, 10, MenuAt(menu::kMailDetail, menu::kMailCollectRemove)) + MoneyTap(answered, 10, 0.0, -90.0) +
        MoneyTap(answered, 30, menu::kMailClose.x, menu::kMailClose.y) + MoneyTap(answered, 50, MenuSlot(0)) +
        MoneyTap(ranked, 15, menu::kRankClose.x, menu::kRankClose.y) + MoneyTap(ranked, 35, menu::kMoreToggle.x, menu::kMoreToggle.y) +
        MoneyTap(opened, 10, menu::kMorePage.x, menu::kMorePage.y + 415.0f) +
        MoneyTap("settings: music", 10, menu::kMuteToggle.x, menu::kMuteToggle.y) +
        MoneyTap("settings: muted", 10, menu::kSettingsClose.x, menu::kSettingsClose.y);
    std::string output, frames;
    const int status = MoneyRun("lobby-menu.script", "",
                                taps + "--early-screenshot '" + barShot + "' '" + row + "' 10 --screenshot '" + shot +
                                    "' --screenshot-after-log '" + opened + "' 3 --stop-after-log 'settings: saved' 5",
                                output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "every button and icon is drawn";
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {row, "mail: asking for the mailbox", rows, shown, "mail: collecting mail 12 and deleting it",
                                   "mail: 4 rows", answered, "leaderboard: asking for kind 1", ranked, opened, "settings: music",
                                   "settings: muted", "settings: saved"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"mailList")"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"mailRead","data":[{"int":12}])"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"mailClaim","data":[{"int":12},{"int":1}])"), std::string::npos) << frames;
    EXPECT_NE(frames.find(R"("command":"rankQuery","data":[{"int":1}])"), std::string::npos) << frames;
    const std::string settings = MenuFileUnder(s_BootRoot + "/home", "UserSettings.xml");
    EXPECT_NE(settings.find("<MusicVolume>0</MusicVolume>"), std::string::npos) << settings;
    EXPECT_NE(settings.find("<SoundVolume>0</SoundVolume>"), std::string::npos) << settings;

    // The row: slots 0 to 5 hold the ranking, bank, mail, web link, bind and form buttons, each in its own colour.
    PlayerBootShot image;
    image.unit = kLobbyUnit;
    ASSERT_TRUE(image.Read(barShot));
    const int order[6] = {2, 4, 0, 6, 7, 8};
    for (int slot = 0; slot < 6; ++slot)
    {
        const uint8_t* c = samplelobbypanels::kBarButtonColors[order[slot]];
        const int colour[3] = {c[0], c[1], c[2]};
        const samplemoney::MoneyPlace at = MenuSlot(slot);
        EXPECT_GT(image.CountNear(at.x, at.y, 12.0, colour), 200u) << "slot " << slot;
    }
    // The second page's four buttons risen, each in its colour by its top right corner (clear of its caption), drawn
    // over the carousel's next room and the room entry panel they open over.
    ASSERT_TRUE(image.Read(shot));
    for (int j = 0; j < LobbyMenuBarLayout::kPageButtonCount; ++j)
    {
        const uint8_t* c = samplelobbypanels::kPageButtonColors[j];
        const int colour[3] = {c[0], c[1], c[2]};
        const float y = menu::kMorePage.y + float(LobbyMenuBarLayout::kPageBaseY) + LobbyMenuBarLayout::kPageStepY * float(j);
        EXPECT_GT(image.CountNear(menu::kMorePage.x + 60.0, y + 30.0, 8.0, colour), 150u) << "page button " << j;
        // The toggle that closes the page stays in sight: no page button covers it.
        EXPECT_LT(image.CountNear(menu::kMoreToggle.x, menu::kMoreToggle.y, 20.0, colour), 20u) << "page button " << j;
    }
}

// The lobby's forms: the bind panel sends the typed name with the password's digest; the login data of the bound
// account closes it and takes its button off the bar; the two-field form sends both texts and shows the text of
// result 2; the back key then leaves for the sign-in screen.
TEST_F(OrvelPlayerBoot, TheBindAndTwoFieldFormsSendTheirTextsAndTheBackKeyLeavesTheLobby)
{
    namespace menu = samplelobbymenu;
    const std::string row = "menu bar: 6 buttons in the row with the two of the sample", bound = "bind: confirmed, the bind button leaves the bar";
    // Each form's steps count from its panel's showing: a field tapped, its text typed, the next field, the send.
    const std::string taps =
        MoneyTap(row, 60, MenuSlot(4)) + MoneyTap("bind: shown", 5, menu::kFirstInput.x, menu::kFirstInput.y) +
        MoneyType("bind: shown", 15, "captain") + MoneyTap("bind: shown", 40, menu::kSecondInput.x, menu::kSecondInput.y) +
        MoneyType("bind: shown", 50, "sea-secret") + MoneyTap("bind: shown", 80, menu::kFormSubmit.x, menu::kFormSubmit.y) +
        MoneyTap(bound, 20, MenuSlot(4)) + MoneyTap("form: shown", 5, menu::kFirstInput.x, menu::kFirstInput.y) +
        MoneyType("form: shown", 15, "first") + MoneyTap("form: shown", 40, menu::kSecondInput.x, menu::kSecondInput.y) +
        MoneyType("form: shown", 50, "second") + MoneyTap("form: shown", 80, menu::kFormSubmit.x, menu::kFormSubmit.y);
    std::string output, frames;
    const int status = MoneyRun("lobby-forms.script", "",
                                taps + "--key-after-log 'form: text 6108' 20 escape --stop-after-log 'menu bar: leaving the lobby' 60",
                                output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {row, "bind: shown", "typed 'captain'", "bind: account pair sent", bound, "form: shown",
                                   "form: both texts sent", "form: text 6108", "menu bar: leaving the lobby"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"accountPair","data":[{"string":"captain"},{"string":")" +
                          GameServerPeer::HexDigest("sea-secret") + "\"}]"),
              std::string::npos)
        << frames;
    EXPECT_EQ(frames.find("sea-secret"), std::string::npos) << "only the digest goes out";
    EXPECT_NE(frames.find(R"("command":"accountPair2","data":[{"string":"first"},{"string":"second"}])"), std::string::npos)
        << frames;
    EXPECT_NE(frames.find(R"("command":"goLobby")"), std::string::npos) << frames;
    // The sign-in screen's level (1) starts after the lobby is left.
    const size_t left = output.find("menu bar: leaving the lobby");
    EXPECT_NE(output.find("SampleSceneStep: started in level 1", left == std::string::npos ? 0 : left), std::string::npos)
        << output;
}

namespace
{
// Pixels of any of the colours (within two levels) in the rectangle, in UI units from the screen's centre (y up).
size_t RewardColourCount(const PlayerBootShot& image, double left, double right, double bottom, double top,
                         const uint8_t (*colours)[3], size_t count)
{
    size_t found = 0;
    for (double y = bottom; y <= top; y += 1.0)
        for (double x = left; x <= right; x += 1.0)
            for (size_t i = 0; i < count; ++i)
            {
                const int colour[3] = {colours[i][0], colours[i][1], colours[i][2]};
                if (image.Is(x, y, colour))
                {
                    ++found;
                    break;
                }
            }
    return found;
}
} // namespace

// The daily bonus at login: the lobby opens it for the pending record of step 3 at level 3 (1200 x 1.25 = 1500
// today, 1500 x 1.25 = 1875 next); the claim sends the record back as [600, 0, 3] and flies coins from the panel
// towards the top-left corner; the server's confirmation clears the record and the first coin to arrive closes the
// panel. The server's newer version then puts the update dialog on top, whose download hands the held server
// record's address to the system's URL opener.
TEST_F(OrvelPlayerBoot, TheDailyBonusClaimFliesCoinsToTheCornerAndANewerServerShowsTheUpdateDialog)
{
    const std::string shown = "daily bonus: step 3, today 1500, next 1875, to claim";
    const std::string sent = "daily bonus: claim sent (600, 0, 3)", update = "update dialog: shown";
    const std::string flight = s_BootRoot + "/bonus-coins.png", shot = s_BootRoot + "/update-dialog.png";
    const std::string opened = s_BootRoot + "/opened-urls.txt", opener = s_BootRoot + "/url-opener.sh";
    std::filesystem::remove(opened);
    std::ofstream(opener) << "#!/bin/sh\necho \"$1\" >> '" << opened << "'\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    // The held server record names the download address.
    std::filesystem::create_directories(s_BootRoot + "/home/Documents");
    const std::string record = s_BootRoot + "/home/Documents/ServerConfig.xml";
    std::ofstream(record) << "<ServerConfig><Host>127.0.0.1</Host><Port>1</Port><UpdateUrl>http://127.0.0.1/update</UpdateUrl>"
                             "</ServerConfig>\n";
    const std::string taps = MoneyTap(shown, 20, samplerewards::kBonusClaim.x, samplerewards::kBonusClaim.y) +
                             MoneyTap(update, 10, samplerewards::kUpdateDownload.x, samplerewards::kUpdateDownload.y);
    std::string output, frames;
    const int status = MoneyRun("lobby-rewards.script", "ORVEL_URL_OPENER='" + opener + "' ",
                                taps + "--random-seed 1 --early-screenshot '" + flight + "' '" + sent + "' 12 --screenshot '" +
                                    shot + "' --stop-after-log 'update dialog: opening' 10",
                                output, frames);
    std::filesystem::remove(record);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "every picture is drawn";
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {shown, sent, "daily bonus: 9 coins fly", "daily bonus: step 3, today 1500, next 1875, claimed",
                                   "daily bonus: the first coin arrived, the panel closes"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    const std::vector<size_t> dialog = PlayerBootInOrder(output, {update, "update dialog: opening http://127.0.0.1/update"});
    EXPECT_NE(dialog.back(), std::string::npos) << output;
    EXPECT_NE(frames.find(R"("command":"record","data":[{"SettingEntry":{"id":600,"kind":0,"value1":3,"value2":0}}])"),
              std::string::npos)
        << frames;
    std::stringstream urls;
    urls << std::ifstream(opened).rdbuf();
    EXPECT_EQ(urls.str(), "http://127.0.0.1/update\n");

    // In flight, coins fill the stretch between the panel's top-left corner and the screen's (where each starts and
    // bends is drawn at random: the run is seeded, so how much they overlap is the same every run); once they are gone
    // (the update dialog below that stretch) it holds next to none.
    PlayerBootShot inFlight, after;
    inFlight.unit = after.unit = kLobbyUnit;
    ASSERT_TRUE(inFlight.Read(flight));
    ASSERT_TRUE(after.Read(shot));
    const auto coins = [](const PlayerBootShot& image) {
        return RewardColourCount(image, -420.0, -60.0, 200.0, 360.0, samplerewards::kCoinFrameColors, 1);
    };
    EXPECT_GT(coins(inFlight), coins(after) + 300) << coins(inFlight) << " against " << coins(after);
    const std::vector<int> plate = PlayerBootFill(samplerewards::kUpdatePlate);
    const int plateColour[3] = {plate[0], plate[1], plate[2]};
    EXPECT_GT(after.CountNear(-235.0, -120.0, 8.0, plateColour), 150u) << "the update dialog on top";
}

// The profile opens from the player bar's avatar with the player's name and face; closed again, the bag's sell
// view takes seven typed with five owned as five, the sale sends five of item 1003 and the server's result shows
// the sold text over the view.
TEST_F(OrvelPlayerBoot, TheAvatarOpensTheProfileAndTheSellViewSellsWhatIsOwned)
{
    const std::string profile = "profile: shown for Ann";
    const std::string sellView = "sell view: item 3, 5 owned", sold = "sell view: sold, text 5659";
    const std::string profileShot = s_BootRoot + "/profile.png", shot = s_BootRoot + "/sold.png";
    // The third slot's sell button (the slot at x 50 + 2 x 425 from the grid at -475, its button 90 to the left).
    const std::string taps =
        MoneyTap("main road: lobby shows 4 rooms", 20, -420.0, sampleshop::kShopBarY) +
        MoneyTap(profile, 20, samplerewards::kProfileClose.x, samplerewards::kProfileClose.y) +
        MoneyTap(profile, 40, samplebag::kBagButtonX, samplebag::kBagButtonY) +
        MoneyTap("bag window: list of", 10, 425.0 - 90.0, 10.0 - 140.0) + MoneyTap(sellView, 10, 160.0, 60.0) +
        MoneyType(sellView, 20, "7") + MoneyTap(sellView, 50, 60.0, -120.0);
    std::string output, frames;
    const int status =
        MoneyRun("lobby-items.script", "",
                 taps + "--early-screenshot '" + profileShot + "' '" + profile + "' 10 --screenshot '" + shot +
                     "' --screenshot-after-log '" + sold + "' 5 --stop-after-log '" + sold + "' 8",
                 output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {profile, sellView, "typed '7'", "sell view: selling 5 of item 3", sold});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"bagAction","data":[{"int":1003},{"int":5}])"), std::string::npos) << frames;
    // The profile's plate around the player's face; then the sell view's plate under the sold text's box, seen
    // through the box's veil.
    PlayerBootShot image;
    image.unit = kLobbyUnit;
    ASSERT_TRUE(image.Read(profileShot));
    const std::vector<int> profilePlate = PlayerBootFill(samplerewards::kProfilePlate);
    const int profileColour[3] = {profilePlate[0], profilePlate[1], profilePlate[2]};
    EXPECT_GT(image.CountNear(-280.0, -200.0, 8.0, profileColour), 150u) << "the profile's plate";
    ASSERT_TRUE(image.Read(shot));
    const std::vector<int> plate = PlayerBootVeiled(PlayerBootFill(samplebag::kBagInner));
    const int plateColour[3] = {plate[0], plate[1], plate[2]};
    EXPECT_GT(image.CountNear(-480.0, 180.0, 8.0, plateColour), 150u) << "the sell view's plate";
}

// The profile's name field: a tap opens the keyboard on the name it shows, the letters typed follow it and show in
// the field in the labels' white, and Save sends the whole name, which the server's profile answer stores.
TEST_F(OrvelPlayerBoot, ANameTypedIntoTheProfileShowsInItsFieldAndSaveSendsIt)
{
    const std::string profile = "profile: shown for Ann", answer = "Profile: name Annie, choice 0";
    const std::string typedShot = s_BootRoot + "/profile-typed.png";
    const std::string taps = MoneyTap("main road: lobby shows 4 rooms", 20, -420.0, sampleshop::kShopBarY) +
                             MoneyTap(profile, 10, samplerewards::kProfileName.x, samplerewards::kProfileName.y) +
                             MoneyType(profile, 20, "ie") +
                             MoneyTap(profile, 50, samplerewards::kProfileSave.x, samplerewards::kProfileSave.y);
    std::string output, frames;
    const int status = MoneyRun("lobby-profile.script", "",
                                taps + "--early-screenshot '" + typedShot + "' '" + profile + "' 40 --stop-after-log '" +
                                    answer + "' 5",
                                output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {profile, "typed 'ie'", "profile: sent Annie, choice 0", answer});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    EXPECT_NE(frames.find(R"("command":"textValue","data":[{"string":"Annie"},{"int":0},{"string":""}])"), std::string::npos)
        << frames;
    // The typed name's letters in the middle of the field: light strokes (every channel high) on the field's blue,
    // whose red stays low.
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(typedShot));
    EXPECT_GT(PlayerBootLightPixels(image, samplerewards::kProfileName.x, samplerewards::kProfileName.y, 100.0), 60u)
        << "the typed name in its field";
    // The panel opens below the player bar: along the bar's lower edge (its 80 units stand about kShopBarY) none of
    // the profile's plate shows.
    const std::vector<int> plate = PlayerBootFill(samplerewards::kProfilePlate);
    size_t covered = 0;
    const size_t row = size_t(std::lround(double(image.height) / 2.0 - (sampleshop::kShopBarY - 34.0) * kLobbyUnit));
    for (double x = -300.0; x <= 300.0; x += 1.0)
    {
        const uint8_t* pixel = &image.rgb[(row * image.width + size_t(std::lround(double(image.width) / 2.0 + x * kLobbyUnit))) * 3];
        covered += std::abs(pixel[0] - plate[0]) <= 6 && std::abs(pixel[1] - plate[1]) <= 6 && std::abs(pixel[2] - plate[2]) <= 6;
    }
    EXPECT_LT(covered, 10u) << "the profile's plate over the player bar";
}

// The lucky draw from the lobby's draw button: the opening asks the server for the wheel's prizes, whose answer puts
// the eight prize pictures on the wheel; a spin turns the wheel, asks for the result 3 s later, and the server's
// result 4 lands the wheel at -475 and shows the prize of 1000 gold in the pop-up over the wheel; collecting it flies
// coins from the wheel towards the panel's top-left corner.
TEST_F(OrvelPlayerBoot, TheLuckyDrawSpinsToTheServersResultAndTheCollectedGoldFlies)
{
    namespace draw = sampleluckydraw;
    const std::string prizes = "draw: 8 prizes on the wheel", won = "draw result: kind 1", flying = "draw: 5 coins fly";
    const std::string resultShot = s_BootRoot + "/draw-result.png", coinShot = s_BootRoot + "/draw-coins.png";
    const std::string taps = MoneyTap("main road: lobby shows 4 rooms", 40, draw::kDrawButton.x, draw::kDrawButton.y) +
                             // The spin's request repeats the opening's command, which the client drops within half a
                             // second of wall time: 300 frames keep it out of that window however fast frames run.
                             MoneyTap(prizes, 300, draw::kDrawPanel.x + draw::kWheel.x, draw::kDrawPanel.y + draw::kWheel.y) +
                             MoneyTap(won, 20, draw::kResultCollect.x, draw::kResultCollect.y);
    std::string output, frames;
    const int status = MoneyRun("lobby-draw.script", "",
                                taps + "--early-screenshot '" + resultShot + "' '" + won + "' 10 --screenshot '" + coinShot +
                                    "' --screenshot-after-log '" + flying + "' 6 --stop-after-log '" + flying + "' 8",
                                output, frames);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("no atlas holds sprite"), std::string::npos) << "every picture is drawn";
    const std::vector<size_t> steps =
        PlayerBootInOrder(output, {"draw: open with 250 points", prizes, "draw: spinning", "draw: the result is asked for",
                                   "draw: result 4, the wheel lands at -475", won, "draw: won prize 4", flying,
                                   "draw result: collected"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output << frames;
    const size_t open = frames.find(R"("command":"drawText","data":[{"string":"drawOpen"}])");
    const size_t spin = frames.find(R"("command":"drawText","data":[{"string":"drawSpin"}])");
    EXPECT_NE(open, std::string::npos) << frames;
    EXPECT_NE(spin, std::string::npos) << frames;
    EXPECT_LT(open, spin) << frames;

    // The pop-up's plate over the middle, the wheel's red disc beside it; then the coins on their way from the wheel
    // towards the panel's top-left corner.
    PlayerBootShot result, coins;
    result.unit = coins.unit = kLobbyUnit;
    ASSERT_TRUE(result.Read(resultShot));
    const std::vector<int> plate = PlayerBootFill(draw::kResultPlate);
    const int plateColour[3] = {plate[0], plate[1], plate[2]};
    EXPECT_GT(result.CountNear(-150.0, -113.0, 8.0, plateColour), 150u) << "the result pop-up";
    const std::vector<int> disc = PlayerBootFill(draw::kWheelDisc, draw::kDotFill);
    const int discColour[3] = {disc[0], disc[1], disc[2]};
    EXPECT_GT(result.CountNear(draw::kWheel.x - 80.0, draw::kWheel.y, 8.0, discColour), 100u) << "the wheel";
    ASSERT_TRUE(coins.Read(coinShot));
    const auto gold = [](const PlayerBootShot& image) {
        return RewardColourCount(image, -440.0, -40.0, 0.0, 300.0, samplerewards::kCoinFrameColors, 1);
    };
    EXPECT_GT(gold(coins), gold(result) + 100) << gold(coins) << " against " << gold(result);
}

// The practice table's tutorial spawner: one fish at once and one every 3 s, ids from 3001, and after the sixth it
// stops and freezes every fish on the table.
TEST_F(OrvelPlayerBoot, TheTutorialSpawnerSendsSixFishThreeSecondsApartThenFreezesThem)
{
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("quick-start-table.script");
    ASSERT_NE(server, nullptr);
    const std::string frozen = "main road: tutorial spawner: 6 fish, all frozen";
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                                                  " --frame-time 0.05 --lobby-level Practice --touch-script '" +
                                                  PlayerBootQuickStartAndAimTaps("tutorial-taps.txt") + "' --stop-after-log '" +
                                                  frozen + "' 10"),
                            output),
              0)
        << output;
    server->Stop();
    server->Wait();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    std::vector<std::string> lines = {"SampleRoomEntry: loading the level Practice"};
    for (int id = 3001; id <= 3006; ++id)
        lines.push_back("main road: tutorial spawner: fish " + std::to_string(id));
    lines.push_back(frozen);
    const std::vector<size_t> steps = PlayerBootInOrder(output, lines);
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    EXPECT_EQ(output.find("main road: tutorial spawner: fish 3007"), std::string::npos) << "no seventh fish";
}

namespace tutorialrun
{
// A tap in the table's UI units from the screen's centre (y up), N frames after the log line.
std::string GuideTap(const std::string& after, int frames, double x, double y)
{
    const double unit = double(kTableHeight) / double(sampletable::kDesignHeight);
    return "--tap-after-log 'main road: tutorial guide: " + after + "' " + std::to_string(frames) + " " +
           std::to_string(std::lround(kTableWidth / 2 + x * unit)) + " " + std::to_string(std::lround(kTableHeight / 2 - y * unit)) +
           " ";
}

std::string GuideTap(const std::string& after, sampletutorialroom::GuidePlace place)
{
    return GuideTap(after, 5, place.x, place.y);
}
} // namespace tutorialrun

// The tutorial room, from the lobby's button: the guide's mask over the table, its bubble's steps walked by taps on the mask and on what it
// lifts, the pointer on the fish nearest the middle, the sea lifted at the last step so that a shot flies, the hit
// bringing the final hint and the finish button the practice command's scene text to the server.
TEST_F(OrvelPlayerBoot, TheTutorialGuideWalksItsStepsToAHitAndItsFinishEndsTheRoomAtTheServer)
{
    using tutorialrun::GuideTap;
    namespace room = sampletutorialroom;
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("tutorial.script");
    ASSERT_NE(server, nullptr);
    // Only the tutorial spawner's fish swim here and every tap waits for its line, so the pick is the same each run:
    // fish 3001 near the bottom-left corner.
    const sampletutorialroom::GuidePlace fish = {-606.0f, -216.0f};
    const sampletutorialroom::GuidePlace sea = {0.0f, 80.0f};
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    const std::string shot = s_BootRoot + "/tutorial-final.png";
    const std::string taps =
        "--tap-after-log 'SampleSceneStep: started in level 1' 10 " + std::to_string(kTableWidth / 2 + quickStart.x - 150) + " " +
        std::to_string(kTableHeight / 2 - quickStart.y) + " --tap-after-log 'main road: lobby shows 4 rooms' 30 " +
        std::to_string(std::lround(kTableWidth / 2 + room::kTutorialButton.x * kLobbyUnit)) + " " +
        std::to_string(std::lround(kTableHeight / 2 - room::kTutorialButton.y * kLobbyUnit)) + " " +
        GuideTap("started", 10, room::kGuideMaskTap.x, room::kGuideMaskTap.y) +
        GuideTap("step 1 shows", room::kGuideMaskTap) + GuideTap("the pointer shows fish", fish) +
        GuideTap("the controls hint", room::kGuideMaskTap) + GuideTap("step 4 shows", room::kGuideMaskTap) +
        GuideTap("switching guns", room::kGuideMaskTap) + GuideTap("step 5 shows", room::kGuideMaskTap) +
        GuideTap("step 6 shows", room::kGuideGunStep) + GuideTap("the gun hint", room::kGuideMaskTap) +
        GuideTap("the gold plate is lifted", room::kGuideStats) + GuideTap("step 8 shows", room::kGuideMaskTap) +
        GuideTap("step 9 shows", room::kGuideMaskTap) + GuideTap("step 10 shows", room::kGuideMaskTap) +
        GuideTap("step 11 shows", sea) + GuideTap("the final hint", room::kGuideMaskTap) +
        GuideTap("the final panel", room::kGuideFinish);
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootServerEnvironment(*server) + kPlayerWallClockGuard +
                                PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) +
                                                  " --frame-time 0.05 --lobby-level Lobby " + taps +
                                                  "--screenshot '" + shot + "' --screenshot-after-log "
                                                  "'main road: tutorial guide: the final panel' 3 --stop-after-log "
                                                  "'main road: tutorial guide: finished' 10"),
                            output),
              0)
        << output;
    server->Stop();
    server->Wait();
    const std::string frames = server->Status();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: lobby shows 4 rooms", "SampleTutorialButton: loading the level Tutorial", "tutorial guide: started", "tutorial guide: the steps begin",
                 "tutorial guide: step 1 shows GuideFirstPanel/GuideTarget", "tutorial guide: the pointer shows fish 3001 at (",
                 "tutorial guide: the target pointer was tapped", "tutorial guide: the controls hint",
                 "tutorial guide: step 5 shows GuideFifthPanel/GuideGunStep", "tutorial guide: the gun hint",
                 "tutorial guide: step 8 shows GuidePlateStep", "tutorial guide: step 11 shows TouchArea",
                 "main road: coins burst, seat 0", "tutorial guide: the final hint", "tutorial guide: the final panel",
                 "tutorial guide: finished"});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    EXPECT_NE(frames.find(R"("command":"roomSceneText","data":[{"string":"1"}])"), std::string::npos) << frames;
    // The pick lands within a frame or two of the same place; the pointer's target is larger than that.
    const std::string picked = "the pointer shows fish 3001 at (";
    float pickedX = 0.0f, pickedY = 0.0f;
    ASSERT_EQ(std::sscanf(output.c_str() + output.find(picked) + picked.size(), "%f, %f", &pickedX, &pickedY), 2);
    EXPECT_NEAR(pickedX, fish.x, 30.0f);
    EXPECT_NEAR(pickedY, fish.y, 30.0f);

    // The final panel's plate over the middle of the darkened table, in its own colour.
    PlayerBootShot final;
    ASSERT_TRUE(final.Read(shot));
    const std::vector<int> plate = PlayerBootFill(room::kGuideFinalTint);
    const int plateColour[3] = {plate[0], plate[1], plate[2]};
    const double unit = double(kTableHeight) / double(sampletable::kDesignHeight);
    EXPECT_GT(final.CountNear(-200.0 * unit, -30.0 * unit, 8.0, plateColour), 150u) << "the final panel";
}

namespace fishanimationrun
{
// Frames after the hit's report and after the catch's payment at which the two pictures are taken (0.02 s frames),
// and the frames either way the engine's step may put the clips' start.
constexpr int kHitShotAfter = 5;
constexpr int kDeathShotAfter = 20;
constexpr double kFrameTime = 0.02;
constexpr int kFrameSlack = 1;
// The controller's cross-fade into the hit and into the death, and the pixels a measure may be off.
constexpr double kFadeSeconds = 0.1;
constexpr double kPixelSlack = 2.0;
// The sway turns the body up to 8 degrees off its heading: the narrowest span is looked for that far either way.
constexpr double kSwayDegrees = 10.0;
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// One dense curve of a clip text in the bundle's sources: its samples, evenly over the clip's range.
struct ClipCurve
{
    double end = 0.0;
    std::vector<double> samples;
    double At(double time) const
    {
        if (samples.empty())
            return 0.0;
        const double place = std::clamp(time / end, 0.0, 1.0) * double(samples.size() - 1);
        const size_t low = std::min(size_t(place), samples.size() - 1), high = std::min(low + 1, samples.size() - 1);
        return samples[low] + (samples[high] - samples[low]) * (place - double(low));
    }
};

ClipCurve ReadClipCurve(const std::string& clip, const std::string& curve)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/../Tools/SampleBundle/Animation/" + clip);
    ClipCurve read;
    bool inCurve = false;
    for (std::string line; std::getline(in, line);)
    {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "range")
            words >> read.end >> read.end;
        else if (word == "dense")
            inCurve = line == "dense " + curve;
        else if (word == "sample" && inCurve)
            for (double value; words >> value;)
                read.samples.push_back(value);
    }
    return read;
}

// How much of its drawn width a body shows from above: its width axis (its local x) turned by the clip's rotation,
// cross-faded in from lying flat (a quarter turn about x) by the weight given, then by the fish's tilt about its
// length, seen across the heading.
double ShownPartOfWidth(const std::array<ClipCurve, 4>& rotation, double time, double weight, double tiltDegrees)
{
    const double flat = std::sqrt(0.5);
    std::array<double, 4> q = {(1.0 - weight) * flat, 0.0, 0.0, (1.0 - weight) * flat};
    for (size_t i = 0; i < 4; ++i)
        q[i] += weight * rotation[i].At(time);
    const double norm = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    const double x = q[0] / norm, y = q[1] / norm, z = q[2] / norm, w = q[3] / norm;
    // The first column of the rotation's matrix.
    const double widthX = 1.0 - 2.0 * (y * y + z * z), widthY = 2.0 * (x * y + w * z);
    const double tilt = tiltDegrees * kDegree;
    return std::fabs(widthX * std::cos(tilt) - widthY * std::sin(tilt));
}

// A fish's body in a picture: its pixels are the kind's tint under one of the drawing's greys. Found in a square of
// the fish's length about its place on the table; its span along its heading and the narrowest width across it. The
// drawing is the same either side of the fish's length, so the width is twice the farther side's reach from that
// line: a coin or a net over one side does not narrow it.
struct FishSpan
{
    size_t pixels = 0;
    double length = 0.0, width = 0.0;
};

FishSpan MeasureFish(const PlayerBootShot& shot, double unit, int kind, double x, double z, double heading)
{
    // Its colour, and its colour under the hit's red flash.
    const std::array<float, 3> tint = sampletable::FishTint(kind), flashed = {tint[0], 0.0f, 0.0f};
    const double reach = double(sampletable::FishLength(kind)) * unit;
    const double centreX = double(shot.width) / 2.0 + x * unit, centreY = double(shot.height) / 2.0 - z * unit;
    std::vector<std::pair<double, double>> points;  // right and up from the place
    for (double py = std::max(0.0, centreY - reach); py < std::min(double(shot.height), centreY + reach); py += 1.0)
        for (double px = std::max(0.0, centreX - reach); px < std::min(double(shot.width), centreX + reach); px += 1.0)
        {
            const uint8_t* pixel = &shot.rgb[(size_t(py) * shot.width + size_t(px)) * 3];
            if (PlayerBootIsFishColour(pixel, tint) || PlayerBootIsFishColour(pixel, flashed))
                points.emplace_back(px + 0.5 - centreX, centreY - py - 0.5);
        }
    FishSpan span;
    span.pixels = points.size();
    if (points.empty())
        return span;
    span.width = 1e9;
    for (double turn = -kSwayDegrees; turn <= kSwayDegrees; turn += 0.5)
    {
        const double forwardX = std::sin((heading + turn) * kDegree), forwardY = std::cos((heading + turn) * kDegree);
        double lowAlong = 1e9, highAlong = -1e9, lowAcross = 1e9, highAcross = -1e9;
        for (const auto& [right, up] : points)
        {
            const double along = right * forwardX + up * forwardY, across = right * forwardY - up * forwardX;
            lowAlong = std::min(lowAlong, along);
            highAlong = std::max(highAlong, along);
            lowAcross = std::min(lowAcross, across);
            highAcross = std::max(highAcross, across);
        }
        const double width = 2.0 * std::max(highAcross, -lowAcross) + 1.0;
        if (width < span.width)
        {
            span.width = width;
            span.length = highAlong - lowAlong + 1.0;
        }
    }
    return span;
}

// A traced fish: "fish N flinches|rolls over, kind K, at (X, Z), heading H, tilt T".
struct TracedFish
{
    int id = -1, kind = -1;
    double x = 0.0, z = 0.0, heading = 0.0, tilt = 0.0;
};

TracedFish ReadTracedFish(const std::string& output, size_t at)
{
    const std::vector<double> numbers = PlayerBootNumbers(output, at);
    TracedFish fish;
    if (numbers.size() == 6u)
        fish = {int(numbers[0]), int(numbers[1]), numbers[2], numbers[3], numbers[4], numbers[5]};
    return fish;
}

// The touches of a fish run: the quick start on the sign-in level, then taps straight up from seat 0's cannon, so the
// shots go up and down one line across the centre line the fish swim. The table's UI keeps the design height, so the
// cannon stands at its design place times the screen's height over it: a tap at the design place itself would send
// the shots off at a slant, and bounced on they would reach the fish wherever the run's timing left them.
double FishRunUIUnit()
{
    return double(kTableHeight) / double(sampletable::kDesignHeight);
}
int FishRunShotsX()
{
    return kTableWidth / 2 - int(std::lround(sampletable::kCannonX * FishRunUIUnit()));
}
// The shots go at these frames after the log line of the last fish's spawn, so they meet the fish at the same places
// at any pace of the server's answers before it.
std::string FishRunTaps(const std::string& spawned, const std::vector<int>& shotFrames)
{
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    const int startX = kTableWidth / 2 + quickStart.x - 150, startY = kTableHeight / 2 - quickStart.y;
    const std::string aim =
        " " + std::to_string(FishRunShotsX()) + " " + std::to_string(kTableHeight / 2 - kRoadTapAbove);
    std::string taps = "--tap-after-log 'SampleSceneStep: started in level 1' 10 " + std::to_string(startX) + " " +
                       std::to_string(startY);
    for (const int frame : shotFrames)
        taps += " --tap-after-log '" + spawned + "' " + std::to_string(frame) + aim;
    return taps;
}

// The player's options of a fish run with those touches, at 50 frames a second; its pictures' options follow.
std::string FishRunOptions(const std::string& taps)
{
    return "--size " + std::to_string(kTableWidth) + "x" + std::to_string(kTableHeight) + " --frame-time 0.02 " + taps;
}

// Runs the player against the peer with those options and the pictures' ones, then stops the peer; whether the run
// ended well (its output in `output`, which shows no exception).
bool FishRun(PeerTest::RunningPeer& server, const std::string& taps, const std::string& pictures, std::string& output)
{
    const int status = PlayerBootRun(PlayerBootServerEnvironment(server) + kPlayerWallClockGuard +
                                         PlayerBootCommand(FishRunOptions(taps) + pictures),
                                     output);
    server.Stop();
    server.Wait();
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    return status == 0;
}

// The body's sprite is half as wide as the fish is long; the drawing's fins reach across nearly all of its cell,
// whose texels the sprite spans but for half of one at either edge. In pixels.
double DrawnFishWidth(int kind, double unit)
{
    const double cell = double(sampletable::kTableSpriteCell);
    return double(sampletable::FishLength(kind)) / 2.0 * unit * 2.0 * double(sampletable::kFishFinReach) * cell /
           (cell - 1.0);
}

// The least and the most the cross-fade into the flinch scales the body's width by in the hit's picture.
std::pair<double, double> FlinchWidthScales()
{
    const ClipCurve squash = ReadClipCurve("FishHit.clip", "Body m_LocalScale.x");
    EXPECT_FALSE(squash.samples.empty());
    double narrowest = 1.0, widest = 0.0;
    for (int frame = kHitShotAfter - kFrameSlack; frame <= kHitShotAfter + kFrameSlack; ++frame)
    {
        const double time = frame * kFrameTime, weight = std::min(1.0, time / kFadeSeconds);
        const double scale = (1.0 - weight) + weight * squash.At(time);
        narrowest = std::min(narrowest, scale);
        widest = std::max(widest, scale);
    }
    return {narrowest, widest};
}
} // namespace fishanimationrun

// The fish's Animators at 50 frames a second, seen in the pictures. The table tilts a swimming fish about its length
// with its heading (60 degrees either way when it crosses the view sideways), so from above it shows that part of
// its drawn width. Fish 5 is hit and not caught: 5 frames after the hit's report its body is as narrow as the
// cross-fade into the hit clip gives then, while fish 6, of the same kind and not yet hit, has the swim width fish 5
// has again later. Fish 6 is then caught: 20 frames after the payment the death clip has turned it about its length
// from its tilt as far as the clip gives then, and it keeps its length.
TEST_F(OrvelPlayerBoot, AHitFishNarrowsAsItsFlinchGivesAndACaughtOneRollsWhileAnUnhitOneKeepsItsWidth)
{
    using namespace fishanimationrun;
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("fish-flinch.script");
    ASSERT_NE(server, nullptr);
    // Both fish are hit in turn on the shots' line: six shots as fish 5 passes it, one as fish 6 comes. No shot is
    // in flight after that one, so none crosses the caught fish in the second picture, whenever the catch is paid.
    const std::string taps = FishRunTaps("main road: fish 6 spawned", {15, 30, 45, 60, 75, 90, 270});
    const std::string hitShot = s_BootRoot + "/flinch-hit.png", deathShot = s_BootRoot + "/flinch-death.png";
    std::string output;
    ASSERT_TRUE(FishRun(*server, taps,
                        " --early-screenshot '" + hitShot + "' 'main road: hit reported, bullet ' " +
                            std::to_string(kHitShotAfter) + " --screenshot '" + deathShot +
                            "' --screenshot-after-log 'main road: catch paid, seat 0, bet ' " +
                            std::to_string(kDeathShotAfter) + " --stop-after-log 'main road: catch paid, seat 0, bet ' " +
                            std::to_string(kDeathShotAfter + 2),
                        output))
        << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: signed in, user 1, gold 5000", "main road: table 1, seat 0", "main road: fish 5 flinches",
                 "main road: hit reported, bullet ", "main road: catch paid, seat 0, bet ", "main road: fish 6 rolls over",
                 "main road: fish 6 shows its death "});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    const TracedFish hitFish = ReadTracedFish(output, steps[2]), caughtFish = ReadTracedFish(output, steps[5]);
    ASSERT_EQ(hitFish.id, 5) << output.substr(steps[2], 100);
    ASSERT_EQ(caughtFish.id, 6) << output.substr(steps[5], 100);
    // "fish 6 shows its death F frames after rolling over, T s into the clip"; it rolls over as the catch is paid.
    const std::vector<double> deathShows = PlayerBootNumbers(output, steps[6]);
    ASSERT_EQ(deathShows.size(), 3u) << output.substr(steps[6], 100);
    const int deathFrames = int(deathShows[1]);
    ASSERT_LT(deathFrames, kDeathShotAfter - kFrameSlack) << "the death shows before its picture";
    PlayerBootShot hit, death;
    ASSERT_TRUE(hit.Read(hitShot)) << hitShot;
    ASSERT_TRUE(death.Read(deathShot)) << deathShot;
    const double unit = double(hit.height) / (2.0 * sampletable::kTableViewHalfDepth);
    const int kind = hitFish.kind;
    const double speed = double(FishPathSpeeds::kByKind[kind]);
    const auto swumOn = [&](const TracedFish& fish, int frames, double& x, double& z) {
        x = fish.x + speed * kFrameTime * frames * std::sin(fish.heading * kDegree);
        z = fish.z + speed * kFrameTime * frames * std::cos(fish.heading * kDegree);
    };
    const double drawnWidth = DrawnFishWidth(kind, unit);

    // The two set off together at one speed from either side of the centre line, so while both swim each is where
    // the other is, mirrored. In the first picture fish 5 has swum on since its flinch, fish 6 is not yet hit; in
    // the second fish 6 lies where it died and fish 5 swims on, long past its flinches.
    double hitX = 0.0, hitZ = 0.0, laterX = 0.0, laterZ = 0.0;
    swumOn(hitFish, kHitShotAfter, hitX, hitZ);
    swumOn(TracedFish{5, kind, -caughtFish.x, caughtFish.z, caughtFish.heading + 180.0, -caughtFish.tilt}, kDeathShotAfter,
           laterX, laterZ);
    const FishSpan narrowed = MeasureFish(hit, unit, kind, hitX, hitZ, hitFish.heading);
    const FishSpan unhit = MeasureFish(hit, unit, kind, -hitX, hitZ, hitFish.heading + 180.0);
    const FishSpan rolled = MeasureFish(death, unit, kind, caughtFish.x, caughtFish.z, caughtFish.heading);
    const FishSpan swimming = MeasureFish(death, unit, kind, laterX, laterZ, caughtFish.heading + 180.0);
    std::printf("fish 5 hit %.0f x %.0f (%zu pixels), fish 6 unhit %.0f x %.0f (%zu); fish 6 rolled %.0f x %.0f (%zu), "
                "fish 5 swimming %.0f x %.0f (%zu); drawn width %.1f, tilts %.1f and %.1f\n",
                narrowed.length, narrowed.width, narrowed.pixels, unhit.length, unhit.width, unhit.pixels, rolled.length,
                rolled.width, rolled.pixels, swimming.length, swimming.width, swimming.pixels, drawnWidth, hitFish.tilt,
                caughtFish.tilt);
    for (const FishSpan* seen : {&narrowed, &unhit, &rolled, &swimming})
        ASSERT_GT(seen->pixels, 100u) << "each fish is seen";

    // Swimming, each shows its drawn width as its tilt gives (the sway's few degrees change it by under 1%).
    EXPECT_NEAR(unhit.width, drawnWidth * std::fabs(std::cos(caughtFish.tilt * kDegree)), kPixelSlack)
        << "the unhit fish shows its tilted sprite's width";
    EXPECT_NEAR(swimming.width, drawnWidth * std::fabs(std::cos(hitFish.tilt * kDegree)), kPixelSlack)
        << "the swimming fish shows its tilted sprite's width";
    EXPECT_NEAR(unhit.width, swimming.width, kPixelSlack) << "the unhit fish keeps its swim width";
    const double swimWidth = (unhit.width + swimming.width) / 2.0;

    // The hit: the controller's cross-fade into the flinch, whose clip narrows the body's width.
    const auto [narrowest, widest] = FlinchWidthScales();
    EXPECT_GE(narrowed.width, narrowest * swimWidth - kPixelSlack);
    EXPECT_LE(narrowed.width, widest * swimWidth + kPixelSlack);
    // (The hit's net lies over the head for a while.)
    EXPECT_GT(narrowed.length, 0.9 * unhit.length) << "the flinch keeps the body's length";

    // The death: the clip's rotation of the body from its tilt, at the clip's time in the picture, cross-faded in
    // from lying flat; the body keeps its length.
    std::array<ClipCurve, 4> roll;
    for (size_t i = 0; i < 4; ++i)
    {
        roll[i] = ReadClipCurve("FishDie.clip", std::string("Body m_LocalRotation.") + "xyzw"[i]);
        ASSERT_FALSE(roll[i].samples.empty()) << i;
    }
    const double shownAt = deathShows[2] + double(kDeathShotAfter - deathFrames) * kFrameTime;
    double least = 1e9, most = 0.0;
    for (int frame = -kFrameSlack; frame <= kFrameSlack; ++frame)
    {
        const double time = shownAt + frame * kFrameTime;
        const double width = drawnWidth * ShownPartOfWidth(roll, time, std::min(1.0, time / kFadeSeconds), caughtFish.tilt);
        least = std::min(least, width);
        most = std::max(most, width);
    }
    std::printf("fish 6 rolled %.2f s into its death: %.1f to %.1f wide as the clip gives\n", shownAt, least, most);
    EXPECT_GE(rolled.width, least - kPixelSlack) << "rolled as the death clip gives";
    EXPECT_LE(rolled.width, most + kPixelSlack) << "rolled as the death clip gives";
    EXPECT_GT(std::fabs(rolled.width - swimWidth), kPixelSlack) << "the roll shows";
    // No shot is in flight to cross the caught fish: the whole body shows.
    EXPECT_NEAR(rolled.length, swimming.length, kPixelSlack) << "the roll is about the body's length";
}

// A fish of a kind the table holds flat (Euler (90, heading, 90) instead of a tilt) is seen lying along its heading
// at its drawn width, as the cross-fade into its flinch narrows it 5 frames after the hit's report, with its halo
// round it.
TEST_F(OrvelPlayerBoot, AFishOfAKindHeldFlatLiesAlongItsHeadingUnderItsHaloAndFlinches)
{
    using namespace fishanimationrun;
    std::unique_ptr<PeerTest::RunningPeer> server = PlayerBootPeer("flat-fish.script");
    ASSERT_NE(server, nullptr);
    std::vector<int> shotFrames;
    for (int frame = kRoadTapEvery; frame <= 40 * kRoadTapEvery; frame += kRoadTapEvery)
        shotFrames.push_back(frame);
    const std::string taps = FishRunTaps("main road: fish 7 spawned", shotFrames);
    const std::string shot = s_BootRoot + "/flat-fish.png";
    std::string output;
    ASSERT_TRUE(FishRun(*server, taps,
                        " --screenshot '" + shot + "' --screenshot-after-log 'main road: hit reported, bullet ' " +
                            std::to_string(kHitShotAfter) + " --stop-after-log 'main road: hit reported, bullet ' " +
                            std::to_string(kHitShotAfter + 2),
                        output))
        << output;
    const std::vector<size_t> steps = PlayerBootInOrder(
        output, {"main road: table 1, seat 0", "main road: fish 7 flinches", "main road: hit reported, bullet "});
    ASSERT_EQ(std::count(steps.begin(), steps.end(), std::string::npos), 0) << output;
    const TracedFish fish = ReadTracedFish(output, steps[1]);
    ASSERT_EQ(fish.kind, 20) << output.substr(steps[1], 100);
    EXPECT_NEAR(fish.heading, 90.0, 1.0) << "it swims from the left";
    EXPECT_NEAR(fish.tilt, 0.0, 0.5) << "it is not tilted";
    PlayerBootShot picture;
    ASSERT_TRUE(picture.Read(shot)) << shot;
    const double unit = double(picture.height) / (2.0 * sampletable::kTableViewHalfDepth);
    const double speed = double(FishPathSpeeds::kByKind[fish.kind]);
    const double x = fish.x + speed * kFrameTime * kHitShotAfter, z = fish.z;
    const FishSpan seen = MeasureFish(picture, unit, fish.kind, x, z, fish.heading);
    const double drawnWidth = DrawnFishWidth(fish.kind, unit);
    const auto [narrowest, widest] = FlinchWidthScales();
    // The halo's ring, golden, round the fish's place: within the halo's reach, beyond the body's.
    const double haloReach = 0.75 * double(sampletable::FishLength(fish.kind)) * unit;
    size_t halo = 0;
    const double centreX = double(picture.width) / 2.0 + x * unit, centreY = double(picture.height) / 2.0 - z * unit;
    for (double py = std::max(0.0, centreY - haloReach); py < std::min(double(picture.height), centreY + haloReach); py += 1.0)
        for (double px = std::max(0.0, centreX - haloReach); px < std::min(double(picture.width), centreX + haloReach);
             px += 1.0)
        {
            const uint8_t* pixel = &picture.rgb[(size_t(py) * picture.width + size_t(px)) * 3];
            const double distance = std::hypot(px - centreX, py - centreY);
            halo += distance > 0.6 * haloReach && distance < haloReach && pixel[0] > 190 && pixel[1] > 150 && pixel[2] < 150;
        }
    std::printf("flat fish %.0f x %.0f (%zu pixels), drawn %.1f wide, %.1f to %.1f as it flinches; %zu halo pixels\n",
                seen.length, seen.width, seen.pixels, drawnWidth, narrowest * drawnWidth, widest * drawnWidth, halo);
    ASSERT_GT(seen.pixels, 100u) << "the fish is seen";
    EXPECT_GE(seen.width, narrowest * drawnWidth - kPixelSlack) << "at its drawn width as the flinch narrows it";
    EXPECT_LE(seen.width, widest * drawnWidth + kPixelSlack) << "at its drawn width as the flinch narrows it";
    // The drawing spans its cell's length but for the outline's texel or two at either end; the hit's net may lie
    // over the head.
    EXPECT_GT(seen.length, 0.85 * double(sampletable::FishLength(fish.kind)) * unit) << "lying along its heading";
    EXPECT_GT(halo, 200u) << "its halo shows round it";
}
