#include "Game/Sample/SampleSceneStep.h"

#include <cstdio>

#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(SampleSceneStep, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSceneStep") {}

void SampleSceneStep::Start()
{
    char line[64];
    snprintf(line, sizeof line, "SampleSceneStep: started in level %d", OrvelEngine::Application::get_loadedLevel());
    OrvelEngine::Debug::Log(System::String::New(line).Borrow());
}

void SampleSceneStep::Update()
{
    // Counting stops once the load is asked for, so it is asked once.
    if (System::String::IsNullOrEmpty(m_LevelName) || m_Updates > m_AfterUpdates)
        return;
    if (++m_Updates <= m_AfterUpdates)
        return;
    managed::Ref<System::String> line =
        System::String::Concat(System::String::New("SampleSceneStep: loading level ").Borrow(), m_LevelName.Get());
    OrvelEngine::Debug::Log(line.Get());
    SceneRoot::get_Instance()->LoadLevel(m_LevelName);
}
