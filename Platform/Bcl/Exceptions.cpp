// Standard exceptions of the class library and their standard texts.
#include "Platform/Bcl/Exceptions.h"

#include <string>

#include "Platform/Managed/String.h"

namespace System::Collections::Generic
{
ORVEL_DEFINE_EXCEPTION(KeyNotFoundException, SystemException, "System.Collections.Generic",
                    "The given key was not present in the dictionary.", 0x80131577)
}
namespace System::IO
{
ORVEL_DEFINE_EXCEPTION(IOException, SystemException, "System.IO", "I/O error occurred.", 0x80131620)
ORVEL_DEFINE_EXCEPTION(EndOfStreamException, IOException, "System.IO", "Attempted to read past the end of the stream.",
                    0x80070026)
} // namespace System::IO
namespace System
{
ORVEL_DEFINE_EXCEPTION(TimeoutException, SystemException, "System", "The operation has timed out.", 0x80131505)
ORVEL_DEFINE_EXCEPTION(TypeInitializationException, SystemException, "System",
                       "The type initializer threw an exception.", 0x80131534)
}

namespace bcl
{
void RaiseKeyNotFound()
{
    managed::Raise(managed::CreateException(System::Collections::Generic::KeyNotFoundException::Class(), nullptr));
}

void RaiseTypeInitialization(const char* typeName, System::Exception* inner)
{
    const std::string message = std::string("The type initializer for '") + typeName + "' threw an exception.";
    managed::Ref<System::Exception> failed =
        managed::CreateException(System::TypeInitializationException::Class(), message.c_str());
    failed->m_InnerException = inner;
    managed::Raise(failed);
}

void RaiseCollectionModified()
{
    managed::RaiseInvalidOperation("Collection was modified; enumeration operation may not execute.");
}

void RaiseComparerFailed(System::Exception* inner)
{
    managed::Ref<System::Exception> failed =
        managed::CreateException(System::InvalidOperationException::Class(), "Failed to compare two elements in the array.");
    failed->m_InnerException = inner;
    managed::Raise(failed);
}

namespace
{
[[noreturn]] void RaiseNamed(const managed::ClassRecord* klass, const char* message, const char* paramName)
{
    std::string text = message;
    if (paramName != nullptr)
        text.append("\nParameter name: ").append(paramName);
    managed::Ref<System::Exception> exception = managed::CreateException(klass, text.c_str());
    if (paramName != nullptr)
        exception->m_ParamName = System::String::New(paramName);
    managed::Raise(exception);
}
} // namespace

void RaiseArgumentOutOfRange(const char* paramName, const char* message)
{
    RaiseNamed(System::ArgumentOutOfRangeException::Class(), message, paramName);
}

void RaiseArgument(const char* message, const char* paramName)
{
    RaiseNamed(System::ArgumentException::Class(), message, paramName);
}

void RaiseArgumentNull(const char* paramName, const char* message)
{
    RaiseNamed(System::ArgumentNullException::Class(), message, paramName);
}

void RaiseNoValue()
{
    managed::RaiseInvalidOperation("Nullable object must have a value.");
}
} // namespace bcl
