#include "Game/Sample/SampleLogger.h"

#include <string>

#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(SampleLogger, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleLogger") {}

void SampleLogger::Ctor()
{
    m_Greeting = ORVEL_STR("unset");
    m_Count = -1;
    m_Updates = 0;
}

managed::Enumerator SampleLogger::Start()
{
    const std::string greeting = m_Greeting != nullptr ? m_Greeting->ToUtf8() : std::string("(null)");
    managed::Ref<System::String> line =
        System::String::New(("SampleLogger Start: " + greeting + " x" + std::to_string(m_Count)).c_str());
    OrvelEngine::Debug::Log(line);
    co_yield nullptr;
}

void SampleLogger::Update()
{
    m_Updates++;
    managed::Ref<System::String> line = System::String::New(("SampleLogger Update " + std::to_string(m_Updates)).c_str());
    OrvelEngine::Debug::Log(line);
    if (m_Updates == 1)
        OrvelEngine::Debug::LogWarning(ORVEL_STR("SampleLogger warns once from its first update"));
}
