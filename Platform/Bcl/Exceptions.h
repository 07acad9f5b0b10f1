#pragma once
// Standard exceptions of the class library beyond those the runtime itself raises.
#include "Platform/Managed/Exception.h"

namespace System::Collections::Generic
{
ORVEL_DECLARE_EXCEPTION(KeyNotFoundException, SystemException)
}
namespace System::IO
{
ORVEL_DECLARE_EXCEPTION(IOException, SystemException)
ORVEL_DECLARE_EXCEPTION(EndOfStreamException, IOException)
} // namespace System::IO
namespace System
{
ORVEL_DECLARE_EXCEPTION(TimeoutException, SystemException)
ORVEL_DECLARE_EXCEPTION(TypeInitializationException, SystemException)
}

namespace bcl
{
[[noreturn]] void RaiseKeyNotFound();
// "Collection was modified; enumeration operation may not execute."
[[noreturn]] void RaiseCollectionModified();
// "Failed to compare two elements in the array." with what the comparer raised inside.
[[noreturn]] void RaiseComparerFailed(System::Exception* inner);
// ArgumentOutOfRangeException / ArgumentException with a message of their own and the
// parameter's name (when there is one) on its line below, as the class library writes them.
[[noreturn]] void RaiseArgumentOutOfRange(const char* paramName, const char* message);
[[noreturn]] void RaiseArgument(const char* message, const char* paramName);
[[noreturn]] void RaiseArgumentNull(const char* paramName, const char* message);
// "The type initializer for 'Name' threw an exception." with what the initializer raised inside.
[[noreturn]] void RaiseTypeInitialization(const char* typeName, System::Exception* inner);
// "Nullable object must have a value."
[[noreturn]] void RaiseNoValue();
} // namespace bcl
