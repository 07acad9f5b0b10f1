#include "Game/Panels/EmbeddedWebView.h"

#include "Platform/Managed/InternalCalls.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(WebViewMessage, System::Object, "Assembly-CSharp.dll", "", "WebViewMessage") {}
ORVEL_DEFINE_CLASS(WebViewEdgeInsets, System::Object, "Assembly-CSharp.dll", "", "WebViewEdgeInsets") {}
ORVEL_DEFINE_CLASS(EmbeddedWebView, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "EmbeddedWebView") {}

namespace
{
enum class EmbeddedWebViewEvent : int32_t
{
    None = 0,
    Message = 1,
    LoadComplete = 2,
    Insets = 3,
    ShouldClose = 4,
};

Ref<String> EmbeddedWebViewEventText(int32_t handle, int32_t field)
{
    return ORVEL_ICALL(Ref<String> (*)(int32_t, int32_t), "EmbeddedWebView::INTERNAL_EventText(System.Int32,System.Int32)")(
        handle, field);
}
} // namespace

void WebViewMessage::Ctor()
{
    args = managed::New<Arguments>();
}

void WebViewEdgeInsets::Ctor(int32_t topInset, int32_t leftInset, int32_t bottomInset, int32_t rightInset)
{
    top = topInset;
    left = leftInset;
    bottom = bottomInset;
    right = rightInset;
}

int32_t EmbeddedWebView::View()
{
    if (viewHandle != 0 || viewClosed)
        return viewHandle;
    Ref<OrvelEngine::GameObject> owner = get_gameObject();
    viewHandle = ORVEL_ICALL(int32_t (*)(int32_t), "EmbeddedWebView::INTERNAL_Attach(System.Int32)")(
        owner != nullptr ? owner->GetInstanceID() : 0);
    return viewHandle;
}

void EmbeddedWebView::Awake()
{
    View();
}

void EmbeddedWebView::OnDestroy()
{
    viewClosed = true;
    if (viewHandle == 0)
        return;
    ORVEL_ICALL(void (*)(int32_t), "EmbeddedWebView::INTERNAL_Destroy(System.Int32)")(viewHandle);
    viewHandle = 0;
}

void EmbeddedWebView::Update()
{
    DeliverEvents();
}

Ref<String> EmbeddedWebView::get_url()
{
    return ORVEL_ICALL(Ref<String> (*)(int32_t), "EmbeddedWebView::INTERNAL_get_url(System.Int32)")(View());
}

void EmbeddedWebView::set_url(String* address)
{
    ORVEL_ICALL(void (*)(int32_t, String*), "EmbeddedWebView::INTERNAL_set_url(System.Int32,System.String)")(View(),
                                                                                                          address);
}

void EmbeddedWebView::Load()
{
    ORVEL_ICALL(void (*)(int32_t), "EmbeddedWebView::INTERNAL_Load(System.Int32)")(View());
}

void EmbeddedWebView::Show()
{
    ORVEL_ICALL(void (*)(int32_t), "EmbeddedWebView::INTERNAL_Show(System.Int32)")(View());
}

void EmbeddedWebView::Hide()
{
    ORVEL_ICALL(void (*)(int32_t), "EmbeddedWebView::INTERNAL_Hide(System.Int32)")(View());
}

void EmbeddedWebView::SetLoadingIndicator(bool shown)
{
    ORVEL_ICALL(void (*)(int32_t, bool), "EmbeddedWebView::INTERNAL_SetLoadingIndicator(System.Int32,System.Boolean)")(
        View(), shown);
}

void EmbeddedWebView::SetLoadingIndicatorText(String* text)
{
    ORVEL_ICALL(void (*)(int32_t, String*),
                "EmbeddedWebView::INTERNAL_SetLoadingIndicatorText(System.Int32,System.String)")(View(), text);
}

