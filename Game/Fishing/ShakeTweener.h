#pragma once
// ShakeTweener: a tween that jolts its object about its resting place, every sample a new random offset up
// and to the right of it; at the tween's end the object is back where it rested.
#include "ScriptAPI/Math/Vector3.h"
#include "Toolkits/UI/PexaTweenBase.h"

class ShakeTweener : public PexaTweenBase
{
    ORVEL_CLASS(ShakeTweener)
public:
    ORVEL_DECLARE_FIELD(Amplitude, float);
    ORVEL_DECLARE_FIELD(StartPosition, OrvelEngine::Vector3);

    void Ctor() { PexaTweenBase::Ctor(); }
    // Waits to be played, and takes the resting place.
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_OVERRIDE(ApplyProgress, void(float factor, bool isFinished));
};
