// The embedded web view's script component reaches the web view layer here. An event the component
// takes stays readable, field by field, until it takes the next one.
#include <map>

#include "Platform/WebView/WebView.h"
#include "Runtime/Mono/ScriptingStartup.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/ScriptBindings/BindingConversions.h"

namespace
{
// Main thread only, like the component that reads them.
std::map<int32_t, webview::Event>& WebViewTakenEvents()
{
    static std::map<int32_t, webview::Event> events;
    return events;
}

const webview::Event& WebViewTaken(int32_t handle)
{
    static const webview::Event none;
    auto found = WebViewTakenEvents().find(handle);
    return found != WebViewTakenEvents().end() ? found->second : none;
}

int32_t WebView_Attach(int32_t owner) { return webview::Attach(owner); }
void WebView_Destroy(int32_t handle)
{
    WebViewTakenEvents().erase(handle);
    webview::Destroy(handle);
}
ScriptingStringRef WebView_GetAddress(int32_t handle) { return ScriptingStringFromCpp(webview::GetAddress(handle)); }
void WebView_SetAddress(int32_t handle, ScriptingStringPtr address)
{
    webview::SetAddress(handle, ScriptingStringToCpp(address));
}
void WebView_Load(int32_t handle) { webview::Load(handle); }
void WebView_Show(int32_t handle) { webview::Show(handle); }
void WebView_Hide(int32_t handle) { webview::Hide(handle); }
void WebView_SetIndicator(int32_t handle, bool shown) { webview::SetLoadingIndicator(handle, shown); }
void WebView_SetIndicatorText(int32_t handle, ScriptingStringPtr text)
{
    webview::SetLoadingIndicatorText(handle, ScriptingStringToCpp(text));
}
void WebView_CleanUp(int32_t handle, ScriptingStringPtr value) { webview::CleanUp(handle, ScriptingStringToCpp(value)); }
void WebView_SetInsets(int32_t handle, int32_t top, int32_t left, int32_t bottom, int32_t right)
{
    webview::SetInsets(handle, webview::Insets{top, left, bottom, right});
}
void WebView_SetDefaultAddress(ScriptingStringPtr address)
{
    webview::SetDefaultAddress(ScriptingStringToCpp(address));
}
ScriptingStringRef WebView_OriginOf(ScriptingStringPtr address)
{
    return ScriptingStringFromCpp(webview::OriginOf(ScriptingStringToCpp(address)));
}

int32_t WebView_TakeEvent(int32_t handle)
{
    webview::Event event;
    if (!webview::TakeEvent(handle, event))
    {
        WebViewTakenEvents().erase(handle);
        return 0;
    }
    const int32_t kind = static_cast<int32_t>(event.kind);
    WebViewTakenEvents()[handle] = std::move(event);
    return kind;
}

// 0 the message's path, 1 the sending page's origin, 2 the load error.
ScriptingStringRef WebView_EventText(int32_t handle, int32_t field)
{
    const webview::Event& event = WebViewTaken(handle);
    switch (field)
    {
    case 0:
        return ScriptingStringFromCpp(event.message.path);
    case 1:
        return ScriptingStringFromCpp(event.origin);
    case 2:
        return ScriptingStringFromCpp(event.error);
    default:
        return ScriptingStringFromCpp("");
    }
}
bool WebView_EventSuccess(int32_t handle) { return WebViewTaken(handle).success; }
int32_t WebView_EventOrientation(int32_t handle) { return WebViewTaken(handle).orientation; }
int32_t WebView_EventArgumentCount(int32_t handle)
{
    return static_cast<int32_t>(WebViewTaken(handle).message.arguments.size());
}
// valuePart false: the key, true: the value; out of range gives an empty text.
ScriptingStringRef WebView_EventArgument(int32_t handle, int32_t index, bool valuePart)
{
    const auto& arguments = WebViewTaken(handle).message.arguments;
    if (index < 0 || static_cast<size_t>(index) >= arguments.size())
        return ScriptingStringFromCpp("");
    return ScriptingStringFromCpp(valuePart ? arguments[index].second : arguments[index].first);
}

void RegisterWebViewBindings()
{
    RegisterInternalCall("EmbeddedWebView::INTERNAL_Attach", &WebView_Attach);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_Destroy", &WebView_Destroy);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_get_url", &WebView_GetAddress);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_set_url", &WebView_SetAddress);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_Load", &WebView_Load);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_Show", &WebView_Show);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_Hide", &WebView_Hide);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_SetLoadingIndicator", &WebView_SetIndicator);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_SetLoadingIndicatorText", &WebView_SetIndicatorText);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_CleanUp", &WebView_CleanUp);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_SetInsets", &WebView_SetInsets);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_SetDefaultAddress", &WebView_SetDefaultAddress);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_OriginOf", &WebView_OriginOf);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_TakeEvent", &WebView_TakeEvent);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_EventText", &WebView_EventText);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_EventSuccess", &WebView_EventSuccess);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_EventOrientation", &WebView_EventOrientation);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_EventArgumentCount", &WebView_EventArgumentCount);
    RegisterInternalCall("EmbeddedWebView::INTERNAL_EventArgument", &WebView_EventArgument);
}

const bool s_WebViewBindingsAdded = [] {
    AddInternalCallRegistration(&RegisterWebViewBindings);
    return true;
}();
} // namespace
