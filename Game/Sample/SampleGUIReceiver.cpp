#include "Game/Sample/SampleGUIReceiver.h"

#include <string>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"
#include "ScriptAPI/GameObject.h"

using managed::Ref;
using namespace OrvelEngine;

ORVEL_DEFINE_CLASS(SampleGUIReceiver, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleGUIReceiver") {}

void SampleGUIReceiver::OnGUI() { ++m_Passes; }

void SampleGUIReceiver::Update()
{
    if (m_Passes == 0)
        return;
    Ref<System::String> name = get_gameObject()->get_name();
    std::string text = "SampleGUIReceiver ";
    if (name != nullptr)
        text += name->ToUtf8();
    text += ": ";
    text += std::to_string(m_Passes);
    text += " GUI passes";
    m_Passes = 0;
    Ref<System::String> line = System::String::New(text.c_str());
    Debug::Log(line.Get());
}
