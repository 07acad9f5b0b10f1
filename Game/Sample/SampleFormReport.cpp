#include "Game/Sample/SampleFormReport.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"

using namespace OrvelEngine;
using managed::Ref;
using UI::UiInputField;

ORVEL_DEFINE_CLASS(SampleFormFieldListener, System::Object, "Assembly-CSharp.dll", "", "SampleFormFieldListener") {}
ORVEL_DEFINE_CLASS(SampleFormReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleFormReport") {}

namespace
{
std::string FormFieldName(Component* component)
{
    Ref<GameObject> owner = component->get_gameObject();
    return owner->get_name()->ToUtf8();
}
} // namespace

void SampleFormReport::Log(const std::string& text)
{
    Ref<System::String> line = System::String::New(("SampleFormReport: " + text).c_str());
    Debug::Log(line.Get());
}

std::string SampleFormReport::Shown(UiInputField* field, System::String* text)
{
    const int32_t length = text != nullptr ? text->get_Length() : 0;
    if (field->get_inputMode() == UI::UiInputMode::Password)
        return "length " + std::to_string(length);
    return "'" + (text != nullptr ? text->ToUtf8() : std::string()) + "'";
}

void SampleFormFieldListener::Changed(System::String* text)
{
    Ref<UiInputField> field = m_Field;
    if (!OrvelEngine::Object::op_Implicit(field.Get()))
        return;
    SampleFormReport::Log(FormFieldName(field.Get()) + " changed to " + SampleFormReport::Shown(field.Get(), text));
}

void SampleFormFieldListener::Ended(System::String* text)
{
    Ref<UiInputField> field = m_Field;
    if (!OrvelEngine::Object::op_Implicit(field.Get()))
        return;
    SampleFormReport::Log(FormFieldName(field.Get()) + " ended" + (field->get_wasCanceled() ? " (cancelled)" : "") +
                          " with " + SampleFormReport::Shown(field.Get(), text) + " frame " +
                          std::to_string(Time::get_frameCount()));
}

void SampleFormReport::Start()
{
    Ref<SampleFormReport> keep(this);
    Ref<managed::Array<UiInputField>> fields = m_Fields;
    const int32_t count = fields != nullptr ? fields->get_Length() : 0;
    m_Listeners = managed::Array<SampleFormFieldListener>::New(count);
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiInputField> field = (*fields)[i];
        if (!OrvelEngine::Object::op_Implicit(field.Get()))
            continue;
        Ref<SampleFormFieldListener> listener = managed::New<SampleFormFieldListener>();
        listener->m_Field = field;
        (*m_Listeners)[i] = listener;
        using Heard = Events::EngineAction<System::String>;
        Ref<Heard> changed = Heard::Create<&SampleFormFieldListener::Changed>(listener.Get());
        Ref<Heard> ended = Heard::Create<&SampleFormFieldListener::Ended>(listener.Get());
        field->get_onValueChanged()->AddListener(changed.Get());
        field->get_editEnded()->AddListener(ended.Get());
    }
    Log("watching " + std::to_string(count) + " fields");
}

void SampleFormReport::LateUpdate()
{
    Ref<SampleFormReport> keep(this);
    Ref<TouchScreenKeyboard> keyboard = UiInputField::get_SharedKeyboard();
    if (keyboard.Get() == m_SeenKeyboard.Get())
        return;
    m_SeenKeyboard = keyboard;
    if (keyboard == nullptr)
        return;
    Ref<managed::Array<UiInputField>> fields = m_Fields;
    const int32_t count = fields != nullptr ? fields->get_Length() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        Ref<UiInputField> field = (*fields)[i];
        if (!OrvelEngine::Object::op_Implicit(field.Get()) || !field->get_isFocused())
            continue;
        const bool secure = field->get_inputMode() == UI::UiInputMode::Password;
        Log("keyboard opened for " + FormFieldName(field.Get()) + " kind " + std::to_string(int32_t(field->get_keyboardKind())) +
            (secure ? " secure" : "") + " frame " + std::to_string(Time::get_frameCount()));
    }
}
