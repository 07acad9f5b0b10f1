#pragma once
// The handler interfaces of the canvas UI's seventeen event kinds, in the dispatcher's order (0 pointer enter to
// 16 cancel). A component receives a kind by implementing its interface; every one extends IUiEventHandler.
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Declarations.h"
#include "Platform/Managed/InterfaceCall.h"
#include "ScriptAPI/UI/UiEventData.h"
#include "ScriptAPI/UI/UiPointerEventData.h"

namespace OrvelEngine::UI
{
class IUiEventHandler : public System::Object
{
    ORVEL_CLASS(IUiEventHandler)
};

#define ORVEL_UI_HANDLER_INTERFACE(Handler, Operation, Data)                                                \
    class Handler : public System::Object                                                                   \
    {                                                                                                         \
        ORVEL_CLASS(Handler)                                                                                  \
    public:                                                                                                   \
        void Operation(Data* eventData) { ORVEL_INTERFACE_CALL(void, Operation, eventData); }                \
        ORVEL_EXPOSE(Operation);                                                                              \
    }

ORVEL_UI_HANDLER_INTERFACE(IUiPointerEnterHandler, HandlePointerEnter, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiPointerExitHandler, HandlePointerExit, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiPointerDownHandler, HandlePointerDown, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiPointerUpHandler, HandlePointerUp, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiPointerClickHandler, HandlePointerClick, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiPotentialDragHandler, HandlePotentialDrag, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiBeginDragHandler, HandleBeginDrag, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiDragHandler, HandleDrag, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiEndDragHandler, HandleEndDrag, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiDropHandler, HandleDrop, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiScrollHandler, HandleScroll, UiPointerEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiUpdateSelectedHandler, HandleUpdateSelected, UiEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiSelectHandler, HandleSelect, UiEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiDeselectHandler, HandleDeselect, UiEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiMoveHandler, HandleMove, UiAxisEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiSubmitHandler, HandleSubmit, UiEventData);
ORVEL_UI_HANDLER_INTERFACE(IUiCancelHandler, HandleCancel, UiEventData);
#undef ORVEL_UI_HANDLER_INTERFACE

// Declares, in a class's definition body, that the class handles every one of the seventeen kinds.
template <typename Builder>
void ImplementEveryUiHandler(Builder& c)
{
    for (const managed::ClassRecord* handler :
         {IUiPointerEnterHandler::Class(), IUiPointerExitHandler::Class(), IUiPointerDownHandler::Class(),
          IUiPointerUpHandler::Class(), IUiPointerClickHandler::Class(), IUiPotentialDragHandler::Class(),
          IUiBeginDragHandler::Class(), IUiDragHandler::Class(), IUiEndDragHandler::Class(), IUiDropHandler::Class(),
          IUiScrollHandler::Class(), IUiUpdateSelectedHandler::Class(), IUiSelectHandler::Class(),
          IUiDeselectHandler::Class(), IUiMoveHandler::Class(), IUiSubmitHandler::Class(), IUiCancelHandler::Class()})
        c.Implements(handler);
}
} // namespace OrvelEngine::UI
