#include "Game/Panels/ComponentHolder.h"

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaPanel.h"

ORVEL_DEFINE_CLASS(ComponentHolder, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "ComponentHolder") {}

void ComponentHolder::Awake()
{
    cached = get_gameObject()->GetComponent<PexaPanel>();
}
