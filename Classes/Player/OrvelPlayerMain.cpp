// orvel-player: launches the host layer on an application bundle and drives its frames, headless on an
// off-screen surface or in a window, with touches from a script or the window.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Orvel/AssetDeviceObjects.h"
#include "Classes/Orvel/DeviceContextLoss.h"
#include "Classes/Orvel/DisplayManager.h"
#include "Classes/Orvel/GlesHelper.h"
#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/Orvel/MotionSensors.h"
#include "Classes/OrvelAppController.h"
#include "Classes/OrvelHostLayer.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelFrameDriver.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Bcl/Random.h"
#include "Runtime/ScriptBindings/ScriptRandom.h"
#include "Classes/Player/DeviceProfileOptions.h"
#include "Classes/Player/GraphicsContextCheck.h"
#include "Classes/Player/PlayerLog.h"
#include "Classes/Player/ChannelScript.h"
#include "Classes/Player/NotificationScript.h"
#include "Classes/Player/PlayerRunReports.h"
#include "Classes/Player/RenderPluginLog.h"
#include "Classes/Player/RunFailureWatch.h"
#include "Classes/Player/PlayerWindow.h"
#include "Classes/Player/GameCenterSetupScript.h"
#include "Classes/Player/SensorScript.h"
#include "Classes/Player/SlotCensus.h"
#include "Classes/Player/UserAuthorizationRequestOption.h"
#include "Classes/Player/LogTap.h"
#include "Classes/Player/LogTyping.h"
#include "Classes/Player/TouchScript.h"
#include "Classes/Player/KeyboardScript.h"
#include "Classes/Player/CameraScript.h"
#include "Classes/Player/MediaScript.h"
#include "Classes/Player/WebPageScript.h"
#include "Classes/UI/OrvelView.h"
#include "Classes/UI/SplashScreen.h"
#include "Platform/Host/DeviceProfile.h"
#include "Platform/Host/GameKit.h"
#include "Platform/Host/HostScreen.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostSettings.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/Store/Store.h"
#include "Runtime/Animation/AnimationTrace.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/Threaded/GfxDeviceClient.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Platform/ScreenManager.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Player/Screenshot/CaptureScreenshot.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Rendering/RenderManagerConnection.h"
#include "Runtime/Rendering/TerrainCulling.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Textures/LowerResBlitTexture.h"
#include "Runtime/Textures/RenderTexture.h"
#include "Runtime/Textures/TempRenderTexturePool.h"
#include "Runtime/Utilities/Log.h"
#include "Runtime/Utilities/PathNameUtility.h"

// The build type the program was configured with (the build system defines it).
#ifndef ORVEL_BUILD_TYPE
#define ORVEL_BUILD_TYPE "unknown"
#endif

namespace
{
struct PlayerOptions
{
    long long frames = -1; // -1: until the scripts quit
    std::string screenshot;
    int width = 0, height = 0; // surface in pixels; 0: the device profile's screen
    std::string touchScript;
    std::string keyboardScript;
    std::string sensorScript;
    std::string notificationScript;
    std::string channelScript;
    std::string webPageScript;
    std::string mediaScript;
    std::string cameraScript;
    std::string gameCenterScript;
    bool renderPlugin = false;
    int renderPluginSamples = -1; // -1: the plug-in leaves the surface's samples alone
    bool window = false;
    int windowWidth = 0, windowHeight = 0; // 0: the screen's size, fitted to the display
    long long screenshotFactor = 1;
    double frameTime = 0.0; // > 0: the engine's clock advances this many seconds per frame
    bool listSlots = false;
    long long loseContextAt = 0; // > 0: the device's context is lost after this frame's present
    std::string level;      // the build settings' level to start at; empty: the first
    double giveUpAfter = -2.0; // seconds a reported failure stays on the screen; -2: not given
    PlayerLogSettings log;
};
// The log lines the run waits for: texts the lines hold, awaited one after the other (the option given again adds
// a text to await after the ones before), and how many frames after the last something happens (the run ends,
// the screen shot is taken). Log lines come from any thread; the frame is set by the next frame after the line.
struct LogWatch
{
    std::vector<std::string> texts;
    long long frames = 0;
    std::atomic<size_t> matched{0};
    long long atFrame = -1;

    bool Empty() const { return texts.empty(); }
    // Called for each log line.
    void See(const char* line)
    {
        const size_t next = matched.load();
        if (next < texts.size() && strstr(line, texts[next].c_str()) != nullptr)
            matched.store(next + 1);
    }
    // Whether the watched-for frame is this one (or past); false while nothing is watched for.
    bool Due(long long frame)
    {
        if (atFrame < 0 && !texts.empty() && matched.load() == texts.size())
            atFrame = frame + frames;
        return atFrame >= 0 && frame >= atFrame;
    }
};
LogWatch s_StopWatch, s_ScreenshotWatch;
// More pictures, each taken when its own log line has come (--early-screenshot, given once for each).
struct EarlyShot
{
    std::string file;
    LogWatch watch;
    bool requested = false;
};
std::vector<std::unique_ptr<EarlyShot>> s_EarlyShots;
PlayerOptions s_Options;
long long s_FramesPresented = 0;
long long s_FramesRendered = 0;
unsigned s_LastTouchCount = 0;
int s_LoggedScreenWidth = 0, s_LoggedScreenHeight = 0;
int s_ScreenAtCapture[2] = {0, 0}; // the engine's screen when the last frame was requested
bool s_ScreenshotRequested = false;
bool s_SlotsListed = false;
std::unique_ptr<TouchScriptPlayer> s_TouchScript;
std::vector<std::unique_ptr<LogTap>> s_LogTaps;
std::vector<std::unique_ptr<LogTyping>> s_LogTypings;
std::unique_ptr<KeyboardScriptPlayer> s_KeyboardScript;
std::unique_ptr<SensorScriptPlayer> s_SensorScript;
std::unique_ptr<NotificationScriptPlayer> s_NotificationScript;
std::unique_ptr<ChannelScriptPlayer> s_ChannelScript;
std::unique_ptr<WebPageScriptPlayer> s_WebPageScript;
std::unique_ptr<MediaScriptPlayer> s_MediaScript;
std::unique_ptr<CameraScriptPlayer> s_CameraScript;
double s_SteppedClock = 0.0; // the engine's clock under --frame-time, once the first frame has taken it over
bool s_SteppedClockStarted = false;
// SIGINT or SIGTERM: the run ends at the next frame as at its last one (the screen shot taken when asked for).
volatile sig_atomic_t s_StopSignal = 0;
bool s_StopHandled = false;
int s_ExitCode = 0; // set when the run is ended for a reason of the player's own (an unknown level)

// The wall time between presented frames: their count, sum and worst, for the summary at the end of the run.
struct FrameTimes
{
    double last = -1.0;
    long long count = 0;
    double total = 0.0;
    double worst = 0.0;

