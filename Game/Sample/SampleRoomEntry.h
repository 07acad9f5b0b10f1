#pragma once
// In the sample lobby: once the lobby is up (scene state 2) and a few updates have passed, taps the room page's
// enter button once, as a person would; the server's room-joined answer then takes the game to the table. With
// the "lobby-level" setting it loads that level instead (the practice table through the room entry panel's
// button), or, set to the lobby itself, leaves the choice to the person at the screen.
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleRoomEntry : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleRoomEntry)
public:
    static constexpr int32_t kLobbySceneState = 2;
    // Serialized: the room kind (the page's selection decides now) and the updates to wait.
    ORVEL_DECLARE_FIELD(m_RoomKind, int32_t);
    ORVEL_DECLARE_FIELD(m_AfterUpdates, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Updates, (.Private()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
