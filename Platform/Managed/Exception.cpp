// Managed exceptions: the standard classes with their standard texts, raising with a captured
// stack trace, and turning C++ failures into managed exceptions at boundaries.
#include "Platform/Managed/Exception.h"

#include <cstdarg>
#include <cstdio>
#include <new>

#include "Platform/Managed/NullChecked.h"
#include "Platform/Managed/Runtime.h"
#include "Platform/Managed/ScriptFrames.h"
#include "Platform/Managed/String.h"

namespace System
{
ORVEL_DEFINE_CLASS(Exception, Object, "mscorlib.dll", "System", "Exception")
{
    c.Serializable();
    ORVEL_FIELD(m_Message).Private();
    ORVEL_FIELD(m_InnerException).Private();
    ORVEL_FIELD(m_StackTrace).Private();
    ORVEL_FIELD(m_ParamName).Private();
    ORVEL_FIELD(m_HResult).Private();
    ORVEL_CONSTRUCTOR(String*);
    ORVEL_CONSTRUCTOR(String*, Exception*);
    ORVEL_METHOD(get_Message);
    ORVEL_METHOD(get_InnerException);
    ORVEL_METHOD(get_StackTrace);
    c.OverrideToString<&Exception::ToString_Impl>();
}

void Exception::Ctor()
{
    m_HResult = static_cast<int32_t>(0x80131500);
}

void Exception::Ctor(String* message)
{
    Ctor();
    m_Message = message;
}

void Exception::Ctor(String* message, Exception* innerException)
{
    Ctor(message);
    m_InnerException = innerException;
}

managed::Ref<String> Exception::get_Message()
{
    if (m_Message)
        return m_Message;
    std::string text = "Exception of type '";
    text.append(m_Class->fullName).append("' was thrown.");
    return String::New(text);
}

managed::Ref<String> Exception::ToString_Impl()
{
    std::string text = m_Class->fullName;
    managed::Ref<String> message = get_Message();
    if (message && message->m_Length > 0)
        text.append(": ").append(message->ToUtf8());
    if (m_InnerException)
    {
        managed::Ref<String> inner = m_InnerException->ToString();
        text.append(" ---> ").append(inner ? inner->ToUtf8() : std::string());
        text.append("\n  --- End of inner exception stack trace ---");
    }
    if (m_StackTrace && m_StackTrace->m_Length > 0)
        text.append("\n").append(m_StackTrace->ToUtf8());
    return String::New(text);
}

// Standard classes: namespace, default text and result code.
ORVEL_DEFINE_EXCEPTION(SystemException, Exception, "System", "System error.", 0x80131501)
ORVEL_DEFINE_EXCEPTION(NullReferenceException, SystemException, "System",
                       "Object reference not set to an instance of an object", 0x80004003)
ORVEL_DEFINE_EXCEPTION(IndexOutOfRangeException, SystemException, "System",
                       "Index was outside the bounds of the array.", 0x80131508)
ORVEL_DEFINE_EXCEPTION(InvalidCastException, SystemException, "System", "Specified cast is not valid.", 0x80004002)
ORVEL_DEFINE_EXCEPTION(ArrayTypeMismatchException, SystemException, "System",
                       "Attempted to access an element as a type incompatible with the array.", 0x80131503)
ORVEL_DEFINE_EXCEPTION(ArithmeticException, SystemException, "System", "Overflow or underflow in the arithmetic operation.",
                       0x80070216)
ORVEL_DEFINE_EXCEPTION(OverflowException, ArithmeticException, "System", "Arithmetic operation resulted in an overflow.",
                       0x80131516)
ORVEL_DEFINE_EXCEPTION(DivideByZeroException, ArithmeticException, "System", "Attempted to divide by zero.", 0x80020012)
ORVEL_DEFINE_EXCEPTION(ArgumentException, SystemException, "System", "Value does not fall within the expected range.",
                       0x80070057)
ORVEL_DEFINE_EXCEPTION(ArgumentNullException, ArgumentException, "System", "Value cannot be null.", 0x80004003)
ORVEL_DEFINE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException, "System",
                       "Specified argument was out of the range of valid values.", 0x80131502)
