// How a script behaviour receives calls that are not its life cycle: engine messages through the
// method table, calls by reference or by name with one optional argument, SendMessage,
// BroadcastMessage and Invoke.
#include "Runtime/Mono/Behaviour/ScriptMessages.h"
#include "Runtime/Mono/Behaviour/ScriptBehaviourHelpers.h"

#include <algorithm>

#include <cstring>
#include <vector>

#include "Platform/Managed/Arithmetic.h"
#include "Platform/Managed/Boxing.h"
#include "Runtime/Mono/Behaviour/ScriptCoroutine.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Player/DelayedCallManager.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/MessageHandlerTable.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace Orvel
{
namespace
{
// Element-type codes of the runtime's type descriptors.
enum ElementType : int32_t
{
    kTypeBoolean = 2,
    kTypeI4 = 8,
    kTypeR4 = 12,
    kTypeR8 = 13,
    kTypeString = 14,
    kTypeValueType = 17,
    kTypeClass = 18,
    kTypeObject = 28,
};

int32_t ClassElementType(ScriptingClassPtr klass)
{
    ScriptingTypePtr type = klass != nullptr ? ScriptingClassGetType(klass) : nullptr;
    return type != nullptr ? ScriptingTypeGetType(type) : 0;
}

bool IsMessageBound(ScriptingObjectPtr instance)
{
    return instance != nullptr && GetCachedPtrFromScriptingWrapper(instance) != nullptr;
}

// A boxed value of the parameter's primitive type converted from the argument's, for the pairs the
// engine converts natively; null for any other pair.
ScriptingObjectRef ConvertPrimitive(int32_t parameterType, int32_t argumentType, ScriptingObjectPtr argument)
{
    const void* payload = managed::BoxPayload(argument);
    double value = 0.0;
    if (argumentType == kTypeR4)
        value = *static_cast<const float*>(payload);
    else if (argumentType == kTypeR8)
        value = *static_cast<const double*>(payload);
    else if (argumentType == kTypeI4)
        value = *static_cast<const int32_t*>(payload);
    else
        return ScriptingObjectRef();
    switch (parameterType)
    {
    case kTypeR8:
        return argumentType != kTypeR8 ? managed::Box(value) : ScriptingObjectRef();
    case kTypeR4:
        return argumentType != kTypeR4 ? managed::Box(static_cast<float>(value)) : ScriptingObjectRef();
    case kTypeI4:
        // Truncated toward zero; NaN and out-of-range values saturate instead of being undefined.
        return argumentType != kTypeI4 ? managed::Box(managed::ConvToInt32(value)) : ScriptingObjectRef();
    default:
        return ScriptingObjectRef();
    }
}

void InvokeDelayedCallback(Object* object, void* userData)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->InvokeByName(static_cast<const char*>(userData));
}

void FreeDelayedName(void* userData)
{
    ORVEL_FREE(kMemScriptManager, userData);
}
} // namespace

ScriptingMethodRef MonoBehaviour::FindMethod(const char* name) const
{
    if (GetInstance() == nullptr || name == nullptr)
        return ScriptingMethodRef();
    return FindMethodByName(GetClass(), name, kScriptingInstanceMethodsOnly);
}

ScriptCoroutine* MonoBehaviour::HandleYieldValue(ScriptingMethodRef method, ScriptingObjectPtr returned)
{
    const CommonScriptingClasses* common = CommonScriptClasses();
    ScriptingTypePtr type = ScriptingMethodGetReturnType(method.method);
    if (common == nullptr || type == nullptr || ScriptingClassFromType(type) != common->iEnumerator)
        return nullptr;
    return CreateCoroutine(returned, method);
}

ScriptCoroutine* MonoBehaviour::CallMethod(ScriptingMethodRef method, ScriptingObjectPtr argument)
{
    ScriptingObjectRef instance(GetInstance());
    ScriptingObjectRef exception;
    ScriptingObjectRef returned = InvokeMethodChecked(method, argument, &exception);
    if (exception)
    {
        LogScriptingException(exception, GetInstanceID(), "");
        return nullptr;
    }
    if (!returned || !IsMessageBound(instance))
        return nullptr;
    return HandleYieldValue(method, returned);
}

