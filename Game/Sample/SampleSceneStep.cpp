#include "Game/Sample/SampleSceneStep.h"

#include <cstdio>
#include <string>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/GameState.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Resources.h"

ORVEL_DEFINE_CLASS(SampleSceneStep, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSceneStep") {}

namespace
{
// What the boot's start left behind: the guns with a level table and their levels, the formation sizes, the
// atlases and the scene state.
// The guns with a level table, and the levels of the last of them.
int32_t SampleSceneStepGunCount(int32_t& levelCount)
{
    managed::Ref<managed::Array<BootEntryGroup>> guns = GameConstants::get_GunLevels();
    int32_t gunCount = 0;
    levelCount = 0;
    for (int32_t gun = 0; gun < guns->get_Length(); ++gun)
    {
        managed::Ref<BootEntryGroup> group = (*guns)[gun];
        if (group == nullptr || group->Entries == nullptr)
            continue;
        ++gunCount;
        levelCount = group->Entries->get_Length();
    }
    return gunCount;
}

void SampleSceneStepReportBoot()
{
    int32_t levelCount = 0;
    const int32_t gunCount = SampleSceneStepGunCount(levelCount);
    // The fish's and the cannon's clips from the resources, by name and length.
    std::string clips;
    for (const char* path : {"Fish/Swim", "Fish/Hit", "Fish/Die", "Cannon/Fire"})
    {
        managed::Ref<OrvelEngine::AnimationClip> clip =
            OrvelEngine::Resources::Load<OrvelEngine::AnimationClip>(System::String::New(path).Borrow());
        char entry[64];
        if (clip == nullptr)
            snprintf(entry, sizeof entry, "%s missing", path);
        else
            snprintf(entry, sizeof entry, "%s %.2f", clip->get_name()->ToUtf8().c_str(), double(clip->get_length()));
        clips += (clips.empty() ? "" : ", ") + std::string(entry);
    }
    // The animator controllers over those clips, by name.
    std::string controllers;
    for (const char* path : {"Fish/Controller", "Cannon/Controller"})
    {
        managed::Ref<OrvelEngine::Object> controller = OrvelEngine::Resources::Load(System::String::New(path).Borrow());
        const std::string entry = controller == nullptr ? std::string(path) + " missing" : controller->get_name()->ToUtf8();
        controllers += (controllers.empty() ? "" : ", ") + entry;
    }
    char line[160];
    snprintf(line, sizeof line, "SampleSceneStep: boot data: gun levels %d x %d, formation sizes %d, atlases %d, scene state %d",
             gunCount, levelCount, GroupLayouts::get_Layouts()->get_Count(), AtlasManager::get_Instance()->get_AtlasCount(),
             GameState::get_Instance()->get_SceneState());
    OrvelEngine::Debug::Log(System::String::New((std::string(line) + ", clips " + clips + ", controllers " + controllers).c_str()).Borrow());
}
} // namespace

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
    // The first update comes after every start of the level, the boot controller's included.
    if (!m_BootReported && OrvelEngine::Application::get_loadedLevel() == 0)
        SampleSceneStepReportBoot();
    m_BootReported = true;
    // Counting stops once the load is asked for, so it is asked once.
    if (System::String::IsNullOrEmpty(m_LevelName) || m_Updates > m_AfterUpdates)
        return;
    if (++m_Updates <= m_AfterUpdates)
        return;
    // A boot that stands in for a level that cannot be loaded, or that failed to fill its tables, keeps its level,
    // where the game's message box says why.
    managed::Ref<System::String> unloadable = NativeBridge::GetUnloadableLevel();
    if (!System::String::IsNullOrEmpty(unloadable))
    {
        OrvelEngine::Debug::Log(System::String::New("SampleSceneStep: a level cannot be loaded, the boot level stays").Borrow());
        return;
    }
    int32_t levels = 0;
    if (OrvelEngine::Application::get_loadedLevel() == 0 && SampleSceneStepGunCount(levels) == 0)
    {
        OrvelEngine::Debug::Log(System::String::New("SampleSceneStep: the boot has no gun levels, the boot level stays").Borrow());
        return;
    }
    managed::Ref<System::String> line =
        System::String::Concat(System::String::New("SampleSceneStep: loading level ").Borrow(), m_LevelName.Get());
    OrvelEngine::Debug::Log(line.Get());
    SceneRoot::get_Instance()->LoadLevel(m_LevelName);
}
