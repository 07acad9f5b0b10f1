#include "Game/Sample/SampleSliderReport.h"

#include <cstdio>

#include "ScriptAPI/Debug.h"
#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaProgressBar.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(SampleSliderReport, MonoBehaviour, "Assembly-CSharp.dll", "", "SampleSliderReport") {}

void SampleSliderReport::Start()
{
    Ref<PexaProgressBar> slider = GetComponent<PexaProgressBar>();
    if (!Object::op_Implicit(slider.Get()))
        return;
    Ref<EventDelegate::Callback> handler = EventDelegate::Callback::Create<&SampleSliderReport::OnSliderChanged>(this);
    Ref<EventDelegate::List> handlers = slider->onChange;
    EventDelegate::Add(handlers.Get(), handler.Get());
}

void SampleSliderReport::OnSliderChanged()
{
    Ref<PexaProgressBar> slider = PexaProgressBar::current;
    if (!Object::op_Implicit(slider.Get()))
        return;
    ++m_Changes;
    char text[96];
    std::snprintf(text, sizeof text, "SampleSliderReport: %s at %.3f (%d)", slider->get_gameObject()->get_name()->ToUtf8().c_str(),
                  static_cast<double>(slider->get_value()), m_Changes);
    Ref<System::String> message = System::String::New(text);
    Debug::Log(message.Get());
}
