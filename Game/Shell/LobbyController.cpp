#include "Game/Shell/LobbyController.h"

#include "Game/Data/GameState.h"
#include "Game/Data/HandlerCalls.h"
#include "Game/Shell/SceneRoot.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/UI/PexaRoot.h"

ORVEL_DEFINE_CLASS(LobbyController, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "LobbyController")
{
}

void LobbyController::Start()
{
    managed::Ref<OrvelEngine::Transform> parent = get_transform()->get_parent();
    if (OrvelEngine::Object::op_Implicit(parent.Get()))
        SceneRoot::get_Instance()->set_UIRoot(parent->get_gameObject()->GetComponent<PexaRoot>().Borrow());
    managed::Ref<GameState> state = GameState::get_Instance();
    state->set_SelectedRoomKind(0);
    state->set_LobbyController(this);
    state->set_SceneState(kLobbySceneState);
}

void LobbyController::OnDestroy()
{
    managed::Ref<LobbyController> keep(this);  // the game state may hold the last reference
    GameState::get_Instance()->set_LobbyController(nullptr);
}

void LobbyController::RefreshRewardPanel()
{
    HandlerCalls::Record("LobbyController.RefreshRewardPanel");
}
