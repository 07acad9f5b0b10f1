#pragma once
// The sample level's 2D stack, reported from its ground: once the bodies have had time to settle it logs the
// height at which the top box rests, which collider a point overlap just inside that box's top finds and where a
// 2D ray cast straight down from above meets the stack. The toolkit button on the 2D world calls it when clicked.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleStack2DReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleStack2DReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportAfter, float);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(OnButtonClicked, void());
};
