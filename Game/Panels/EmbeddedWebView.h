#pragma once
// EmbeddedWebView: the script component of the embedded web view on a game object. It attaches a view
// when it wakes or is first used (a component added to an inactive object wakes only when the object
// shows), forwards its operations to the web view layer, and each frame hands the view's events to its
// four event lists; destroying the component destroys the view.
#include <cstdint>

#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/String.h"
#include "ScriptAPI/MonoBehaviour.h"

// A message from a page: its path and its arguments by key (a missing key raises KeyNotFoundException).
class WebViewMessage : public System::Object
{
    ORVEL_CLASS(WebViewMessage)
public:
    using Arguments = System::Collections::Generic::Dictionary<System::String, System::String>;

    ORVEL_DECLARE_FIELD(path, managed::Ref<System::String>);
    // The origin (scheme, host, port) of the page that sent it.
    ORVEL_DECLARE_FIELD(origin, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(args, managed::Ref<Arguments>);

    void Ctor();
};

// Edge insets in the view's order: top, left, bottom, right.
class WebViewEdgeInsets : public System::Object
{
    ORVEL_CLASS(WebViewEdgeInsets)
public:
    ORVEL_DECLARE_FIELD(top, int32_t);
    ORVEL_DECLARE_FIELD(left, int32_t);
    ORVEL_DECLARE_FIELD(bottom, int32_t);
    ORVEL_DECLARE_FIELD(right, int32_t);

    ORVEL_DECLARE_CONSTRUCTOR(void(int32_t top, int32_t left, int32_t bottom, int32_t right));
};

class EmbeddedWebView : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(EmbeddedWebView)
public:
    using MessageHandler = managed::Delegate<void(EmbeddedWebView*, WebViewMessage*)>;
    using LoadCompleteHandler = managed::Delegate<void(EmbeddedWebView*, bool, System::String*)>;
    using InsetsHandler = managed::Delegate<managed::Ref<WebViewEdgeInsets>(EmbeddedWebView*, int32_t)>;
    using ShouldCloseHandler = managed::Delegate<bool(EmbeddedWebView*)>;

    // 0 before the view is attached and after it is destroyed.
    ORVEL_DECLARE_FIELD_WITH(viewHandle, (.Private().NotSerialized()), int32_t);
    // Set once the view is destroyed: it is not attached again.
    ORVEL_DECLARE_FIELD_WITH(viewClosed, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD(OnReceivedMessage, managed::Event<void(EmbeddedWebView*, WebViewMessage*)>);
    ORVEL_DECLARE_FIELD(OnLoadComplete, managed::Event<void(EmbeddedWebView*, bool, System::String*)>);
    ORVEL_DECLARE_FIELD(OnInsets, managed::Event<managed::Ref<WebViewEdgeInsets>(EmbeddedWebView*, int32_t)>);
    ORVEL_DECLARE_FIELD(OnShouldClose, managed::Event<bool(EmbeddedWebView*)>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());

    ORVEL_DECLARE_METHOD(get_url, managed::Ref<System::String>());
    ORVEL_DECLARE_METHOD(set_url, void(System::String* address));
    // Loads the address, or the layer's default address when it is empty.
    ORVEL_DECLARE_METHOD(Load, void());
    ORVEL_DECLARE_METHOD(Show, void());
    ORVEL_DECLARE_METHOD(Hide, void());
    ORVEL_DECLARE_METHOD(SetLoadingIndicator, void(bool shown));
    ORVEL_DECLARE_METHOD(SetLoadingIndicatorText, void(System::String* text));
    ORVEL_DECLARE_METHOD(CleanUp, void(System::String* value));
    int32_t get_ViewHandle() { return viewHandle; }
    ORVEL_EXPOSE(get_ViewHandle);
    // Hands the waiting events to their lists, oldest first.
    ORVEL_DECLARE_METHOD(DeliverEvents, void());

    // The address every view loads when it is given none (empty: nothing loads).
    ORVEL_DECLARE_STATIC_METHOD(SetDefaultAddress, void(System::String* address));
    // The origin (scheme, host, port) of an address; empty when it has none.
    ORVEL_DECLARE_STATIC_METHOD(OriginOf, managed::Ref<System::String>(System::String* address));

private:
    // The view's handle, attaching it on first use.
    int32_t View();
    managed::Ref<WebViewMessage> TakenMessage();
};
