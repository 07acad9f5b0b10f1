// orvel-player on the boot bundle: the boot level loads its tables and the UI atlases, sets scene state 0 and
// clears to the boot screen's colour; a few updates later it changes to the sign-in level by name, keeping its
// two named objects. The sign-in level shows the sign-in panel; a tap on its account button opens the account
// panel over it, a tap on its web-page button the web-page panel. With a game server configured the boot
// connects first; the sign-in level's quick start then signs in, the server's room answer takes the lobby to the
// table, whose local cannon fires at a tap.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/SampleBundle/SampleShell.h"
#include "Tools/SampleBundle/SampleStartScreen.h"
#include "Tools/SampleBundle/SampleTableCannons.h"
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
        const size_t px = size_t(std::lround(double(width) / 2.0 + x));
        const size_t py = size_t(std::lround(double(height) / 2.0 - y));
        if (px >= width || py >= height)
            return false;
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(rgb[(py * width + px) * 3 + size_t(c)]) - colour[c]) > 2)
                return false;
        return true;
    }
};

// The sample atlas's "Button" fill under a tint, as drawn.
std::vector<int> PlayerBootFill(const float tint[3])
{
    std::vector<int> colour(3);
    for (int c = 0; c < 3; ++c)
        colour[size_t(c)] = int(std::lround(sampleuiscene::kButtonColor[c] * tint[c]));
    return colour;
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

TEST_F(OrvelPlayerBoot, TheBootLevelChangesToTheSignInLevelByNameKeepingItsTwoObjects)
{
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--frames 4000"), output), 0) << output;
    const size_t asked = output.find("SampleSceneStep: loading level SignIn");
    ASSERT_NE(asked, std::string::npos) << output;
    EXPECT_NE(output.find("SampleSceneStep: started in level 1, 2 kept objects", asked), std::string::npos) << output;
    EXPECT_EQ(PlayerBootCount(output, "SampleSceneStep: loading level"), 1u) << output;
    EXPECT_EQ(output.find("couldn't be loaded"), std::string::npos) << output;
}

// The table run: a landscape screen, long enough for the connection, the sign-in, lobby and table levels; the
// same spot is tapped every kTableTapEvery frames: on the sign-in level it is the quick start button, on the
// table the play area (taps before a level is there, or in the lobby, touch nothing).
constexpr int kTableWidth = 1334;
constexpr int kTableHeight = 750;
constexpr int kTableFrames = 6000;
constexpr int kTableTapEvery = 300;

std::string PlayerBootFixture(const char* name)
{
    std::ifstream in(std::string(ORVEL_TEST_DATA_DIR) + "/Classes/Player/Fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(OrvelPlayerBoot, WithAGameServerTheQuickStartSignsInAndTheServerSeatsThePlayerAtTheTableWhereATapFires)
{
    GameServerPeer::PeerSettings settings = PeerTest::MakePlayerRunSettings();
    const std::string script = PlayerBootFixture("quick-start-table.script");
    ASSERT_EQ(GameServerPeer::ParseScript(script, settings.script), "") << script;
    settings.hasScript = true;
    settings.scriptOnRedirect = true;  // the client shakes hands on the main listener first
    PeerTest::RunningPeer peer(std::move(settings));
    ASSERT_EQ(peer.StartError(), "");
    const std::string environment = "ORVEL_GAME_SERVER_DOCUMENT_URL='http://127.0.0.1:" +
                                    std::to_string(peer.DocumentPort()) + "/servers' ORVEL_GAME_SERVER_KEY='" +
                                    PeerTest::kTestKey + "' ORVEL_GAME_TRACE_MAIN_ROAD=on ";
    // Left of the quick start button's centre (touches in points from the top-left corner, one a pixel).
    const samplestartscreen::SignInButton& quickStart = samplestartscreen::kSignInButtons[1];
    ASSERT_STREQ(quickStart.name, "QuickStartButton");
    const int x = kTableWidth / 2 + quickStart.x - 150, y = kTableHeight / 2 - quickStart.y;
    const std::string taps = s_BootRoot + "/table-taps.txt";
    {
        std::ofstream out(taps);
        for (int frame = kTableTapEvery; frame + 1 < kTableFrames; frame += kTableTapEvery)
            out << "frame " << frame << " down " << x << " " << y << "\nframe " << frame + 1 << " up\n";
    }
    const std::string shot = s_BootRoot + "/table.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(environment + PlayerBootCommand("--size " + std::to_string(kTableWidth) + "x" +
                                                            std::to_string(kTableHeight) + " --frames " +
                                                            std::to_string(kTableFrames) + " --touch-script '" + taps +
                                                            "' --screenshot '" + shot + "'"),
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
    const std::vector<int> gun = PlayerBootFill(sampletable::kGunTint);
    const double x0 = sampletable::kCannonX, y0 = sampletable::kCannonY - 20.0;  // 20 units along a barrel
    EXPECT_TRUE(image.Is(-x0, -y0, gun.data())) << "the local cannon";
    EXPECT_TRUE(image.Is(x0, y0, gun.data())) << "seat 0's cannon";
    EXPECT_FALSE(image.Is(x0, -y0, gun.data())) << "seat 3's place";
    EXPECT_FALSE(image.Is(-x0, y0, gun.data())) << "seat 1's place";
}

// A run on the default phone's screen (one root unit a pixel), long enough for the sign-in level to start; the
// level loads in the background, so a button is tapped every kSignInTapEvery frames (taps before
// the level is there touch nothing).
constexpr int kSignInFrames = 800;
constexpr int kSignInTapEvery = 50;

// A run of the sign-in level with the button tapped every kSignInTapEvery frames, dx screen points right of its
// centre (touches are in points from the top-left corner, one a pixel at this size): the exit code, the log and
// the last frame's picture in name.png.
int PlayerBootTapRun(const std::string& name, const samplestartscreen::SignInButton& button, int dx,
                     const std::string& environment, std::string& output, PlayerBootShot& image)
{
    const int x = sampleuiscene::kScreenWidth / 2 + button.x + dx;
    const int y = sampleuiscene::kScreenHeight / 2 - button.y;
    const std::string script = s_BootRoot + "/" + name + "-tap.txt";
    {
        std::ofstream out(script);
        for (int frame = kSignInTapEvery; frame + 1 < kSignInFrames; frame += kSignInTapEvery)
            out << "frame " << frame << " down " << x << " " << y << "\nframe " << frame + 1 << " up\n";
    }
    const std::string shot = s_BootRoot + "/" + name + ".png";
    const int status = PlayerBootRun(environment + PlayerBootCommand("--size 750x1334 --frames " +
                                                                     std::to_string(kSignInFrames) + " --touch-script '" +
                                                                     script + "' --screenshot '" + shot + "'"),
                                     output);
    return image.Read(shot) ? status : -1;
}

TEST_F(OrvelPlayerBoot, TheSignInLevelShowsTheSignInPanelWithItsButtonsInTheirPlaces)
{
    namespace start = samplestartscreen;
    const std::string shot = s_BootRoot + "/signin.png";
    std::string output;
    ASSERT_EQ(PlayerBootRun(PlayerBootCommand("--size 750x1334 --frames " + std::to_string(kSignInFrames) +
                                              " --screenshot '" + shot + "'"), output), 0) << output;
    ASSERT_NE(output.find("SampleSceneStep: started in level 1"), std::string::npos) << output;
    EXPECT_EQ(output.find("Exception"), std::string::npos) << output;
    EXPECT_EQ(output.find("couldn't be loaded"), std::string::npos) << output;
    PlayerBootShot image;
    ASSERT_TRUE(image.Read(shot));
    ASSERT_EQ(image.height, size_t(sampleuiscene::kScreenHeight));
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

TEST_F(OrvelPlayerBoot, ATapOnTheAccountButtonOpensTheAccountPanelOverTheSignInPanel)
{
    namespace start = samplestartscreen;
    const start::SignInButton& account = start::kSignInButtons[2];
    ASSERT_STREQ(account.name, "AccountButton");
    EXPECT_LT(account.x - account.width / 2 + 30, -150);  // left of the account panel's submit button
    // Near the button's left end, where the account panel, once open, has no button of its own (a later tap opens
    // it again).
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
