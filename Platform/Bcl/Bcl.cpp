// Registers the class library's classes with the runtime's start-up.
#include "Platform/Bcl/Bcl.h"

#include "Platform/Bcl/Collections/ArrayList.h"
#include "Platform/Bcl/Collections/Dictionary.h"
#include "Platform/Bcl/Collections/Hashtable.h"
#include "Platform/Bcl/Collections/HashSet.h"
#include "Platform/Bcl/Collections/List.h"
#include "Platform/Bcl/Collections/QueueStack.h"
#include "Platform/Bcl/DateTime.h"
#include "Platform/Bcl/Diagnostics/Stopwatch.h"
#include "Platform/Bcl/Exceptions.h"
#include "Platform/Bcl/Math.h"
#include "Platform/Bcl/Random.h"
#include "Platform/Bcl/Text/Encoding.h"
#include "Platform/Bcl/Text/StringBuilder.h"
#include "Platform/Managed/Enumerable.h"
#include "Platform/Managed/Reflection.h"
#include "Platform/Managed/Startup.h"

namespace bcl
{
void RegisterClasses()
{
    const managed::ClassRecord* (*const classes[])() = {
        &System::Collections::Generic::ListDefinition,
        &System::Collections::Generic::DictionaryDefinition,
        &System::Collections::Generic::IComparerDefinition,
        &System::Collections::Generic::KeyCollectionDefinition,
        &System::Collections::Generic::ValueCollectionDefinition,
        &System::Collections::Generic::HashSetDefinition,
        &System::Collections::Generic::QueueDefinition,
        &System::Collections::Generic::StackDefinition,
        &System::Collections::Generic::KeyNotFoundException::Class,
        &System::IO::IOException::Class,
        &System::IO::EndOfStreamException::Class,
        &System::TimeoutException::Class,
        &System::Text::Encoding::Class,
        &System::Text::UTF8Encoding::Class,
        &System::Text::UnicodeEncoding::Class,
        &System::Text::StringBuilder::Class,
        &System::Collections::Generic::IEnumerableDefinition,
        &System::Collections::Generic::IEnumeratorDefinition,
        &managed::GeneratorDefinition,
        &System::Reflection::FieldInfo::Class,
        &System::Reflection::MethodInfo::Class,
        &System::Reflection::PropertyInfo::Class,
        &System::Reflection::TargetException::Class,
        &System::Reflection::TargetInvocationException::Class,
        &System::Reflection::TargetParameterCountException::Class,
        &System::Reflection::AmbiguousMatchException::Class,
        &System::FieldAccessException::Class,
        &System::Random::Class,
        &System::TimeSpan::Class,
        &System::DateTime::Class,
        &System::Diagnostics::Stopwatch::Class,
        &System::Collections::Hashtable::Class,
        &System::Collections::ArrayList::Class,
        &System::Collections::DictionaryEntry::Class,
        &System::Math::Class,
    };
    for (auto get : classes)
        get();
}

namespace
{
struct Hook
{
    Hook() { managed::AddClassRegistrationHook(&RegisterClasses); }
} s_Hook;
} // namespace
} // namespace bcl
