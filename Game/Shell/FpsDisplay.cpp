#include "Game/Shell/SmallSceneScripts.h"
#include "Platform/Bcl/Formatting.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GUIText.h"
#include "ScriptAPI/Time.h"

using managed::Ref;
using OrvelEngine::Color;
using OrvelEngine::GUIText;
using System::String;

ORVEL_DEFINE_CLASS(FpsDisplay, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "FpsDisplay") {}

void FpsDisplay::Start()
{
    Ref<GUIText> text = GetComponent<GUIText>();
    if (!OrvelEngine::Object::op_Implicit(text.Get()))
    {
        OrvelEngine::Debug::Log(String::New("FpsDisplay needs a GUIText on its object; switched off").Get());
        set_enabled(false);
        return;
    }
    timeLeft = updateInterval;
}

void FpsDisplay::Update()
{
    const float delta = OrvelEngine::Time::get_deltaTime();
    // A frame that took no time has no rate: counting it would show infinity.
    if (!(delta > 0.0f))
        return;
    timeLeft -= delta;
    accumulated += OrvelEngine::Time::get_timeScale() / delta;
    frames += 1;
    if (timeLeft > 0.0f)
        return;
    const float fps = accumulated / static_cast<float>(frames);
    Ref<GUIText> text = GetComponent<GUIText>();
    managed::NullCheck(text.Get())->set_text(bcl::Format(String::New("{0:F2} FPS").Get(), fps).Get());
    const Color colour = fps < 10.0f ? Color(1.0f, 0.0f, 0.0f, 1.0f) : fps < 30.0f ? Color::get_yellow() : Color(0.0f, 1.0f, 0.0f, 1.0f);
    Ref<OrvelEngine::Material> material = text->get_material();
    managed::NullCheck(material.Get())->set_color(colour);
    timeLeft = updateInterval;
    accumulated = 0.0f;
    frames = 0;
}
