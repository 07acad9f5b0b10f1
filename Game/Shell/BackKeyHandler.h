#pragma once
// BackKeyHandler: the back key's two backward moves: from a table to the lobby, from the lobby to the
// sign-in level. It does not consult the waiting panel.
#include "Game/Data/GameState.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class BackKeyHandler : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(BackKeyHandler)
public:
    static constexpr int32_t kBackKey = 27;

    ORVEL_DECLARE_FIELD_WITH(gameState, (.Private().NotSerialized()), managed::Ref<GameState>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Update, void());
    // By scene state: 1 leaves the table, 2 leaves the lobby, any other does nothing.
    ORVEL_DECLARE_METHOD(HandleBack, void());
};
