#pragma once
// A sample screen's widgets as they are drawn: once the screen has settled (afterSeconds after its start), one log
// line per shown label with text and per shown touchable widget (a button, a field, a slot) under the UI root,
// "SampleWidgetReport: label|button PATH LEFT TOP RIGHT BOTTOM DEPTH [TEXT]": the rectangle in screen pixels from
// the top-left corner, the depth it draws at (its panel's, then its own) and a label's text; then
// "SampleWidgetReport: done in level N". A run checks with it that nothing overlaps and everything lies on the
// screen. Only when the deployment setting "report-hud" is on.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class SampleWidgetReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleWidgetReport)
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
