#include "Game/Sample/SampleMoneyLabel.h"

#include <string>

#include "Game/Data/GameUtil.h"
#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleMoneyLabel, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleMoneyLabel") {}

void SampleMoneyLabel::Start()
{
    Ref<UILabel> label = m_Label;
    if (!Object::op_Implicit(label.Get()))
        return;
    GameUtil::SetMoneyLabel(label.Get(), m_Amount);
    Ref<System::String> text = label->get_text();
    Ref<System::String> message = System::String::New(("SampleMoneyLabel: " + text->ToUtf8()).c_str());
    Debug::Log(message.Get());
}
