#pragma once
// In the sample lobby: the lucky draw's button. Its start wires its taps to the lobby controller's draw action.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleDrawButton : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleDrawButton)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
};
