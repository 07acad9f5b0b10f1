#pragma once
// The embedded web view: a page shown over the game, attached to a game object. This machine has no
// browser to put in it, so the layer renders nothing: it keeps the view's state, records every call
// in order (tests read them) and lets tests raise the events a page would cause. Events wait in the
// view's queue until its script component takes them on the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/WebView/WebViewMessage.h"

namespace webview
{
enum class EventKind : int32_t
{
    kNone = 0,
    kMessage = 1,      // a page sent a message
    kLoadComplete = 2, // a load ended, with success or an error text
    kInsets = 3,       // the view asks for its edge insets for a screen orientation
    kShouldClose = 4,  // the player asked to close the view
};

struct Event
{
    EventKind kind = EventKind::kNone;
    PageMessage message;
    std::string origin; // the origin of the page that sent a message
    bool success = false;
    std::string error;
    int32_t orientation = 0;
};

// Where the view sits, in the window's points from its top-left corner.
struct Frame
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct Insets
{
    int32_t top = 0;
    int32_t left = 0;
    int32_t bottom = 0;
    int32_t right = 0;
};

// Views are named by handles (1 and up, never reused); every call with a handle that names no view
// does nothing and answers the neutral value.
int32_t Attach(int32_t ownerInstanceId);
void Destroy(int32_t handle);
bool Exists(int32_t handle);
// The live view attached to the owner, or 0.
int32_t FindByOwner(int32_t ownerInstanceId);
int32_t LiveCount();

std::string GetAddress(int32_t handle);
void SetAddress(int32_t handle, const std::string& address);
// Loads the address, or the default address when the view's is empty; with both empty nothing loads.
void Load(int32_t handle);
void Show(int32_t handle);
void Hide(int32_t handle);
void SetLoadingIndicator(int32_t handle, bool shown);
void SetLoadingIndicatorText(int32_t handle, const std::string& text);
void CleanUp(int32_t handle, const std::string& value);
void SetInsets(int32_t handle, Insets insets);
void SetFrame(int32_t handle, Frame frame);
// Shows the HTML text in place of a page; the base address (may be empty) is the page it counts as coming
// from. A later Load shows a page again.
void LoadHTML(int32_t handle, const std::string& html, const std::string& baseAddress);

// The address Load falls back on; a setting, empty unless the game sets one.
void SetDefaultAddress(const std::string& address);
std::string GetDefaultAddress();

// What a view shows: whether it is shown, the page loaded, the loading indicator, its last insets.
bool IsShown(int32_t handle);
std::string CurrentPage(int32_t handle);
bool IsLoadingIndicatorShown(int32_t handle);
Insets LastInsets(int32_t handle);
Frame GetFrame(int32_t handle);
// The HTML text shown in place of a page, or empty while a page (or nothing) is shown.
std::string CurrentHTML(int32_t handle);
// The calls made on the view, in order ("attach", "address X", "load X", "show", "hide",
// "indicator on", "indicator off", "indicator text X", "clean-up X", "insets T L B R"). A destroyed
// view's record stays readable (ending in "destroy") until ForgetAll.
std::vector<std::string> Calls(int32_t handle);

// Takes the oldest waiting event; false when none waits.
bool TakeEvent(int32_t handle, Event& event);

// Test drivers. A page message comes from the page the view shows; a malformed one is logged and
// dropped (false).
bool RaiseMessage(int32_t handle, const std::string& text);
// The view now shows another page (a link followed, a redirect).
void RaiseNavigated(int32_t handle, const std::string& address);
// A load ended; a failed load carries the failure's description as its error text.
void RaiseLoadComplete(int32_t handle, bool success, const std::string& error);
void RaiseInsetsQuery(int32_t handle, int32_t orientation);
void RaiseShouldClose(int32_t handle);

// Destroys every view and drops the records and the default address (between tests).
void ForgetAll();
} // namespace webview
