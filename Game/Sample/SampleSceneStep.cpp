#include "Game/Sample/SampleSceneStep.h"

#include <cstdio>

#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

ORVEL_DEFINE_CLASS(SampleSceneStep, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSceneStep") {}

void SampleSceneStep::Start()
{
    // The two objects the boot keeps: after a level change they are still found.
    int32_t kept = 0;
    for (const char* name : {SceneRoot::kKeptAudioName, SceneRoot::kKeptEffectsName})
        if (OrvelEngine::Object::op_Implicit(OrvelEngine::GameObject::Find(System::String::New(name).Borrow()).Get()))
            ++kept;
    char line[96];
    snprintf(line, sizeof line, "SampleSceneStep: started in level %d, %d kept objects",
             OrvelEngine::Application::get_loadedLevel(), kept);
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
