#pragma once
// The sample UI screen's touch pad: an invisible box on the UI layer whose event sink counts the taps the
// event camera delivers and logs each one, so a player run shows a host touch reaching a click handler.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleTouchPad : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleTouchPad)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Taps, (.Private()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(OnTapped, void(OrvelEngine::GameObject* go));
};
