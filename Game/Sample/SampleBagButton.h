#pragma once
// In the sample lobby: the bag button. Its start wires its taps to the lobby controller's item pop-up action, as the
// lobby's own prefab wires its buttons.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleBagButton : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleBagButton)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
