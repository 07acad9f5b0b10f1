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
    ShowScrollBarWhenOverfull();
}

void PexaScrollingTextLog::RefillAndScroll(System::Collections::Generic::List<System::String>* texts)
{
    Ref<PexaScrollingTextLog> keep(this);
    // A hidden bar shown part way through the appends would hear the handle changes of the appends after it, and
    // would set the scroll from them: only the appends themselves give that.
    if (Ref<PexaProgressBar> bar = scrollBar; Object::op_Implicit(bar.Get()) && !bar->get_gameObject()->get_activeSelf())
    {
        Clear();
        for (Ref<System::String> text : *texts)
            AppendAndScroll(text.Get());
        return;
    }
    Refill(texts);
    // Within the history the line count only grows from add to add, so the last count decides what any of them
    // would have shown.
    ShowScrollBarWhenOverfull();
}

void PexaScrollingTextLog::ShowScrollBarWhenOverfull()
{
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