    void Presented(double now)
    {
        if (last >= 0.0)
        {
            const double took = now - last;
            ++count;
            total += took;
            worst = std::max(worst, took);
        }
        last = now;
    }
};
FrameTimes s_FrameTimes;

double WallSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void OnStopSignal(int signalNumber)
{
    s_StopSignal = signalNumber;
    // A second signal ends the process at once, should the run be stuck.
    signal(signalNumber, SIG_DFL);
}

double SteppedClock() { return s_SteppedClock; }

// Under --frame-time the engine's clock is the frame count times the step, so headless runs are reproducible
// whatever the machine's load: it starts at 0 before the first level loads (so neither the loading time nor the
// real clock's reading, whose rounding differs from run to run, reaches the scripts) and moves only between
// frames.
void StartSteppedClock()
{
    TimeManager* time = GetTimeManager();
    if (s_Options.frameTime <= 0.0 || time == nullptr || s_SteppedClockStarted)
        return;
    s_SteppedClockStarted = true;
    time->StartClockHere(&SteppedClock);
}

void AdvanceSteppedClock()
{
    StartSteppedClock();
    if (s_SteppedClockStarted)
        s_SteppedClock += s_Options.frameTime;
}

// Watches the console and the player's own lines for the lines --stop-after-log and --screenshot-after-log await;
// every console line is printed as before (through the hook that was there, if any).
ConsolePrintHook s_ConsoleHookBefore = nullptr;
void WatchLogLine(const char* text)
{
    for (LogWatch* watch : {&s_StopWatch, &s_ScreenshotWatch})
        watch->See(text);
    for (const std::unique_ptr<EarlyShot>& shot : s_EarlyShots)
        shot->watch.See(text);
    for (const std::unique_ptr<LogTap>& tap : s_LogTaps)
        tap->See(text);
    for (const std::unique_ptr<LogTyping>& typing : s_LogTypings)
        typing->See(text);
    if (s_ChannelScript != nullptr)
        s_ChannelScript->See(text);
}

int WatchConsole(int level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int WatchConsole(int level, const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char text[1024];
    vsnprintf(text, sizeof(text), format, copy);
    va_end(copy);
    WatchLogLine(text);
    return s_ConsoleHookBefore != nullptr ? s_ConsoleHookBefore(level, format, args) : 1;
}

// Marks the program's constant data in the start-up line.
const char kOrvelBuildMarker[] = "orvel-player";

// The background the frame is cleared to while no camera renders.

void PrintUsage(FILE* out)
{
    fprintf(out,
            "usage: orvel-player --bundle DIR [--home DIR] [--frames N] [--screenshot FILE [--screenshot-factor F]]\n"
            "                    [--size WxH] [--touch-script FILE] [--keyboard-script FILE] [--sensor-script FILE]\n"
            "                    [--window [WxH]]\n"
            "                    [--notification-script FILE] [--web-page-script FILE] [--media-script FILE]\n"
            "                    [--camera-script FILE]\n"
            "                    [--channel-script FILE]\n"
            "                    [--game-center-script FILE]\n"
            "                    [--render-plugin [SAMPLES]] [--threaded-device]\n"
            "                    [--graphics-api gles2|gles3|metal] [--frame-time S] [--stop-after-log TEXT N]\n"
            "                    [--screenshot-after-log TEXT N] [--early-screenshot FILE TEXT N] [--tap-after-log TEXT N X Y]\n"
            "                    [--drag-after-log TEXT N X Y X2 Y2] [--type-after-log TEXT N TYPED]\n"
            "                    [--key-after-log TEXT N KEY]\n"
            "                    [--level NAME] [--lobby-level NAME] [--store-script FILE] [--give-up-after S]\n"
            "                    [--user-authorization-request MODE] [--random-seed N]\n"
            "                    [--system-version V] [--font-folder DIR]\n"
            "                    [--verbose | --quiet] [--brief] [--log FILE]\n"
            "                    [--trace-animation] [--version]\n"
            "  --bundle DIR        application bundle whose \"Data\" folder holds the player data\n"
            "  --home DIR          application container (Documents, Library, tmp); default $XDG_DATA_HOME/orvel\n"
            "  --level NAME        start at the named level of the bundle's build settings instead of the first\n"
            "  --user-authorization-request MODE a request for device access of mode 1, 2 or 3 is pending from the\n"
            "                      start (test equipment); its answer logs \"user authorization request cleared\"\n"
            "  --lobby-level NAME  the game's sample lobby loads this level (\"Practice\", or \"Tutorial\": the practice table\n"
            "                      with the tutorial guide) instead of asking for a room; \"Lobby\" leaves the room to\n"
            "                      the person at the screen\n"
            "  --system-version V  the device's system version (default 9.0), which selects the phone's system font set\n"
            "  --font-folder DIR   one more font folder after the device's, its files found by the system fonts\n"
            "  --store-script FILE the device store's answers, one a purchase request in order: lines \"succeed RECEIPT\",\n"
            "                      \"fail TEXT\", \"cancel TEXT\" (with them, payments are possible)\n"
            "  --frames N          stop after N frames (default: until the scripts quit, the window is closed,\n"
            "                      or SIGINT/SIGTERM, which end the run at the next frame as at its last)\n"
            "  --frame-time S      the engine's clock advances S seconds per frame (0 < S <= 1), for reproducible runs\n"
            "  --stop-after-log TEXT N end the run N frames after the first log line holding TEXT; given again, the texts\n"
            "                      are awaited in turn and N counts from the last\n"
            "  --give-up-after S   a failure the run cannot go on from (a bundle file that cannot be read, a game\n"
            "                      server that cannot be reached or refuses the session) ends the run with status 1\n"
            "                      S seconds after its message box shows (default 30; in a window, when the window\n"
            "                      closes); its line goes to standard error\n"
            "  --random-seed N     seed the scripts' random numbers with N, and System.Random made without a seed\n"
            "                      with N, N + 1, ... (default: the clock), so that a run\n"
            "                      with a stepped clock draws the same numbers every time\n"
            "  --screenshot FILE   save a PNG screen shot of the last frame\n"
            "  --screenshot-after-log TEXT N take the screen shot N frames after the first log line holding TEXT instead\n"
            "  --early-screenshot FILE TEXT N also save the frame N frames after the first log line holding TEXT as FILE;\n"
            "                      given again, each picture waits for its own text\n"
            "  --screenshot-factor F render the screen shot at F times the rendering size\n"
            "  --size WxH          the screen's size in pixels (default: the device profile's screen)\n"
            "  --touch-script FILE timed touches: lines \"frame N down|move|up X Y [finger K]\" (X, Y in points from the top-left)\n"
            "  --drag-after-log TEXT N X Y X2 Y2 as --tap-after-log, the finger moving from X Y to X2 Y2 over 20 frames\n"
            "  --type-after-log TEXT N TYPED  N frames after the first log line holding TEXT, once the on-screen\n"
            "                    keyboard is open, type TYPED into it and press its done key\n"
            "  --key-after-log TEXT N KEY press KEY (a key code or name, as in the keyboard script) N frames after\n"
            "                      the first log line holding TEXT and let it go the frame after; given again,\n"
            "                      each key waits for its own text\n"
            "  --tap-after-log TEXT N X Y tap once at X Y (points from the top-left) N frames after the first log line\n"
            "                      holding TEXT (after the touch script's finger is up); given again, each tap waits\n"
            "                      for its own text\n"
            "  --keyboard-script FILE keys and the on-screen keyboard: lines \"frame N key down|up CODE\" (a key code or\n"
            "                      name; typed keys reach the input string), \"frame N text TEXT\", \"frame N done\",\n"
            "                      \"frame N cancel\"\n"
            "  --sensor-script FILE timed accelerometer samples and game controllers: lines \"frame N accel X Y Z\",\n"
            "                      \"frame N connect extended|basic\", \"frame N press|release K BUTTON\",\n"
            "                      \"frame N stick K left|right|dpad X Y\", \"frame N pause K\"\n"
            "  --notification-script FILE launch options, notifications, the push token and URLs handed to the\n"
            "                      application: lines \"frame 1 launch local|remote ...\", \"frame N local BODY\",\n"
            "                      \"frame N remote JSON\", \"frame N token HEX\", \"frame N fail [TEXT]\",\n"
            "                      \"frame N openurl URL [SOURCE]\"\n"
            "  --channel-script FILE the outside sign-in, payment and social clients' reports: lines\n"
            "                      \"frame N entry K TEXT\" (K: the root's one-text entry by position),\n"
            "                      \"frame N social ID STATE PLATFORM KEY=VALUE...\"; a line \"after-log \"TEXT\" N ...\"\n"
            "                      gives either N frames after the first log line holding TEXT\n"
            "  --web-page-script FILE the host's page viewer: lines \"frame N open URL\", \"frame N fail [TEXT]\",\n"
            "                      \"frame N finish\", \"frame N close\" (its close button tapped)\n"
            "  --media-script FILE the host's movie, ads and camera: lines \"frame N movie URL\", \"frame N movie-end\",\n"
            "                      \"frame N banner LAYOUT\", \"frame N banner-load\", \"frame N interstitial\",\n"
            "                      \"frame N interstitial-load\", \"frame N camera W H FPS\", \"frame N camera-frame W H\",\n"
            "                      \"frame N camera-stop\", \"frame N bundle URL\" (a bundle downloaded through the cache)\n"
            "  --camera-script FILE the device's cameras: lines \"camera NAME front|back\" (listed before the first\n"
            "                      frame) and \"frame N colour RRGGBB\" (each running capture gets a frame of that colour)\n"
            "  --game-center-script FILE the device's game centre, there before the game starts: lines\n"
            "                      \"player ALIAS ID\", \"friend ALIAS ID\", \"achievement ID PERCENT\",\n"
            "                      \"score BOARD PLAYER-ID VALUE\", \"sign-in yes|no\"\n"
            "  --render-plugin [SAMPLES] a render plug-in that logs the surface, orientation and frame calls it\n"
            "                      gets, asking for SAMPLES (0 to 8) when the surface is rebuilt\n"
            "  --window [WxH]      show the frames in a window of WxH points on DISPLAY; its mouse is one finger,\n"
            "                      closing it quits. Without WxH the window shows the screen (--size, else the\n"
            "                      device profile's) scaled down to fit the display: a window pixel at (x, y) is\n"
            "                      the screen point (x / scale, y / scale); a scale below 1 is printed at the start\n"
            "  --graphics-api API  the highest OpenGL ES version the host may pick: gles2 or gles3 (the default); metal\n"
            "                      draws through the Metal device (its layer renders on OpenGL ES)\n"
            "  --threaded-device   draw through the threaded device client: its worker thread owns the OpenGL ES\n"
            "                      device and replays the commands; every OpenGL ES call is checked to come from\n"
            "                      the thread that holds the context\n"
            "  --list-slots        print the engine's slots, filled or empty, at the last frame (default: the first)\n"
            "  --memory-at N,M...  print the process's resident memory at these frames\n"
            "  --lose-context-at N lose the device's OpenGL ES context after frame N, as a GPU reset does\n"
            "  --verbose           also print the lines that matter when looking into the machine: the driver's\n"
            "                      extension list, the script classes the engine looks for and does without,\n"
            "                      the touches the input saw each frame\n"
            "  --quiet             print warnings and errors only\n"
            "  --brief             print a line that differs from earlier ones only in its numbers four times; the\n"
            "                      end of the run says how many more of each came (the log file has them all)\n"
            "  --log FILE          write the log to FILE as well (errors and warnings also go to standard error)\n"
            "  --trace-animation   log one \"animation: ...\" line for each animation asset as it finishes loading\n"
            "  --version           print the version and build, then exit\n"
            "  --help              show this text\n"
            "The run ends with a frame-time summary: frames presented, mean and worst frame time.\n");
}

bool MakeFolder(const std::string& path)
{
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST)
        return true;
    fprintf(stderr, "orvel-player: cannot create '%s': %s\n", path.c_str(), strerror(errno));
    return false;
}

// The container with its standard folders (and its parents, for the default under the data folder).
bool MakeContainer(const std::string& container)
{
    for (size_t slash = container.find('/', 1); slash != std::string::npos; slash = container.find('/', slash + 1))
        if (!MakeFolder(container.substr(0, slash)))
            return false;
    return MakeFolder(container) && MakeFolder(container + "/Documents") && MakeFolder(container + "/Library") &&
           MakeFolder(container + "/tmp");
}

// Paths given on the command line are taken from the working folder; the engine wants them absolute.
std::string AbsolutePath(const std::string& path)
{
    if (path.empty() || path[0] == '/')
        return path;
    std::vector<char> folder(4096);
    if (getcwd(folder.data(), folder.size()) == nullptr)
        return path;
    return std::string(folder.data()) + "/" + path;
}

// The last frame's screen shot is requested before it is presented; the main surface's present path captures
// it and the writer thread stores it.
void RequestLastFrameScreenshot()
{
    if (s_Options.screenshot.empty())
        return;
    const std::string path = AbsolutePath(s_Options.screenshot);
    if (const ScreenManager* screen = GetScreenManagerPtr())
    {
        s_ScreenAtCapture[0] = screen->GetWidth();
        s_ScreenAtCapture[1] = screen->GetHeight();
    }
    RequestScreenshot(path, static_cast<int32_t>(s_Options.screenshotFactor));
}

// False when a screen shot was asked for and none was stored (the writer has said why).
bool ReportScreenshot()
{
    if (s_Options.screenshot.empty())
        return true;
    WaitForScreenshotWriter();
    const ScreenshotResult result = GetLastScreenshotResult();
    if (result.stored)
        PlayerLogInfo("Screen shot saved to %s (%dx%d); the engine's screen is %dx%d\n", s_Options.screenshot.c_str(),
                      result.width, result.height, s_ScreenAtCapture[0], s_ScreenAtCapture[1]);
    else
        PlayerLogError("orvel-player: no screen shot was stored in '%s'\n", s_Options.screenshot.c_str());
    return result.stored;
}

void ReportFrameTimes()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    PlayerLogSummariseRepeats();
    const FrameTimes& times = s_FrameTimes;
    const double mean = times.count > 0 ? times.total / double(times.count) : 0.0;
    PlayerLogInfo("Frames: %lld presented, frame time mean %.2f ms, worst %.2f ms\n", s_FramesPresented, mean * 1000.0,
                  times.worst * 1000.0);
}

