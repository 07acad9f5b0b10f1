#pragma once
// LobbyController: the lobby level's behaviour. This form binds the level to the scene root and the game state
// and marks the lobby (scene state 2), so that the room-joined message loads the table; the lobby's buttons,
// panels and first requests are not part of it.
#include <cstdint>
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class LobbyController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LobbyController)
public:
    static constexpr int32_t kLobbySceneState = 2;

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    // The reward panel of the login's value row (the value row was just cleared).
    ORVEL_DECLARE_METHOD(RefreshRewardPanel, void());
};
