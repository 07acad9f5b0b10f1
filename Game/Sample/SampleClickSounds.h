#pragma once
// Gives its level a sound manager when none lives yet, so that the panels' buttons have their click sound:
// the boot bundle reaches the sign-in level before anything of its own keeps a sound manager.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleClickSounds : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleClickSounds)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
};