// What the engine's input saw this frame, whenever fingers are down or their count changed (verbose only: a
// touch script's taps would otherwise fill the log).
void LogFrameTouches()
{
    const unsigned count = GetFrameTouchCount();
    if (count == 0 && s_LastTouchCount == 0)
        return;
    s_LastTouchCount = count;
    PlayerLogDetail("Touches at frame %lld: %u\n", s_FramesRendered, count);
    for (unsigned i = 0; i < count; i++)
    {
        Touch touch;
        if (GetFrameTouch(i, touch))
            PlayerLogDetail("  finger %d phase %d at (%.1f, %.1f)\n", touch.id, touch.phase, touch.pos.x, touch.pos.y);
    }
    // Whoever drives the player watches these lines as they come.
    fflush(stdout);
}

// The engine's screen size whenever it changes (a resized window, a rotation).
void LogScreenSize()
{
    const ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr || (screen->GetWidth() == s_LoggedScreenWidth && screen->GetHeight() == s_LoggedScreenHeight))
        return;
    s_LoggedScreenWidth = screen->GetWidth();
    s_LoggedScreenHeight = screen->GetHeight();
    PlayerLogInfo("Screen is %dx%d at frame %lld\n", s_LoggedScreenWidth, s_LoggedScreenHeight, s_FramesRendered);
}

