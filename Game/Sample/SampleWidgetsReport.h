#pragma once
// The "UI Widgets" level's report: logs the stretched background's size once it has been stretched, after every
// engine frame's updates the frame sprite shown whenever it changes, the "Go" button's press, release and click
// through its event trigger, the end of its nod through its animation trigger, the click it forwards to the root (which switches the language to German), the
// title's text whenever it changes, and the second camera's orthographic size once its script has set it.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Camera.h"
#include "ScriptAPI/MonoBehaviour.h"

class PexaSprite;
class PexaEventTrigger;
class UILabel;
class UIPopupList;

class SampleWidgetsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleWidgetsReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Background, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(m_Frames, (.NotSerialized()), managed::Ref<PexaSprite>);
    ORVEL_DECLARE_FIELD_WITH(m_BackgroundReported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ShownFrame, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_OrthoCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(m_OrthoReported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_Title, (.NotSerialized()), managed::Ref<UILabel>);
    ORVEL_DECLARE_FIELD_WITH(m_TitleText, (.NotSerialized()), managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD_WITH(m_Languages, (.NotSerialized()), managed::Ref<UIPopupList>);
    ORVEL_DECLARE_FIELD_WITH(m_ListReported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_TooltipAsked, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_TooltipReported, (.NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ViewportCamera, (.NotSerialized()), managed::Ref<OrvelEngine::Camera>);
    ORVEL_DECLARE_FIELD_WITH(m_ViewportReported, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());
    ORVEL_DECLARE_METHOD(GoDown, void());
    ORVEL_DECLARE_METHOD(GoUp, void());
    ORVEL_DECLARE_METHOD(GoClicked, void());
    ORVEL_DECLARE_METHOD(GoNodded, void());
    ORVEL_DECLARE_METHOD(InfoClicked, void());
    // The click "Go" forwards to the root.
    ORVEL_DECLARE_METHOD(OnClick, void());

private:
    void ReportList();
    void ReportTooltip();
    void ReportViewport();
};
