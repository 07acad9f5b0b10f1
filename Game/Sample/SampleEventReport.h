#pragma once
// The canvas level's input check: event triggers on its images send their events here through saved calls, and
// each is logged with its kind, the image, the pointer's id and the frame. A drag also moves the image by the
// pointer's delta, and its end logs where the pointer is and how far the image went.
#include <cstdint>
#include <string>

#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/UI/UiEventData.h"

class SampleEventReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleEventReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Dragged, (.Private()), OrvelEngine::Vector2);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(ReportEnter, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportExit, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportDown, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportUp, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportClick, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportBeginDrag, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportDrag, void(OrvelEngine::UI::UiEventData* eventData));
    ORVEL_DECLARE_METHOD(ReportEndDrag, void(OrvelEngine::UI::UiEventData* eventData));

private:
    void Report(const char* kind, OrvelEngine::UI::UiEventData* eventData, const std::string& more = {});
};
