#include "Toolkits/UI/UIPopupList.h"

using managed::Ref;

ORVEL_DEFINE_CLASS(UIPopupList, OrvelEngine::MonoBehaviour, "Assembly-CSharp.dll", "", "UIPopupList") {}

void UIPopupList::Ctor()
{
    onChange = managed::New<EventDelegate::List>();
}

void UIPopupList::ReportChange()
{
    Ref<UIPopupList> keep(this);
    current = keep;
    try
    {
        Ref<EventDelegate::List> handlers = onChange;
        EventDelegate::Execute(handlers.Get());
    }
    catch (...)
    {
        current = nullptr;
        throw;
    }
    current = nullptr;
}
