#include "ScriptAPI/UI/UiEventDispatch.h"

#include <string>

#include "Platform/Managed/String.h"
#include "ScriptAPI/Debug.h"

namespace OrvelEngine::UI
{
ORVEL_DEFINE_CLASS(UiEventDispatch, System::Object, "OrvelEngine.UI.dll", "OrvelEngine.UI", "UiEventDispatch")
{
    c.Abstract();
    c.Sealed();
}

namespace
{
std::atomic<UiEventDispatch::HandlerListPool*> s_HandlerLists{nullptr};

void ClearHandlerList(UiEventDispatch::HandlerList* list)
{
    list->Clear();
}

std::string DispatchClassName(const managed::ClassRecord* klass)
{
    return klass != nullptr ? klass->fullName : "null";
}
} // namespace

UiEventDispatch::HandlerListPool* UiEventDispatch::HandlerLists()
{
    return managed::MakeOnce(s_HandlerLists, [] {
        managed::Ref<HandlerListPool::Action> clear = HandlerListPool::Action::Create<&ClearHandlerList>();
        return managed::New<HandlerListPool>(nullptr, clear.Get());
    });
}

void LogHandlerFailure(System::Exception* exception)
{
    Debug::LogException(exception);
}

void LogHandlerConversionFailure(System::Object* handler, const managed::ClassRecord* expected, System::Exception* inner)
{
    const std::string text = "The handler " + DispatchClassName(handler != nullptr ? handler->GetClass() : nullptr) +
                             " does not implement " + DispatchClassName(expected) + ".";
    managed::Ref<System::String> message = System::String::New(text.c_str());
    managed::Ref<System::Exception> failure = managed::New<System::Exception>(message.Get(), inner);
    Debug::LogException(failure.Get());
}

void RaiseWrongEventData(UiEventData* data, const managed::ClassRecord* expected)
{
    const std::string text = "Event data of type " + DispatchClassName(data != nullptr ? data->GetClass() : nullptr) +
                             " given where " + DispatchClassName(expected) + " is expected.";
    managed::RaiseArgument(text.c_str());
}

void UiEventDispatch::GetEventChain(GameObject* root, TransformList* eventChain)
{
    managed::NullCheck(eventChain)->Clear();
    if (!OrvelEngine::Object::op_Implicit(root))
        return;
    managed::Ref<Transform> at = root->get_transform();
    while (OrvelEngine::Object::op_Implicit(at.Get()))
    {
        eventChain->Add(at);
        at = at->get_parent();
    }
}

namespace
{
void DeliverPointerEnter(IUiPointerEnterHandler* handler, UiEventData* eventData)
{
    handler->HandlePointerEnter(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiPointerEnterHandler>*> s_PointerEnter{nullptr};

void DeliverPointerExit(IUiPointerExitHandler* handler, UiEventData* eventData)
{
    handler->HandlePointerExit(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiPointerExitHandler>*> s_PointerExit{nullptr};

void DeliverPointerDown(IUiPointerDownHandler* handler, UiEventData* eventData)
{
    handler->HandlePointerDown(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiPointerDownHandler>*> s_PointerDown{nullptr};

void DeliverPointerUp(IUiPointerUpHandler* handler, UiEventData* eventData)
{
    handler->HandlePointerUp(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiPointerUpHandler>*> s_PointerUp{nullptr};

void DeliverPointerClick(IUiPointerClickHandler* handler, UiEventData* eventData)
{
    handler->HandlePointerClick(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiPointerClickHandler>*> s_PointerClick{nullptr};

void DeliverPotentialDrag(IUiPotentialDragHandler* handler, UiEventData* eventData)
{
    handler->HandlePotentialDrag(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiPotentialDragHandler>*> s_PotentialDrag{nullptr};

void DeliverBeginDrag(IUiBeginDragHandler* handler, UiEventData* eventData)
{
    handler->HandleBeginDrag(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiBeginDragHandler>*> s_BeginDrag{nullptr};

void DeliverDrag(IUiDragHandler* handler, UiEventData* eventData)
{
    handler->HandleDrag(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiDragHandler>*> s_Drag{nullptr};

void DeliverEndDrag(IUiEndDragHandler* handler, UiEventData* eventData)
{
    handler->HandleEndDrag(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiEndDragHandler>*> s_EndDrag{nullptr};

void DeliverDrop(IUiDropHandler* handler, UiEventData* eventData)
{
    handler->HandleDrop(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiDropHandler>*> s_Drop{nullptr};

void DeliverScroll(IUiScrollHandler* handler, UiEventData* eventData)
{
    handler->HandleScroll(UiEventDispatch::CheckEventData<UiPointerEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiScrollHandler>*> s_Scroll{nullptr};

void DeliverUpdateSelected(IUiUpdateSelectedHandler* handler, UiEventData* eventData)
{
    handler->HandleUpdateSelected(eventData);
}
std::atomic<UiEventFunctor<IUiUpdateSelectedHandler>*> s_UpdateSelected{nullptr};

void DeliverSelect(IUiSelectHandler* handler, UiEventData* eventData)
{
    handler->HandleSelect(eventData);
}
std::atomic<UiEventFunctor<IUiSelectHandler>*> s_Select{nullptr};

void DeliverDeselect(IUiDeselectHandler* handler, UiEventData* eventData)
{
    handler->HandleDeselect(eventData);
}
std::atomic<UiEventFunctor<IUiDeselectHandler>*> s_Deselect{nullptr};

void DeliverMove(IUiMoveHandler* handler, UiEventData* eventData)
{
    handler->HandleMove(UiEventDispatch::CheckEventData<UiAxisEventData>(eventData));
}
std::atomic<UiEventFunctor<IUiMoveHandler>*> s_Move{nullptr};

void DeliverSubmit(IUiSubmitHandler* handler, UiEventData* eventData)
{
    handler->HandleSubmit(eventData);
}
std::atomic<UiEventFunctor<IUiSubmitHandler>*> s_Submit{nullptr};

void DeliverCancel(IUiCancelHandler* handler, UiEventData* eventData)
{
    handler->HandleCancel(eventData);
}
std::atomic<UiEventFunctor<IUiCancelHandler>*> s_Cancel{nullptr};

} // namespace

UiEventFunctor<IUiPointerEnterHandler>* UiEventDispatch::PointerEnter()
{
    return managed::MakeOnce(s_PointerEnter, [] { return UiEventFunctor<IUiPointerEnterHandler>::Create<&DeliverPointerEnter>(); });
}

UiEventFunctor<IUiPointerExitHandler>* UiEventDispatch::PointerExit()
{
    return managed::MakeOnce(s_PointerExit, [] { return UiEventFunctor<IUiPointerExitHandler>::Create<&DeliverPointerExit>(); });
}

UiEventFunctor<IUiPointerDownHandler>* UiEventDispatch::PointerDown()
{
    return managed::MakeOnce(s_PointerDown, [] { return UiEventFunctor<IUiPointerDownHandler>::Create<&DeliverPointerDown>(); });
}

UiEventFunctor<IUiPointerUpHandler>* UiEventDispatch::PointerUp()
{
    return managed::MakeOnce(s_PointerUp, [] { return UiEventFunctor<IUiPointerUpHandler>::Create<&DeliverPointerUp>(); });
}

UiEventFunctor<IUiPointerClickHandler>* UiEventDispatch::PointerClick()
{
    return managed::MakeOnce(s_PointerClick, [] { return UiEventFunctor<IUiPointerClickHandler>::Create<&DeliverPointerClick>(); });
}

UiEventFunctor<IUiPotentialDragHandler>* UiEventDispatch::PotentialDrag()
{
    return managed::MakeOnce(s_PotentialDrag, [] { return UiEventFunctor<IUiPotentialDragHandler>::Create<&DeliverPotentialDrag>(); });
}

UiEventFunctor<IUiBeginDragHandler>* UiEventDispatch::BeginDrag()
{
    return managed::MakeOnce(s_BeginDrag, [] { return UiEventFunctor<IUiBeginDragHandler>::Create<&DeliverBeginDrag>(); });
}

UiEventFunctor<IUiDragHandler>* UiEventDispatch::Drag()
{
    return managed::MakeOnce(s_Drag, [] { return UiEventFunctor<IUiDragHandler>::Create<&DeliverDrag>(); });
}

UiEventFunctor<IUiEndDragHandler>* UiEventDispatch::EndDrag()
{
    return managed::MakeOnce(s_EndDrag, [] { return UiEventFunctor<IUiEndDragHandler>::Create<&DeliverEndDrag>(); });
}

UiEventFunctor<IUiDropHandler>* UiEventDispatch::Drop()
{
    return managed::MakeOnce(s_Drop, [] { return UiEventFunctor<IUiDropHandler>::Create<&DeliverDrop>(); });
}

UiEventFunctor<IUiScrollHandler>* UiEventDispatch::Scroll()
{
    return managed::MakeOnce(s_Scroll, [] { return UiEventFunctor<IUiScrollHandler>::Create<&DeliverScroll>(); });
}

UiEventFunctor<IUiUpdateSelectedHandler>* UiEventDispatch::UpdateSelected()
{
    return managed::MakeOnce(s_UpdateSelected, [] { return UiEventFunctor<IUiUpdateSelectedHandler>::Create<&DeliverUpdateSelected>(); });
}

UiEventFunctor<IUiSelectHandler>* UiEventDispatch::Select()
{
    return managed::MakeOnce(s_Select, [] { return UiEventFunctor<IUiSelectHandler>::Create<&DeliverSelect>(); });
}

UiEventFunctor<IUiDeselectHandler>* UiEventDispatch::Deselect()
{
    return managed::MakeOnce(s_Deselect, [] { return UiEventFunctor<IUiDeselectHandler>::Create<&DeliverDeselect>(); });
}

UiEventFunctor<IUiMoveHandler>* UiEventDispatch::Move()
{
    return managed::MakeOnce(s_Move, [] { return UiEventFunctor<IUiMoveHandler>::Create<&DeliverMove>(); });
}

UiEventFunctor<IUiSubmitHandler>* UiEventDispatch::Submit()
{
    return managed::MakeOnce(s_Submit, [] { return UiEventFunctor<IUiSubmitHandler>::Create<&DeliverSubmit>(); });
}

UiEventFunctor<IUiCancelHandler>* UiEventDispatch::Cancel()
{
    return managed::MakeOnce(s_Cancel, [] { return UiEventFunctor<IUiCancelHandler>::Create<&DeliverCancel>(); });
}
} // namespace OrvelEngine::UI
