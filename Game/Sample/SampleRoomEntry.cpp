#include "Game/Sample/SampleRoomEntry.h"

#include <string>

#include "Game/Data/GameState.h"
#include "Game/Net/GameRequest.h"
#include "ScriptAPI/Debug.h"

ORVEL_DEFINE_CLASS(SampleRoomEntry, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleRoomEntry") {}

void SampleRoomEntry::Update()
{
    // Counting stops once the request is out, so it goes once.
    if (m_Updates > m_AfterUpdates || GameState::get_Instance()->get_SceneState() != kLobbySceneState)
        return;
    if (++m_Updates <= m_AfterUpdates)
        return;
    const uint8_t gun = GameState::get_Instance()->get_SelectedGunId();
    const bool sent = GameRequest::get_Instance()->SendEnterRoom(m_RoomKind, gun);
    const std::string line = "SampleRoomEntry: asked for a room of kind " + std::to_string(m_RoomKind) + " with gun " +
                             std::to_string(gun) + (sent ? "" : " (not sent)");
    OrvelEngine::Debug::Log(System::String::New(line).Borrow());
}
