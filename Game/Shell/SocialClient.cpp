#include "Game/Shell/SocialClient.h"

#include "Platform/Channel/Channel.h"

using managed::Ref;
using System::Collections::Hashtable;
using System::String;

ORVEL_DEFINE_CLASS(SocialClient, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SocialClient") {}

void SocialClient::Ctor()
{
    Authorisations = managed::New<Hashtable>();
}

void SocialClient::Update()
{
    Ref<SocialClient> keep(this);
    for (channel::SocialResponse& response : channel::TakeSocialResponses())
    {
        Ref<Hashtable> values = managed::New<Hashtable>();
        for (const auto& [key, value] : response.values)
            values->set_Item(String::New(key).Get(), String::New(value).Get());
        Deliver(response.requestId, response.state, response.platform, values.Get());
    }
}

int32_t SocialClient::Authorize(int32_t platform)
{
    return channel::Authorise(platform);
}

Ref<Hashtable> SocialClient::GetAuthorization(int32_t platform)
{
    return managed::As<Hashtable>(Authorisations->get_Item(managed::Box(platform).Get()));
}

void SocialClient::Deliver(int32_t requestId, int32_t state, int32_t platform, Hashtable* values)
{
    Ref<SocialClient> keep(this);
    if (state == 1 && values != nullptr)
        Authorisations->set_Item(managed::Box(platform).Get(), values);
    if (Ref<ResponseHandler> callback = ResponseCallback)
        callback->Invoke(requestId, state, platform, values);
}
