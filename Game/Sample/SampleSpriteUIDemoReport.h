#pragma once
// Reports the "Sprite UI Demo" level's moments: each preset the cycled layout reaches (with its corners), the
// second window becoming current and the progress bar's value after one second of UI time and when it is full,
// each new text of the virtual list's count label, and the horizontal list's items and end marker once filled.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Transform.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoController.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoLayoutCycler.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoListFill.h"
#include "Toolkits/Skrimkit/Demos/skrimUIDemoVirtualList.h"

class SampleSpriteUIDemoReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleSpriteUIDemoReport)
public:
    ORVEL_DECLARE_FIELD(m_Cycler, managed::Ref<Skrimkit::skrimUIDemoLayoutCycler>);
    ORVEL_DECLARE_FIELD(m_Controller, managed::Ref<Skrimkit::skrimUIDemoController>);
    ORVEL_DECLARE_FIELD(m_Virtual, managed::Ref<Skrimkit::skrimUIDemoVirtualList>);
    ORVEL_DECLARE_FIELD(m_Fill, managed::Ref<Skrimkit::skrimUIDemoListFill>);
    ORVEL_DECLARE_FIELD(m_DownEnd, managed::Ref<OrvelEngine::Transform>);
    ORVEL_DECLARE_FIELD_WITH(m_ReportedPreset, (.Private()), int32_t);
    ORVEL_DECLARE_FIELD_WITH(m_SecondSince, (.Private()), float);
    ORVEL_DECLARE_FIELD_WITH(m_SecondCurrent, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_HalfReported, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_FullReported, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_ListReported, (.Private()), bool);
    ORVEL_DECLARE_FIELD_WITH(m_CountText, (.NotSerialized().Private()), managed::Ref<System::String>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Update, void());

private:
    void Report(const std::string& line);
    void ReportCycler();
    void ReportBar();
    void ReportLists();
};
