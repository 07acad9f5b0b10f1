#pragma once
// The form level's report, on its root: every frame it notes when the input fields' on-screen keyboard opens (with
// the field, the keyboard's kind and whether it is secure), and it listens to each field's value changes and ends
// of edit. A masked field's text is never logged, only its length.
#include <cstdint>
#include <string>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/Declarations.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/TouchScreenKeyboard.h"
#include "ScriptAPI/UI/UiInputField.h"

class SampleFormReport;

// Hears one field's two notifications for the report.
class SampleFormFieldListener : public System::Object
{
    ORVEL_CLASS(SampleFormFieldListener)
public:
    ORVEL_DECLARE_FIELD(m_Field, managed::Ref<OrvelEngine::UI::UiInputField>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Changed, void(System::String* text));
    ORVEL_DECLARE_METHOD(Ended, void(System::String* text));
};

class SampleFormReport : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(SampleFormReport)
public:
    ORVEL_DECLARE_FIELD(m_Fields, managed::Ref<managed::Array<OrvelEngine::UI::UiInputField>>);
    ORVEL_DECLARE_FIELD_WITH(m_Listeners, (.Private().NotSerialized()), managed::Ref<managed::Array<SampleFormFieldListener>>);
    ORVEL_DECLARE_FIELD_WITH(m_SeenKeyboard, (.Private().NotSerialized()), managed::Ref<OrvelEngine::TouchScreenKeyboard>);

    void Ctor() {}
    ORVEL_DECLARE_METHOD(Start, void());
    ORVEL_DECLARE_METHOD(LateUpdate, void());

    // "SampleFormReport: " and the text, to the log.
    static void Log(const std::string& text);
    // The field's text as the log may show it: quoted, or only its length for a masked field.
    static std::string Shown(OrvelEngine::UI::UiInputField* field, System::String* text);
};
