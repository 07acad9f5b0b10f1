#pragma once
// Binds the slider on its object to the toolkit's sound volume: the slider starts at the stored volume and
// every change of it stores the new one.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaProgressBar;

class PexaSoundVolume : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaSoundVolume)
public:
    ORVEL_DECLARE_FIELD_WITH(slider, (.NotSerialized()), managed::Ref<PexaProgressBar>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Awake, void());
    ORVEL_DECLARE_METHOD(OnSliderChange, void());
};
