#pragma once
// The segment walker's footsteps: its walk clip calls OnWalkerStep once a stride, and each call is logged
// with the frame, so a run shows the strides while it walks and none while it rests.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleWalkerSteps : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleWalkerSteps)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnWalkerStep, void(float stride));
};
