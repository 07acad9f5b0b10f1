#include "Toolkits/UI/PexaButtonActivate.h"

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaTools.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(PexaButtonActivate, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "PexaButtonActivate") {}

void PexaButtonActivate::OnClick()
{
    Ref<OrvelEngine::GameObject> target = activationTarget;
    if (OrvelEngine::Object::op_Implicit(target.Get()))
        PexaTools::SetActive(target, activateState);
}
