#pragma once
// Managed exceptions. A raise throws a C++ ManagedException that carries the managed exception
// object (class, message, inner exception, stack-trace text captured from the thread's script
// frames when it is raised). Raise formats are engine strings bounded to 5119 bytes; script
// text only ever enters as an argument.
#include <cstdint>
#include <exception>
#include <string>

#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/Object.h"
#include "Platform/Managed/Ref.h"

namespace System
{
class String;

class Exception : public Object
{
    ORVEL_CLASS(Exception)
public:
    managed::Ref<String> m_Message;
    managed::Ref<Exception> m_InnerException;
    managed::Ref<String> m_StackTrace;
    managed::Ref<String> m_ParamName;  // argument exceptions
    int32_t m_HResult;

    void Ctor();
    void Ctor(String* message);
    void Ctor(String* message, Exception* innerException);

    managed::Ref<String> get_Message();
    Exception* get_InnerException() { return m_InnerException; }
    String* get_StackTrace() { return m_StackTrace; }
    int32_t get_HResult() { return m_HResult; }
    managed::Ref<String> ToString_Impl();  // "Type: message" then the stack trace
};

// Declares a standard exception class with the constructors of its base and a default text.
#define ORVEL_DECLARE_EXCEPTION(Name, Base)                                                            \
    class Name : public Base                                                                           \
    {                                                                                                  \
        ORVEL_CLASS(Name)                                                                              \
    public:                                                                                            \
        using Base::Ctor;                                                                              \
        void Ctor();                                                                                   \
    };

// Defines a standard exception class of the core library: its record, its constructors and
// its default text and result code.
#define ORVEL_DEFINE_EXCEPTION(Name, Base, Namespace, DefaultText, HResult)       \
    ORVEL_DEFINE_CLASS(Name, Base, "mscorlib.dll", Namespace, #Name)              \
    {                                                                             \
        c.Serializable();                                                         \
        ORVEL_CONSTRUCTOR(String*);                                               \
        ORVEL_CONSTRUCTOR(String*, Exception*);                                   \
    }                                                                             \
    void Name::Ctor()                                                             \
    {                                                                             \
        Base::Ctor(::managed::InternLiteral(DefaultText));                        \
        m_HResult = static_cast<int32_t>(HResult);                                \
    }

ORVEL_DECLARE_EXCEPTION(SystemException, Exception)
ORVEL_DECLARE_EXCEPTION(NullReferenceException, SystemException)
ORVEL_DECLARE_EXCEPTION(IndexOutOfRangeException, SystemException)
ORVEL_DECLARE_EXCEPTION(InvalidCastException, SystemException)
ORVEL_DECLARE_EXCEPTION(ArrayTypeMismatchException, SystemException)
ORVEL_DECLARE_EXCEPTION(ArithmeticException, SystemException)
ORVEL_DECLARE_EXCEPTION(OverflowException, ArithmeticException)
ORVEL_DECLARE_EXCEPTION(DivideByZeroException, ArithmeticException)
ORVEL_DECLARE_EXCEPTION(ArgumentException, SystemException)
ORVEL_DECLARE_EXCEPTION(ArgumentNullException, ArgumentException)
ORVEL_DECLARE_EXCEPTION(ArgumentOutOfRangeException, ArgumentException)
ORVEL_DECLARE_EXCEPTION(InvalidOperationException, SystemException)
ORVEL_DECLARE_EXCEPTION(NotSupportedException, SystemException)
ORVEL_DECLARE_EXCEPTION(NotImplementedException, SystemException)
ORVEL_DECLARE_EXCEPTION(OutOfMemoryException, SystemException)
ORVEL_DECLARE_EXCEPTION(MemberAccessException, SystemException)
ORVEL_DECLARE_EXCEPTION(MissingMemberException, MemberAccessException)
ORVEL_DECLARE_EXCEPTION(MissingMethodException, MissingMemberException)
ORVEL_DECLARE_EXCEPTION(ExecutionEngineException, SystemException)
ORVEL_DECLARE_EXCEPTION(ObjectDisposedException, InvalidOperationException)
ORVEL_DECLARE_EXCEPTION(FormatException, SystemException)
} // namespace System

namespace System::Security
{
ORVEL_DECLARE_EXCEPTION(SecurityException, SystemException)
} // namespace System::Security

namespace managed
{
// The C++ form of a raised managed exception.
class ManagedException : public std::exception
{
public:
    explicit ManagedException(Ref<System::Exception> exception);
    System::Exception* Object() const { return m_Exception.Get(); }
    const char* what() const noexcept override { return m_What.c_str(); }

private:
    Ref<System::Exception> m_Exception;
    std::string m_What;
};

constexpr size_t kRaiseMessageBufferSize = 5120;

// Raising. The stack trace is captured unless the exception already has one (a rethrow).
[[noreturn]] void Raise(System::Exception* exception);
template <typename E>
[[noreturn]] void Raise(const Ref<E>& exception)
{
    Raise(static_cast<System::Exception*>(exception.Get()));
}
[[noreturn]] void RaiseWithMessage(const ClassRecord* klass, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
[[noreturn]] void RaiseByName(const ImageRecord* image, const char* namespaze, const char* name, const char* message);
// An exception object of a class, with a message (null for the class's default text).
Ref<System::Exception> CreateException(const ClassRecord* klass, const char* message);

[[noreturn]] void RaiseOverflow();
[[noreturn]] void RaiseOutOfMemory();  // a size beyond what the runtime allocates
[[noreturn]] void RaiseDivideByZero();
[[noreturn]] void RaiseInvalidCast(const ClassRecord* from, const ClassRecord* to);
[[noreturn]] void RaiseMissingMethod(const char* name);
[[noreturn]] void RaiseArgument(const char* message);
[[noreturn]] void RaiseArgumentNull(const char* paramName);
[[noreturn]] void RaiseArgumentOutOfRange(const char* paramName);
[[noreturn]] void RaiseInvalidOperation(const char* message);
[[noreturn]] void RaiseNotSupported(const char* message);

// Runs a callable and turns a raised exception into the out slot (also C++ failures such as
// running out of memory), so that nothing crosses a boundary that must not be unwound.
template <typename F>
bool CatchManaged(F&& body, Ref<System::Object>* exception);
Ref<System::Exception> ExceptionFromCurrent();  // inside a catch (...) block
} // namespace managed

#include "Platform/Managed/ExceptionInline.h"
