#pragma once
// The host's start-up, shutdown, per-frame, pause and focus entries into the engine. Start-up failures
// print their text and end the process with code 1 through host::ExitProcess; when an exit hook returns
// (tests), the entry answers false instead of going on.
#include <cstdint>

#include <vector>

namespace host
{
struct HostTouchSet;
struct HostError;
struct LocalNotification;
class PropertyValue;
} // namespace host

bool HostInitProcess(int argc, const char* const* argv);
bool HostInitEngine(const char* bundlePath);
bool HostInitGraphics();
void HostLoadFirstScene();
// Which build-settings level the first scene is, asked once the global managers are in; unset: level 0.
void SetFirstSceneChooser(int32_t (*chooser)());
void HostShutdown();

// The touches collected since the last frame become the frame's snapshot (nothing while paused).
void HostUpdateInput();
// A batch of touch events from the engine view, with every touch the event still knows.
void HostTouchesBegan(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
void HostTouchesMoved(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
void HostTouchesEnded(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
void HostTouchesCancelled(const host::HostTouchSet& touches, const host::HostTouchSet& allTouches);
// One player-loop step unless paused; a quit request then shuts the player down and exits with 0.
void HostRunFrame();
// One player-loop step without the pause test and without the quit check.
void HostRunFrameNoQuit();

void HostSetPaused(bool paused);
bool HostIsPaused();
void HostSetFocus(bool focused);

// The engine's target frame rate: 30 when 0 or below, at most 60.
int HostGetTargetFrameRate();
// The player setting targetIOSGraphics is -1 (any) or at least the API value.
bool HostIsRenderingAPIAllowed(int api);

// Notifications the application received, for the engine's notification intake.
void HostReceivedLocalNotification(const host::LocalNotification& notification);
void HostReceivedRemoteNotification(const host::PropertyValue& payload);
void HostSetDeviceToken(const std::vector<uint8_t>& token);
void HostSetRemoteRegistrationError(const host::HostError& error);
