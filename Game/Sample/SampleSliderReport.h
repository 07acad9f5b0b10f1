#pragma once
// Logs every change the slider on its object reports, with the new value and a running count, so a player run
// shows host touches setting the slider.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleSliderReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSliderReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Changes, (.Private()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnSliderChanged, void());
};
