// Invoking methods through their records' invokers.
#include "Platform/Managed/Invoke.h"

#include "Platform/Managed/ClassRecord.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/Startup.h"
#include "Platform/Managed/Threads.h"
#include "Platform/Managed/TypedCall.h"

namespace managed
{
void CheckUnattachedCall(const MethodRecord* method)
{
    if (!IsRuntimeInitialized())
        return;
    LogRuntimeMessage(kLogError, "Invoke of '%s' from a thread that is not attached to the runtime",
                      method->name.c_str());
    RaiseInvalidOperation("The calling thread is not attached to the runtime.");
}

void StoreCaughtException(Ref<System::Object>* exception)
{
    Ref<System::Exception> caught = ExceptionFromCurrent();
    if (exception)
        *exception = Ref<System::Object>(reinterpret_cast<System::Object*>(caught.Get()));
}

Ref<System::Object> InvokeMethod(const MethodRecord* method, System::Object* target, void** args,
                                 Ref<System::Object>* exception, uint32_t flags)
{
    if (exception)
        *exception = nullptr;
    Ref<System::Object> result;
    CatchManaged(
        [&] {
            if (method == nullptr || method->invoker == nullptr)
                RaiseMissingMethod(method ? method->name.c_str() : "(null)");
            if (!IsThreadAttached() && IsRuntimeInitialized())
                CheckUnattachedCall(method);
            if (args == nullptr && method->GetParamCount() > 0)
                RaiseArgument("Parameter count mismatch.");
            Safepoint();
            Ref<System::Object> keep(target);  // the method may drop its object's last other reference
            ScriptFrameScope frame(method->klass, method->name.c_str(), method);
            result = method->invoker(method, target, args, (flags & kInvokeBoxedArguments) != 0);
        },
        exception);
    return result;
}

Ref<System::Object> InvokeMethodChecked(const MethodRecord* method, System::Object* target, void** args,
                                        int32_t argumentCount, Ref<System::Object>* exception, uint32_t flags)
{
    if (method != nullptr && argumentCount != method->GetParamCount())
    {
        if (exception)
            *exception = Ref<System::Object>(reinterpret_cast<System::Object*>(
                CreateException(System::ArgumentException::Class(), "Parameter count mismatch.").Get()));
        return nullptr;
    }
    return InvokeMethod(method, target, args, exception, flags);
}

const MethodRecord* GetVirtualMethod(const System::Object* object, const MethodRecord* method)
{
    if (object == nullptr || method == nullptr)
        return nullptr;
    return object->m_Class->FindImplementation(method);
}

Ref<System::Object> InvokeByName(const char* classFullName, const char* methodName, System::Object* target,
                                 void** args, int32_t argumentCount, Ref<System::Object>* exception, uint32_t flags)
{
    const ClassRecord* klass = ClassFromFullName(classFullName);
    const MethodRecord* method = klass ? klass->FindMethod(methodName, argumentCount, 0) : nullptr;
    if (method == nullptr)
    {
        std::string name = std::string(classFullName ? classFullName : "") + "::" + (methodName ? methodName : "");
        CatchManaged([&] { RaiseMissingMethod(name.c_str()); }, exception);
        return nullptr;
    }
    return InvokeMethod(method, target, args, exception, flags);
}
} // namespace managed

namespace managed
{
void RunDefaultConstructor(System::Object* object, Ref<System::Object>* exception)
{
    if (exception)
        *exception = nullptr;
    if (object == nullptr)
        return;
    const MethodRecord* ctor = object->m_Class->FindMethod(".ctor", 0, kSearchThisClassOnly);
    if (ctor == nullptr)
    {
        std::string name = object->m_Class->fullName + "::.ctor()";
        CatchManaged([&] { RaiseMissingMethod(name.c_str()); }, exception);
        return;
    }
    InvokeMethod(ctor, object, nullptr, exception);
}
} // namespace managed
