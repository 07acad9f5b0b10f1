#pragma once
// A receiver of the immediate-mode GUI in the "GUI Demo" level: it counts its GUI passes and, at each update, logs
// how many ran since the previous one ("SampleGUIReceiver A: 2 GUI passes"), so a run shows every dispatch
// reaching it (a layout pass before each event and the repaint).
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleGUIReceiver : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleGUIReceiver)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Passes, (.Private()), int32_t);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(OnGUI, void());
    ORVEL_DECLARE_METHOD(Update, void());
};
