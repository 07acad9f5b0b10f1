#pragma once
// The Animator level's bell: its legacy Animation rings it once (its default clip, played when the level
// loads), and the ring's last event reaches OnRung, which logs it and cross-fades to the looping sway; each
// sway's middle event reaches OnSway, logged with the frame.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleBellReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleBellReport)
public:
    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnRung, void());
    ORVEL_DECLARE_METHOD(OnSway, void(int32_t count));
};
