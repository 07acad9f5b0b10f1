#include "Platform/WebView/WebView.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

#include "Platform/Host/SystemLog.h"

namespace webview
{
namespace
{
struct WebViewState
{
    int32_t owner = 0;
    bool alive = true;
    std::string address;
    std::string page;
    std::string html;
    bool shown = false;
    bool indicator = false;
    Insets insets;
    Frame frame;
    std::vector<std::string> calls;
    std::deque<Event> events;
};

struct WebViewRegistry
{
    std::mutex lock;
    std::map<int32_t, WebViewState> views;
    int32_t nextHandle = 1;
    std::string defaultAddress;
};

WebViewRegistry& WebViews()
{
    static WebViewRegistry registry;
    return registry;
}

// The live view of the handle, or null; the caller holds the registry's lock.
WebViewState* WebViewLive(WebViewRegistry& registry, int32_t handle)
{
    auto found = registry.views.find(handle);
    return found != registry.views.end() && found->second.alive ? &found->second : nullptr;
}

template <typename Action>
void WebViewWith(int32_t handle, Action action)
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    if (WebViewState* view = WebViewLive(registry, handle))
        action(*view);
}
} // namespace

int32_t Attach(int32_t ownerInstanceId)
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    const int32_t handle = registry.nextHandle++;
    WebViewState& view = registry.views[handle];
    view.owner = ownerInstanceId;
    view.calls.push_back("attach");
    return handle;
}

void Destroy(int32_t handle)
{
    WebViewWith(handle, [](WebViewState& view) {
        view.alive = false;
        view.shown = false;
        view.events.clear();
        view.calls.push_back("destroy");
    });
}

bool Exists(int32_t handle)
{
    bool exists = false;
    WebViewWith(handle, [&](WebViewState&) { exists = true; });
    return exists;
}

int32_t FindByOwner(int32_t ownerInstanceId)
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    for (const auto& [handle, view] : registry.views)
        if (view.alive && view.owner == ownerInstanceId)
            return handle;
    return 0;
}

int32_t LiveCount()
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    int32_t count = 0;
    for (const auto& entry : registry.views)
        count += entry.second.alive ? 1 : 0;
    return count;
}

std::string GetAddress(int32_t handle)
{
    std::string address;
    WebViewWith(handle, [&](WebViewState& view) { address = view.address; });
    return address;
}

void SetAddress(int32_t handle, const std::string& address)
{
    WebViewWith(handle, [&](WebViewState& view) {
        view.address = address;
        view.calls.push_back("address " + address);
    });
}

void Load(int32_t handle)
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    WebViewState* view = WebViewLive(registry, handle);
    if (view == nullptr)
        return;
    const std::string& address = view->address.empty() ? registry.defaultAddress : view->address;
    view->calls.push_back("load " + address);
    if (!address.empty())
    {
        view->page = address;
        view->html.clear();
    }
}

void LoadHTML(int32_t handle, const std::string& html, const std::string& baseAddress)
{
    WebViewWith(handle, [&](WebViewState& view) {
        view.calls.push_back("html " + baseAddress);
        view.page = baseAddress;
        view.html = html;
    });
}

void Show(int32_t handle)
{
    WebViewWith(handle, [](WebViewState& view) {
        view.shown = true;
        view.calls.push_back("show");
    });
}

void Hide(int32_t handle)
{
    WebViewWith(handle, [](WebViewState& view) {
        view.shown = false;
        view.calls.push_back("hide");
    });
}

void SetLoadingIndicator(int32_t handle, bool shown)
{
    WebViewWith(handle, [&](WebViewState& view) {
        view.indicator = shown;
        view.calls.push_back(shown ? "indicator on" : "indicator off");
    });
}

void SetLoadingIndicatorText(int32_t handle, const std::string& text)
{
    WebViewWith(handle, [&](WebViewState& view) { view.calls.push_back("indicator text " + text); });
}

void CleanUp(int32_t handle, const std::string& value)
{
    WebViewWith(handle, [&](WebViewState& view) { view.calls.push_back("clean-up " + value); });
}

