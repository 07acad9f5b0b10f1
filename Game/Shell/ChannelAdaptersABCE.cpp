// The sign-in channels that only forward a credential, quit or fall back to mode 1.
#include "Game/Shell/ChannelAdapters.h"
#include "Game/Shell/ChannelManager.h"
#include "ScriptAPI/Application.h"

using managed::Array;
using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(ChannelAdapterA, ChannelAdapter, "Assembly-CSharp.dll", "", "ChannelAdapterA") {}
ORVEL_DEFINE_CLASS(ChannelAdapterB, ChannelAdapter, "Assembly-CSharp.dll", "", "ChannelAdapterB") {}
ORVEL_DEFINE_CLASS(ChannelAdapterC, ChannelAdapterB, "Assembly-CSharp.dll", "", "ChannelAdapterC") {}
ORVEL_DEFINE_CLASS(ChannelAdapterE, ChannelAdapter, "Assembly-CSharp.dll", "", "ChannelAdapterE") {}

namespace
{
// A sign-in success: the waiting panel shows; the credential goes out only in the states that sign in.
void ChannelLoginWith(String* credential, int32_t value, bool stateAllows)
{
    ChannelAdapter::ShowWaiting(0, 5.0f);
    if (stateAllows)
        ChannelAdapter::SendLogin(credential, value);
}

bool ChannelSigningInOrLobby()
{
    const int32_t state = ChannelAdapter::SceneState();
    return state == 3 || state == 2;
}

// The exit notice of B, C and E.
void ChannelQuitOnSuccess(String* text)
{
    Ref<Array<String>> fields = ChannelAdapter::Fields(text);
    if (ChannelAdapter::Code(fields.Get()) == 0)
        OrvelEngine::Application::Quit();
}

// The logout notice of B and C.
void ChannelModeOneOnSuccess(String* text)
{
    Ref<Array<String>> fields = ChannelAdapter::Fields(text);
    if (ChannelAdapter::Code(fields.Get()) == 0)
        ChannelAdapter::SetMode(1);
}

// The sign-in result of B, C and E: the credential field and request value differ, and which codes fall back.
void ChannelSignInResult(String* text, int32_t credentialField, int32_t value, bool oneFallsBack)
{
    Ref<Array<String>> fields = ChannelAdapter::Fields(text);
    const int32_t code = ChannelAdapter::Code(fields.Get());
    ChannelAdapter::HideWaiting();
    if (code == 0)
    {
        Ref<String> credential = (*fields)[credentialField];
        ChannelLoginWith(credential.Get(), value, ChannelSigningInOrLobby());
    }
    else if (code == -1 || (oneFallsBack && code == 1))
        ChannelAdapter::SetMode(1);
}
} // namespace

void ChannelAdapterA::LoginOnSuccess(Array<String>* fields, int32_t code)
{
    if (code != 0)
        return;
    Ref<String> credential = (*fields)[1];
    ChannelLoginWith(credential.Get(), 10, SceneState() == 3);
}

void ChannelAdapterA::Reset_Impl()
{
    Ref<ChannelAdapterA> keep(this);
    SetMode(1);
    ChannelManager::get_Instance()->set_Channel(nullptr);
}

void ChannelAdapterA::OnCallback8_Impl(String* text)
{
    Ref<Array<String>> fields = Fields(text);
    const int32_t code = Code(fields.Get());
    HideWaiting();
    if (code == -1)
        SetMode(1);
    else
        LoginOnSuccess(fields.Get(), code);
}

void ChannelAdapterA::OnCallback11_Impl(String* text)
{
    Ref<Array<String>> fields = Fields(text);
    const int32_t code = Code(fields.Get());
    if (code == 4010201 || code == 4009911)
    {
        SetMode(2);
        OnCallback1(String::Empty());
    }
}

void ChannelAdapterA::OnCallback12_Impl(String* text)
{
    Ref<Array<String>> fields = Fields(text);
    LoginOnSuccess(fields.Get(), Code(fields.Get()));
}

void ChannelAdapterB::Reset_Impl()
{
    ChannelAdapter::Reset_Impl();
    SetMode(1);
}

void ChannelAdapterB::OnCallback8_Impl(String* text)
{
    ChannelSignInResult(text, 1, 15, false);
}

void ChannelAdapterB::OnCallback10_Impl(String* text)
{
    ChannelQuitOnSuccess(text);
}

void ChannelAdapterB::OnCallback11_Impl(String* text)
{
    ChannelModeOneOnSuccess(text);
}

void ChannelAdapterC::OnCallback8_Impl(String* text)
{
    ChannelSignInResult(text, 2, 16, true);
}

void ChannelAdapterE::Reset_Impl()
{
    ChannelAdapter::Reset_Impl();
    SetMode(1);
}

void ChannelAdapterE::OnCallback8_Impl(String* text)
{
    ChannelSignInResult(text, 1, 16, false);
}

void ChannelAdapterE::OnCallback10_Impl(String* text)
{
    ChannelQuitOnSuccess(text);
}
