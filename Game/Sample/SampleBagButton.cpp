#include "Game/Sample/SampleBagButton.h"

#include "Game/Shell/LobbyController.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaEventSink.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(SampleBagButton, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleBagButton") {}

void SampleBagButton::Start()
{
    Ref<LobbyController> lobby = OrvelEngine::Object::FindObjectOfType<LobbyController>();
    if (!OrvelEngine::Object::op_Implicit(lobby.Get()))
    {
        OrvelEngine::Debug::LogWarning(System::String::New("SampleBagButton: no lobby controller; the button stays idle").Borrow());
        return;
    }
    PexaEventSink::For(get_gameObject().Borrow())->onClick = PexaEventSink::Handler::Create<&LobbyController::OpenItemPopup>(lobby.Get());
}
