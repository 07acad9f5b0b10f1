#pragma once
// A click activates (or deactivates) another object.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

namespace OrvelEngine
{
class GameObject;
}

class PexaButtonActivate : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaButtonActivate)
public:
    ORVEL_DECLARE_FIELD(activationTarget, managed::Ref<OrvelEngine::GameObject>);
    ORVEL_DECLARE_FIELD(activateState, bool);

    void Ctor() { activateState = true; }
    ORVEL_DECLARE_METHOD(OnClick, void());
};
