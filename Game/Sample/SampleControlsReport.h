#pragma once
// The "UI Controls" level's report: logs when the on-screen keyboard opens, each value of the name field and
// its submit, and the three grouped toggles' states whenever one of them is switched on.
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"

class UIInput;

class SampleControlsReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleControlsReport)
public:
    ORVEL_DECLARE_FIELD_WITH(m_Name, (.NotSerialized()), managed::Ref<UIInput>);
    ORVEL_DECLARE_FIELD_WITH(m_KeyboardSeen, (.NotSerialized()), bool);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(Update, void());
    ORVEL_DECLARE_METHOD(NameChanged, void());
    ORVEL_DECLARE_METHOD(NameSubmitted, void());
    ORVEL_DECLARE_METHOD(ToggleChanged, void());
};
