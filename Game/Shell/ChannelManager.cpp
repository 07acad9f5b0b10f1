#include "Game/Shell/ChannelManager.h"

#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Shell/ChannelAdapters.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"

using managed::Ref;
using System::String;

ORVEL_DEFINE_CLASS(ChannelManager, Singleton<ChannelManager>, "Assembly-CSharp.dll", "", "ChannelManager")
{
}

void ChannelManager::Ctor()
{
    Singleton<ChannelManager>::Ctor();
    mode = 1;
}

Ref<ChannelAdapter> ChannelManager::MakeAdapter(int32_t mode)
{
    switch (mode)
    {
    case 2:
        return managed::New<ChannelAdapterA>();
    case 3:
        return managed::New<ChannelAdapterD>();
    case 4:
        return managed::New<ChannelAdapterE>();
    case 5:
        return managed::New<ChannelAdapterB>();
    case 6:
        return managed::New<ChannelAdapterC>();
    case 7:
        return managed::New<ChannelAdapterF>();
    default:
        return nullptr;
    }
}

void ChannelManager::TakeDeploymentMode()
{
    Ref<String> text = NativeBridge::GetDeploymentSetting(String::New(DeploymentSettings::kChannelMode.name).Get());
    if (String::IsNullOrEmpty(text.Get()))
        return;
    int32_t wanted = 0;
    if (!bcl::TryParseInt32(text.Get(), wanted) || wanted < 1 || wanted > 7)
    {
        Ref<String> line = bcl::Format(String::New("The channel-mode setting \"{0}\" is not a mode from 1 to 7; mode {1} stays").Get(),
                                       text.Get(), mode);
        OrvelEngine::Debug::LogWarning(line.Get());
        return;
    }
    mode = wanted;
}

Ref<ChannelAdapter> ChannelManager::get_Channel()
{
    if (channel == nullptr)
        channel = MakeAdapter(mode);
    return channel;
}

void ChannelManager::set_Channel(ChannelAdapter* value)
{
    channel = value;
}

void ChannelManager::Reset()
{
    if (Ref<ChannelAdapter> adapter = channel)
        adapter->Reset();
    channel = nullptr;
}

Ref<String> ChannelManager::Describe()
{
    Ref<ChannelAdapter> adapter = channel;
    return adapter != nullptr ? adapter->Describe() : Ref<String>(String::Empty());
}

int32_t ChannelManager::get_Kind()
{
    Ref<ChannelAdapter> adapter = channel;
    return adapter != nullptr ? adapter->get_Kind() : 0;
}

void ChannelManager::RemovePending(String* key)
{
    if (Ref<ChannelAdapter> adapter = channel)
        adapter->RemovePending(key);
}

// Each forward holds the adapter for the call: a close inside it drops the manager's reference.
#define CHANNEL_FORWARD(name)                          \
    void ChannelManager::name(String* text)            \
    {                                                  \
        if (Ref<ChannelAdapter> adapter = get_Channel()) \
            adapter->name(text);                       \
    }
CHANNEL_FORWARD(OnCallback1)
CHANNEL_FORWARD(OnCallback2)
CHANNEL_FORWARD(OnCallback3)
CHANNEL_FORWARD(OnCallback4)
CHANNEL_FORWARD(OnCallback5)
CHANNEL_FORWARD(OnCallback8)
CHANNEL_FORWARD(OnCallback10)
CHANNEL_FORWARD(OnCallback11)
CHANNEL_FORWARD(OnCallback12)
CHANNEL_FORWARD(OnCallback13)
#undef CHANNEL_FORWARD

void ChannelManager::Tick()
{
    if (Ref<ChannelAdapter> adapter = get_Channel())
        adapter->Tick();
}

void ChannelManager::OnCallback9(int32_t requestId, int32_t state, int32_t platform, System::Collections::Hashtable* result)
{
    if (Ref<ChannelAdapter> adapter = get_Channel())
        adapter->OnCallback9(requestId, state, platform, result);
}
