#pragma once
// In the sample lobby: once the lobby is up (scene state 2) and a few updates have passed, asks the game server
// for a room of the kind with the selected gun, once, as the lobby's room page would; the server's room-joined
// answer then takes the game to the table. With the "lobby-level" setting it loads that level instead (the
// practice table).
#include <cstdint>

#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleRoomEntry : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleRoomEntry)
public:
    static constexpr int32_t kLobbySceneState = 2;
    // Serialized: the room kind and the updates to wait.
    ORVEL_DECLARE_FIELD(m_RoomKind, int32_t);
    ORVEL_DECLARE_FIELD(m_AfterUpdates, int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Updates, (.Private()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