ScriptingObjectRef MonoBehaviour::InvokeMethodChecked(ScriptingMethodRef method, ScriptingObjectPtr argument,
                                                      ScriptingObjectRef* exception)
{
    ScriptingObjectRef instance(GetInstance());
    const int32_t parameters = ScriptingMethodGetParamCount(method.method);
    if (parameters == 0)
        return ScriptingInvokeMethod(method.method, instance, nullptr, exception, 0);
    if (parameters == 1 && argument != nullptr)
    {
        ScriptingTypePtr parameterType = ScriptingMethodGetParamType(method.method, 0);
        const int32_t e = ScriptingTypeGetType(parameterType);
        ScriptingClassPtr argumentClass = ScriptingObjectGetClass(argument);
        const int32_t c = ClassElementType(argumentClass);
        ScriptingObjectRef converted;
        void* passed = nullptr;
        if (e >= kTypeBoolean && e <= kTypeR8)
        {
            if (c == e)
                passed = managed::BoxPayload(argument);
            else if ((converted = ConvertPrimitive(e, c, argument)))
                passed = managed::BoxPayload(converted);
        }
        else if (e == kTypeString)
            passed = c == kTypeString ? argument : nullptr;
        else if (e == kTypeObject)
            passed = argument;
        else if (e == kTypeValueType)
            passed = argumentClass == ScriptingClassFromType(parameterType) ? managed::BoxPayload(argument) : nullptr;
        else if (e == kTypeClass)
            passed = ScriptingClassIsSubclassOf(argumentClass, ScriptingClassFromType(parameterType)) ? argument : nullptr;
        if (passed != nullptr)
        {
            void* arguments[] = {passed};
            return ScriptingInvokeMethod(method.method, instance, arguments, exception, 0);
        }
        // Reflection converts what the engine does not, or raises.
        const CommonScriptingClasses* common = CommonScriptClasses();
        if (common == nullptr || !common->setupCoroutineInvokeMember)
            return ScriptingObjectRef();
        ScriptingStringRef name = ScriptingStringNew(ScriptingMethodGetName(method.method));
        void* arguments[] = {instance.Get(), name.Get(), argument};
        return ScriptingInvokeMethod(common->setupCoroutineInvokeMember.method, nullptr, arguments, exception, 0);
    }
    const char* methodName = ScriptingMethodGetName(method.method);
    std::string text = Format("Failed to call function %s of class %s\n", methodName, GetScriptClassName().c_str());
    if (parameters >= 2 && argument != nullptr)
        text += Format("Calling function %s with 1 parameter but the function requires %d.", methodName, parameters);
    else
        text += Format("Calling function %s with no parameters but the function requires %d.", methodName, parameters);
    LogMessage(text.c_str(), 0, "", 0, LogModeError, GetInstanceID());
    return ScriptingObjectRef();
}

bool MonoBehaviour::InvokeByName(const char* name)
{
    if (GetInstance() == nullptr || name == nullptr)
        return false;
    ScriptingMethodRef method = FindMethodByName(GetClass(), name, kScriptingMethodsWithoutParameters);
    if (!method)
        return false;
    InvokeNoArgs(method);
    return true;
}

bool InvokeDelayed(MonoBehaviour& behaviour, const char* methodName, float time, float repeatRate)
{
    if (!(repeatRate > 0.00001f || repeatRate == 0.0f))
        RaiseOrvelException("Invoke repeat rate has to be larger than 0.00001F)");
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr || methodName == nullptr)
        return false;
    const size_t length = std::strlen(methodName) + 1;
    char* copy = static_cast<char*>(ORVEL_MALLOC(kMemScriptManager, length));
    std::memcpy(copy, methodName, length);
    calls->ScheduleCall(&InvokeDelayedCallback, behaviour.GetInstanceID(), copy, &FreeDelayedName,
                        kRunAfterFixedStep | kRunAfterUpdate, time, repeatRate);
    return true;
}

