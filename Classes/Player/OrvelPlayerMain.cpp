// orvel-player: launches the host layer on an application bundle and drives its frames, headless on an
// off-screen surface.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Orvel/HostEngineEntries.h"
#include "Classes/Orvel/HostRenderingEntries.h"
#include "Classes/OrvelAppController.h"
#include "Classes/Orvel/RenderingState.h"
#include "Classes/OrvelFrameDriver.h"
#include "Platform/GL/GLContext.h"
#include "Platform/Host/HostApplicationMain.h"
#include "Platform/Host/HostSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Player/PlayerStartup.h"
#include "Runtime/Player/Screenshot/CaptureScreenshot.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
struct PlayerOptions
{
    long long frames = -1; // -1: until the scripts quit
    std::string screenshot;
    long long screenshotFactor = 1;
};
PlayerOptions s_Options;
long long s_FramesPresented = 0;

// The background the frame is cleared to while no camera renders.
const float kBackgroundColor[4] = {0.2f, 0.4f, 0.6f, 1.0f};

void PrintUsage(FILE* out)
{
    fprintf(out,
            "usage: orvel-player --bundle DIR [--home DIR] [--frames N] [--screenshot FILE [--screenshot-factor F]]\n"
            "  --bundle DIR        application bundle whose \"Data\" folder holds the player data\n"
            "  --home DIR          application container (Documents, Library, tmp); default $XDG_DATA_HOME/orvel\n"
            "  --frames N          stop after N frames (headless runs)\n"
            "  --screenshot FILE   save a PNG screen shot of the last frame\n"
            "  --screenshot-factor F  render the screen shot at F times the rendering size\n"
            "  --help              show this text\n");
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

// The last frame's screen shot is requested before it is presented; the main surface's present path captures
// it and the writer thread stores it.
void RequestLastFrameScreenshot()
{
    std::string path = s_Options.screenshot;
    if (path.empty())
        return;
    if (path[0] != '/')
    {
        std::vector<char> folder(4096);
        if (getcwd(folder.data(), folder.size()) != nullptr)
            path = std::string(folder.data()) + "/" + path;
    }
    RequestScreenshot(path, static_cast<int32_t>(s_Options.screenshotFactor));
}

void ReportScreenshot()
{
    if (s_Options.screenshot.empty())
        return;
    WaitForScreenshotWriter();
    const ScreenshotResult result = GetLastScreenshotResult();
    if (result.stored)
        printf("Screen shot saved to %s (%dx%d)\n", s_Options.screenshot.c_str(), result.width, result.height);
    else
        fprintf(stderr, "orvel-player: no screen shot was stored\n");
}

void RenderFrame()
{
    if (IsGfxDeviceCreated())
        GetGfxDevice().Clear(kClearColor | kClearDepth | kClearStencil, kBackgroundColor, 1.0f, 0);
}

void PresentFrame()
{
    if (!IsGfxDeviceCreated())
        return;
    ++s_FramesPresented;
    const bool last = s_Options.frames >= 0 && s_FramesPresented >= s_Options.frames;
    if (last)
        RequestLastFrameScreenshot();
    // The surfaces' present path captures only once it holds the device's frame; until then the capture runs
    // here, where the frame is still in the device's target.
    OrvelHostEntries& host = GetHostEntries();
    if (host.HostIsScreenshotPending())
        host.HostCaptureScreenshot();
    GetGfxDevice().PresentFrame();
    HostPresentCallback();
    if (last)
        host::RequestApplicationTermination();
}

std::unique_ptr<host::ApplicationDelegate> MakeController() { return std::make_unique<OrvelAppController>(); }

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
} // namespace

int main(int argc, char** argv)
{
    if (!HostInitProcess(argc, argv))
        return -1;
    std::string bundle;
    std::string home;
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0)
        {
            PrintUsage(stdout);
            return 0;
        }
        if (strcmp(argv[i], "--bundle") == 0 && hasValue)
            bundle = argv[++i];
        else if (strcmp(argv[i], "--home") == 0 && hasValue)
            home = argv[++i];
        else if (strcmp(argv[i], "--frames") == 0 && hasValue)
        {
            if (!ParseCount(argv[++i], s_Options.frames))
            {
                fprintf(stderr, "orvel-player: --frames wants a count, not '%s'\n", argv[i]);
                return 2;
            }
        }
        else if (strcmp(argv[i], "--screenshot") == 0 && hasValue)
            s_Options.screenshot = argv[++i];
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
    if (bundle.empty())
    {
        PrintUsage(stderr);
        return 2;
    }
    host::SetBundlePath(bundle);
    if (!home.empty())
        host::SetContainerPath(home);
    const std::string container = host::ContainerPath();
    if (!MakeContainer(container))
        return 1;
    // The engine's configuration lives in the application's own Documents folder, not the user's.
    setenv("XDG_CONFIG_HOME", (container + "/Documents").c_str(), 1);
    signal(SIGPIPE, SIG_IGN);

    SetDisplayRenderingCallback(HostInitDisplayRendering);
    PlayerLoopSlots& slots = GetPlayerLoopSlots();
    slots.renderCameras = RenderFrame;
    slots.presentFrame = PresentFrame;
    // The device and its surface go with the player at shutdown.
    OrvelHostEntries& entries = GetHostEntries();
    entries.HostIsScreenshotPending = &IsScreenshotPending;
    entries.HostCaptureScreenshot = &CaptureScreenshotNow;
    SetHostShutdownCallback([] {
        WaitForScreenshotWriter();
        // Shaders are destroyed after the device: their device objects go back while it still exists.
        ReleaseAllShaderGpuResources();
        DestroyGfxDevice();
        delete GetOrvelRenderingState().firstContext;
        GetOrvelRenderingState().firstContext = nullptr;
    });
    host::RegisterApplicationDelegateClass("OrvelAppController", MakeController);
    // With no frame limit the run ends when the scripts quit (which exits from inside the frame).
    const int code = host::ApplicationMain("OrvelAppController");
    ReportScreenshot();
    fflush(stdout);
    return code;
}
