#pragma once
// The canvas level's controls check, on the "Controls" root: the level file stores each button's onClick call to
// it (button A and button B call ReportClick with their index, the group button calls ToggleGroup), and it logs
// each click with the frame; the group button's click also flips the button group's interactable flag. At its frame it logs the labels' preferred widths, and every frame it logs each button whose
// shown state (Disabled while it may not be used, else its selection state) changed.
#include <cstdint>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/CanvasGroup.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/UI/UiButton.h"
#include "ScriptAPI/UI/UiText.h"

class SampleControlsCanvasReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleControlsCanvasReport)
public:
    ORVEL_DECLARE_FIELD(m_ReportFrame, int32_t);
    ORVEL_DECLARE_FIELD(m_Group, managed::Ref<OrvelEngine::CanvasGroup>);
    ORVEL_DECLARE_FIELD(m_Labels, managed::Ref<managed::Array<OrvelEngine::UI::UiText>>);
    ORVEL_DECLARE_FIELD(m_Buttons, managed::Ref<managed::Array<OrvelEngine::UI::UiButton>>);
    ORVEL_DECLARE_FIELD_WITH(m_Reported, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ShownStates, (.Private().NotSerialized()), managed::Ref<managed::Array<int32_t>>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());
    // The stored calls' methods: the button of that index in m_Buttons was clicked; the group button was.
    ORVEL_DECLARE_METHOD(ReportClick, void(int32_t button));
    ORVEL_DECLARE_METHOD(ToggleGroup, void());

private:
    void ReportLabels();
    void ReportStateChanges();
};