void CancelInvoke(MonoBehaviour& behaviour, const char* methodName)
{
    DelayedCallManager* calls = GetDelayedCallManager();
    if (calls == nullptr)
        return;
    if (methodName == nullptr)
    {
        calls->CancelCalls(behaviour.GetInstanceID(), &InvokeDelayedCallback);
        return;
    }
    calls->CancelCalls(
        behaviour.GetInstanceID(), &InvokeDelayedCallback,
        [](void* userData, void* name) { return std::strcmp(static_cast<char*>(userData), static_cast<char*>(name)) == 0; },
        const_cast<char*>(methodName));
}

bool ScriptSendMessage(GameObject& gameObject, const char* methodName, ScriptingObjectPtr argument)
{
    if (!gameObject.IsActive() || gameObject.GetComponentCount() == 0)
        return false;
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool found = false;
    for (int32_t i = 0; i < gameObject.GetComponentCount(); i++)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != Object::kMonoBehaviourClassID)
            continue;
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(gameObject.GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodRef method = behaviour->FindMethod(methodName);
        if (!method)
            continue;
        behaviour->CallMethod(method, argument);
        found = true;
        // The call may have destroyed the game object itself.
        if (PPtrBase::Resolve(gameObjectID) == nullptr)
            return true;
    }
    return found;
}

bool ScriptBroadcastMessage(GameObject& root, const char* methodName, ScriptingObjectPtr argument)
{
    // An explicit stack of child lists instead of recursion: hierarchies come from data and may be
    // deep. Children are collected before any of them is called, and visited depth first in order.
    bool found = false;
    std::vector<std::vector<int32_t>> pending;
    auto visit = [&](GameObject& gameObject) {
        found = ScriptSendMessage(gameObject, methodName, argument) || found;
        std::vector<int32_t> children;
        if (Transform* transform = gameObject.GetTransform())
            for (int32_t i = 0; i < transform->GetChildrenCount(); i++)
                if (Transform* child = transform->GetChild(i))
                    children.push_back(child->GetGameObjectInstanceID());
        std::reverse(children.begin(), children.end());
        pending.push_back(std::move(children));
    };
    const int32_t rootID = root.GetInstanceID();
    if (Object* object = PPtrBase::Resolve(rootID))
        visit(*static_cast<GameObject*>(object));
    while (!pending.empty())
    {
        if (pending.back().empty())
        {
            pending.pop_back();
            continue;
        }
        const int32_t childID = pending.back().back();
        pending.back().pop_back();
        Object* child = PPtrBase::Resolve(childID);
        if (child != nullptr && child->IsDerivedFromClassID(GameObject::kClassID))
            visit(*static_cast<GameObject*>(child));
    }
    return found;
}

// ---- Engine messages ----

