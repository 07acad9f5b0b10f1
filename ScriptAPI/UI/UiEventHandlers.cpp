#include "ScriptAPI/UI/UiEventHandlers.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(IUiEventHandler, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "IUiEventHandler")
{
    c.Interface();
}

#define ORVEL_UI_DEFINE_HANDLER_INTERFACE(Handler)                                                          \
    ORVEL_DEFINE_CLASS(Handler, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", #Handler)         \
    {                                                                                                         \
        c.Interface();                                                                                        \
        c.Implements(IUiEventHandler::Class());                                                               \
    }

ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiPointerEnterHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiPointerExitHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiPointerDownHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiPointerUpHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiPointerClickHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiPotentialDragHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiBeginDragHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiDragHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiEndDragHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiDropHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiScrollHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiUpdateSelectedHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiSelectHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiDeselectHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiMoveHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiSubmitHandler)
ORVEL_UI_DEFINE_HANDLER_INTERFACE(IUiCancelHandler)
#undef ORVEL_UI_DEFINE_HANDLER_INTERFACE
} // namespace OrvelEngine::UI
