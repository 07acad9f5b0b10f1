#pragma once
// In the sample lobby: the tutorial room's button. A tap loads the tutorial level, the practice table under the guide.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleTutorialButton : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleTutorialButton)
public:
    static constexpr char kLevelName[] = "Tutorial";

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnTutorialClick, void(OrvelEngine::GameObject* button));
};
