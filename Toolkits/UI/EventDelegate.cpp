#include "Toolkits/UI/EventDelegate.h"

#include "Platform/Managed/DelegateMethod.h"
#include "Platform/Managed/MethodDelegate.h"
#include "Platform/Managed/Reflection.h"
#include "ScriptAPI/Debug.h"

using namespace OrvelEngine;
using managed::Ref;
using System::String;
using namespace managed::literals;

ORVEL_DEFINE_CLASS(EventDelegate, System::Object, "Assembly-CSharp.dll", "", "EventDelegate")
{
    c.Serializable();
}

namespace
{
bool EventDelegateLive(Object* object)
{
    return Object::op_Implicit(object);
}

// The callback's target when it is a behaviour; anything else counts as none.
MonoBehaviour* EventDelegateBehaviourOf(EventDelegate::Callback* callback)
{
    return managed::As<MonoBehaviour>(callback->get_Target());
}

bool EventDelegateSameName(String* a, String* b)
{
    return String::Equals(a, b);
}

// A parameterless method returning nothing (an instance method, or a static one such as a button action that
// needs no panel), named exactly so, on the class or a base, public or not.
const managed::MethodRecord* EventDelegateFindHandler(const managed::ClassRecord* klass, const std::string& name)
{
    for (const managed::ClassRecord* k = klass; k != nullptr; k = k->parent)
    {
        for (const managed::MethodRecord* method : k->methods)
        {
            if (method->name == name && method->parameters.empty() &&
                (method->flags & (managed::kMethodGenericDefinition | managed::kMethodConstructor)) == 0 &&
                method->returnType != nullptr && method->returnType->GetTypeCode() == managed::kTypeVoid)
                return method;
        }
    }
    return nullptr;
}

// Whether the callback calls a method the behaviour's class records list, so that its name binds it again.
// A callback made from an unregistered C++ member has only a stand-in name and is kept as it is.
bool EventDelegateNamedOn(EventDelegate::Callback* callback, MonoBehaviour* behaviour)
{
    const managed::MethodRecord* method = managed::DelegateMethodOf(callback)->m_Method;
    for (const managed::ClassRecord* k = behaviour->m_Class; k != nullptr; k = k->parent)
    {
        if (k == method->klass)
            return EventDelegateFindHandler(behaviour->m_Class, method->name) != nullptr;
    }
    return false;
}
} // namespace

void EventDelegate::set_target(MonoBehaviour* value)
{
    target = value;
    cachedCallback = nullptr;
    cachedName = nullptr;
    callbackOnly = false;
}

void EventDelegate::set_methodName(String* value)
{
    methodName = value;
    cachedCallback = nullptr;
    cachedName = nullptr;
    callbackOnly = false;
}

bool EventDelegate::get_isValid()
{
    if (callbackOnly && cachedCallback != nullptr)
        return true;
    return EventDelegateLive(target.Get()) && !String::IsNullOrEmpty(methodName.Get());
}

bool EventDelegate::get_isEnabled()
{
    if (callbackOnly && cachedCallback != nullptr)
        return true;
    if (!EventDelegateLive(target.Get()))
        return false;
    return target->get_enabled();
}

void EventDelegate::Set(Callback* callback)
{
    if (!IsValid(callback))
    {
        Clear();
        return;
    }
    target = EventDelegateBehaviourOf(callback);
    if (!EventDelegateLive(target.Get()) || !EventDelegateNamedOn(callback, target.Get()))
    {
        target = nullptr;
        callbackOnly = true;
        cachedCallback = callback;
        cachedName = nullptr;
        methodName = nullptr;
        return;
    }
    methodName = GetMethodName(callback);
    callbackOnly = false;
}

void EventDelegate::Set(MonoBehaviour* behaviour, String* name)
{
    target = behaviour;
    methodName = name;
    cachedCallback = nullptr;
    cachedName = nullptr;
    callbackOnly = false;
}

EventDelegate::Callback* EventDelegate::GetCallback()
{
    if (callbackOnly)
        return cachedCallback.Get();
    // A destroyed target equals the destroyed target the callback holds: it must not run all the same.
    if (!EventDelegateLive(target.Get()))
        return nullptr;
    if (cachedCallback != nullptr && OrvelEngine::Object::op_Equality(EventDelegateBehaviourOf(cachedCallback.Get()), target.Get()))
    {
        if (cachedName != nullptr && EventDelegateSameName(cachedName.Get(), methodName.Get()))
            return cachedCallback.Get();
        Ref<String> bound = GetMethodName(cachedCallback.Get());
        if (EventDelegateSameName(bound.Get(), methodName.Get()))
        {
            cachedName = bound;
            return cachedCallback.Get();
        }
    }
    if (String::IsNullOrEmpty(methodName.Get()))
        return nullptr;
    // Names come from saved data: only a parameterless method the class records list may be bound.
    const managed::MethodRecord* method = EventDelegateFindHandler(target->m_Class, methodName->ToUtf8());
    if (method == nullptr)
        managed::RaiseArgument("Error binding to target method.");
    cachedCallback = managed::DelegateFromMethod<void()>(method, target.Get());
    cachedName = methodName;  // the handler is named exactly so
    return cachedCallback.Get();
}

bool EventDelegate::Execute()
{
    Ref<EventDelegate> keep(this);
    Ref<Callback> callback = GetCallback();
    if (callback == nullptr)
        return false;
    callback->Invoke();
    return true;
}

