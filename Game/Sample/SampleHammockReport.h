#pragma once
// The physics corner's hammock: a cloth hung between two posts with a box dropped into it. The box carries this
// script, which logs once, after the box has had time to settle, how high above the floor the cloth holds it, how
// high the cart on its wheels rests, then how far the body on the spring joint beside it hangs from its hook.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleHammockReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleHammockReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportAfter, float);
    ORVEL_DECLARE_FIELD(m_FloorTop, float);
    ORVEL_DECLARE_FIELD(m_SpringHook, OrvelEngine::Vector3);
    ORVEL_DECLARE_FIELD(m_SpringMin, float);
    ORVEL_DECLARE_FIELD(m_SpringMax, float);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
};
