#pragma once
// The sample table's HUD as it is drawn: once the table has settled (the start hint gone), one log line per HUD
// element the scene controller binds and shows, with its rectangle on the screen in pixels (from the top-left
// corner), and the play area's rectangle, so a run can check that the HUD frames the sea and nothing overlaps.
// Only when the deployment setting "report-hud" is on.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleHudReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleHudReport)
public:
    ORVEL_DECLARE_FIELD(afterSeconds, float);
    ORVEL_DECLARE_FIELD_WITH(m_StartTime, (.NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void Report();
};
