#include "Game/Sample/SampleRoomEntry.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Net/DeploymentSettings.h"
#include "Game/Net/GameRequest.h"
#include "Game/Net/NativeBridge.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/Debug.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleRoomEntry, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleRoomEntry") {}

void SampleRoomEntry::Update()
{
    // Counting stops once the request is out, so it goes once.
    if (m_Updates > m_AfterUpdates || GameState::get_Instance()->get_SceneState() != kLobbySceneState)
        return;
    if (++m_Updates <= m_AfterUpdates)
        return;
    Ref<System::String> level = NativeBridge::GetDeploymentSetting(System::String::New(DeploymentSettings::kLobbyLevel.name).Borrow());
    if (level != nullptr && level->get_Length() > 0)
    {
        OrvelEngine::Debug::Log(System::String::Concat(ORVEL_STR("SampleRoomEntry: loading the level "), level).Borrow());
        SceneRoot::get_Instance()->LoadLevel(level);
        return;
    }
    const uint8_t gun = GameState::get_Instance()->get_SelectedGunId();
    const bool sent = GameRequest::get_Instance()->SendEnterRoom(m_RoomKind, gun);
    const std::string line = "SampleRoomEntry: asked for a room of kind " + std::to_string(m_RoomKind) + " with gun " +
                             std::to_string(gun) + (sent ? "" : " (not sent)");
    OrvelEngine::Debug::Log(System::String::New(line).Borrow());
}