void RenderFrame()
{
    ++s_FramesRendered;
    AdvanceSteppedClock();
    LogScreenSize();
    LogFrameTouches();
    if (s_SensorScript != nullptr)
    {
        s_SensorScript->ReportFrame(s_FramesRendered);
        fflush(stdout);
    }
    if (s_NotificationScript != nullptr)
    {
        s_NotificationScript->ReportFrame(s_FramesRendered);
        fflush(stdout);
    }
    if (s_WebPageScript != nullptr)
    {
        s_WebPageScript->ReportFrame(s_FramesRendered);
        fflush(stdout);
    }
    if (!IsGfxDeviceCreated())
        return;
    RenderOnScreenCameraPass();
}

void PresentFrame()
{
    if (!IsGfxDeviceCreated())
        return;
    ++s_FramesPresented;
    s_FrameTimes.Presented(WallSeconds());
    ReportGraphicsContext();
    const bool stopped = s_StopSignal != 0 && !s_StopHandled;
    if (stopped)
    {
        s_StopHandled = true;
        PlayerLogInfo("Stopping at frame %lld on %s\n", s_FramesPresented, s_StopSignal == SIGINT ? "SIGINT" : "SIGTERM");
    }
    const bool last = (s_Options.frames >= 0 && s_FramesPresented >= s_Options.frames) || s_StopWatch.Due(s_FramesPresented) ||
                      RunFailureEndsRunAt(s_FramesPresented) || stopped;
    // A stopped run takes its screen shot now, if the watched-for line has not come yet.
    const bool shotNow = s_ScreenshotWatch.Empty() || stopped ? last : s_ScreenshotWatch.Due(s_FramesPresented);
    if (shotNow && !s_ScreenshotRequested)
    {
        s_ScreenshotRequested = true;
        RequestLastFrameScreenshot();
    }
    // The early picture waits a frame when the run's own is taken in this one (a request replaces a pending one).
    // One early picture a frame: the others due wait for the next.
    else
        for (const std::unique_ptr<EarlyShot>& shot : s_EarlyShots)
            if (!shot->requested && shot->watch.Due(s_FramesPresented))
            {
                shot->requested = true;
                RequestScreenshot(AbsolutePath(shot->file), static_cast<int32_t>(s_Options.screenshotFactor));
                break;
            }
    // The surfaces' present path captures only once it holds the device's frame; until then the capture runs
    // here, where the frame is still in the device's target.
    OrvelHostEntries& host = GetHostEntries();
    if (host.HostIsScreenshotPending())
        host.HostCaptureScreenshot();
    GetGfxDevice().PresentFrame();
    HostPresentCallback();
    ReportResidentMemory(s_FramesPresented);
    ReportUserAuthorizationAnswer();
    if (s_FramesPresented == s_Options.loseContextAt)
    {
        LogToConsole("Losing the device's OpenGL ES context after frame %lld\n", s_FramesPresented);
        // The threaded device's worker holds the context current on its thread: it lets go of it before the
        // context is destroyed here, and takes it up again once the device replaced it.
        GfxDeviceClient* client = dynamic_cast<GfxDeviceClient*>(&GetGfxDevice());
        if (client != nullptr)
            client->TakeApiContext();
        LoseDeviceContext();
        if (client != nullptr)
            client->DropApiContext();
    }
    if (last && s_Options.listSlots && !s_SlotsListed)
    {
        s_SlotsListed = true;
        std::vector<SlotState> census = TakeSlotCensus();
        AddGameSlotsToCensus(census);
        PrintSlotCensus(stdout, census);
    }
    if (last)
        host::RequestApplicationTermination();
}

// Why a launch picture file that is there gave no picture.
std::string LaunchPictureDamage(const std::string& path)
{
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return strerror(errno);
    unsigned char head[8] = {};
    const size_t got = fread(head, 1, sizeof(head), file);
    fseek(file, 0, SEEK_END);
    const long length = ftell(file);
    fclose(file);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (length <= 0)
        return "the file is empty";
    if (got < sizeof(head) || memcmp(head, kSignature, sizeof(kSignature)) != 0)
        return "no PNG signature at offset 0";
    return "the PNG data of " + std::to_string(length) + " bytes is truncated or damaged";
}

// The launch picture the splash chose, and its release when the game view replaces it.
void LogLaunchPicture(const std::string& name, const host::HostImage* picture)
{
    if (picture != nullptr)
    {
        PlayerLogInfo("Launch picture %s.png (%ux%u)\n", name.c_str(), picture->width(), picture->height());
        return;
    }
    const std::string path = host::PathForResource(name, "png");
    if (path.empty())
        PlayerLogInfo("Launch picture %s.png is not in the bundle\n", name.c_str());
    else
        PlayerLogError("Launch picture %s.png is damaged: '%s': %s\n", name.c_str(), path.c_str(),
                       LaunchPictureDamage(path).c_str());
}

void LogLaunchPictureReleased(const std::string& name)
{
    PlayerLogInfo("Launch picture %s.png released before game frame %lld\n", name.c_str(), s_FramesPresented + 1);
}

std::unique_ptr<host::ApplicationDelegate> MakeController()
{
    auto controller = std::make_unique<OrvelAppController>();
    if (s_Options.renderPlugin)
        controller->renderDelegate = MakeLoggingRenderPlugin(s_Options.renderPluginSamples);
    return controller;
}

