#include "Game/Sample/SampleGUIElements.h"

#include <string>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/GUILayer.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/GUITexture.h"
#include "ScriptAPI/Input.h"

using managed::Ref;
using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(SampleGUIElements, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleGUIElements") {}

namespace
{
// The tint a tapped panel takes: the neutral 0.5 grey warmed towards red.
constexpr float kTappedTint[4] = {0.6f, 0.45f, 0.4f, 0.5f};

void SampleGUILog(const std::string& text)
{
    Ref<System::String> line = System::String::New(text.c_str());
    Debug::Log(line.Get());
}

std::string SampleGUIName(OrvelEngine::Object* object)
{
    Ref<System::String> name = object != nullptr ? object->get_name() : nullptr;
    return name != nullptr ? name->ToUtf8() : "";
}
} // namespace

void SampleGUIElements::OnMouseDown() { SampleGUILog("mouse down " + SampleGUIName(get_gameObject().Get())); }

void SampleGUIElements::OnMouseUpAsButton()
{
    ++m_Taps;
    SampleGUILog("clicked " + SampleGUIName(get_gameObject().Get()) + " " + std::to_string(m_Taps));
    Ref<System::String> textName = ORVEL_STR("Taps");
    Ref<GameObject> label = GameObject::Find(textName.Get());
    Ref<GUIText> text = label != nullptr ? managed::Cast<GUIText>(label->get_guiText()) : nullptr;
    if (OrvelEngine::Object::op_Implicit(text))
    {
        Ref<System::String> taps = System::String::New(("Taps: " + std::to_string(m_Taps)).c_str());
        text->set_text(taps.Get());
    }
    Ref<GUITexture> picture = managed::Cast<GUITexture>(get_guiTexture());
    if (OrvelEngine::Object::op_Implicit(picture))
        picture->set_color(Color(kTappedTint[0], kTappedTint[1], kTappedTint[2], kTappedTint[3]));
}

void SampleGUIElements::Update()
{
    if (!Input::GetMouseButtonDown(0))
        return;
    Ref<GUILayer> layer = OrvelEngine::Object::FindObjectOfType<GUILayer>();
    if (!OrvelEngine::Object::op_Implicit(layer))
        return;
    Ref<GUIElement> hit = layer->HitTest(Input::get_mousePosition());
    SampleGUILog("hit " + (OrvelEngine::Object::op_Implicit(hit) ? SampleGUIName(hit.Get()) : std::string("none")));
}
