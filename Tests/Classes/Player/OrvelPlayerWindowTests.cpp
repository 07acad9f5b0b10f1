// orvel-player --window on a virtual X server the tests start: the window's frames and screen shot, a click
// that reaches the engine as one touch, keys typed into a focused text field, and a resize and a close request
// that reach the engine's screen and quit path.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <memory>
#include <vector>

#include "Tests/Support/VirtualXServer.h"
#include "Tests/Support/GraphicsSkip.h"

extern char** environ;

namespace
{
std::string s_WindowRoot;
std::unique_ptr<VirtualXServer> s_Server;
std::string s_Display; // ":N" of the virtual server, empty when none could be started

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunShell(const std::string& command)
{
    const int status = std::system(command.c_str());
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t Spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

std::string PlayerCommand(const std::string& extra)
{
    return "DISPLAY=" + s_Display + " " + ORVEL_PLAYER_PROGRAM + " --bundle '" + s_WindowRoot + "/bundle' --home '" + s_WindowRoot +
           "/home' " + extra;
}

// Starts the player in the background; its output goes to log.
pid_t StartPlayer(const std::string& extra, const std::string& log)
{
    return Spawn({"sh", "-c", "exec env " + PlayerCommand(extra) + " > '" + log + "' 2>&1"});
}

// However long it takes: a player that never ends is ctest's time-out.
int WaitForExit(pid_t pid)
{
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Until the player's log shows what seen looks for (true) or the player has ended (false, its exit status in
// *exited), however long that takes.
template <typename Seen>
bool WaitForLog(pid_t player, const std::string& log, Seen&& seen, int* exited)
{
    while (!seen(ReadAll(log)))
    {
        int status = 0;
        if (waitpid(player, &status, WNOHANG) == player)
        {
            *exited = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return seen(ReadAll(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// The window id of the player process once its window is shown.
std::string FindWindow(pid_t player)
{
    const std::string out = s_WindowRoot + "/window-id";
    if (RunShell("DISPLAY=" + s_Display + " xdotool search --sync --onlyvisible --pid " + std::to_string(player) +
                 " --name orvel-player > '" + out + "'") != 0)
        return std::string();
    std::string id = ReadAll(out);
    const size_t end = id.find('\n');
    return end == std::string::npos ? id : id.substr(0, end);
}

class OrvelPlayerWindow : public testing::Test
{
public:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/orvel-player-window-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        s_WindowRoot = pattern;
        ASSERT_EQ(RunShell(std::string(ORVEL_SAMPLE_BUNDLE_PROGRAM) + " '" + s_WindowRoot + "/bundle' > /dev/null"), 0);
        s_Server = std::make_unique<VirtualXServer>();
        s_Display = s_Server->Display();
    }
    static void TearDownTestSuite()
    {
        s_Server.reset();
        RunShell("rm -rf '" + s_WindowRoot + "'");
    }

protected:
    void SetUp() override
    {
        if (s_Display.empty())
            ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES window system: the virtual X server (Xvfb) did not start";
    }
};
} // namespace

TEST_F(OrvelPlayerWindow, RunsItsFramesInTheWindowAndSavesTheScreenShotOfItsSize)
{
    const std::string shot = s_WindowRoot + "/window.png";
    const std::string log = s_WindowRoot + "/window.log";
    ASSERT_EQ(RunShell(PlayerCommand("--window 320x480 --frames 30 --screenshot '" + shot + "' > '" + log + "' 2>&1")), 0) << ReadAll(log);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str()));
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 480u);
    png_image_free(&image);
    EXPECT_NE(ReadAll(log).find("the engine's screen is 320x480"), std::string::npos);
}

TEST_F(OrvelPlayerWindow, AClickIsOneTouchThatBeginsAndEnds)
{
    const std::string log = s_WindowRoot + "/click.log";
    const pid_t player = StartPlayer("--window 320x480 --verbose", log);
    ASSERT_GT(player, 0);
    const std::string window = FindWindow(player);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(RunShell("DISPLAY=" + s_Display + " xdotool mousemove --window " + window + " 100 200 click 1"), 0);
    // Once the engine has seen the finger go and a frame after that, the window is closed.
    int exited = -3;
    EXPECT_TRUE(WaitForLog(player, log, [](const std::string& text) {
        const size_t lifted = text.find("finger 0 phase 3");
        return lifted != std::string::npos && text.find(": 0\n", lifted) != std::string::npos;
    }, &exited)) << ReadAll(log);
    ASSERT_EQ(exited, -3) << "the player ended by itself\n" << ReadAll(log);
    ASSERT_TRUE(s_Server->RequestClose(window));
    ASSERT_EQ(WaitForExit(player), 0) << ReadAll(log);
    const std::string output = ReadAll(log);
    // Window points (100, 200) are screen pixels (100, 480 - 200).
    const size_t began = output.find("finger 0 phase 0 at (100.0, 280.0)");
    const size_t ended = output.find("finger 0 phase 3 at (100.0, 280.0)");
    ASSERT_NE(began, std::string::npos) << output;
    ASSERT_NE(ended, std::string::npos) << output;
    EXPECT_LT(began, ended);
    EXPECT_EQ(output.find("phase 0", ended), std::string::npos) << "one touch only\n" << output;
    EXPECT_EQ(output.find("phase 3", ended + 10), std::string::npos) << "it ends once\n" << output;
    EXPECT_NE(output.find(": 0\n", ended), std::string::npos) << "no finger after it";
}

TEST_F(OrvelPlayerWindow, ResizingReachesTheScreenAndClosingQuitsWithZero)
{
    const std::string log = s_WindowRoot + "/resize.log";
    const pid_t player = StartPlayer("--window 320x480", log); // no frame limit: only the close ends it
    ASSERT_GT(player, 0);
    const std::string window = FindWindow(player);
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(RunShell("DISPLAY=" + s_Display + " xdotool windowsize --sync " + window + " 480 320"), 0);
    // Closed once the engine has taken the new size, however long that takes.
    int exited = -3;
    EXPECT_TRUE(WaitForLog(player, log, [](const std::string& text) { return text.find("Screen is 480x320") != std::string::npos; },
                           &exited))
        << ReadAll(log);
    ASSERT_EQ(exited, -3) << "the player ended by itself\n" << ReadAll(log);
    ASSERT_TRUE(s_Server->RequestClose(window));
    EXPECT_EQ(WaitForExit(player), 0) << ReadAll(log);
    const std::string output = ReadAll(log);
    const size_t first = output.find("Screen is 320x480");
    const size_t resized = output.find("Screen is 480x320");
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_NE(resized, std::string::npos) << output;
    EXPECT_LT(first, resized);
}

// Keys pressed on the window's keyboard are the host's: a tab focuses the "GUI Demo" level's first text field
// and the letters typed after it (a capital with shift) reach that field without the on-screen keyboard. The
// window takes the focus and the tab goes down while the player is stopped, as a busy one is, and the tab is held
// for 60 of its frames after (a window paces them at 60 a second at most): the window system then reports the tab's
// press again as a repeat, which once moved the focus on to the second field.
TEST_F(OrvelPlayerWindow, KeysTypedOnTheWindowReachTheFocusedTextField)
{
    const std::string log = s_WindowRoot + "/typing.log";
    const pid_t player = StartPlayer("--window 480x320 --level 'GUI Demo'", log);
    ASSERT_GT(player, 0);
    const std::string window = FindWindow(player);
    ASSERT_FALSE(window.empty());
    // The keys go once the level's GUI runs; its receiver logs a line each frame.
    const std::string frameLine = "SampleGUIReceiver A: ";
    const auto frameLines = [&](const std::string& text) {
        size_t count = 0;
        for (size_t at = text.find(frameLine); at != std::string::npos; at = text.find(frameLine, at + 1))
            ++count;
        return count;
    };
    int exited = -3;
    ASSERT_TRUE(WaitForLog(player, log, [&](const std::string& text) { return frameLines(text) > 0; }, &exited))
        << ReadAll(log);
    ASSERT_EQ(kill(player, SIGSTOP), 0);
    const size_t stoppedAt = frameLines(ReadAll(log));
    const int pressed = RunShell("DISPLAY=" + s_Display + " xdotool windowfocus --sync " + window + " keydown Tab");
    ASSERT_EQ(kill(player, SIGCONT), 0);
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(WaitForLog(player, log, [&](const std::string& text) { return frameLines(text) >= stoppedAt + 60; }, &exited))
        << ReadAll(log);
    EXPECT_EQ(RunShell("DISPLAY=" + s_Display + " xdotool keyup Tab type Hi"), 0);
    // Typing that reached the other field ends the wait as well, so that the case fails at once, naming it.
    EXPECT_TRUE(WaitForLog(player, log, [](const std::string& text) {
        return text.find("field 1 typed Hi\n") != std::string::npos || text.find("field 2 typed Hi\n") != std::string::npos;
    }, &exited)) << ReadAll(log);
    EXPECT_NE(ReadAll(log).find("field 1 typed Hi\n"), std::string::npos) << "the tab focused another field\n" << ReadAll(log);
    ASSERT_EQ(exited, -3) << "the player ended by itself\n" << ReadAll(log);
    ASSERT_TRUE(s_Server->RequestClose(window));
    EXPECT_EQ(WaitForExit(player), 0) << ReadAll(log);
    const std::string output = ReadAll(log);
    EXPECT_LT(output.find("field 1 typed H\n"), output.find("field 1 typed Hi\n")) << output;
    EXPECT_EQ(output.find("keyboard opened"), std::string::npos) << output;
}

// The server hands its display number back through fd 3, also when the test process has that fd free (the
// pipe then takes it, and the server's copy must not replace it).
TEST(VirtualXServerStart, GivesADisplayWhenFd3IsFree)
{
    if (RunShell("command -v Xvfb > /dev/null") != 0)
        ORVEL_SKIP_WITHOUT_GRAPHICS() << "no OpenGL ES window system: Xvfb is not installed";
    const int flags = fcntl(3, F_GETFD);
    const int saved = flags >= 0 ? fcntl(3, F_DUPFD_CLOEXEC, 10) : -1;
    if (saved >= 0)
        close(3);
    std::string display;
    {
        VirtualXServer server;
        display = server.Display();
    }
    if (saved >= 0)
    {
        dup2(saved, 3);
        fcntl(3, F_SETFD, flags);
        close(saved);
    }
    EXPECT_FALSE(display.empty());
}

TEST(OrvelPlayerWindowWithoutDisplay, RefusesWithOneLineAndExitCodeTwo)
{
    // A folder of this run's own: runs from several build trees on one machine must not share the log.
    char folder[] = "/tmp/orvel-player-no-display-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string log = std::string(folder) + "/player.log";
    const int code = RunShell(std::string("env -u DISPLAY ") + ORVEL_PLAYER_PROGRAM + " --bundle /nonexistent --window > '" + log + "' 2>&1");
    EXPECT_EQ(code, 2);
    EXPECT_EQ(ReadAll(log), "orvel-player: no display: use the headless mode or set DISPLAY\n");
    std::remove(log.c_str());
    rmdir(folder);
}
