#pragma once
// The drop-down list, so far as its selection is reported: the selected value, whether it is a
// localisation key, and the handlers run (with the list named in `current`) when it changes.
#include "Platform/Bcl/Collections/List.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"

class UIPopupList : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(UIPopupList)
public:
    ORVEL_DECLARE_FIELD(value, managed::Ref<System::String>);
    ORVEL_DECLARE_FIELD(isLocalized, bool);
    ORVEL_DECLARE_FIELD(onChange, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<UIPopupList>);

    void Ctor();
    // Names this list in `current`, runs the change handlers and clears `current` again.
    ORVEL_DECLARE_METHOD(ReportChange, void());
};
