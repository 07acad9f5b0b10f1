// The outside clients' callbacks into the root, all passed on to the channel manager.
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/ChannelManager.h"

using System::String;

void AppRoot::OnClientReady(String* /*text*/)
{
    // Accepted and ignored: the client only says it is there.
}

void AppRoot::OnSignInResult(String* text)
{
    ChannelManager::get_Instance()->OnCallback8(text);
}

void AppRoot::OnSocialResponse(int32_t requestId, int32_t state, int32_t platform, System::Collections::Hashtable* result)
{
    ChannelManager::get_Instance()->OnCallback9(requestId, state, platform, result);
}

void AppRoot::OnPaymentResult(String* text)
{
    ChannelManager::get_Instance()->OnCallback10(text);
}

void AppRoot::OnPaymentCancelled(String* text)
{
    ChannelManager::get_Instance()->OnCallback11(text);
}

void AppRoot::OnPaymentFailed(String* text)
{
    ChannelManager::get_Instance()->OnCallback12(text);
}

void AppRoot::OnSignInResultAlt(String* text)
{
    ChannelManager::get_Instance()->OnCallback8(text);
}
