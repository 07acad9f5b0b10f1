#include "Toolkits/UI/PexaScrollingTextLog.h"

#include <cmath>

#include "ScriptAPI/GameObject.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/UILabel.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaScrollingTextLog, PexaTextLog, "Assembly-CSharp.dll", "", "PexaScrollingTextLog") {}

void PexaScrollingTextLog::AppendAndScroll(System::String* text)
{
    Ref<PexaScrollingTextLog> keep(this);
    Add(text);
    Ref<UILabel> label = textLabel;
    Ref<PexaProgressBar> bar = scrollBar;
    if (!Object::op_Implicit(label.Get()) || !Object::op_Implicit(bar.Get()))
        return;
    const float fitting = std::floor(static_cast<float>(label->get_height()) / get_lineHeight());
    if (fitting < static_cast<float>(totalLines))
    {
        Ref<GameObject> barObject = bar->get_gameObject();
        barObject->SetActive(true);
    }
}
