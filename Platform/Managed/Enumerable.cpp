// The open generic records of the enumerable interfaces and of generator objects.
#include "Platform/Managed/Enumerable.h"

#include "Platform/Managed/Exception.h"

namespace System::Collections::Generic
{
const managed::ClassRecord* IEnumeratorDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic", "IEnumerator`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

const managed::ClassRecord* IEnumerableDefinition()
{
    static managed::ClassSlot slot;
    static constexpr managed::ClassDefinition definition{"mscorlib.dll", "System.Collections.Generic", "IEnumerable`1"};
    return managed::DefineGenericDefinition(slot, definition, 1);
}

static const managed::ClassRegistrar s_IEnumeratorRegistrar(&IEnumeratorDefinition);
static const managed::ClassRegistrar s_IEnumerableRegistrar(&IEnumerableDefinition);
} // namespace System::Collections::Generic

namespace managed
{
const ClassRecord* GeneratorDefinition()
{
    static ClassSlot slot;
    static constexpr ClassDefinition definition{"mscorlib.dll", "System.Runtime.CompilerServices", "GeneratorEnumerator`1"};
    return DefineGenericDefinition(slot, definition, 1);
}
static const ClassRegistrar s_GeneratorRegistrar(&GeneratorDefinition);

void RaiseEnumeratedTwice()
{
    RaiseNotSupported("This generator has already been enumerated; call the generator again for a new one.");
}
} // namespace managed
