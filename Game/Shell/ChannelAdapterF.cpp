// The social sign-in channel: the social client authorises a platform, and its stored values become the
// credential sent to the game server (platform 23 signs in without one).
#include "Game/Net/GameRequest.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/ChannelAdapters.h"
#include "Game/Shell/ChannelManager.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"

using managed::Ref;
using System::Collections::Hashtable;
using System::String;

ORVEL_DEFINE_CLASS(ChannelAdapterF, ChannelAdapter, "Assembly-CSharp.dll", "", "ChannelAdapterF") {}

namespace
{
constexpr int32_t kPlatformWithPair = 22;
constexpr int32_t kPlatformWithCode = 24;
constexpr char kSocialFirstKey[] = "uid";
constexpr char kSocialSecondKey[] = "access_token";
constexpr char kSocialCodeKey[] = "code";
constexpr char kSocialMessageKey[] = "message";

Ref<String> SocialValue(Hashtable* table, const char* key)
{
    Ref<System::Object> value = managed::NullCheck(table)->get_Item(String::New(key).Get());
    return managed::NullCheck(value.Get())->ToString();
}
} // namespace

Ref<SocialClient> ChannelAdapterF::Client()
{
    if (OrvelEngine::Object::op_Implicit(social.Get()))
        return social;
    Ref<AppRoot> root = AppRoot::get_Instance();
    Ref<OrvelEngine::GameObject> holder = root->get_gameObject();
    Ref<SocialClient> client = holder->GetComponent<SocialClient>();
    if (!OrvelEngine::Object::op_Implicit(client.Get()))
        client = holder->AddComponent<SocialClient>();
    client->ResponseCallback = SocialClient::ResponseHandler::Create<&AppRoot::OnSocialResponse>(root.Get());
    social = client;
    return client;
}

int32_t ChannelAdapterF::StartSignIn(String* platformName)
{
    const int32_t platform = bcl::ParseInt32(platformName);
    return Client()->Authorize(platform);
}

void ChannelAdapterF::Reset_Impl()
{
    Ref<ChannelAdapterF> keep(this);
    SetMode(1);
    ChannelManager::get_Instance()->set_Channel(nullptr);
}

void ChannelAdapterF::OnCallback9_Impl(int32_t /*requestId*/, int32_t state, int32_t platform, Hashtable* result)
{
    if (state == 1)
    {
        OnCallback8(bcl::Int32ToString(platform).Get());
        return;
    }
    if (state == 2)
    {
        Ref<String> line = bcl::Format(String::New("Social sign-in failed: code {0}, {1}").Get(),
                                       SocialValue(result, kSocialCodeKey).Get(), SocialValue(result, kSocialMessageKey).Get());
        OrvelEngine::Debug::Log(line.Get());
    }
    else if (state == 3)
        OrvelEngine::Debug::Log(String::New("Social sign-in cancelled").Get());
}

void ChannelAdapterF::OnCallback8_Impl(String* platformName)
{
    const int32_t platform = bcl::ParseInt32(platformName);
    Ref<Hashtable> values = Client()->GetAuthorization(platform);
    if (platform == kPlatformWithPair)
    {
        Ref<String> credential = bcl::Format(String::New("{0}|{1}").Get(), SocialValue(values.Get(), kSocialFirstKey).Get(),
                                             SocialValue(values.Get(), kSocialSecondKey).Get());
        GameRequest::get_Instance()->SendResultAck(credential.Get(), 14);
    }
    else if (platform == kPlatformWithCode)
        GameRequest::get_Instance()->SendResultAck(SocialValue(values.Get(), kSocialFirstKey).Get(), 13);
    ShowWaiting(7, 5.0f);
}