bool ParseSize(const char* text, int& width, int& height)
{
    char* end = nullptr;
    errno = 0;
    const long w = strtol(text, &end, 10);
    if (errno != 0 || end == text || (*end != 'x' && *end != 'X'))
        return false;
    const char* second = end + 1;
    const long h = strtol(second, &end, 10);
    if (errno != 0 || end == second || *end != '\0' || w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The main screen follows the device profile (or the size asked for, at one pixel per point), so the view,
// the rendering size and the screen manager agree.
host::HostSize SetUpScreen()
{
    host::DeviceProfile profile = host::GetDeviceProfile();
    if (s_Options.window && s_Options.windowWidth > 0)
    {
        s_Options.width = s_Options.windowWidth;
        s_Options.height = s_Options.windowHeight;
    }
    else if (s_Options.window && s_Options.width <= 0)
    {
        // The device profile's screen in pixels, shown at one pixel a point.
        s_Options.width = int(std::lround(profile.screenWidth * profile.screenScale));
        s_Options.height = int(std::lround(profile.screenHeight * profile.screenScale));
    }
    if (s_Options.width > 0)
    {
        profile.screenWidth = s_Options.width;
        profile.screenHeight = s_Options.height;
        profile.screenScale = 1.0f;
        host::SetDeviceProfile(profile);
    }
    host::HostScreenDesc screen;
    screen.bounds = {static_cast<double>(profile.screenWidth), static_cast<double>(profile.screenHeight)};
    screen.scale = profile.screenScale;
    host::SetHostScreens({std::make_shared<host::HostScreen>(screen)});
    return screen.bounds;
}

// The scripted touches, samples and controller input of the frame, before its input update.
void DeliverScriptEvents()
{
    OrvelAppController* controller = OrvelAppController::GetApplicationDelegate();
    if (s_TouchScript != nullptr && controller != nullptr && controller->orvelView != nullptr)
        s_TouchScript->DeliverNextFrame(*controller->orvelView);
    if (controller != nullptr && controller->orvelView != nullptr)
        for (const std::unique_ptr<LogTap>& tap : s_LogTaps)
            tap->DeliverFrame(*controller->orvelView, s_TouchScript != nullptr && s_TouchScript->FingerDown());
    if (s_KeyboardScript != nullptr)
        s_KeyboardScript->DeliverNextFrame();
    for (const std::unique_ptr<LogTyping>& typing : s_LogTypings)
        typing->DeliverFrame();
    if (s_SensorScript != nullptr)
        s_SensorScript->DeliverNextFrame();
    if (s_NotificationScript != nullptr)
        s_NotificationScript->DeliverNextFrame();
    if (s_WebPageScript != nullptr)
        s_WebPageScript->DeliverNextFrame();
    if (s_ChannelScript != nullptr)
        s_ChannelScript->DeliverNextFrame();
}

// Reads a script with its parser and makes its player; false after printing the parser's error line.
template <class Player, class Command>
bool LoadPlayerScript(const std::string& path, bool (*parse)(const std::string&, std::vector<Command>&, std::string&),
                      std::unique_ptr<Player>& out)
{
    std::vector<Command> commands;
    std::string error;
    if (!parse(path, commands, error))
    {
        fprintf(stderr, "orvel-player: %s\n", error.c_str());
        return false;
    }
    out = std::make_unique<Player>(std::move(commands));
    return true;
}

bool ParseSeconds(const char* text, double& out)
{
    char* end = nullptr;
    errno = 0;
    const double seconds = strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || !(seconds > 0.0 && seconds <= 1.0))
        return false;
    out = seconds;
    return true;
}

bool ParseCount(const char* text, long long& out)
{
    char* end = nullptr;
    errno = 0;
    const long long value = strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0)
        return false;
    out = value;
    return true;
}

// The level --level names, once the build settings are in; an unknown name ends the run with exit code 2 after
// the list of the bundle's levels.
int32_t ChooseFirstLevel()
{
    StartSteppedClock();
    if (s_Options.level.empty())
        return 0;
    const BuildSettings* settings = FindBuildSettings();
    const int32_t index = settings != nullptr ? settings->GetLevelIndexByName(s_Options.level) : -1;
    if (index >= 0)
        return index;
    std::string names;
    if (settings != nullptr)
        for (const std::string& level : settings->GetLevels())
            names += (names.empty() ? "" : ", ") + StripPathExtension(LastPathComponent(level));
    PlayerLogError("orvel-player: the bundle has no level '%s'; its levels: %s\n", s_Options.level.c_str(),
                   names.empty() ? "none named" : names.c_str());
    s_ExitCode = 2;
    host::RequestApplicationTermination();
    return 0;
}

// What of the bundle the launch needs and cannot find: the folder itself, its player data and the scripts'
// metadata; empty when all are there. The launch goes on regardless and fails with its own text.
std::string BundleProblem(const std::string& bundle)
{
    struct stat status{};
    if (stat(bundle.c_str(), &status) != 0)
        return "the bundle folder '" + bundle + "' is missing: " + strerror(errno);
    if (!S_ISDIR(status.st_mode))
        return "the bundle '" + bundle + "' is a file, not a folder";
    std::string missing;
    for (const char* needed : {"Data/mainData", "Data/Managed/Metadata/global-metadata.dat"})
        if (stat((bundle + "/" + needed).c_str(), &status) != 0)
            missing += (missing.empty() ? "" : " and ") + std::string(needed);
    if (missing.empty())
        return std::string();
    return "the bundle folder '" + bundle + "' has no " + missing;
}

void PrintVersion()
{
#if defined(__clang__)
    const char* compiler = "clang";
#else
    const char* compiler = "g++";
#endif
    printf("orvel-player %s (%s build, %s %s)\n", kOrvelVersionText, ORVEL_BUILD_TYPE, compiler, __VERSION__);
}