void EventDelegate::Clear()
{
    target = nullptr;
    methodName = nullptr;
    cachedCallback = nullptr;
    cachedName = nullptr;
    callbackOnly = false;
}

bool EventDelegate::Equals_Impl(System::Object* other)
{
    if (other == nullptr)
        return !get_isValid();
    if (auto* callback = managed::As<Callback>(other))
    {
        if (cachedCallback != nullptr && cachedCallback->EqualsObject(callback))
            return true;
        Ref<String> name = GetMethodName(callback);
        return OrvelEngine::Object::op_Equality(target.Get(), EventDelegateBehaviourOf(callback)) &&
               EventDelegateSameName(methodName.Get(), name.Get());
    }
    if (auto* entry = managed::As<EventDelegate>(other))
        return OrvelEngine::Object::op_Equality(target.Get(), entry->target.Get()) &&
               EventDelegateSameName(methodName.Get(), entry->methodName.Get());
    return false;
}

int32_t EventDelegate::GetHashCode_Impl()
{
    // One hash for every entry: hashing never separates entries, equality decides.
    if (sharedHash == 0)
        sharedHash = "EventDelegate"_s->GetHashCodeOrdinal() | 1;
    return sharedHash;
}

Ref<String> EventDelegate::ToString_Impl()
{
    if (EventDelegateLive(target.Get()))
    {
        Ref<String> type = String::New(target->m_Class->fullName);
        const int32_t dot = type->LastIndexOf(u'.');
        if (dot > 0)
            type = type->Substring(dot + 1);
        if (String::IsNullOrEmpty(methodName.Get()))
            return String::Concat(type.Get(), "/[delegate]"_s);
        return String::Concat(type.Get(), "/"_s, methodName.Get());
    }
    if (callbackOnly)
        return "[delegate]"_s;
    return nullptr;
}

Ref<String> EventDelegate::GetMethodName(Callback* callback)
{
    managed::NullCheck(callback);
    System::Reflection::MethodInfo* method = managed::DelegateMethodOf(callback);
    return method != nullptr ? method->get_Name() : nullptr;
}

bool EventDelegate::IsValid(Callback* callback)
{
    return callback != nullptr && managed::DelegateMethodOf(callback) != nullptr;
}

bool EventDelegate::IsValid(List* list)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0, count = list->get_Count(); i < count; ++i)
    {
        Ref<EventDelegate> entry = list->get_Item(i);
        if (entry != nullptr && entry->get_isValid())
            return true;
    }
    return false;
}

void EventDelegate::Execute(List* list)
{
    if (list == nullptr)
        return;
    Ref<List> keepList(list);
    // The count is read at every step: callbacks may remove, insert or append entries while the list runs.
    int32_t i = 0;
    while (i < list->get_Count())
    {
        Ref<EventDelegate> entry = list->get_Item(i);
        if (entry == nullptr)
        {
            ++i;
            continue;
        }
        entry->Execute();
        if (i >= list->get_Count())
            break;
        Ref<EventDelegate> now = list->get_Item(i);
        if (now.Get() != entry.Get())
            continue;
        if (entry->runOnce)
            list->RemoveAt(i);
        else
            ++i;
    }
}

void EventDelegate::Set(List* list, Callback* callback)
{
    if (list == nullptr)
        return;
    list->Clear();
    list->Add(managed::New<EventDelegate>(callback));
}

void EventDelegate::Set(List* list, EventDelegate* entry)
{
    if (list == nullptr)
        return;
    list->Clear();
    list->Add(entry);
}

namespace
{
// Whether Add may append: a null list is refused with a warning, and an entry equal to what is there already
// wins (the duplicate scan takes the count once).
bool EventDelegateMayAdd(EventDelegate::List* list, System::Object* what)
{
    if (list == nullptr)
    {
        Debug::LogWarning("EventDelegate.Add: the list is null, nothing is added"_s);
        return false;
    }
    for (int32_t i = 0, count = list->get_Count(); i < count; ++i)
    {
        Ref<EventDelegate> entry = list->get_Item(i);
        if (entry != nullptr && entry->Equals(what))
            return false;
    }
    return true;
}
} // namespace

void EventDelegate::Add(List* list, Callback* callback, bool oneShot)
{
    if (!EventDelegateMayAdd(list, callback))
        return;
    Ref<EventDelegate> entry = managed::New<EventDelegate>(callback);
    entry->runOnce = oneShot;
    list->Add(entry);
}

void EventDelegate::Add(List* list, EventDelegate* entry, bool oneShot)
{
    if (!EventDelegateMayAdd(list, entry))
        return;
    Ref<EventDelegate> copy = managed::New<EventDelegate>(entry->target.Get(), entry->methodName.Get());
    // A callback-only entry has no name to copy: its callback comes along so the copy runs too.
    if (entry->callbackOnly)
    {
        copy->cachedCallback = entry->cachedCallback;
        copy->callbackOnly = true;
    }
    copy->runOnce = oneShot;
    list->Add(copy);
}

bool EventDelegate::Remove(List* list, Callback* callback)
{
    if (list == nullptr)
        return false;
    for (int32_t i = 0, count = list->get_Count(); i < count; ++i)
    {
        Ref<EventDelegate> entry = list->get_Item(i);
        if (entry != nullptr && entry->Equals(callback))
        {
            list->RemoveAt(i);
            return true;
        }
    }
    return false;
}
