#include "Runtime/Animation/Legacy/AnimationEventDelivery.h"

#include <memory>
#include <string>

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Object.h"
#include "Runtime/Mono/Behaviour/MonoBehaviour.h"
#include "Runtime/Mono/Behaviour/ScriptBehaviourHelpers.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingMethods.h"
#include "Runtime/Mono/ScriptingObjectServices.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int32_t kScriptBehaviourClass = 114;

// Restores the immediate-destruction block as it was before the call.
struct ImmediateDestroyBlock
{
    bool previous = GetImmediateDestroyBlocked();
    ImmediateDestroyBlock() { SetImmediateDestroyBlocked(true); }
    ~ImmediateDestroyBlock() { SetImmediateDestroyBlocked(previous); }
    ImmediateDestroyBlock(const ImmediateDestroyBlock&) = delete;
    ImmediateDestroyBlock& operator=(const ImmediateDestroyBlock&) = delete;
};

// The script AnimationEvent handed to a handler: it points at a record that lives for the call only and does
// not own it; once the call returns the object is out of scope.
class LentScriptEvent
{
public:
    LentScriptEvent(const AnimationEvent& event, AnimationState* state) : m_Record{event, state} {}
    ~LentScriptEvent()
    {
        if (m_Object)
            Fields()->record = nullptr;
    }
    LentScriptEvent(const LentScriptEvent&) = delete;
    LentScriptEvent& operator=(const LentScriptEvent&) = delete;

    ScriptingObjectPtr Make(ScriptingClassPtr klass)
    {
        m_Object = NewScriptingObject(klass);
        if (m_Object)
            *Fields() = {&m_Record, 0};
        return m_Object.Get();
    }

private:
    struct EventFields
    {
        ScriptAnimationEventRecord* record;
        int32_t owned;
    };
    EventFields* Fields() { return reinterpret_cast<EventFields*>(reinterpret_cast<unsigned char*>(m_Object.Get()) + managed::kObjectHeaderSize); }

    ScriptAnimationEventRecord m_Record;
    ScriptingObjectRef m_Object;
};

// The argument block for the method's parameter; false for a parameter the event cannot fill.
bool ChooseArgument(ScriptingMethodPtr method, const AnimationEvent& event, AnimationState* state,
                    LentScriptEvent*& lent, ScriptingArguments& arguments)
{
    const int32_t count = ScriptingMethodGetParamCount(method);
    if (count == 0)
        return true;
    if (count != 1)
        return false;
    ScriptingTypePtr type = ScriptingMethodGetParamType(method, 0);
    if (type == nullptr)
        return false;
    const int32_t kind = ScriptingTypeGetType(type);
    ScriptingClassPtr klass = ScriptingClassFromType(type);
    const CommonScriptingClasses* common = Orvel::CommonScriptClasses();
    switch (kind)
    {
    case managed::kTypeR4:
        arguments.AddFloat(event.floatParameter);
        return true;
    case managed::kTypeI4:
        arguments.AddInt(event.intParameter);
        return true;
    case managed::kTypeString:
        arguments.AddString(event.data.c_str());
        return true;
    case managed::kTypeValueType:
        if (klass == nullptr || !ScriptingClassIsEnum(klass))
            return false;
        arguments.AddInt(event.intParameter);
        return true;
    case managed::kTypeClass:
        if (klass != nullptr && common != nullptr && klass == common->animationEvent)
        {
            lent = new LentScriptEvent(event, state);
            arguments.AddObject(lent->Make(klass));
            return true;
        }
        if (klass == nullptr || common == nullptr || common->engineObject == nullptr ||
            !ScriptingClassIsSubclassOf(klass, common->engineObject))
            return false;
        {
            Object* referenced = event.objectReferenceParameter.Get();
            arguments.AddObject(referenced != nullptr ? GetOrCreateScriptWrapper(referenced) : nullptr);
        }
        return true;
    default:
        return false;
    }
}

void CallHandler(Orvel::MonoBehaviour& behaviour, ScriptingMethodRef method, const AnimationEvent& event,
                 AnimationState* state)
{
    ScriptingInvocation invocation(method);
    LentScriptEvent* lentEvent = nullptr;
    const bool chosen = ChooseArgument(method.method, event, state, lentEvent, invocation.Arguments());
    std::unique_ptr<LentScriptEvent> lent(lentEvent);
    if (!chosen)
    {
        const std::string text = Format(
            "Failed to call AnimationEvent %s of class %s.\nThe function must have either 0 or 1 parameters and the "
            "parameter can only be: string, float, int, enum, Object and AnimationEvent.",
            event.functionName.c_str(), behaviour.GetScriptClassName().c_str());
        ErrorStringObject(text.c_str(), behaviour.GetInstanceID());
        return;
    }
    invocation.object = behaviour.GetInstance();
    invocation.objectInstanceIDContextForException = behaviour.GetInstanceID();
    invocation.logException = true;
    ScriptingObjectRef returned;
    {
        ImmediateDestroyBlock block;
        returned = invocation.Invoke();
    }
    if (returned && Orvel::IsBoundScriptInstance(behaviour.GetInstance()))
        behaviour.HandleYieldValue(method, returned.Get());
}
} // namespace

bool FireAnimationEvent(const AnimationEvent& event, AnimationState* state, Orvel::Component& component)
{
    Orvel::GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return false;
    // Handlers may add or remove components: the count is read again at each step.
    for (int32_t i = 0; i < gameObject->GetComponentCount(); ++i)
    {
        if (gameObject->GetComponentClassIDAtIndex(i) != kScriptBehaviourClass)
            continue;
        auto* behaviour = static_cast<Orvel::MonoBehaviour*>(gameObject->GetComponentAtIndex(i));
        if (behaviour == nullptr || behaviour->GetInstance() == nullptr)
            continue;
        ScriptingMethodRef method = behaviour->FindMethod(event.functionName.c_str());
        if (!method)
            continue;
        CallHandler(*behaviour, method, event, state);
        if (component.GetGameObjectPtr() != gameObject)
            break;
    }
    return true;
}

void InstallAnimationEventDelivery()
{
    GetAnimationEventSlots().fire = [](const AnimationEvent& event, AnimationState* state, Orvel::Component* target)
    {
        if (target != nullptr)
            FireAnimationEvent(event, state, *target);
    };
}
