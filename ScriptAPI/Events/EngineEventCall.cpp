#include "ScriptAPI/Events/EngineEventCall.h"

#include "Platform/Managed/DelegateMethod.h"
#include "Platform/Managed/Invoke.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector2.h"

namespace OrvelEngine::Events
{
using managed::ClassRecord;

namespace
{
const ClassRecord* EngineEventCallDefinitionOf(managed::ClassSlot& slot, const char* name, int32_t arity)
{
    const managed::ClassDefinition definition{"OrvelEngine.dll", "OrvelEngine.Events", name};
    return managed::DefineGenericDefinition(slot, definition, arity);
}

bool EngineEventCallAllReferences(const std::vector<const ClassRecord*>& arguments)
{
    for (const ClassRecord* argument : arguments)
    {
        if (!argument->IsReferenceType())
            return false;
    }
    return true;
}

template <typename... V>
const ClassRecord* EngineEventCallValueBody(const ClassRecord* argument)
{
    const ClassRecord* found = nullptr;
    (void)((argument == managed::ClassOf<V>() ? (found = EngineEventCallBody<V>::Class(), true) : false) || ...);
    return found;
}

const ClassRecord* EngineEventCallClose(const std::vector<const ClassRecord*>& arguments)
{
    if (EngineEventCallAllReferences(arguments))
    {
        const ClassRecord* body = nullptr;
        switch (arguments.size())
        {
        case 1: body = EngineEventCallBody<System::Object>::Class(); break;
        case 2: body = EngineEventCallBody<System::Object, System::Object>::Class(); break;
        case 3: body = EngineEventCallBody<System::Object, System::Object, System::Object>::Class(); break;
        case 4: body = EngineEventCallBody<System::Object, System::Object, System::Object, System::Object>::Class(); break;
        default: return nullptr;
        }
        return managed::CloseOverSharedBody(body, arguments, EngineEventCallBase::Class());
    }
    if (arguments.size() != 1)
        return nullptr;
    return EngineEventCallValueBody<float, int32_t, bool, Vector2, Color>(arguments[0]);
}

const ClassRecord* EngineEventCachedCallClose(const std::vector<const ClassRecord*>& arguments)
{
    if (arguments.size() != 1)
        return nullptr;
    const ClassRecord* argument = arguments[0];
    if (argument->IsReferenceType())
        return managed::CloseOverSharedBody(EngineEventCachedCallBody<System::Object>::Class(), arguments,
                                            EngineEventCallClose(arguments));
    if (argument == managed::ClassOf<float>())
        return EngineEventCachedCallBody<float>::Class();
    if (argument == managed::ClassOf<int32_t>())
        return EngineEventCachedCallBody<int32_t>::Class();
    if (argument == managed::ClassOf<bool>())
        return EngineEventCachedCallBody<bool>::Class();
    return nullptr;
}

const ClassRecord* EngineEventCallDefinitionRegistered(managed::ClassSlot& slot, const char* name, int32_t arity,
                                                       managed::GenericCloser closer)
{
    if (auto* ready = slot.ready.load(std::memory_order_acquire))
        return ready;
    const ClassRecord* definition = EngineEventCallDefinitionOf(slot, name, arity);
    managed::RegisterGenericCloser(definition, closer);
    return definition;
}
} // namespace

const ClassRecord* EngineEventCallDefinition(int32_t arity)
{
    static managed::ClassSlot slots[4];
    static const char* const names[4] = {"EngineEventCall`1", "EngineEventCall`2", "EngineEventCall`3",
                                         "EngineEventCall`4"};
    if (arity < 1 || arity > 4)
        return nullptr;
    return EngineEventCallDefinitionRegistered(slots[arity - 1], names[arity - 1], arity, &EngineEventCallClose);
}

const ClassRecord* EngineEventCachedCallDefinition()
{
    static managed::ClassSlot slot;
    return EngineEventCallDefinitionRegistered(slot, "EngineEventCachedCall`1", 1, &EngineEventCachedCallClose);
}

static const managed::ClassRegistrar s_EngineEventCall1Registrar([] { return EngineEventCallDefinition(1); });
static const managed::ClassRegistrar s_EngineEventCall2Registrar([] { return EngineEventCallDefinition(2); });
static const managed::ClassRegistrar s_EngineEventCall3Registrar([] { return EngineEventCallDefinition(3); });
static const managed::ClassRegistrar s_EngineEventCall4Registrar([] { return EngineEventCallDefinition(4); });
static const managed::ClassRegistrar s_EngineEventCachedCallRegistrar(&EngineEventCachedCallDefinition);

const ClassRecord* const* EngineEventCallArguments(const System::Object* call, const ClassRecord* definition)
{
    for (const ClassRecord* k = call->m_Class; k != nullptr; k = k->parent)
    {
        if (k->genericDefinition == definition)
            return k->genericArguments.data();
    }
    managed::RaiseInvalidCast(call->m_Class, definition);
}

void EngineEventCheckBoundParameters(const managed::MethodRecord* method, const ClassRecord* const* arguments,
                                     int32_t count)
{
    if (method == nullptr || method->GetParamCount() != count)
        return;
    for (int32_t i = 0; i < count; ++i)
    {
        const ClassRecord* parameter = method->parameters[static_cast<size_t>(i)]->klass;
        if (parameter->IsReferenceType() && !arguments[i]->IsSubclassOf(parameter))
            managed::RaiseArgument("Error binding to target method.");
    }
}

bool EngineEventCallMatchesDelegate(System::Delegate* callback, System::Object* target,
                                    System::Reflection::MethodInfo* method)
{
    if (callback == nullptr)
        managed::RaiseNullReference();
    return callback->get_Target() == target && managed::DelegateMethodOf(callback) == method;
}

ORVEL_DEFINE_CLASS(EngineEventCall0, EngineEventCallBase, "OrvelEngine.dll", "OrvelEngine.Events", "EngineEventCall") {}

void EngineEventCall0::Ctor(System::Object* target, System::Reflection::MethodInfo* method)
{
    EngineEventCallBase::Ctor(target, method);
    callback = managed::DelegateFromMethod<void()>(method->m_Method, target);
}

void EngineEventCall0::Ctor(Callback* callbackValue)
{
    EngineEventCallBase::Ctor();
    callback = callbackValue;
}

void EngineEventCall0::Invoke_Impl(managed::Array<System::Object>*)
{
    managed::Ref<Callback> run = callback;
    if (CanInvoke(run.Get()))
        run->Invoke();
}

bool EngineEventCall0::Matches_Impl(System::Object* target, System::Reflection::MethodInfo* method)
{
    return EngineEventCallMatchesDelegate(callback.Get(), target, method);
}

managed::Ref<EngineEventCallBase> MakeEngineEventCall(const std::vector<const ClassRecord*>& arguments,
                                                      System::Object* target, System::Reflection::MethodInfo* method)
{
    if (arguments.empty())
        return managed::New<EngineEventCall0>(target, method);
    const ClassRecord* klass =
        managed::MakeGenericClass(EngineEventCallDefinition(static_cast<int32_t>(arguments.size())), arguments);
    if (klass == nullptr)
        managed::RaiseNotSupported("The call's type arguments have no compiled code.");
    const managed::MethodRecord* constructor = klass->FindMethod(".ctor", 2, managed::kSearchThisClassOnly);
    managed::Ref<System::Object> call = managed::NewObject(klass);
    if (constructor == nullptr || call == nullptr)
        managed::RaiseNotSupported("The call's type arguments have no compiled code.");
    void* raw[3] = {target, method, nullptr};
    managed::Ref<System::Object> exception;
    managed::InvokeMethod(constructor, call.Get(), raw, &exception);
    if (exception != nullptr)
        managed::Raise(managed::Cast<System::Exception>(exception));
    return managed::Cast<EngineEventCallBase>(call);
}
} // namespace OrvelEngine::Events