ORVEL_DEFINE_EXCEPTION(InvalidOperationException, SystemException, "System",
                       "Operation is not valid due to the current state of the object.", 0x80131509)
ORVEL_DEFINE_EXCEPTION(NotSupportedException, SystemException, "System", "Specified method is not supported.",
                       0x80131515)
ORVEL_DEFINE_EXCEPTION(NotImplementedException, SystemException, "System", "The method or operation is not implemented.",
                       0x80004001)
ORVEL_DEFINE_EXCEPTION(OutOfMemoryException, SystemException, "System", "Out of memory.", 0x8007000e)
ORVEL_DEFINE_EXCEPTION(MemberAccessException, SystemException, "System", "Cannot access member.", 0x8013151a)
ORVEL_DEFINE_EXCEPTION(MissingMemberException, MemberAccessException, "System", "Cannot find the requested class member.",
                       0x80131512)
ORVEL_DEFINE_EXCEPTION(MissingMethodException, MissingMemberException, "System", "Cannot find the requested method.",
                       0x80131513)
ORVEL_DEFINE_EXCEPTION(ExecutionEngineException, SystemException, "System", "Internal error in the runtime.", 0x80131506)
ORVEL_DEFINE_EXCEPTION(ObjectDisposedException, InvalidOperationException, "System",
                       "The object was used after being disposed.", 0x80131622)
ORVEL_DEFINE_EXCEPTION(FormatException, SystemException, "System", "Invalid format.", 0x80131537)
} // namespace System

namespace System::Security
{
ORVEL_DEFINE_EXCEPTION(SecurityException, SystemException, "System.Security", "Security error.", 0x8013150a)
} // namespace System::Security