void EmbeddedWebView::CleanUp(String* value)
{
    ORVEL_ICALL(void (*)(int32_t, String*), "EmbeddedWebView::INTERNAL_CleanUp(System.Int32,System.String)")(View(),
                                                                                                          value);
}

void EmbeddedWebView::SetDefaultAddress(String* address)
{
    ORVEL_ICALL(void (*)(String*), "EmbeddedWebView::INTERNAL_SetDefaultAddress(System.String)")(address);
}

Ref<String> EmbeddedWebView::OriginOf(String* address)
{
    return ORVEL_ICALL(Ref<String> (*)(String*), "EmbeddedWebView::INTERNAL_OriginOf(System.String)")(address);
}

Ref<WebViewMessage> EmbeddedWebView::TakenMessage()
{
    Ref<WebViewMessage> message = managed::New<WebViewMessage>();
    message->path = EmbeddedWebViewEventText(viewHandle, 0);
    message->origin = EmbeddedWebViewEventText(viewHandle, 1);
    const int32_t count = ORVEL_ICALL(int32_t (*)(int32_t), "EmbeddedWebView::INTERNAL_EventArgumentCount(System.Int32)")(
        viewHandle);
    for (int32_t i = 0; i < count; ++i)
    {
        auto argument = ORVEL_ICALL(Ref<String> (*)(int32_t, int32_t, bool),
                                    "EmbeddedWebView::INTERNAL_EventArgument(System.Int32,System.Int32,System.Boolean)");
        Ref<String> key = argument(viewHandle, i, false);
        Ref<String> value = argument(viewHandle, i, true);
        message->args->set_Item(key, value);
    }
    return message;
}

void EmbeddedWebView::DeliverEvents()
{
    Ref<EmbeddedWebView> keep(this);  // a handler may destroy the view and drop the component
    while (viewHandle != 0)
    {
        const int32_t handle = viewHandle;
        const auto kind = static_cast<EmbeddedWebViewEvent>(
            ORVEL_ICALL(int32_t (*)(int32_t), "EmbeddedWebView::INTERNAL_TakeEvent(System.Int32)")(handle));
        switch (kind)
        {
        case EmbeddedWebViewEvent::None:
            return;
        case EmbeddedWebViewEvent::Message:
        {
            Ref<WebViewMessage> message = TakenMessage();
            OnReceivedMessage.Raise(this, message);
            break;
        }
        case EmbeddedWebViewEvent::LoadComplete:
        {
            const bool success =
                ORVEL_ICALL(bool (*)(int32_t), "EmbeddedWebView::INTERNAL_EventSuccess(System.Int32)")(handle);
            Ref<String> error = EmbeddedWebViewEventText(handle, 2);
            OnLoadComplete.Raise(this, success, error);
            break;
        }
        case EmbeddedWebViewEvent::Insets:
        {
            const int32_t orientation =
                ORVEL_ICALL(int32_t (*)(int32_t), "EmbeddedWebView::INTERNAL_EventOrientation(System.Int32)")(handle);
            Ref<InsetsHandler> handlers = OnInsets.m_Handlers;
            Ref<WebViewEdgeInsets> insets = handlers != nullptr ? handlers->Invoke(this, orientation) : nullptr;
            if (insets != nullptr && viewHandle != 0)
                ORVEL_ICALL(void (*)(int32_t, int32_t, int32_t, int32_t, int32_t),
                            "EmbeddedWebView::INTERNAL_SetInsets(System.Int32,System.Int32,System.Int32,System.Int32,"
                            "System.Int32)")(viewHandle, insets->top, insets->left, insets->bottom, insets->right);
            break;
        }
        case EmbeddedWebViewEvent::ShouldClose:
        {
            // With nobody to ask, the view closes itself; a handler that agrees has closed it.
            Ref<ShouldCloseHandler> handlers = OnShouldClose.m_Handlers;
            if (handlers == nullptr)
            {
                OrvelEngine::Object::Destroy(this);
                return;
            }
            handlers->Invoke(this);
            break;
        }
        default:
            return;
        }
    }
}
