#include "Game/Sample/SampleNetwork.h"

#include <string>

#include "Game/Net/AppConfig.h"
#include "Game/Net/NetMessagePump.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleNetwork, System::Object, "Assembly-CSharp.dll", "", "SampleNetwork") {}

void SampleNetwork::StartPump()
{
    // The pump lives on a kept object: a level started again uses the one its first start made.
    Ref<NetMessagePump> pump = NetMessagePump::Instance;
    if (!OrvelEngine::Object::op_Implicit(pump.Get()))
    {
        Ref<OrvelEngine::GameObject> holder = managed::New<OrvelEngine::GameObject>(ORVEL_STR("NetMessagePump"));
        pump = holder->AddComponent<NetMessagePump>();
        OrvelEngine::Object::DontDestroyOnLoad(holder);
    }
    Ref<ServerConfig> config = AppConfig::get_Instance()->GetServerConfig();
    const std::string host = config->Host->ToUtf8();
    const std::string line = "SampleNetwork pump ready: " + std::to_string(pump->get_FrameBudget()) +
                             " messages a frame, server " + (host.empty() ? std::string("none") : host + ":" + std::to_string(config->Port));
    OrvelEngine::Debug::Log(System::String::New(line).Borrow());
}
