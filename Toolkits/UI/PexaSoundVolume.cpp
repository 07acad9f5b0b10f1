#include "Toolkits/UI/PexaSoundVolume.h"

#include "Toolkits/UI/EventDelegate.h"
#include "Toolkits/UI/PexaProgressBar.h"
#include "Toolkits/UI/PexaTools.h"

using namespace OrvelEngine;
using managed::Ref;

ORVEL_DEFINE_CLASS(PexaSoundVolume, MonoBehaviour, "Assembly-CSharp.dll", "", "PexaSoundVolume") {}

void PexaSoundVolume::Awake()
{
    slider = GetComponent<PexaProgressBar>();
    Ref<PexaProgressBar> bar = slider;
    bar->set_value(PexaTools::get_uiSoundVolume());
    Ref<EventDelegate::Callback> handler = EventDelegate::Callback::Create<&PexaSoundVolume::OnSliderChange>(this);
    Ref<EventDelegate::List> handlers = bar->onChange;
    EventDelegate::Add(handlers.Get(), handler.Get());
}

void PexaSoundVolume::OnSliderChange()
{
    Ref<PexaProgressBar> reporting = PexaProgressBar::current;
    if (Object::op_Implicit(reporting.Get()))
        PexaTools::set_uiSoundVolume(reporting->get_value());
}