// Reads "TEXT N" of a watch option; false (with a message) when either is missing or wrong.
bool ParseLogWatch(const char* option, const char* text, const char* frames, LogWatch& watch)
{
    if (*text != '\0' && ParseCount(frames, watch.frames))
    {
        watch.texts.push_back(text);
        return true;
    }
    fprintf(stderr, "orvel-player: %s wants a text and a frame count, not '%s' '%s'\n", option, text, frames);
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    if (!HostInitProcess(argc, argv))
        return -1;
    std::string bundle;
    std::string home;
    bool metalRequested = false;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0)
        {
            PrintUsage(stdout);
            return 0;
        }
        if (strcmp(argv[i], "--version") == 0)
        {
            PrintVersion();
            return 0;
        }
        if (strcmp(argv[i], "--bundle") == 0 && hasValue)
            bundle = AbsolutePath(argv[++i]);
        else if (strcmp(argv[i], "--home") == 0 && hasValue)
            home = AbsolutePath(argv[++i]);
        else if (strcmp(argv[i], "--frames") == 0 && hasValue)
        {
            if (!ParseCount(argv[++i], s_Options.frames))
            {
                fprintf(stderr, "orvel-player: --frames wants a count, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if (strcmp(argv[i], "--give-up-after") == 0 && hasValue)
        {
            char* end = nullptr;
            errno = 0;
            s_Options.giveUpAfter = strtod(argv[++i], &end);
            if (errno != 0 || end == argv[i] || *end != '\0' || !(s_Options.giveUpAfter >= 0.0 && s_Options.giveUpAfter <= 3600.0))
            {
                fprintf(stderr, "orvel-player: --give-up-after wants seconds from 0 to 3600, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if (strcmp(argv[i], "--random-seed") == 0 && hasValue)
        {
            long long seed = 0;
            if (!ParseCount(argv[++i], seed) || seed > 0xFFFFFFFFll)
            {
                fprintf(stderr, "orvel-player: --random-seed wants a number from 0 to 4294967295, not '%s'\n", argv[i]);
                return 2;
            }
            SetScriptRandomSeed(static_cast<uint32_t>(seed));
            System::Random::SeedUnseededFrom(static_cast<uint32_t>(seed));
        }
        else if (strcmp(argv[i], "--frame-time") == 0 && hasValue)
        {
            if (!ParseSeconds(argv[++i], s_Options.frameTime))
            {
                fprintf(stderr, "orvel-player: --frame-time wants seconds above 0 and up to 1, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if ((strcmp(argv[i], "--stop-after-log") == 0 || strcmp(argv[i], "--screenshot-after-log") == 0) &&
                 i + 2 < argc)
        {
            LogWatch& watch = strcmp(argv[i], "--stop-after-log") == 0 ? s_StopWatch : s_ScreenshotWatch;
            if (!ParseLogWatch(argv[i], argv[i + 1], argv[i + 2], watch))
                return 2;
            i += 2;
        }
        else if (strcmp(argv[i], "--early-screenshot") == 0 && i + 3 < argc)
        {
            auto shot = std::make_unique<EarlyShot>();
            shot->file = argv[i + 1];
            if (shot->file.empty() || !ParseLogWatch(argv[i], argv[i + 2], argv[i + 3], shot->watch))
            {
                fprintf(stderr, "orvel-player: --early-screenshot wants a file, a text and a frame count\n");
                return 2;
            }
            s_EarlyShots.push_back(std::move(shot));
            i += 3;
        }
        else if (strcmp(argv[i], "--tap-after-log") == 0 && i + 4 < argc)
        {
            long long frames = 0;
            char* endX = nullptr;
            char* endY = nullptr;
            const double x = strtod(argv[i + 3], &endX), y = strtod(argv[i + 4], &endY);
            if (*argv[i + 1] == '\0' || !ParseCount(argv[i + 2], frames) || *endX != '\0' || *endY != '\0' ||
                endX == argv[i + 3] || endY == argv[i + 4] || !std::isfinite(x) || !std::isfinite(y))
            {
                fprintf(stderr, "orvel-player: --tap-after-log wants a text, a frame count and a point X Y, not '%s' '%s' '%s' '%s'\n",
                        argv[i + 1], argv[i + 2], argv[i + 3], argv[i + 4]);
                return 2;
            }
            s_LogTaps.push_back(std::make_unique<LogTap>(argv[i + 1], frames, x, y));
            i += 4;
        }
        else if (strcmp(argv[i], "--type-after-log") == 0 && i + 3 < argc)
        {
            long long frames = 0;
            if (*argv[i + 1] == '\0' || !ParseCount(argv[i + 2], frames))
            {
                fprintf(stderr, "orvel-player: --type-after-log wants a text, a frame count and the text to type, not '%s' '%s'\n",
                        argv[i + 1], argv[i + 2]);
                return 2;
            }
            s_LogTypings.push_back(std::make_unique<LogTyping>(argv[i + 1], frames, argv[i + 3]));
            i += 3;
        }
        else if (strcmp(argv[i], "--key-after-log") == 0 && i + 3 < argc)
        {
            long long frames = 0;
            int32_t keyCode = 0;
            if (*argv[i + 1] == '\0' || !ParseCount(argv[i + 2], frames) || !KeyboardScriptKeyCode(argv[i + 3], keyCode))
            {
                fprintf(stderr,
                        "orvel-player: --key-after-log wants a text, a frame count and a key (a key code from 1 to 569 "
                        "or a key name), not '%s' '%s' '%s'\n",
                        argv[i + 1], argv[i + 2], argv[i + 3]);
                return 2;
            }
            s_LogTypings.push_back(std::make_unique<LogTyping>(argv[i + 1], frames, keyCode));
            i += 3;
        }
        else if (strcmp(argv[i], "--drag-after-log") == 0 && i + 6 < argc)
        {
            long long frames = 0;
            double point[4] = {};
            bool numbers = true;
            for (int k = 0; k < 4; ++k)
            {
                char* end = nullptr;
                point[k] = strtod(argv[i + 3 + k], &end);
                numbers = numbers && end != argv[i + 3 + k] && *end == '\0' && std::isfinite(point[k]);
            }
            if (*argv[i + 1] == '\0' || !ParseCount(argv[i + 2], frames) || !numbers)
            {
                fprintf(stderr, "orvel-player: --drag-after-log wants a text, a frame count and two points X Y X2 Y2, not '%s' '%s'\n",
                        argv[i + 1], argv[i + 2]);
                return 2;
            }
            s_LogTaps.push_back(std::make_unique<LogTap>(argv[i + 1], frames, point[0], point[1], point[2], point[3]));
            i += 6;
        }
        else if (strcmp(argv[i], "--list-slots") == 0)
            s_Options.listSlots = true;
        else if (strcmp(argv[i], "--lose-context-at") == 0 && hasValue)
        {
            if (!ParseCount(argv[++i], s_Options.loseContextAt) || s_Options.loseContextAt < 1)
            {
                fprintf(stderr, "orvel-player: --lose-context-at wants a frame number above 0, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if (strcmp(argv[i], "--memory-at") == 0 && hasValue)
        {
            std::string error;
            if (!ParseMemoryFrames(argv[++i], error))
            {
                fprintf(stderr, "orvel-player: %s\n", error.c_str());
                return 2;
            }
        }
        else if (strcmp(argv[i], "--screenshot") == 0 && hasValue)
            s_Options.screenshot = argv[++i];
        else if (strcmp(argv[i], "--size") == 0 && hasValue)
        {
            if (!ParseSize(argv[++i], s_Options.width, s_Options.height))
            {
                fprintf(stderr, "orvel-player: --size wants WIDTHxHEIGHT in pixels (1 to 16384), not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if (strcmp(argv[i], "--touch-script") == 0 && hasValue)
            s_Options.touchScript = argv[++i];
        else if (strcmp(argv[i], "--keyboard-script") == 0 && hasValue)
            s_Options.keyboardScript = argv[++i];
        else if (strcmp(argv[i], "--sensor-script") == 0 && hasValue)
            s_Options.sensorScript = argv[++i];
        else if (strcmp(argv[i], "--notification-script") == 0 && hasValue)
            s_Options.notificationScript = argv[++i];
        else if (strcmp(argv[i], "--channel-script") == 0 && hasValue)
            s_Options.channelScript = argv[++i];
        else if (strcmp(argv[i], "--web-page-script") == 0 && hasValue)
            s_Options.webPageScript = argv[++i];
        else if (strcmp(argv[i], "--media-script") == 0 && hasValue)
            s_Options.mediaScript = argv[++i];
        else if (strcmp(argv[i], "--camera-script") == 0 && hasValue)
            s_Options.cameraScript = argv[++i];
        else if (strcmp(argv[i], "--game-center-script") == 0 && hasValue)
            s_Options.gameCenterScript = argv[++i];
        else if (strcmp(argv[i], "--render-plugin") == 0)
        {
            s_Options.renderPlugin = true;
            long long samples = 0;
            if (hasValue && ParseCount(argv[i + 1], samples))
            {
                if (samples > 8)
                {
                    fprintf(stderr, "orvel-player: --render-plugin wants a sample count up to 8, not '%s'\n", argv[i + 1]);
                    return 2;
                }
                s_Options.renderPluginSamples = static_cast<int>(samples);
                ++i;
            }
        }
        else if (strcmp(argv[i], "--window") == 0)
        {
            s_Options.window = true;
            if (hasValue && ParseSize(argv[i + 1], s_Options.windowWidth, s_Options.windowHeight))
                ++i;
        }
        else if (strcmp(argv[i], "--graphics-api") == 0 && hasValue)
        {
            const char* api = argv[++i];
            if (strcmp(api, "metal") == 0)
            {
                metalRequested = true;
                continue;
            }
            if (strcmp(api, "gles2") != 0 && strcmp(api, "gles3") != 0)
            {
                fprintf(stderr, "orvel-player: --graphics-api wants gles2, gles3 or metal, not '%s'\n", api);
                return 2;
            }
            host::DeviceProfile profile = host::GetDeviceProfile();
            profile.maxGLESVersion = api[4] == '2' ? 2 : 3;
            host::SetDeviceProfile(profile);
        }
        else if (strcmp(argv[i], "--threaded-device") == 0)
            SetThreadedDeviceRequested(true);
        else if (strcmp(argv[i], "--level") == 0 && hasValue)
            s_Options.level = argv[++i];
        else if (strcmp(argv[i], "--user-authorization-request") == 0 && hasValue)
        {
            if (!ParseUserAuthorizationRequest(argv[++i]))
            {
                fprintf(stderr, "orvel-player: --user-authorization-request wants a mode 1, 2 or 3, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if ((strcmp(argv[i], "--system-version") == 0 || strcmp(argv[i], "--font-folder") == 0) && hasValue)
        {
            std::string error;
            const bool version = strcmp(argv[i], "--system-version") == 0;
            ++i;
            if (!(version ? playeroptions::SetSystemVersion(argv[i], error)
                          : playeroptions::AddFontFolder(AbsolutePath(argv[i]), error)))
            {
                fprintf(stderr, "orvel-player: %s\n", error.c_str());
                return 2;
            }
        }
        else if (strcmp(argv[i], "--lobby-level") == 0 && hasValue)
            setenv("ORVEL_GAME_LOBBY_LEVEL", argv[++i], 1);  // the game's own setting, read by its sample lobby
        else if (strcmp(argv[i], "--store-script") == 0 && hasValue)
        {
            std::vector<store::Answer> answers;
            std::string error;
            if (!store::ParseAnswers(argv[++i], answers, error))
            {
                fprintf(stderr, "orvel-player: %s\n", error.c_str());
                return 2;
            }
            store::SetAnswers(std::move(answers));
        }
        else if (strcmp(argv[i], "--verbose") == 0)
            s_Options.log.verbose = true;
        else if (strcmp(argv[i], "--quiet") == 0)
            s_Options.log.quiet = true;
        else if (strcmp(argv[i], "--brief") == 0)
            s_Options.log.brief = true;
        else if (strcmp(argv[i], "--trace-animation") == 0)
            SetAnimationTraceEnabled(true);
        else if (strcmp(argv[i], "--log") == 0 && hasValue)
            s_Options.log.file = argv[++i];
        else if (strcmp(argv[i], "--screenshot-factor") == 0 && hasValue)
        {
            if (!ParseCount(argv[++i], s_Options.screenshotFactor) || s_Options.screenshotFactor > 16)
            {
                fprintf(stderr, "orvel-player: --screenshot-factor wants a factor up to 16, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else
        {
            fprintf(stderr, "orvel-player: unknown or incomplete option '%s'\n", argv[i]);
            PrintUsage(stderr);
            return 2;
        }
    }
    if (metalRequested)
    {
        if (IsThreadedDeviceRequested())
        {
            fprintf(stderr, "orvel-player: --threaded-device is refused with --graphics-api metal: the Metal device "
                            "is always created bare\n");
            return 2;
        }
        // The Metal framework is reported present and Metal is the only API the host may pick.
        host::DeviceProfile profile = host::GetDeviceProfile();
        profile.metalAvailable = true;
        host::SetDeviceProfile(profile);
        GetRenderingAPIProbes().isAllowed = [](int candidate) { return candidate == apiMetal; };
    }
    if (bundle.empty())
    {
        PrintUsage(stderr);
        return 2;
    }
    if (s_Options.log.verbose && s_Options.log.quiet)
    {
        fprintf(stderr, "orvel-player: --verbose and --quiet do not go together\n");
        return 2;
    }
    if (s_Options.listSlots && s_Options.frames < 0)
        s_Options.frames = 1;
    {
        std::string error;
        if (!OpenPlayerLog(s_Options.log, error))
        {
            fprintf(stderr, "orvel-player: %s\n", error.c_str());
            return 2;
        }
    }
    const host::HostSize view = SetUpScreen();
    if (s_Options.window)
    {
        std::string error;
        if (!OpenPlayerWindow(s_Options.width, s_Options.height, s_Options.windowWidth == 0, error))
        {
            fprintf(stderr, "orvel-player: %s\n", error.c_str());
            return 2;
        }
        if (PlayerWindowScale() != 1.0)
            PlayerLogInfo("Window: the %dx%d screen at scale %.3f to fit the display\n", s_Options.width, s_Options.height,
                          PlayerWindowScale());
    }
    for (const std::unique_ptr<LogTap>& tap : s_LogTaps)
        if (!tap->Inside(view.width, view.height))
        {
            fprintf(stderr, "orvel-player: --tap-after-log: the point lies outside the %d x %d view\n",
                    static_cast<int>(view.width), static_cast<int>(view.height));
            return 2;
        }
    if (!s_Options.touchScript.empty())
    {
        std::vector<TouchScriptEvent> events;
        std::string error;
        if (!ParseTouchScript(s_Options.touchScript, view.width, view.height, events, error))
        {
            fprintf(stderr, "orvel-player: %s\n", error.c_str());
            return 2;
        }
        s_TouchScript = std::make_unique<TouchScriptPlayer>(std::move(events));
    }
    if (!s_Options.keyboardScript.empty() &&
        !LoadPlayerScript(s_Options.keyboardScript, ParseKeyboardScript, s_KeyboardScript))
        return 2;
    if (!s_Options.sensorScript.empty())
    {
        if (!LoadPlayerScript(s_Options.sensorScript, ParseSensorScript, s_SensorScript))
            return 2;
        s_SensorScript->DescribeHardware();
    }
    if (!s_Options.notificationScript.empty())
    {
        if (!LoadPlayerScript(s_Options.notificationScript, ParseNotificationScript, s_NotificationScript))
            return 2;
        s_NotificationScript->PrepareLaunch();
    }
    if (!s_Options.channelScript.empty() && !LoadPlayerScript(s_Options.channelScript, ParseChannelScript, s_ChannelScript))
        return 2;
    if (!s_Options.webPageScript.empty() && !LoadPlayerScript(s_Options.webPageScript, ParseWebPageScript, s_WebPageScript))
        return 2;
    if (!s_Options.mediaScript.empty() && !LoadPlayerScript(s_Options.mediaScript, ParseMediaScript, s_MediaScript))
        return 2;
    if (!s_Options.cameraScript.empty())
    {
        CameraScript script;
        std::string error;
        if (!ParseCameraScript(s_Options.cameraScript, script, error))
        {
            fprintf(stderr, "orvel-player: %s\n", error.c_str());
            return 2;
        }
        s_CameraScript = std::make_unique<CameraScriptPlayer>(std::move(script));
        s_CameraScript->InstallDevices();
    }
    if (!s_Options.gameCenterScript.empty())
    {
        GameCenterSetup setup;
        std::string error;
        if (!ParseGameCenterSetup(s_Options.gameCenterScript, setup, error))
        {
            fprintf(stderr, "orvel-player: %s\n", error.c_str());
            return 2;
        }
        InstallGameCenterSetup(setup);
    }
    if (s_TouchScript != nullptr || s_KeyboardScript != nullptr || s_SensorScript != nullptr ||
        s_NotificationScript != nullptr || s_WebPageScript != nullptr || s_ChannelScript != nullptr || !s_LogTaps.empty() ||
        !s_LogTypings.empty())
        SetFrameEventSource(DeliverScriptEvents);
    // Headless, a touch script may still answer a failure's message box (its OK reconnects), but no more after
    // half a minute; at a window the person does.
    InstallRunFailureWatch(s_Options.giveUpAfter > -1.0 ? s_Options.giveUpAfter : s_Options.window ? -1.0 : 30.0,
                           s_Options.frameTime,
                           "Write the bundle again with orvel-sample-bundle (--boot for the game's); "
                           "Tools/run-player.sh does so on every run.");
    // A script's quit ends the process from inside the frame: a failure that still stands fails it too.
    host::SetExitHook([](int code) {
        fflush(stdout);
        exit(code == 0 && RunFailureStands() ? 1 : code);
    });
    if (const std::string problem = BundleProblem(bundle); !problem.empty())
        PlayerLogError("orvel-player: %s\n", problem.c_str());
    host::SetBundlePath(bundle);
    if (!home.empty())
        host::SetContainerPath(home);
    const std::string container = host::ContainerPath();
    if (!MakeContainer(container))
        return 1;
    // The host layer's set-up (the configuration home is the container's Documents folder, not the user's).
    InitHostLayer();
    // In front of the console hook the host layer may have set (the system log), which it passes every line.
    InstallPlayerLog();
    if (!s_StopWatch.Empty() || !s_ScreenshotWatch.Empty() || !s_EarlyShots.empty() || !s_LogTaps.empty() ||
        !s_LogTypings.empty() || s_ChannelScript != nullptr)
    {
        s_ConsoleHookBefore = GetConsolePrintHook();
        SetConsolePrintHook(&WatchConsole);
        SetPlayerLogWatcher(&WatchLogLine);
    }
    host::SystemLog("-> registered mono modules %p\n", static_cast<const void*>(&kOrvelBuildMarker));
    SetStartGyroAndDeviceMotion(false);
    signal(SIGPIPE, SIG_IGN);
    signal(SIGINT, OnStopSignal);
    signal(SIGTERM, OnStopSignal);
    SetFirstSceneChooser(ChooseFirstLevel);
    // The engine's quit path (a script's quit, the window closed) ends the process from inside the frame.
    atexit([] {
        if (s_ExitCode == 0 && s_FramesPresented > 0)
            ReportFrameTimes();
    });

    SetDisplayRenderingCallback(HostInitDisplayRendering);
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    slots.renderCameras = RenderFrame;
    slots.presentFrame = PresentFrame;
    // The device and its surface go with the player at shutdown.
    OrvelHostEntries& entries = GetHostEntries();
    entries.HostIsScreenshotPending = &IsScreenshotPending;
    entries.HostCaptureScreenshot = &CaptureScreenshotNow;
    SetHostShutdownCallback([] {
        // The camera's frames are textures of the device's context.
        if (s_MediaScript != nullptr)
            s_MediaScript->Stop();
        // The game centre's handler threads answer into the scripts: they end before the engine does.
        if (!s_Options.gameCenterScript.empty())
            host::WaitForGameKitHandlers();
        // The level's own render textures (a camera's target) have surfaces of the device too; letting them go
        // binds the back buffer, so before its records go.
        RenderTexture::ReleaseAll();
        ReleaseLowerResBlitTexture();
        // The display's buffers were the device's back buffer: their engine records go while it exists.
        if (DisplayManager* displays = DisplayManager::Instance())
            if (DisplayConnection* main = displays->mainDisplay(); main != nullptr && main->surface() != nullptr)
                DropEngineSurfaces(main->surface());
        WaitForScreenshotWriter();
        ReportDeviceFrames();
        // The pool's render textures (shadow maps among them) are surfaces of the device: they go while it exists.
        GetTempRenderTexturePool().DestroyAll();
        ReleaseAssetDeviceObjects();
        DestroyGfxDevice();
        delete GetOrvelRenderingState().firstContext;
        GetOrvelRenderingState().firstContext = nullptr;
    });
    SetSplashPictureObserver({LogLaunchPicture, LogLaunchPictureReleased});
    host::RegisterApplicationDelegateClass("OrvelAppController", MakeController);
    // With no frame limit the run ends when the scripts quit (which exits from inside the frame).
    // The window's events arrive on every turn of the run loop, also while the engine is paused.
    host::DisplayLink windowEvents([] { PumpPlayerWindowEvents(); });
    if (s_Options.window)
        host::AddDisplayLink(&windowEvents);
    // The media script counts the display's refreshes, which go on while a movie pauses the player.
    host::DisplayLink mediaEvents([] { s_MediaScript->DeliverNextFrame(); });
    if (s_MediaScript != nullptr)
        host::AddDisplayLink(&mediaEvents);
    host::DisplayLink cameraEvents([] { s_CameraScript->DeliverNextFrame(); });
    if (s_CameraScript != nullptr)
        host::AddDisplayLink(&cameraEvents);
    // A stop signal before the first frame is presented ends the launch where it is.
    host::DisplayLink stopBeforeFrames([] {
        if (s_StopSignal != 0 && !s_StopHandled && !IsGfxDeviceCreated())
        {
            s_StopHandled = true;
            host::RequestApplicationTermination();
        }
        // A failure before the first frame has no message box to show.
        if (RunFailureStands() && !IsGfxDeviceCreated())
            host::RequestApplicationTermination();
    });
    host::AddDisplayLink(&stopBeforeFrames);
    int code = host::ApplicationMain("OrvelAppController");
    // The script stops listening while the notification centre still exists.
    s_NotificationScript.reset();
    s_SensorScript.reset();
    s_WebPageScript.reset();
    s_MediaScript.reset();
    s_CameraScript.reset();
    ClosePlayerWindow();
    if (!ReportScreenshot() && code == 0)
        code = 1;
    if (s_ExitCode != 0)
        code = s_ExitCode;
    else
        ReportFrameTimes();
    if (code == 0 && RunFailureStands())
        code = 1;
    fflush(stdout);
    ClosePlayerLog();
    return code;
}
