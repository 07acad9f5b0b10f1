#include "Game/Sample/SampleStartupCall.h"

#include <string>

#include "Game/Data/SessionModel.h"
#include "Game/Net/AppConfig.h"
#include "Game/Net/ConnectionFailureText.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NetMessagePump.h"
#include "Game/Sample/SampleSceneStep.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleStartupCall, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleStartupCall") {}

namespace
{
void SampleStartupCallLog(const std::string& line)
{
    OrvelEngine::Debug::Log(System::String::New(line).Borrow());
}
} // namespace

void SampleStartupCall::Start()
{
    Ref<ServerConfig> config = AppConfig::get_Instance()->GetServerConfig();
    const bool noServer = System::String::IsNullOrEmpty(config->Host);
    // Without a server the sample goes on, unless one was asked for and its document did not come: then the
    // boot level stays with the game's notice of the lost connection instead of a sign-in that would wait for ever.
    if (noServer && ConnectionFailureText::Get().empty())
        return;
    // The sign-in step waits: the boot level must still be there when the query goes out.
    Ref<SampleSceneStep> step = get_gameObject()->GetComponent<SampleSceneStep>();
    if (OrvelEngine::Object::op_Implicit(step.Get()))
        step->set_enabled(false);
    if (noServer)
    {
        SessionModel::get_Instance()->OnConnectionStatus(SessionModel::kLost, System::String::Empty());
        return;
    }
    SampleStartupCallLog("SampleStartupCall: connecting to " + config->Host->ToUtf8() + ":" + std::to_string(config->Port));
    NetMessagePump::LoginWithDeviceId();
    m_Connecting = true;
}

void SampleStartupCall::Update()
{
    if (!m_Connecting || !GameRequest::get_Instance()->get_IsConnected())
        return;
    m_Connecting = false;
    // Connected: the sign-in level follows, and its quick start asks the server in.
    Ref<SampleSceneStep> step = get_gameObject()->GetComponent<SampleSceneStep>();
    if (OrvelEngine::Object::op_Implicit(step.Get()))
        step->set_enabled(true);
    SampleStartupCallLog("SampleStartupCall: connected, going on to the sign-in level");
}