namespace managed
{
ManagedException::ManagedException(Ref<System::Exception> exception) : m_Exception(std::move(exception))
{
    if (m_Exception)
    {
        Ref<System::String> message = m_Exception->get_Message();
        m_What = m_Exception->m_Class->fullName;
        m_What.append(": ").append(message ? message->ToUtf8() : std::string());
    }
}

void Raise(System::Exception* exception)
{
    if (exception == nullptr)
        RaiseNullReference();
    if (!exception->m_StackTrace)
        exception->m_StackTrace = System::String::New(FormatScriptFrames(CaptureScriptFrames()));
    throw ManagedException(Ref<System::Exception>(exception));
}

Ref<System::Exception> CreateException(const ClassRecord* klass, const char* message)
{
    if (klass == nullptr || !klass->IsSubclassOf(System::Exception::Class()))
    {
        LogRuntimeMessage(kLogError, "'%s' is not an exception class", klass ? klass->fullName.c_str() : "(null)");
        klass = System::ExecutionEngineException::Class();
    }
    Ref<System::Object> object = NewObject(klass);
    if (!object)
        object = NewObject(System::ExecutionEngineException::Class());
    auto* exception = reinterpret_cast<System::Exception*>(object.Get());
    const MethodRecord* ctor = klass->FindMethod(".ctor", 0, kSearchThisClassOnly);
    if (ctor && ctor->invoker)
    {
        Ref<System::Object> ignored;
        CatchManaged([&] { ctor->invoker(ctor, object.Get(), nullptr, false); }, &ignored);
    }
    else
        exception->System::Exception::Ctor();
    if (message)
        exception->m_Message = System::String::New(message);
    return Ref<System::Exception>(reinterpret_cast<System::Exception*>(object.Detach()), kAdopt);
}

static void FormatMessage(char (&buffer)[kRaiseMessageBufferSize], const char* format, va_list args)
{
    // Longer messages are cut, never rejected.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
}

void RaiseWithMessage(const ClassRecord* klass, const char* format, ...)
{
    char buffer[kRaiseMessageBufferSize];
    va_list args;
    va_start(args, format);
    FormatMessage(buffer, format, args);
    va_end(args);
    Ref<System::Exception> exception = CreateException(klass, buffer);
    Raise(exception);
}

void RaiseByName(const ImageRecord* image, const char* namespaze, const char* name, const char* message)
{
    const ClassRecord* klass = ClassFromImage(image, namespaze, name);
    if (klass == nullptr)
    {
        LogRuntimeMessage(kLogError, "Exception class %s.%s was not found", namespaze ? namespaze : "",
                          name ? name : "");
        klass = System::ExecutionEngineException::Class();
    }
    Ref<System::Exception> exception = CreateException(klass, nullptr);
    if (message)
    {
        char buffer[kRaiseMessageBufferSize];
        std::snprintf(buffer, sizeof(buffer), "%s", message);
        exception->m_Message = System::String::New(buffer);
    }
    Raise(exception);
}

void RaiseNullReference()
{
    Raise(CreateException(System::NullReferenceException::Class(), nullptr));
}

void RaiseNullReferenceTo(const char* what)
{
    char buffer[kRaiseMessageBufferSize];
    std::snprintf(buffer, sizeof(buffer), "Object reference not set to an instance of an object: '%s' is missing",
                  what != nullptr ? what : "");
    Raise(CreateException(System::NullReferenceException::Class(), buffer));
}

void RaiseOverflow()
{
    Raise(CreateException(System::OverflowException::Class(), nullptr));
}

void RaiseOutOfMemory()
{
    Raise(CreateException(System::OutOfMemoryException::Class(), nullptr));
}

void RaiseDivideByZero()
{
    Raise(CreateException(System::DivideByZeroException::Class(), nullptr));
}

void RaiseInvalidCast(const ClassRecord* from, const ClassRecord* to)
{
    std::string fromName = from ? GetTypeName(&from->byValue) : std::string();
    std::string toName = to ? GetTypeName(&to->byValue) : std::string();
    RaiseWithMessage(System::InvalidCastException::Class(), "Unable to cast object of type '%s' to type '%s'.",
                     fromName.c_str(), toName.c_str());
}

void RaiseMissingMethod(const char* name)
{
    RaiseWithMessage(System::MissingMethodException::Class(), "Method not found: '%s'.", name ? name : "");
}

void RaiseArgument(const char* message)
{
    Raise(CreateException(System::ArgumentException::Class(), message));
}

[[noreturn]] static void RaiseWithParam(const ClassRecord* klass, const char* paramName)
{
    Ref<System::Exception> exception = CreateException(klass, nullptr);
    if (paramName)
    {
        exception->m_ParamName = System::String::New(paramName);
        std::string text = exception->get_Message()->ToUtf8();
        text.append("\nParameter name: ").append(paramName);
        exception->m_Message = System::String::New(text);
    }
    Raise(exception);
}

void RaiseArgumentNull(const char* paramName)
{
    RaiseWithParam(System::ArgumentNullException::Class(), paramName);
}

void RaiseArgumentOutOfRange(const char* paramName)
{
    RaiseWithParam(System::ArgumentOutOfRangeException::Class(), paramName);
}

void RaiseInvalidOperation(const char* message)
{
    Raise(CreateException(System::InvalidOperationException::Class(), message));
}

void RaiseNotSupported(const char* message)
{
    Raise(CreateException(System::NotSupportedException::Class(), message));
}

Ref<System::Exception> ExceptionFromCurrent()
{
    try
    {
        throw;
    }
    catch (const ManagedException& caught)
    {
        return Ref<System::Exception>(caught.Object());
    }
    catch (const std::bad_alloc&)
    {
        return CreateException(System::OutOfMemoryException::Class(), nullptr);
    }
    catch (const std::exception& caught)
    {
        return CreateException(System::ExecutionEngineException::Class(), caught.what());
    }
    catch (...)
    {
        return CreateException(System::ExecutionEngineException::Class(), nullptr);
    }
}
} // namespace managed
