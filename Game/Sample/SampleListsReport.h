#pragma once
// The lists level's report, on its "Lists" root: at start it fills the scroll view's content with rows cloned
// from its first one (shading from the first row's colour to the last's) and gives the hit image its alpha
// threshold. It logs each toggle's value changes, the list's normalized vertical position every tenth frame
// while it moves and once it has settled, the slider's value on change (the slider also drives the scrollbar:
// 0 at the top, the maximum at the bottom), the presses the hit image takes, and the selected control whenever
// the event system's selection changes.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/UI/UiImage.h"
#include "ScriptAPI/UI/UiScrollRect.h"
#include "ScriptAPI/UI/UiScrollbar.h"
#include "ScriptAPI/UI/UiSlider.h"
#include "ScriptAPI/UI/UiToggle.h"

class SampleListsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleListsReport)
public:
    ORVEL_DECLARE_FIELD(m_Toggles, managed::Ref<managed::Array<OrvelEngine::UI::UiToggle>>);
    ORVEL_DECLARE_FIELD(m_ScrollView, managed::Ref<OrvelEngine::UI::UiScrollRect>);
    ORVEL_DECLARE_FIELD(m_Slider, managed::Ref<OrvelEngine::UI::UiSlider>);
    ORVEL_DECLARE_FIELD(m_Scrollbar, managed::Ref<OrvelEngine::UI::UiScrollbar>);
    ORVEL_DECLARE_FIELD(m_HitImage, managed::Ref<OrvelEngine::UI::UiImage>);
    ORVEL_DECLARE_FIELD(m_RowCount, int32_t);
    ORVEL_DECLARE_FIELD(m_HitThreshold, float);
    ORVEL_DECLARE_FIELD(m_FirstRowColour, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD(m_LastRowColour, OrvelEngine::Color);
    ORVEL_DECLARE_FIELD_WITH(m_LastMoveFrame, (.Private().NotSerialized()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_Moving, (.Private().NotSerialized()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_LastPosition, (.Private().NotSerialized()), float);
    ORVEL_DECLARE_FIELD_WITH(m_Selected, (.Private().NotSerialized()), managed::Ref<OrvelEngine::GameObject>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(ToggledFirst, void(bool on));
    ORVEL_DECLARE_METHOD(ToggledSecond, void(bool on));
    ORVEL_DECLARE_METHOD(ToggledThird, void(bool on));
    ORVEL_DECLARE_METHOD(SliderMoved, void(float value));
    ORVEL_DECLARE_METHOD(ListMoved, void(OrvelEngine::Vector2 position));
    // Presses that reach the root: only those on the hit image are reported.
    ORVEL_DECLARE_METHOD(HandlePointerDown, void(OrvelEngine::UI::UiPointerEventData* eventData));

private:
    void FillRows();
    void ReportToggle(int32_t index, bool on);
};