void SetInsets(int32_t handle, Insets insets)
{
    WebViewWith(handle, [&](WebViewState& view) {
        view.insets = insets;
        view.calls.push_back("insets " + std::to_string(insets.top) + " " + std::to_string(insets.left) + " " +
                             std::to_string(insets.bottom) + " " + std::to_string(insets.right));
    });
}

void SetFrame(int32_t handle, Frame frame)
{
    WebViewWith(handle, [&](WebViewState& view) {
        view.frame = frame;
        char text[160];
        snprintf(text, sizeof(text), "frame %g %g %g %g", frame.x, frame.y, frame.width, frame.height);
        view.calls.push_back(text);
    });
}

void SetDefaultAddress(const std::string& address)
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.defaultAddress = address;
}

std::string GetDefaultAddress()
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    return registry.defaultAddress;
}

bool IsShown(int32_t handle)
{
    bool shown = false;
    WebViewWith(handle, [&](WebViewState& view) { shown = view.shown; });
    return shown;
}

std::string CurrentPage(int32_t handle)
{
    std::string page;
    WebViewWith(handle, [&](WebViewState& view) { page = view.page; });
    return page;
}

bool IsLoadingIndicatorShown(int32_t handle)
{
    bool shown = false;
    WebViewWith(handle, [&](WebViewState& view) { shown = view.indicator; });
    return shown;
}

Insets LastInsets(int32_t handle)
{
    Insets insets;
    WebViewWith(handle, [&](WebViewState& view) { insets = view.insets; });
    return insets;
}

Frame GetFrame(int32_t handle)
{
    Frame frame;
    WebViewWith(handle, [&](WebViewState& view) { frame = view.frame; });
    return frame;
}

std::string CurrentHTML(int32_t handle)
{
    std::string html;
    WebViewWith(handle, [&](WebViewState& view) { html = view.html; });
    return html;
}

std::vector<std::string> Calls(int32_t handle)
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    auto found = registry.views.find(handle);
    return found != registry.views.end() ? found->second.calls : std::vector<std::string>();
}

bool TakeEvent(int32_t handle, Event& event)
{
    bool taken = false;
    WebViewWith(handle, [&](WebViewState& view) {
        if (view.events.empty())
            return;
        event = std::move(view.events.front());
        view.events.pop_front();
        taken = true;
    });
    return taken;
}

bool RaiseMessage(int32_t handle, const std::string& text)
{
    Event event;
    event.kind = EventKind::kMessage;
    std::string error;
    if (!ParsePageMessage(text, event.message, error))
    {
        host::SystemLog("web view: a page message was dropped: %s", error.c_str());
        return false;
    }
    bool queued = false;
    WebViewWith(handle, [&](WebViewState& view) {
        event.origin = OriginOf(view.page);
        view.events.push_back(std::move(event));
        queued = true;
    });
    return queued;
}

void RaiseNavigated(int32_t handle, const std::string& address)
{
    WebViewWith(handle, [&](WebViewState& view) {
        view.page = address;
        view.html.clear();
    });
}

void RaiseLoadComplete(int32_t handle, bool success, const std::string& error)
{
    WebViewWith(handle, [&](WebViewState& view) {
        Event event;
        event.kind = EventKind::kLoadComplete;
        event.success = success;
        event.error = error;
        view.events.push_back(std::move(event));
    });
}

void RaiseInsetsQuery(int32_t handle, int32_t orientation)
{
    WebViewWith(handle, [&](WebViewState& view) {
        Event event;
        event.kind = EventKind::kInsets;
        event.orientation = orientation;
        view.events.push_back(std::move(event));
    });
}

void RaiseShouldClose(int32_t handle)
{
    WebViewWith(handle, [&](WebViewState& view) {
        Event event;
        event.kind = EventKind::kShouldClose;
        view.events.push_back(std::move(event));
    });
}

void ForgetAll()
{
    WebViewRegistry& registry = WebViews();
    std::lock_guard<std::mutex> guard(registry.lock);
    registry.views.clear();
    registry.defaultAddress.clear();
}
} // namespace webview
