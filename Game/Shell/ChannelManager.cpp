#include "Game/Shell/ChannelManager.h"

#include "Game/Data/HandlerCalls.h"

ORVEL_DEFINE_CLASS(ChannelManager, Singleton<ChannelManager>, "Assembly-CSharp.dll", "", "ChannelManager")
{
}

void ChannelManager::Ctor()
{
    Singleton<ChannelManager>::Ctor();
    mode = 1;
}

void ChannelManager::Reset()
{
    HandlerCalls::Record("ChannelManager.Reset");
}

// No adapter exists in any mode yet: each callback is noted and dropped.
void ChannelManager::OnCallback8(System::String* /*text*/)
{
    HandlerCalls::Record("ChannelManager.OnCallback8");
}

void ChannelManager::OnCallback9(int32_t /*requestId*/, int32_t /*state*/, int32_t /*platform*/,
                                 System::Collections::Hashtable* /*result*/)
{
    HandlerCalls::Record("ChannelManager.OnCallback9");
}

void ChannelManager::OnCallback10(System::String* /*text*/)
{
    HandlerCalls::Record("ChannelManager.OnCallback10");
}

void ChannelManager::OnCallback11(System::String* /*text*/)
{
    HandlerCalls::Record("ChannelManager.OnCallback11");
}

void ChannelManager::OnCallback12(System::String* /*text*/)
{
    HandlerCalls::Record("ChannelManager.OnCallback12");
}
