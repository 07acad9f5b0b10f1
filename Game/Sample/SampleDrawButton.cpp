#include "Game/Sample/SampleDrawButton.h"

#include "Game/Panels/PanelChildren.h"
#include "Game/Shell/LobbyController.h"
#include "ScriptAPI/Debug.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleDrawButton, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleDrawButton") {}

void SampleDrawButton::Start()
{
    Ref<LobbyController> lobby = OrvelEngine::Object::FindObjectOfType<LobbyController>();
    if (!OrvelEngine::Object::op_Implicit(lobby.Get()))
        return OrvelEngine::Debug::LogWarning(System::String::New("SampleDrawButton: no lobby controller; the button stays idle").Borrow());
    panelchildren::OnClick<&LobbyController::OpenDrawPanel>(get_gameObject().Borrow(), lobby.Get());
}
