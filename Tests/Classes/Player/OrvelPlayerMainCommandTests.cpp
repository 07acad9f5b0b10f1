// The README's main command (Tools/run-player.sh) on this build's programs: the game against the loopback game
// server, its last frame and its log; the player's log options, version, stop signals and start level; and the
// errors a newcomer meets, each with its exit status, its stream and a message naming the file and the reason.
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Tests/Support/VirtualXServer.h"
#include "Tests/Tools/GameServerPeer/PeerTestSupport.h"
#include "Tools/SampleBundle/SampleTable.h"
#include "Tools/SampleBundle/SampleTableFish.h"
#include "Tools/SampleBundle/SampleTableSprites.h"
#include "Tools/SampleBundle/SampleUIScene.h"
#include "Tests/Support/GraphicsSkip.h"

namespace
{
std::string s_CommandRoot;

std::string MainCommandRead(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A command's exit status and its two streams, kept apart.
struct MainCommandRun
{
    int status = -1;
    std::string out, err;
};

MainCommandRun MainCommandShell(const std::string& command)
{
    const std::string out = s_CommandRoot + "/run.out", err = s_CommandRoot + "/run.err";
    const int status = std::system((command + " > '" + out + "' 2> '" + err + "'").c_str());
    MainCommandRun run;
    run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = MainCommandRead(out);
    run.err = MainCommandRead(err);
    return run;
}

std::string MainCommandPlayer(const std::string& bundle, const std::string& extra)
{
    return std::string("ALSOFT_DRIVERS=null ") + ORVEL_PLAYER_PROGRAM + " --bundle '" + bundle + "' --home '" +
           s_CommandRoot + "/home' " + extra;
}

size_t MainCommandLines(const std::string& text)
{
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

// How many lines of the text start with the prefix.
size_t PrefixedCount(const std::string& text, const std::string& prefix)
{
    size_t count = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        count += line.rfind(prefix, 0) == 0;
    return count;
}

class OrvelPlayerMainCommand : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-main-command-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_CommandRoot = pattern;
        for (const char* kind : {"", "--boot "})
            ASSERT_EQ(std::system((std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " " + kind + "'" + s_CommandRoot +
                                   (*kind != '\0' ? "/boot" : "/sample") + "' > /dev/null")
                                      .c_str()),
                      0);
    }
    static void TearDownTestSuite() { std::system(("rm -rf '" + s_CommandRoot + "'").c_str()); }
};

// The main command with this build's programs, in a build folder layout of its own (the bundle, the run folder
// and the last frame are written there); the command line, its folder in folder.
std::string MainCommandLine(const std::string& arguments, std::string& folder)
{
    folder = s_CommandRoot + "/build";
    const std::string player = ORVEL_PLAYER_PROGRAM, bundler = ORVEL_SAMPLE_BUNDLE_PROGRAM;
    const std::string build = player.substr(0, player.rfind("/Classes/"));
    std::system(("mkdir -p '" + folder + "/Classes' '" + folder + "/Tools' && ln -sf '" + player + "' '" + folder +
                 "/Classes/' && ln -sf '" + bundler + "' '" + build + "/Tools/orvel-game-server-peer' '" + folder + "/Tools/'")
                    .c_str());
    return "ORVEL_PLAYER_BUILD='" + folder + "' " + ORVEL_TEST_DATA_DIR + "/../Tools/run-player.sh " + arguments;
}

MainCommandRun MainCommandScript(const std::string& arguments, std::string& folder, const std::string& environment = "")
{
    return MainCommandShell(environment + MainCommandLine(arguments, folder));
}

TEST_F(OrvelPlayerMainCommand, PlaysTheGameAgainstTheLoopbackServerAndLeavesTheTableWithFishAndFlyingCoins)
{
    std::string folder;
    const MainCommandRun run = MainCommandScript("", folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    // The road walked to the coins, with a quiet log: no extension dump, no look-ups the engine does without,
    // nothing on standard error from a good run but the server's stop, and fewer lines than frames.
    for (const char* step : {"main road: signed in", "main road: table 1, seat 0", "main road: fish 5 spawned",
                             "main road: catch paid", "main road: coins burst"})
        EXPECT_NE(run.out.find(step), std::string::npos) << step << "\n" << run.out;
    EXPECT_EQ(run.out.find("GL_EXT_"), std::string::npos);
    EXPECT_EQ(run.out.find("Unable to find type"), std::string::npos);
    EXPECT_EQ(run.err.find("Not a JPEG"), std::string::npos) << run.err;
    EXPECT_EQ(run.out.find(std::string("ORVEL_GAME_SERVER_KEY")), std::string::npos);
    const size_t summary = run.out.find("Frames: ");
    ASSERT_NE(summary, std::string::npos) << run.out;
    const long long frames = std::stoll(run.out.substr(summary + 8));
    EXPECT_LT(MainCommandLines(run.out), size_t(frames)) << run.out;
    // What a person reads: no blank line, none of the engine's file-and-line trailers, no line glued to the next, no
    // warning that every run prints; a line that comes again and again four times, then counted.
    EXPECT_EQ(run.out.find("\n\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("(Filename:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("is not in the bundle"), std::string::npos) << run.out;
    // The bundle's textures are in formats the device takes as they are.
    EXPECT_EQ(run.out.find("no native support for texture format"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\ngetaddrinfo OK: 127.0.0.1 resolves to 127.0.0.1\n"), std::string::npos) << run.out;
    EXPECT_EQ(PrefixedCount(run.out, "main road: shot, seat 0, bullet "), 4u) << run.out;
    EXPECT_NE(run.out.find(" more like \"main road: shot, seat 0, bullet 0, cost 5\""), std::string::npos) << run.out;

    // The picture: mostly the table's water, coin pixels where the coins fly, and fish of other colours.
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&reader, (folder + "/last-frame.png").c_str()));
    reader.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(reader));
    ASSERT_TRUE(png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr));
    ASSERT_EQ(reader.width, 1334u);
    // A fish is drawn in greys under its kind's tint: its pixels are the tint times one grey level.
    auto fishPixel = [](const uint8_t* pixel) {
        for (int32_t kind = 0; kind < sampletable::kFishKinds; ++kind)
        {
            const std::array<float, 3> tint = sampletable::FishTint(kind);
            const size_t strongest = size_t(std::max_element(tint.begin(), tint.end()) - tint.begin());
            const double grey = double(pixel[strongest]) / double(tint[strongest]);
            bool fish = grey >= 120.0 && grey <= 256.0;
            for (size_t c = 0; c < 3; ++c)
                fish = fish && std::abs(double(pixel[c]) - grey * double(tint[c])) <= 6.0;
            if (fish)
                return true;
        }
        return false;
    };
    size_t coins = 0, fish = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    {
        for (const uint8_t(&colour)[3] : sampletable::kCoinColors)
            if (std::abs(rgb[i] - colour[0]) <= 12 && std::abs(rgb[i + 1] - colour[1]) <= 12 &&
                std::abs(rgb[i + 2] - colour[2]) <= 12)
            {
                ++coins;
                break;
            }
        fish += fishPixel(&rgb[i]) ? 1 : 0;
    }
    EXPECT_GT(coins, 100u) << "coins in flight";
    EXPECT_GT(fish, 300u) << "the fish";
}

// The main command with --window on a virtual X server: the table's 1334x750 screen scaled down to fit the
// server's 1024x768 display, the quick start clicked through the scale, then clicks that fire; closing the window
// ends the player and the server, exit 0.
TEST_F(OrvelPlayerMainCommand, InAWindowTheClicksReachTheGameThroughTheScaleAndFire)
{
    VirtualXServer server;
    if (server.Display().empty())
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES window system: the virtual X server (Xvfb) did not start";
    const std::string log = s_CommandRoot + "/window.log";
    std::string folder;
    const std::string command =
        "DISPLAY=" + server.Display() + " " + MainCommandLine("--window --verbose", folder) + " > '" + log + "' 2>&1";
    // A freshly started virtual server sometimes refuses its first clients: the run is tried again a few times.
    pid_t script = -1;
    int status = 0;
    bool ended = false;
    // Until the line is in the log or the run has ended, at whatever pace the machine goes (ctest's time-out bounds
    // a run that hangs).
    const auto waitFor = [&](const std::string& text, auto&& poke) {
        while (true)
        {
            const std::string now = MainCommandRead(log);
            if (now.find(text) != std::string::npos)
                return true;
            if (ended || now.find("orvel-player: no display") != std::string::npos)
                return false;
            ended = waitpid(script, &status, WNOHANG) == script;
            poke();
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    };
    // A run left behind by a failed check goes with its process group (the script, the player, the server).
    struct GroupStop
    {
        pid_t& group;
        ~GroupStop()
        {
            if (group > 0)
                kill(-group, SIGTERM);
        }
    } stop{script};
    bool shown = false;
    for (int attempt = 0; attempt < 5 && !shown; ++attempt)
    {
        script = fork();
        ASSERT_GE(script, 0);
        if (script == 0)
        {
            setpgid(0, 0);
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        setpgid(script, script);
        ended = false;
        shown = waitFor("Window: the 1334x750 screen at scale ", [] {});
        if (!shown)
        {
            kill(-script, SIGTERM);
            if (!ended)
                waitpid(script, nullptr, 0);
            script = -1;
            // A loaded machine's server can take a while to take clients: wait longer each time.
            std::this_thread::sleep_for(std::chrono::seconds(1 + attempt));
        }
    }
    if (!shown && MainCommandRead(log).find("orvel-player: no display") != std::string::npos)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES window system: the virtual X server took no clients: " << MainCommandRead(log);
    ASSERT_TRUE(shown) << MainCommandRead(log);
    const std::string xdotool = "DISPLAY=" + server.Display() + " xdotool ";
    const std::string output = MainCommandRead(log);
    const double scale = std::stod(output.substr(output.find(" at scale ") + 10));
    EXPECT_NEAR(scale, 0.9 * 1024 / 1334, 0.001);
    std::system((xdotool + "search --sync --onlyvisible --name orvel-player > '" + s_CommandRoot + "/window-id'").c_str());
    const std::string id = MainCommandRead(s_CommandRoot + "/window-id");
    const std::string window = id.substr(0, id.find('\n'));
    ASSERT_FALSE(window.empty());
    // The quick start (150 points left of its centre) and the table's aiming spot, in window points.
    const auto click = [&](int x, int y) {
        std::system((xdotool + "mousemove --window " + window + " " + std::to_string(std::lround(x * scale)) + " " +
                     std::to_string(std::lround(y * scale)) + " click 1 > /dev/null 2>&1")
                        .c_str());
    };
    int tick = 0;
    EXPECT_TRUE(waitFor("main road: table 1, seat 0", [&] {
        if (++tick % 10 == 0)
            click(517, 475);
    })) << MainCommandRead(log);
    EXPECT_TRUE(waitFor("main road: shot, seat 0", [&] {
        if (++tick % 5 == 0)
            click(667, 315);
    })) << MainCommandRead(log);
    ASSERT_TRUE(server.RequestClose(window));
    if (!ended)
        ASSERT_EQ(waitpid(script, &status, 0), script);
    script = -1;
    const std::string end = MainCommandRead(log);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << end;
    // The first click went down where the quick start is, in screen points within a window point.
    const size_t down = end.find("finger 0 phase 0 at (");
    ASSERT_NE(down, std::string::npos) << end;
    EXPECT_NEAR(std::stod(end.substr(down + 21)), 517.0, 1.0 / scale + 0.5) << end.substr(down, 60);
    EXPECT_NE(end.find("Frames: "), std::string::npos) << end;
    // The server is gone too: stopped by the script once the player has ended, or on its own when it saw the
    // player's connection close first (two processes: either may come first).
    const std::string serverLog = MainCommandRead(folder + "/PlayerRun/server.err");
    EXPECT_TRUE(serverLog.find("peer: stopped") != std::string::npos ||
                serverLog.find("the connection is closed") != std::string::npos)
        << serverLog;
}

TEST_F(OrvelPlayerMainCommand, DemoRunsTheDemoLevel)
{
    std::string folder;
    const MainCommandRun run = MainCommandScript("--demo", folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Frames: 300 presented"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Screen shot saved to " + folder + "/last-frame.png (750x1334)"), std::string::npos) << run.out;
    // Readable: each line that comes every frame four times, then counted; far fewer lines than frames.
    EXPECT_EQ(PrefixedCount(run.out, "SampleLogger Update "), 4u) << run.out;
    EXPECT_NE(run.out.find("(296 more like \"SampleLogger Update 1\""), std::string::npos) << run.out;
    EXPECT_LT(MainCommandLines(run.out), 300u) << run.out;
}

// The main road on OpenGL ES 3.0 for 3,000 frames past the first coins (the table goes on firing and fish come and
// go), however many frames the road took to get there: the buffer pool hands the buffers of objects that went back
// out to the ones that come, so the GL buffers made stay near the number alive at once. A pool that made a buffer
// for each new size or deleted what waited a second made over 800 here.
TEST_F(OrvelPlayerMainCommand, TheMainRoadMakesABoundedNumberOfGLBuffersInThreeThousandFrames)
{
    std::string folder;
    const MainCommandRun run =
        MainCommandScript("--graphics-api gles3 --stop-after-log 'main road: coins burst' 3000", folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("main road: coins burst"), std::string::npos) << run.out;
    const std::string pool = "Data buffer pool: frame ";
    const size_t at = run.out.find(pool);
    ASSERT_NE(at, std::string::npos) << run.out;
    unsigned frame = 0;
    long long made = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str() + at + pool.size(), "%u, %lld GL buffers made", &frame, &made), 2)
        << run.out.substr(at, 80);
    printf("main road, gles3: %lld GL buffers made in %u frames\n", made, frame);
    EXPECT_GT(frame, 3000u);
    EXPECT_GT(made, 0);
    EXPECT_LE(made, 400);
}

// Options given again: a stop of one's own replaces the main command's built-in one (awaited after it, it would
// never come), a level off the main road ends by itself, and each early picture waits for its own line.
TEST_F(OrvelPlayerMainCommand, RepeatedOptionsAndLevelsOffTheRoadEndByThemselves)
{
    std::string folder;
    // No frame budget: the seat comes after the server's answers, at whatever frame they reach the player.
    const MainCommandRun seated = MainCommandScript("--stop-after-log 'main road: table 1, seat 0' 5", folder);
    ASSERT_EQ(seated.status, 0) << seated.out << seated.err;
    EXPECT_NE(seated.out.find("main road: table 1, seat 0"), std::string::npos) << seated.out;
    EXPECT_EQ(seated.out.find("main road: coins burst"), std::string::npos) << seated.out;

    const MainCommandRun periphery = MainCommandScript("--level Periphery", folder);
    ASSERT_EQ(periphery.status, 0) << periphery.out << periphery.err;
    EXPECT_NE(periphery.out.find("Frames: 300 presented"), std::string::npos) << periphery.out;

    const std::string first = s_CommandRoot + "/early-2.png", second = s_CommandRoot + "/early-4.png";
    const MainCommandRun pictures = MainCommandShell(MainCommandPlayer(
        s_CommandRoot + "/sample", "--frames 8 --early-screenshot '" + first + "' 'SampleLogger Update 2' 0 --early-screenshot '" +
                                       second + "' 'SampleLogger Update 4' 0"));
    ASSERT_EQ(pictures.status, 0) << pictures.out << pictures.err;
    for (const std::string& picture : {first, second})
        EXPECT_EQ(std::system(("test -s '" + picture + "'").c_str()), 0) << picture << "\n" << pictures.out;
}

// The tutorial room with the main command's own taps: they follow the guide from its mask to the pointer on the
// picked fish, through every step to the shot whose hit brings the final hint, and the finish button ends the room
// at the server and the run. The frame limit is the command's own, given here so that a guide left waiting ends
// the run early.
TEST_F(OrvelPlayerMainCommand, TheTutorialRunsToItsFinishWithTheBuiltInTaps)
{
    std::string folder;
    const MainCommandRun run = MainCommandScript("--lobby-level Tutorial --frames 6000", folder);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    size_t at = 0;
    for (const char* step : {"SampleRoomEntry: loading the level Tutorial", "tutorial guide: started",
                             "tutorial guide: step 2 shows TutorialGuideRoot/TargetPointer",
                             "tutorial guide: the target pointer was tapped", "tutorial guide: step 11 shows TouchArea",
                             "main road: coins burst, seat 0", "tutorial guide: the final panel", "tutorial guide: finished"})
    {
        at = run.out.find(step, at);
        ASSERT_NE(at, std::string::npos) << step << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("Exception"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Frames: 6000 presented"), std::string::npos) << run.out;
    const std::string frames = MainCommandRead(folder + "/PlayerRun/server-frames.log");
    EXPECT_NE(frames.find(R"("command":"roomSceneText","data":[{"string":"1"}])"), std::string::npos) << frames;
}

// The tour of the panels (--tour), in parts that each fit a test's time on a slow machine: every panel of the legs
// run logs its line with the server's answer and leaves its picture, and the run exits 0.
void MainCommandTourPart(const char* legs, const std::vector<std::pair<std::string, std::string>>& panels)
{
    std::string folder;
    const MainCommandRun run = MainCommandScript(std::string("--tour"), folder, std::string("ORVEL_TOUR_LEGS=") + legs + " ");
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    for (const auto& [panel, answer] : panels)
    {
        const size_t line = run.out.find("tour: " + panel + ": ");
        ASSERT_NE(line, std::string::npos) << panel << "\n" << run.out;
        EXPECT_NE(run.out.substr(line, run.out.find('\n', line) - line).find(answer), std::string::npos) << panel << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("failed"), std::string::npos) << run.out;
}

// The channel leg signs in through the outside channel (mode 3) rather than the quick start: the server's login of
// the credential's account, the store payment it reports paid by the server, and that account's shop purchase
// through the pay choice paid from its gold.
TEST_F(OrvelPlayerMainCommand, TheTourOpensTheLobbyMenuPanelsTheBankAndSignsInAndPaysThroughTheChannel)
{
    MainCommandTourPart("lobby,bank,channel",
                        {{"daily-bonus", "claim sent (600, 0, 3)"}, {"mail", "mail: text 5607"},
                         {"ranks", "kind 1 shows 7 rows"}, {"settings", "settings: saved"}, {"bank", "bank: text 2060"},
                         {"channel-sign-in", "signed in, user"}, {"channel-payment", "gold 6000"},
                         {"catalogue", "tab 3 shows 3 entries"}, {"pay-choice", "product 21 sent; player bar: , level 2, gold 6400"},
                         {"web-page", "page opened"}});
}

TEST_F(OrvelPlayerMainCommand, TheTourGivesSellsTakesFromTheListsBindsTheAccountAndSignsUpAPhone)
{
    // The sign-up leg ends with the phone form's code countdown still running: the player's exit lets it go.
    MainCommandTourPart("bag,sale,lists,forms,sign-up",
                        {{"bag-gift", "bag panel: text 6005"},
                         {"profile", "sent Annie, choice 0; Profile: name Annie, choice 0, account name Ann; profile: shown for Annie"},
                         {"bag-sale", "sell view: sold"},
                         {"paired-lists", "paired lists: text 4830"}, {"exchange-form", "entry 101 of list A asked for"},
                         {"account-binding", "bind: confirmed"}, {"two-field-form", "form: text 6108"},
                         {"phone-sign-up", "account: sign-up sent; signed in, user 2"}});
}

TEST_F(OrvelPlayerMainCommand, TheTourDrawsBuysAndPlaysTheTablesPanels)
{
    MainCommandTourPart("draw,shop,table,practice",
                        {{"lucky-draw", "draw: 5 coins fly"}, {"shop", "purchase succeeded"},
                         {"target-lock", "seat 0 locks fish 30; seat 0 releases fish 30"},
                         {"table-chat", "chat line of seat 0"}, {"guns", "gun 0 at level 1"}, {"item-popup", "shows item 41"},
                         {"special-gun", "cost 0"}, {"practice-table", "the notice banner is shown"}});
}


// The log's levels: quiet prints warnings and errors only, verbose adds the dump and the engine's full form, a log
// file gets the full form of what is printed, warnings and errors go to standard error as well.
TEST_F(OrvelPlayerMainCommand, QuietVerboseAndTheLogFile)
{
    const std::string sample = s_CommandRoot + "/sample";
    const MainCommandRun plain = MainCommandShell(MainCommandPlayer(sample, "--frames 5 --log '" + s_CommandRoot + "/copy.log'"));
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out.find("GL_EXT_"), std::string::npos);
    EXPECT_NE(plain.out.find("Launch picture"), std::string::npos) << plain.out;
    // The file has the engine's, the scripts' and the player's lines (the host layer's own prints are not log lines).
    const std::string copy = MainCommandRead(s_CommandRoot + "/copy.log");
    for (const char* line : {"Launch picture", "SampleLogger Update 5", "Frames: 5 presented"})
        EXPECT_NE(copy.find(line), std::string::npos) << line << "\n" << copy;
    EXPECT_NE(plain.err.find("SampleLogger warns once"), std::string::npos) << "a script's warning\n" << plain.err;
    EXPECT_EQ(plain.err.find("Launch picture"), std::string::npos) << plain.err;
    // The console holds what a person reads; the file and verbose hold the engine's full form.
    EXPECT_EQ(plain.out.find("(Filename:"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("\n\n"), std::string::npos) << plain.out;
    EXPECT_EQ(plain.out.find("\nSampleLogger:Update()\n"), std::string::npos) << plain.out;
    EXPECT_NE(copy.find("(Filename:"), std::string::npos) << copy;
    EXPECT_NE(copy.find("SampleLogger Update 5\nSampleLogger:Update()\n"), std::string::npos) << copy;

    // Into a pipe (as into a terminal) the host layer copies the console to the system log as well; the log's
    // levels hold there too.
    const MainCommandRun piped = MainCommandShell(MainCommandPlayer(sample, "--frames 5") + " | cat");
    ASSERT_EQ(piped.status, 0) << piped.err;
    EXPECT_EQ(piped.out.find("Unable to find type"), std::string::npos);
    EXPECT_NE(piped.out.find("Frames: 5 presented"), std::string::npos) << piped.out;

    const MainCommandRun verbose = MainCommandShell(MainCommandPlayer(sample, "--frames 5 --verbose"));
    ASSERT_EQ(verbose.status, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("GL_EXT_"), std::string::npos);
    EXPECT_NE(verbose.out.find("Unable to find type"), std::string::npos);
    EXPECT_NE(verbose.out.find("(Filename:"), std::string::npos);

    const MainCommandRun quiet = MainCommandShell(MainCommandPlayer(sample, "--frames 5 --quiet"));
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    // Quiet: the warnings and errors alone.
    EXPECT_EQ(quiet.out, "SampleLogger warns once from its first update\n") << quiet.out;

    // The player's own lines, not only the engine's console, can be awaited.
    const MainCommandRun awaited = MainCommandShell(MainCommandPlayer(sample, "--frames 100 --stop-after-log 'Screen is ' 2"));
    ASSERT_EQ(awaited.status, 0) << awaited.err;
    EXPECT_NE(awaited.out.find("Screen is 750x1334 at frame 1\n"), std::string::npos) << awaited.out;
    EXPECT_NE(awaited.out.find("Frames: 3 presented"), std::string::npos) << awaited.out;

    const MainCommandRun version = MainCommandShell(std::string(ORVEL_PLAYER_PROGRAM) + " --version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("orvel-player 1.6.0 (", 0), 0u) << version.out;
}

TEST_F(OrvelPlayerMainCommand, SigtermEndsTheRunAsItsLastFrameWithTheScreenShotAndExitZero)
{
    const std::string shot = s_CommandRoot + "/stopped.png";
    const std::string log = s_CommandRoot + "/stopped.log";
    const pid_t player = fork();
    ASSERT_GE(player, 0);
    if (player == 0)
    {
        const std::string command = "exec env " + MainCommandPlayer(s_CommandRoot + "/sample", "--screenshot '" + shot + "'") +
                                    " > '" + log + "' 2>&1";
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // Once the frames run (the sample's script has had its first update), the signal; however long the start takes.
    int status = 0;
    bool ended = false;
    while (!ended && MainCommandRead(log).find("SampleLogger Update 1") == std::string::npos)
    {
        ended = waitpid(player, &status, WNOHANG) == player;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(ended) << MainCommandRead(log);
    ASSERT_EQ(kill(player, SIGTERM), 0);
    ASSERT_EQ(waitpid(player, &status, 0), player);
    const std::string output = MainCommandRead(log);
    ASSERT_TRUE(WIFEXITED(status)) << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    const size_t stopping = output.find("Stopping at frame ");
    ASSERT_NE(stopping, std::string::npos) << output;
    const size_t terminate = output.find("applicationWillTerminate", stopping);
    EXPECT_NE(terminate, std::string::npos) << output;
    EXPECT_NE(output.find("Screen shot saved to " + shot, stopping), std::string::npos) << output;
    EXPECT_NE(output.find("Frames: ", stopping), std::string::npos) << output;
}

TEST_F(OrvelPlayerMainCommand, LevelStartsAtTheNamedLevel)
{
    const MainCommandRun run = MainCommandShell(MainCommandPlayer(s_CommandRoot + "/boot", "--frames 30 --level signin"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("SampleSceneStep: started in level 1"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("SampleSceneStep: started in level 0"), std::string::npos) << run.out;
}

// Every case: its exit status, and the stream whose text names the file (or option) and the reason.
TEST_F(OrvelPlayerMainCommand, ErrorsNameTheFileAndTheReason)
{
    const std::string root = s_CommandRoot, sample = root + "/sample";
    const std::string picture = root + "/picture/LaunchImage-800-667h@2x.png";
    ASSERT_EQ(std::system(("mkdir -p '" + root + "/empty' && cp -r '" + sample + "' '" + root + "/cut' && truncate -s 100 '" +
                           root + "/cut/Data/mainData' && touch '" + root + "/plain-file' && cp -r '" + sample + "' '" + root +
                           "/resources' && truncate -s 300 '" + root + "/resources/Data/orvel default resources' && cp -r '" +
                           sample + "' '" + root + "/picture' && truncate -s 200 '" + picture + "' && cp -r '" + root +
                           "/boot' '" + root + "/level' && truncate -s 300 '" + root + "/level/Data/level0'")
                              .c_str()),
              0);
    // Channel scripts whose second line waits for a log line it does not quote, or for no number of frames.
    const std::string unquoted = root + "/channel-unquoted.txt", uncounted = root + "/channel-uncounted.txt";
    std::ofstream(unquoted) << "frame 5 entry 2 0\nafter-log \"seat 0 20 entry 4 0\n";
    std::ofstream(uncounted) << "# a payment\nafter-log \"seat 0\" soon entry 4 0\n";
    struct Case
    {
        const char* name;
        std::string command;
        int status;
        bool onError; // the text is on standard error (else standard output)
        std::vector<std::string> texts;
    };
    const std::string bundler = ORVEL_SAMPLE_BUNDLE_PROGRAM;
    std::string folder;
    const Case cases[] = {
        {"missing bundle", MainCommandPlayer(root + "/none", "--frames 1"), 1, true,
         {"the bundle folder '" + root + "/none' is missing"}},
        {"empty bundle", MainCommandPlayer(root + "/empty", "--frames 1"), 1, true,
         {"'" + root + "/empty' has no Data/mainData and Data/Managed/Metadata/global-metadata.dat"}},
        {"bundle that is a file", MainCommandPlayer(root + "/plain-file", "--frames 1"), 1, true,
         {"'" + root + "/plain-file' is a file, not a folder"}},
        {"truncated main data", MainCommandPlayer(root + "/cut", "--frames 1"), 1, true,
         {"'" + root + "/cut/Data/mainData': truncated: the header gives ", "the file has 100 (at offset 100)"}},
        {"damaged resources", MainCommandPlayer(root + "/resources", "--frames 2"), 0, true,
         {"The built-in resources cannot be read: '" + root + "/resources/Data/orvel default resources': truncated: ",
          "the file has 300 (at offset 300)"}},
        // Levels load in the background: the runs end a frame after the awaited line (the frame cap only bounds
        // a run whose line never comes), so a loaded machine cannot end them first.
        {"damaged level", MainCommandPlayer(root + "/level", "--frames 2000 --frame-time 0.0166667 --give-up-after 1"), 1, true,
         {"The level 'SignIn' cannot be read: '" + root + "/level/Data/level0': truncated: ",
          "; write the bundle again with orvel-sample-bundle"}},
        {"truncated launch picture", MainCommandPlayer(root + "/picture", "--frames 2"), 0, true,
         {"Launch picture LaunchImage-800-667h@2x.png is damaged: '" + picture +
          "': the PNG data of 200 bytes is truncated or damaged"}},
        {"screen shot into a missing folder", MainCommandPlayer(sample, "--frames 2 --screenshot '" + root + "/no/shot.png'"),
         1, true, {"no screen shot was stored in '" + root + "/no/shot.png'"}},
        {"folder as touch script", MainCommandPlayer(sample, "--frames 1 --touch-script '" + root + "'"), 2, true,
         {root + ": cannot read the touch script: it is a folder"}},
        {"folder as sensor script", MainCommandPlayer(sample, "--frames 1 --sensor-script '" + root + "'"), 2, true,
         {root + ": cannot read the sensor script: it is a folder"}},
        {"folder as notification script", MainCommandPlayer(sample, "--frames 1 --notification-script '" + root + "'"), 2,
         true, {root + ": cannot read the notification script: it is a folder"}},
        {"tap without a point", MainCommandPlayer(sample, "--frames 1 --tap-after-log 'seat 0' 5 12 high"), 2, true,
         {"--tap-after-log wants a text, a frame count and a point X Y, not 'seat 0' '5' '12' 'high'"}},
        {"tap outside the view", MainCommandPlayer(sample, "--frames 1 --size 320x240 --tap-after-log 'seat 0' 5 400 10"), 2,
         true, {"--tap-after-log: the point lies outside the 320 x 240 view"}},
        {"key that is no key", MainCommandPlayer(sample, "--frames 1 --key-after-log 'seat 0' 5 nokey"), 2, true,
         {"--key-after-log wants a text, a frame count and a key (a key code from 1 to 569 or a key name), not 'seat 0' "
          "'5' 'nokey'"}},
        {"channel report after an unquoted log text", MainCommandPlayer(sample, "--frames 1 --channel-script '" + unquoted + "'"),
         2, true,
         {unquoted + ":2: \"after-log\" wants a log text in double quotes, then a frame count and a command"}},
        {"channel report after no frame count", MainCommandPlayer(sample, "--frames 1 --channel-script '" + uncounted + "'"), 2,
         true, {uncounted + ":2: the frames after the log line must be a number from 1, not \"soon\""}},
        {"unknown level", MainCommandPlayer(sample, "--frames 1 --level Nowhere"), 2, true,
         {"the bundle has no level 'Nowhere'; its levels: "}},
        {"unwritable log file", MainCommandPlayer(sample, "--frames 1 --log '" + root + "/no/log.txt'"), 2, true,
         {"cannot write the log file '" + root + "/no/log.txt': No such file or directory"}},
        {"main command whose player fails", MainCommandLine("--frame-time 5", folder), 2, true,
         {"--frame-time wants seconds above 0 and up to 1, not '5'"}},
        {"sample bundle help", bundler + " --help", 0, false, {"usage: orvel-sample-bundle"}},
        {"sample bundle unknown option", bundler + " --bogus '" + root + "/x'", 2, true,
         {"unknown option '--bogus'", "usage: orvel-sample-bundle"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const MainCommandRun run = MainCommandShell(c.command);
        EXPECT_EQ(run.status, c.status) << run.out << run.err;
        for (const std::string& text : c.texts)
            EXPECT_NE((c.onError ? run.err : run.out).find(text), std::string::npos) << text << "\n" << run.out << run.err;
    }
    // The engine's own texts stay, after the line that names the file.
    const MainCommandRun cut = MainCommandShell(MainCommandPlayer(root + "/cut", "--frames 1"));
    EXPECT_NE(cut.out.find("Could..... not preload global game manager #0"), std::string::npos) << cut.out;
    EXPECT_EQ(std::system("test ! -e ./--help"), 0) << "no bundle named after the option";
}

// Flips count bytes of the file from offset on (bad input made from the generated bundle, as a disk would).
void MainCommandFlipBytes(const std::string& path, size_t offset, size_t count)
{
    std::string bytes = MainCommandRead(path);
    for (size_t i = offset; i < offset + count && i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(~bytes[i]);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The pixels of a screen shot in the sample buttons' colour (the message box's OK button is one); 0 when there is
// no picture.
size_t MainCommandButtonPixels(const std::string& path)
{
    png_image reader{};
    reader.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&reader, path.c_str()))
        return 0;
    reader.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(reader));
    if (!png_image_finish_read(&reader, nullptr, rgb.data(), 0, nullptr))
        return 0;
    size_t count = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        count += std::abs(rgb[i] - sampleuiscene::kButtonColor[0]) <= 6 && std::abs(rgb[i + 1] - sampleuiscene::kButtonColor[1]) <= 6 &&
                 std::abs(rgb[i + 2] - sampleuiscene::kButtonColor[2]) <= 6;
    return count;
}

// Every failure the run cannot go on from ends it by itself, the seconds of --give-up-after on the stepped clock
// after the game showed it (long before the frame cap), with status 1 and one line of the player on standard error
// naming the file or the server and the reason; a damaged file's line says how the bundle is written again. Where
// the game could show it, the last frame is its message box.
TEST_F(OrvelPlayerMainCommand, AFailureEndsTheRunWithStatusOneAndOneLineNamingTheFileOrTheServer)
{
    const std::string root = s_CommandRoot, boot = root + "/boot";
    for (const char* copy : {"signin", "lobby", "table", "main", "meta"})
        ASSERT_EQ(std::system(("rm -rf '" + root + "/" + copy + "' && cp -r '" + boot + "' '" + root + "/" + copy + "'").c_str()), 0);
    ASSERT_EQ(truncate((root + "/signin/Data/level0").c_str(), 300), 0);
    ASSERT_EQ(truncate((root + "/lobby/Data/level1").c_str(), 300), 0);
    // Into the table level's table of types and objects; into the main data's gun-level table.
    MainCommandFlipBytes(root + "/table/Data/level2", 100, 64);
    const size_t gunLevels = MainCommandRead(root + "/main/Data/mainData").find("1\t1.0\t0.5\t12");
    ASSERT_NE(gunLevels, std::string::npos);
    MainCommandFlipBytes(root + "/main/Data/mainData", gunLevels + 64, 64);
    MainCommandFlipBytes(root + "/meta/Data/Managed/Metadata/global-metadata.dat", 2000, 64);

    GameServerPeer::PeerSettings refusing = PeerTest::MakePlayerRunSettings();
    refusing.session.mode = GameServerPeer::SessionMode::kRefuse;
    refusing.session.refuseText = "The tables are closed for the night";
    PeerTest::RunningPeer peer(std::move(refusing));
    ASSERT_EQ(peer.StartError(), "");

    const std::string steps = "--frames 3000 --frame-time 0.0166667 --give-up-after 3 --screenshot '" + root + "/failed.png' ";
    // A case whose last frame is not looked at draws half the phone's screen, of the same shape: the line, the status
    // and the frame count it checks do not depend on the pixels.
    const std::string unlooked = "--size 375x667 " + steps;
    const std::string advice = "; write the bundle again with orvel-sample-bundle (--boot for the game's)";
    struct Case
    {
        const char* name;
        std::string command;
        std::string line; // the start of the player's line on standard error
        std::string more; // and what else it holds
        bool frames;      // whether frames ran before the end
        bool box = false; // whether the last frame is the game's message box
    };
    const Case cases[] = {
        // Asked for by the boot level, which stays with the box; the first level asked for, which the boot level
        // stands in for with the box.
        {"truncated sign-in level", MainCommandPlayer(root + "/signin", steps),
         "orvel-player: The level 'SignIn' cannot be read: '" + root + "/signin/Data/level0': truncated: the header gives ",
         advice, true, true},
        {"truncated lobby", MainCommandPlayer(root + "/lobby", steps + "--level Lobby"),
         "orvel-player: The level 'Lobby' cannot be read: '" + root + "/lobby/Data/level1': truncated: the header gives ",
         advice, true, true},
        {"damaged table", MainCommandPlayer(root + "/table", steps + "--level Table"),
         "orvel-player: the file '" + root + "/table/Data/level2' is damaged: its table of types and objects after the "
                                             "header does not parse",
         advice, true, true},
        {"damaged main data", MainCommandPlayer(root + "/main", steps),
         "orvel-player: the game could not start: BootController.Start raised System.FormatException: Gun levels asset "
         "\"gun_levels\", ",
         "", true, true},
        {"damaged metadata", MainCommandPlayer(root + "/meta", steps),
         "The metadata file '" + root + "/meta/Data/Managed/Metadata/global-metadata.dat' is damaged: ", "", false},
        {"unreachable server",
         "ORVEL_GAME_SERVER_KEY=0123456789abcdef ORVEL_GAME_SERVER_DOCUMENT_URL=http://127.0.0.1:9/servers "
         "ORVEL_GAME_SERVER_DOCUMENT=\"$(printf 'host 127.0.0.1:9\\nupdate http://127.0.0.1/update')\" " +
             MainCommandPlayer(boot, unlooked),
         // Nothing listens on port 9: the document is not fetched, and its fallback's server refuses.
         "orvel-player: the game server at 127.0.0.1 port 9 refused the connection; the message box says \"", "", true},
        // Nor does any answer the document's address, and there is no fallback document: no server is known.
        {"no server document", "ORVEL_GAME_SERVER_KEY=0123456789abcdef ORVEL_GAME_SERVER_DOCUMENT_URL=http://127.0.0.1:9/servers " +
                                   MainCommandPlayer(boot, unlooked),
         "orvel-player: the server document at http://127.0.0.1:9/servers could not be fetched: ",
         "; the message box says \"", true},
        {"refused session",
         "ORVEL_GAME_SERVER_DOCUMENT_URL='http://127.0.0.1:" + std::to_string(peer.DocumentPort()) +
             "/servers' ORVEL_GAME_SERVER_KEY='" + PeerTest::kTestKey + "' " + MainCommandPlayer(boot, unlooked),
         "orvel-player: the game server at 127.0.0.1 port ", " refused the session: \"The tables are closed for the night\"",
         true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::remove((root + "/failed.png").c_str());  // each case's own last frame
        const MainCommandRun run = MainCommandShell(c.command);
        EXPECT_EQ(run.status, 1) << run.out << run.err;
        // One line names it; the others on standard error are the engine's own warnings and errors.
        size_t named = 0;
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);)
            if (line.rfind(c.line, 0) == 0)
            {
                ++named;
                EXPECT_NE(line.find(c.more), std::string::npos) << line;
            }
        EXPECT_EQ(named, 1u) << run.err;
        const size_t summary = run.out.find("Frames: ");
        if (!c.frames)
            continue;
        ASSERT_NE(summary, std::string::npos) << run.out;
        // The failure's box stays up for the three seconds asked for on the stepped clock, 180 frames; the road to
        // it is short.
        const long long frames = std::stoll(run.out.substr(summary + 8));
        EXPECT_GE(frames, 180) << run.out;
        EXPECT_LT(frames, 1000) << run.out;
        if (c.box)
            EXPECT_GT(MainCommandButtonPixels(root + "/failed.png"), 4000u) << "the message box's OK button\n" << run.out;
    }
}
} // namespace
