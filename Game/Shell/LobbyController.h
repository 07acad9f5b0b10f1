#pragma once
// LobbyController: the lobby level's behaviour. It fits the screen and the UI root, binds the level to the scene
// root and the game state, marks the lobby (scene state 2), asks for the lobby's first lists and opens the player
// bar; its button actions quit, open the draw panel and open the item pop-up.
#include <cstdint>
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class GameState;

class LobbyController : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(LobbyController)
public:
    static constexpr int32_t kLobbySceneState = 2;
    // The lobby's two bound children: the first runs the quit action, the second waits for its panel.
    static constexpr char kQuitButtonName[] = "QuitButton";
    static constexpr char kSecondButtonName[] = "ItemButton";

    ORVEL_DECLARE_FIELD_WITH(state, (.Private().NotSerialized()), managed::Ref<GameState>);
    ORVEL_DECLARE_FIELD_WITH(spare, (.Private().NotSerialized()), managed::Ref<managed::Array<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(spareA, (.Private().NotSerialized()), managed::Ref<System::Collections::Generic::List<int32_t>>);
    ORVEL_DECLARE_FIELD_WITH(spareB, (.Private().NotSerialized()), managed::Ref<System::Collections::Generic::List<int32_t>>);

    void Ctor();
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnDestroy, void());
    // The first UI root keeps a 1280-wide design on screens narrower than 16:9 and a 720-high one on wider screens.
    ORVEL_DECLARE_STATIC_METHOD(FitUIRoot, void());
    ORVEL_DECLARE_STATIC_METHOD(OpenRewardPanel, void());
    // The reward panel of the login's value row (the value row was just cleared).
    ORVEL_DECLARE_STATIC_METHOD(RefreshRewardPanel, void());
    ORVEL_DECLARE_METHOD(QuitUnlessWaiting, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OpenDrawPanel, void(OrvelEngine::GameObject* button));
    ORVEL_DECLARE_METHOD(OpenItemPopup, void(OrvelEngine::GameObject* button));
};
