#pragma once
// Runs lists of stored callbacks when the event camera notifies its object: one list per notification and
// direction. It has no enabled test: a disabled trigger still runs its lists.
#include "Platform/Managed/ClassBuilder.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "Toolkits/UI/EventDelegate.h"

class PexaEventTrigger : public OrvelEngine::MonoBehaviour
{
    ORVEL_CLASS(PexaEventTrigger)
public:
    // The trigger whose list is running; null otherwise.
    ORVEL_DECLARE_STATIC_FIELD(current, managed::Ref<PexaEventTrigger>);

    ORVEL_DECLARE_FIELD(onHoverIn, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onHoverOut, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onPressDown, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onPressUp, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onSelected, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onDeselected, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onClicked, managed::Ref<EventDelegate::List>);
    ORVEL_DECLARE_FIELD(onDoubleClicked, managed::Ref<EventDelegate::List>);

    void Ctor();
    ORVEL_DECLARE_METHOD(OnHover, void(bool isOver));
    ORVEL_DECLARE_METHOD(OnPress, void(bool isDown));
    ORVEL_DECLARE_METHOD(OnSelect, void(bool selected));
    ORVEL_DECLARE_METHOD(OnClick, void());
    ORVEL_DECLARE_METHOD(OnDoubleClick, void());

private:
    void Run(EventDelegate::List* list);
};
