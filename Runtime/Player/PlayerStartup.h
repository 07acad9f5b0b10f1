#pragma once
// The player's life cycle around the frame loop: process start-up, engine start-up without and with
// graphics, the first level, finding and activating levels, the objects that survive level changes,
// pause and focus notifications, the target frame rate, quit and shutdown. The host layer calls these
// at launch, activation, deactivation and termination. Main thread only.
#include <cstdint>
#include <string>

class Object;
class LoadedObjectQueue;

// Once per process: records the main thread, sets up its memory, runs the start-up callbacks and
// registers RunStaticCleanup to run at exit. Later calls do nothing.
void PlayerProcessStartup();
// Once, when PlayerProcessStartup ran: the clean-up callbacks, the base directory and thread memory.
void RunStaticCleanup();

// Engine start-up without graphics from the data folder (which must hold "mainData") and the bundle
// folder (where the built-in resources live). Failures are printed on the console; answers false.
bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& bundleFolder);
// Engine start-up with graphics (the graphics device must exist): prints the engine version once, checks
// the GPU, starts the hardware report and loads the global managers. Failures answer false.
bool PlayerInitEngineGraphics();
// Installs the level managers of "mainData" and loads level 0 (or the build settings' level of that index, in
// its place), waiting until it is in.
void LoadFirstLevel(int32_t levelIndex = 0);

// Shuts the player down: pause, quit notifications, the preload manager, preferences, the host's
// shutdown steps, the engine and the persistent manager. The arguments are the host's (exit code and
// whether the process is quitting); nothing can cancel the shutdown here, so it always answers true.
bool ShutdownPlayer(int exitCode = 0, bool quitting = true);

// A level found by name (index -1) or by build index.
struct ResolvedLevel
{
    bool found = false;
    std::string levelFile;
    std::string sharedAssetsFile;
    int32_t levelIndex = -1;
};
// Finds a level: a loaded bundle's "BuildPlayer-<name>" stream first, else the build settings' level
// list. Names never become file paths on their own. Not found logs the error and changes nothing; a level whose
// file cannot be read is not found either (its damage is reported, with the level's name, to the host).
ResolvedLevel ResolveLevel(const std::string& name, int32_t index);
// Main-thread step of a replacing level load: destroys the previous level except the survivors, installs
// the new level's objects and tells everyone ("OnLevelWasLoaded").
void ActivateLoadedLevel(int32_t levelIndex, const std::string& levelFile, LoadedObjectQueue& queue);
// Keeps an object (with everything reachable from it) alive over level loads. Null adds instance ID 0.
void DontDestroyOnLoad(Object* object);
void DontDestroyOnLoadInstanceID(int32_t instanceID);
// Build index of the level last activated; -1 before any and for bundle levels.
int32_t GetLoadedLevel();
bool IsLoadedLevelFromBundle();
const std::string& GetLoadedLevelName();
// Empties the survivor list and sets the loaded level (bundle flag cleared, names emptied).
void ResetLevelState(int32_t levelIndex);

// Pause state: 0 running, 2 paused (the frame loop does not run).
int32_t GetPauseState();
void SetPauseState(int32_t state);
// Sends "OnApplicationFocus" to every game object (builds newer than 2.6.1f3 only).
void NotifyApplicationFocus(bool focused);
// The host's names for the same two operations.
inline int32_t GetPlayerPause() { return GetPauseState(); }
inline void SetPlayerPause(int32_t state) { SetPauseState(state); }
inline void SetPlayerFocus(bool focused) { NotifyApplicationFocus(focused); }

// Quit notifications ("OnApplicationQuit") and the input manager's quit request; answers true.
bool RequestApplicationQuit();
// Whether a quit was requested (the host checks it after each frame).
bool IsQuitRequested();

// Target frame rate (-1 initially); a change is handed to the host's frame driver callback.
int32_t GetTargetFrameRate();
void SetTargetFrameRate(int32_t rate);
typedef void (*TargetFrameRateChangedCallback)(int32_t rate);
void SetTargetFrameRateChangedCallback(TargetFrameRateChangedCallback callback);
TargetFrameRateChangedCallback GetTargetFrameRateChangedCallback();

// The host's shutdown steps, run by ShutdownPlayer after the preload manager is gone and the
// preferences are written; the host sets it.
typedef void (*HostShutdownCallback)();
void SetHostShutdownCallback(HostShutdownCallback callback);
HostShutdownCallback GetHostShutdownCallback();
