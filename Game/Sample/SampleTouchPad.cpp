#include "Game/Sample/SampleTouchPad.h"

#include <string>

#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/PexaEventSink.h"

ORVEL_DEFINE_CLASS(SampleTouchPad, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "SampleTouchPad") {}

void SampleTouchPad::Start()
{
    managed::Ref<OrvelEngine::GameObject> own = get_gameObject();
    managed::Ref<PexaEventSink> sink = PexaEventSink::For(own.Get());
    sink->onClick = PexaEventSink::Handler::Combine(sink->onClick,
                                                    PexaEventSink::Handler::Create<&SampleTouchPad::OnTapped>(this).Borrow());
}

void SampleTouchPad::OnTapped(OrvelEngine::GameObject* go)
{
    ++m_Taps;
    const std::string name = OrvelEngine::Object::op_Implicit(go) ? go->get_name()->ToUtf8() : "nothing";
    managed::Ref<System::String> text =
        System::String::New(("SampleTouchPad: " + name + " tapped (" + std::to_string(m_Taps) + ")").c_str());
    OrvelEngine::Debug::Log(text.Get());
}
