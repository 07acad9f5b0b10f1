#pragma once
// Reports when the renderer of its object starts and stops being drawn by a camera, so that a run's log shows
// what culling left out ("Detail and Rooms": the far room's cube behind its door).
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleRoomWatcher : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleRoomWatcher)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnBecameVisible, void());
    ORVEL_DECLARE_METHOD(OnBecameInvisible, void());

private:
    void Report(const char* change);
};
