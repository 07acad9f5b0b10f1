#include "Game/Shell/BootController.h"

#include <cstdio>

#include "Game/Data/ConstantTables.h"
#include "Game/Data/SessionModel.h"
#include "Game/Data/SettingsStore.h"
#include "Game/Net/GameRequest.h"
#include "Game/Panels/WaitingPanel.h"
#include "Game/Shell/AppRoot.h"
#include "Game/Shell/AtlasManager.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/Input.h"
#include "ScriptAPI/Screen.h"
#include "ScriptAPI/Transform.h"

using managed::Ref;
using OrvelEngine::GameObject;
using System::String;

ORVEL_DEFINE_CLASS(BootController, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "BootController")
{
}

namespace
{
// One line saying what the first start loaded, so a run's log shows the boot data arrived.
void BootControllerLogLoaded(int32_t sceneState)
{
    Ref<managed::Array<BootEntryGroup>> guns = GameConstants::get_GunLevels();
    int32_t gunCount = 0;
    int32_t levelCount = 0;
    for (int32_t gun = 0; gun < guns->get_Length(); ++gun)
    {
        Ref<BootEntryGroup> group = (*guns)[gun];
        if (group == nullptr || group->Entries == nullptr)
            continue;
        ++gunCount;
        levelCount = group->Entries->get_Length();
    }
    char line[128];
    snprintf(line, sizeof line, "Boot: gun levels %d x %d, formation sizes %d, atlases %d, scene state %d", gunCount,
             levelCount, GroupLayouts::get_Layouts()->get_Count(), AtlasManager::get_Instance()->get_AtlasCount(), sceneState);
    OrvelEngine::Debug::Log(String::New(line).Borrow());
}
} // namespace

void BootController::Ctor()
{
    gameState = GameState::get_Instance();
}

void BootController::Start()
{
    Ref<AppRoot> root = AppRoot::get_Instance();
    root->Init();

    Ref<OrvelEngine::Transform> parent = get_transform()->get_parent();
    Ref<PexaRoot> uiRoot = managed::NullCheck(parent.Get())->GetComponent<PexaRoot>();
    SceneRoot::get_Instance()->set_UIRoot(uiRoot);

    gameState->set_BootObject(this);
    gameState->set_SceneState(0);

    for (const char* name : {SceneRoot::kKeptAudioName, SceneRoot::kKeptEffectsName})
    {
        Ref<GameObject> kept = GameObject::Find(String::New(name).Borrow());
        if (OrvelEngine::Object::op_Implicit(kept.Get()))
            OrvelEngine::Object::DontDestroyOnLoad(kept);
    }

    WaitingPanel::get_Instance()->Show(0, 0.0f);

    if (!SessionModel::get_Instance()->IsRestart)
    {
        LoadGunLevels();
        LoadGroupFormations();
        BootControllerLogLoaded(gameState->get_SceneState());
        OrvelEngine::Screen::set_sleepTimeout(-1);
    }

    SettingsStore::get_Instance()->Load();
}

void BootController::Update()
{
    if (!OrvelEngine::Input::GetKeyDown(kBackKey))
        return;
    // A pending request holds the back key.
    if (WaitingPanel::get_Instance()->IsShown())
        return;
    OrvelEngine::Application::Quit();
}

void BootController::OnDestroy()
{
    gameState->set_BootObject(nullptr);
}

void BootController::SendStartupQuery()
{
    GameRequest::get_Instance()->SendStartupQuery();
}