void HandleScriptNotifyMessage(Object* receiver, int32_t messageIndex, MessageData& data)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    ScriptingObjectRef instance(behaviour->GetInstance());
    const int32_t entry = kScriptMethodFixedCount + messageIndex;
    MessageHandler* table = GetMessageHandlerTable();
    if (!instance || table == nullptr || !behaviour->HasMethodSafe(entry))
        return;
    const MessageIdentifier& message = table->GetMessageIdentifier(messageIndex);
    if (!behaviour->GetEnabled() && (message.options & MessageIdentifier::kDontCallScripts) != 0)
        return;
    const ScriptingMethodRef method = behaviour->GetMethods()[entry];
    const int32_t parameters = ScriptingMethodGetParamCount(method.method);
    void* arguments[1] = {nullptr};
    ScriptingObjectRef objectArgument;  // held through the call: conversions make new objects
    switch (message.parameterClassID)
    {
    case 0:
        break;
    case MessageIdentifier::kIntParameter:
    case MessageIdentifier::kFloatParameter:
        arguments[0] = &data.data.intValue;
        break;
    case MessageIdentifier::kBoolParameter:
        data.data.boolValue = data.data.intValue != 0;
        arguments[0] = &data.data.boolValue;
        break;
    case MessageIdentifier::kScriptObjectParameter:
    {
        objectArgument = ScriptingObjectRef(static_cast<ScriptingObjectPtr>(data.scriptObject));
        ScriptingTypePtr declared = parameters > 0 ? ScriptingMethodGetParamType(method.method, 0) : nullptr;
        ScriptingClassPtr expected = declared != nullptr ? ScriptingClassFromType(declared) : nullptr;
        if (objectArgument != nullptr && expected != nullptr &&
            !ScriptingClassIsSubclassOf(ScriptingObjectGetClass(objectArgument), expected))
        {
            const std::string text =
                Format("%s couldn't be called because the expected parameter %s doesn't match %s.",
                       ScriptingMethodGetName(method.method), ScriptingClassGetName(expected),
                       ScriptingClassGetName(ScriptingObjectGetClass(objectArgument)));
            LogMessage(text.c_str(), 0, "", 0, LogModeError, behaviour->GetInstanceID());
            return;
        }
        arguments[0] = objectArgument.Get();
        break;
    }
    case MessageIdentifier::kCollisionParameter:
        // The physics modules make the managed collision from their contact data; without one, null.
        if (IPhysics* physics = GetIPhysics())
            objectArgument = ScriptingObjectRef(
                reinterpret_cast<ScriptingObjectPtr>(physics->ConvertContactToScripting(data.data.pointer)));
        arguments[0] = objectArgument.Get();
        break;
    case MessageIdentifier::kCollision2DParameter:
        if (IPhysics2D* physics = GetIPhysics2D())
            objectArgument = ScriptingObjectRef(
                reinterpret_cast<ScriptingObjectPtr>(physics->ConvertCollision2DToScripting(data.data.pointer)));
        arguments[0] = objectArgument.Get();
        break;
    default:
        objectArgument = ScriptingObjectRef(GetOrCreateScriptWrapper(static_cast<Object*>(data.data.object)));
        arguments[0] = objectArgument.Get();
        break;
    }
    ScriptingObjectRef exception;
    ScriptingObjectRef returned =
        ScriptingInvokeMethod(method.method, instance, parameters > 0 ? arguments : nullptr, &exception, 0);
    if (exception)
    {
        LogScriptingException(exception, behaviour->GetInstanceID(), "");
        return;
    }
    if (returned && IsMessageBound(instance))
        behaviour->HandleYieldValue(method, returned);
}

bool CanHandleScriptNotifyMessage(Object* receiver, int32_t messageIndex, MessageData&)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->GetInstance() != nullptr && behaviour->HasMethodSafe(kScriptMethodFixedCount + messageIndex);
}

uint32_t MonoBehaviour::GetWantedMessages()
{
    MessageHandler* table = GetMessageHandlerTable();
    if (GetInstance() == nullptr || table == nullptr)
        return 0;
    // The mask follows from the class's methods and the message names: found once per class and table.
    MonoScriptCache* cache = GetScriptCache();
    if (cache != nullptr && cache->wantedMessagesTable.load(std::memory_order_acquire) == table)
        return cache->wantedMessages.load(std::memory_order_relaxed);
    const uint32_t mask = FindWantedMessages(*table);
    if (cache != nullptr)
    {
        cache->wantedMessages.store(mask, std::memory_order_relaxed);
        cache->wantedMessagesTable.store(table, std::memory_order_release);
    }
    return mask;
}

uint32_t MonoBehaviour::FindWantedMessages(const MessageHandler& messages) const
{
    const MessageHandler* table = &messages;
    auto has = [&](const char* name) {
        const int32_t index = table->MessageNameToIndex(name);
        return index >= 0 && HasMethodSafe(kScriptMethodFixedCount + index);
    };
    uint32_t mask = 0;
    if (has("OnCollisionEnter") || has("OnCollisionExit"))
        mask |= 2;
    if (has("OnCollisionStay"))
        mask |= 1;
    if (has("OnWillRenderObject"))
        mask |= 16;
    if (has("OnAnimatorMove"))
        mask |= 64;
    if (has("OnAnimatorIK"))
        mask |= 128;
    if (has("OnCollisionEnter2D") || has("OnCollisionExit2D") || has("OnCollisionStay2D"))
        mask |= 256;
    return mask;
}
} // namespace Orvel
