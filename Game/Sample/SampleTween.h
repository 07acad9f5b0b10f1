#pragma once
// The sample's tween: the level's "SampleTweened" sprite slides along its row and back for ever, linearly, on
// the hash-table tween kit.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"

class SampleTween : public System::Object
{
    ORVEL_CLASS(SampleTween)
public:
    // Launches the ping-pong move; without the object, logs an error and launches nothing.
    static void Launch();
    ORVEL_EXPOSE(Launch);
};
