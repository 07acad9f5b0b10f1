#pragma once
// OrvelEngine.UI.UiEventDispatch: delivers one event kind to the components of a game object that handle it, or
// to the nearest object up the parent chain that has such a component. Handlers are found by component: two
// components get the event twice; a disabled behaviour gets nothing; a component that is no behaviour always
// gets it. What a handler throws is logged and the next handler runs. Dispatch takes its lists from pools and
// gives them back in a scope, so the steady state allocates nothing, and a dispatch started from inside a
// handler walks a chain of its own.
#include <atomic>
#include <cstdint>

#include "Platform/Bcl/Collections/List.h"
#include "Platform/Managed/Delegate.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/MakeOnce.h"
#include "ScriptAPI/MonoBehaviour.h"
#include "ScriptAPI/Component.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Transform.h"
#include "ScriptAPI/UI/UiEventHandlers.h"
#include "ScriptAPI/UI/UiListPool.h"

namespace OrvelEngine::UI
{
// Calls one handler of interface T with the event data.
template <typename T>
using UiEventFunctor = managed::Delegate<void(T*, UiEventData*)>;

// The logged forms of a failed delivery.
void LogHandlerFailure(System::Exception* exception);
void LogHandlerConversionFailure(System::Object* handler, const managed::ClassRecord* expected,
                                 System::Exception* inner);
[[noreturn]] void RaiseWrongEventData(UiEventData* data, const managed::ClassRecord* expected);

class UiEventDispatch : public System::Object
{
    ORVEL_CLASS(UiEventDispatch)
public:
    using HandlerList = System::Collections::Generic::List<IUiEventHandler>;
    using HandlerListPool = UiObjectPool<HandlerList>;
    using TransformList = System::Collections::Generic::List<Transform>;
    using ComponentList = System::Collections::Generic::List<Component>;

    // The pool of handler lists every dispatch takes one from.
    static HandlerListPool* HandlerLists();

    template <typename T>
    static T* CheckEventData(UiEventData* data)
    {
        if (T* converted = managed::As<T>(data))
            return converted;
        RaiseWrongEventData(data, T::Class());
    }

    // False when the component does not implement T; a behaviour also needs to be enabled, active and enabled.
    template <typename T>
    static bool IsEligibleTarget(Component* component)
    {
        if (!managed::Is<T>(reinterpret_cast<System::Object*>(component)))
            return false;
        if (Behaviour* behaviour = managed::As<Behaviour>(component))
            return behaviour->get_enabled() && behaviour->get_isActiveAndEnabled();
        return true;
    }

    // Appends, in component order, the components of an existing, active object that handle T.
    template <typename T>
    static void CollectHandlers(GameObject* gameObject, HandlerList* results)
    {
        if (results == nullptr)
            managed::RaiseArgumentNull("results");
        if (!OrvelEngine::Object::op_Implicit(gameObject) || !gameObject->get_activeInHierarchy())
            return;
        UiListPoolLease<Component> components = LeaseList<Component>();
        System::Type* componentType = managed::TypeOfClass<Component>();
        gameObject->GetComponentsForListInternal(componentType, componentType, false, true, false,
                                                 reinterpret_cast<System::Object*>(components.Get()));
        const int32_t count = components->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<Component> component = components->get_Item(i);
            if (IsEligibleTarget<T>(component.Get()))
                results->Add(managed::Ref<IUiEventHandler>(reinterpret_cast<IUiEventHandler*>(component.Get())));
        }
    }

    template <typename T>
    static bool HasHandlerFor(GameObject* gameObject)
    {
        UiPooledListLease<HandlerListPool, HandlerList> handlers(HandlerLists());
        CollectHandlers<T>(gameObject, handlers.Get());
        return handlers->get_Count() > 0;
    }

    // Calls the functor for every handler of T on the target; true when there was at least one.
    template <typename T>
    static bool Execute(GameObject* target, UiEventData* eventData, UiEventFunctor<T>* functor)
    {
        managed::NullCheck(functor);
        UiPooledListLease<HandlerListPool, HandlerList> handlers(HandlerLists());
        CollectHandlers<T>(target, handlers.Get());
        const int32_t count = handlers->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<IUiEventHandler> handler = handlers->get_Item(i);
            T* typed = nullptr;
            try
            {
                typed = managed::Cast<T>(handler.Get());
            }
            catch (const managed::ManagedException& failure)
            {
                LogHandlerConversionFailure(handler.Get(), T::Class(), failure.Object());
                continue;
            }
            try
            {
                functor->Invoke(typed, eventData);
            }
            catch (const managed::ManagedException& failure)
            {
                LogHandlerFailure(failure.Object());
            }
        }
        return count > 0;
    }

    // The root's transform and every parent above it, nearest first.
    static void GetEventChain(GameObject* root, TransformList* eventChain);

    // Runs Execute up the chain and answers the first object that had a handler (even one that threw).
    template <typename T>
    static managed::Ref<GameObject> ExecuteHierarchy(GameObject* root, UiEventData* eventData,
                                                     UiEventFunctor<T>* callbackFunction)
    {
        UiListPoolLease<Transform> chain = LeaseList<Transform>();
        GetEventChain(root, chain.Get());
        const int32_t count = chain->get_Count();
        for (int32_t i = 0; i < count; ++i)
        {
            managed::Ref<Transform> transform = chain->get_Item(i);
            managed::Ref<GameObject> gameObject = transform->get_gameObject();
            if (Execute<T>(gameObject.Get(), eventData, callbackFunction))
                return gameObject;
        }
        return nullptr;
    }

    // The nearest object from the root up that can handle T; nothing is executed.
    template <typename T>
    static managed::Ref<GameObject> GetEventHandler(GameObject* root)
    {
        if (!OrvelEngine::Object::op_Implicit(root))
            return nullptr;
        managed::Ref<Transform> at = root->get_transform();
        while (OrvelEngine::Object::op_Implicit(at.Get()))
        {
            managed::Ref<GameObject> gameObject = at->get_gameObject();
            if (HasHandlerFor<T>(gameObject.Get()))
                return gameObject;
            at = at->get_parent();
        }
        return nullptr;
    }

    // The seventeen functors, made once.
    static UiEventFunctor<IUiPointerEnterHandler>* PointerEnter();
    static UiEventFunctor<IUiPointerExitHandler>* PointerExit();
    static UiEventFunctor<IUiPointerDownHandler>* PointerDown();
    static UiEventFunctor<IUiPointerUpHandler>* PointerUp();
    static UiEventFunctor<IUiPointerClickHandler>* PointerClick();
    static UiEventFunctor<IUiPotentialDragHandler>* PotentialDrag();
    static UiEventFunctor<IUiBeginDragHandler>* BeginDrag();
    static UiEventFunctor<IUiDragHandler>* Drag();
    static UiEventFunctor<IUiEndDragHandler>* EndDrag();
    static UiEventFunctor<IUiDropHandler>* Drop();
    static UiEventFunctor<IUiScrollHandler>* Scroll();
    static UiEventFunctor<IUiUpdateSelectedHandler>* UpdateSelected();
    static UiEventFunctor<IUiSelectHandler>* Select();
    static UiEventFunctor<IUiDeselectHandler>* Deselect();
    static UiEventFunctor<IUiMoveHandler>* Move();
    static UiEventFunctor<IUiSubmitHandler>* Submit();
    static UiEventFunctor<IUiCancelHandler>* Cancel();
};
} // namespace OrvelEngine::UI
