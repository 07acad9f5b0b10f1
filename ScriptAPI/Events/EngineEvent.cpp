#include "ScriptAPI/Events/EngineEvent.h"

#include "Platform/Managed/DelegateMethod.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine::Events
{
using managed::ClassRecord;
using managed::Ref;

namespace
{
const ClassRecord* EngineEventClose(const std::vector<const ClassRecord*>& arguments);

const ClassRecord* EngineEventDefinitionOf(int32_t arity)
{
    static managed::ClassSlot slots[4];
    static const char* const names[4] = {"EngineEvent`1", "EngineEvent`2", "EngineEvent`3", "EngineEvent`4"};
    managed::ClassSlot& slot = slots[arity - 1];
    if (auto* ready = slot.ready.load(std::memory_order_acquire))
        return ready;
    const managed::ClassDefinition definition{"OrvelEngine.dll", "OrvelEngine.Events", names[arity - 1]};
    const ClassRecord* record = managed::DefineGenericDefinition(slot, definition, arity);
    managed::RegisterGenericCloser(record, &EngineEventClose);
    return record;
}

const ClassRecord* EngineEventClose(const std::vector<const ClassRecord*>& arguments)
{
    for (const ClassRecord* argument : arguments)
    {
        if (!argument->IsReferenceType())
        {
            if (arguments.size() != 1)
                return nullptr;
            if (argument == managed::ClassOf<float>())
                return EngineEventBody<float>::Class();
            if (argument == managed::ClassOf<bool>())
                return EngineEventBody<bool>::Class();
            if (argument == Vector2::Class())
                return EngineEventBody<Vector2>::Class();
            if (argument == Color::Class())
                return EngineEventBody<Color>::Class();
            return nullptr;
        }
    }
    const ClassRecord* body = nullptr;
    switch (arguments.size())
    {
    case 1: body = EngineEventBody<System::Object>::Class(); break;
    case 2: body = EngineEventBody<System::Object, System::Object>::Class(); break;
    case 3: body = EngineEventBody<System::Object, System::Object, System::Object>::Class(); break;
    case 4: body = EngineEventBody<System::Object, System::Object, System::Object, System::Object>::Class(); break;
    default: return nullptr;
    }
    return managed::CloseOverSharedBody(body, arguments, EngineEventBase::Class());
}
} // namespace

const ClassRecord* EngineEventDefinition(int32_t arity)
{
    return arity >= 1 && arity <= 4 ? EngineEventDefinitionOf(arity) : nullptr;
}

static const managed::ClassRegistrar s_EngineEvent1Registrar([] { return EngineEventDefinition(1); });
static const managed::ClassRegistrar s_EngineEvent2Registrar([] { return EngineEventDefinition(2); });
static const managed::ClassRegistrar s_EngineEvent3Registrar([] { return EngineEventDefinition(3); });
static const managed::ClassRegistrar s_EngineEvent4Registrar([] { return EngineEventDefinition(4); });

std::vector<const ClassRecord*> EngineEventArguments(const System::Object* event)
{
    for (const ClassRecord* k = event->m_Class; k != nullptr; k = k->parent)
    {
        if (k->isGenericInstance && k->genericDefinition != nullptr && k->genericDefinition->rank >= 1 &&
            k->genericDefinition == EngineEventDefinition(k->genericDefinition->rank))
            return k->genericArguments;
    }
    return {};
}

System::Reflection::MethodInfo* EngineEventFindEventMethod(System::Object* event, System::String* methodName,
                                                           System::Object* target)
{
    return EngineEventBase::FindValidListenerMethod(target, methodName, EngineEventArguments(event));
}

Ref<EngineEventCallBase> EngineEventMakeCall(System::Object* event, System::Object* target,
                                             System::Reflection::MethodInfo* method)
{
    return MakeEngineEventCall(EngineEventArguments(event), target, method);
}

void EngineEventRemoveListener(EngineEventBase* event, System::Delegate* callback)
{
    if (callback == nullptr)
        managed::RaiseNullReference();
    event->RemoveRuntimeCalls(callback->get_Target(), managed::DelegateMethodOf(callback));
}

ORVEL_DEFINE_CLASS(EngineEvent0, EngineEventBase, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEvent")
{
    c.Serializable();
}

void EngineEvent0::Ctor()
{
    invokeArguments = managed::Array<System::Object>::New(0);
    EngineEventBase::Ctor();
}

void EngineEvent0::Invoke()
{
    EngineEventBase::Invoke(invokeArguments.Get());
}

void EngineEvent0::AddListener(EngineAction<>* callback)
{
    AddRuntimeCall(managed::New<EngineEventCall0>(callback).Borrow());
}

void EngineEvent0::RemoveListener(EngineAction<>* callback)
{
    EngineEventRemoveListener(this, callback);
}

System::Reflection::MethodInfo* EngineEvent0::FindEventMethod_Impl(System::String* methodName, System::Object* target)
{
    return EngineEventBase::FindValidListenerMethod(target, methodName, std::vector<const ClassRecord*>{});
}

Ref<EngineEventCallBase> EngineEvent0::MakeCall_Impl(System::Object* target, System::Reflection::MethodInfo* method)
{
    return managed::New<EngineEventCall0>(target, method);
}
} // namespace OrvelEngine::Events
