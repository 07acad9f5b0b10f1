#include "Runtime/Mono/Behaviour/ComponentSearchIntoList.h"

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingObjects.h"

namespace Orvel
{
namespace
{
char* FieldAddress(ScriptingObjectPtr object, ScriptingClassPtr klass, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(klass, name);
    return field != nullptr ? reinterpret_cast<char*>(object) + ScriptingFieldGetOffset(field) : nullptr;
}

// The element class of a list the results may be written into; raises otherwise. A list of another
// kind would have its fields overwritten as if it were one.
ScriptingClassPtr CheckResultList(ScriptingObjectPtr list, ScriptingClassPtr searched, ScriptingClassPtr listElement)
{
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    if (!ScriptingClassIsGenericList(listClass) || listClass->genericArguments.size() != 1 ||
        ScriptingClassGetListItemsField(listClass) == nullptr)
        RaiseArgumentException("The results list has to be a List of components.");
    ScriptingClassPtr element = listClass->genericArguments[0];
    if (element == nullptr || ScriptingClassIsValueType(element) || (listElement != nullptr && listElement != element) ||
        (searched != nullptr && !ScriptingClassIsSubclassOf(searched, element)))
        RaiseArgumentException("The results list's element type does not take the searched type.");
    return element;
}
} // namespace

void GetComponentsIntoList(GameObject& gameObject, ScriptingObjectPtr searchedType, ScriptingObjectPtr listElementType,
                           const ComponentSearchOptions& options, ScriptingObjectPtr list)
{
    if (list == nullptr)
        RaiseArgumentException("The results list cannot be null");
    ScriptingClassPtr searched = ScriptingClassFromTypeObject(searchedType);
    ScriptingClassPtr element = CheckResultList(list, searched, ScriptingClassFromTypeObject(listElementType));
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);

    // Kept per thread: the list form serves per-frame queries (event dispatch, layout) that must not allocate.
    // Nothing below calls back into scripts, so no search runs inside another.
    thread_local std::vector<Component*> results;
    results.clear();
    SearchComponents(gameObject, searched, options, results);
    const int32_t count = static_cast<int32_t>(results.size());

    auto* itemsSlot = reinterpret_cast<ScriptingObjectRef*>(
        reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(ScriptingClassGetListItemsField(listClass)));
    ScriptingArrayRef items(reinterpret_cast<ScriptingArrayPtr>(itemsSlot->Get()));
    if (ScriptingArrayLength(items.Get()) < static_cast<uint32_t>(count))
    {
        items = NewScriptingArray(element, count);
        *itemsSlot = ScriptingObjectRef(reinterpret_cast<ScriptingObjectPtr>(items.Get()));
    }
    const int32_t length = static_cast<int32_t>(ScriptingArrayLength(items.Get()));
    for (int32_t i = 0; i < count; i++)
        ScriptingArraySetElementRef(items.Get(), i, GetComponentWrapper(results[static_cast<size_t>(i)]));
    for (int32_t i = count; i < length; i++)
        ScriptingArraySetElementRef(items.Get(), i, nullptr);

    if (char* size = FieldAddress(list, listClass, "_size"))
        *reinterpret_cast<int32_t*>(size) = count;
    if (char* version = FieldAddress(list, listClass, "_version"))
    {
        auto* value = reinterpret_cast<int32_t*>(version);
        *value = static_cast<int32_t>(static_cast<uint32_t>(*value) + 1u);
    }
}
} // namespace Orvel
