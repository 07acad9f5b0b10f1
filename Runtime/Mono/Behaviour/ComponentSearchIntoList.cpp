#include "Runtime/Mono/Behaviour/ComponentSearchIntoList.h"

#include <cstdint>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Scene/Component.h"

namespace Orvel
{
namespace
{
// Where a list class keeps its items, count and version (-1 for a field it lacks), found once for the class
// last searched with: class records live as long as the process, and the layout's searches repeat one list class.
struct ListFieldOffsets
{
    ScriptingClassPtr listClass = nullptr;
    int64_t items = -1, size = -1, version = -1;
};

const ListFieldOffsets& ListFieldOffsetsOf(ScriptingClassPtr listClass)
{
    thread_local ListFieldOffsets kept;
    if (kept.listClass != listClass)
    {
        const auto offsetOf = [listClass](const char* name) -> int64_t {
            ScriptingFieldPtr field = ScriptingClassGetFieldFromName(listClass, name);
            return field != nullptr ? int64_t(ScriptingFieldGetOffset(field)) : -1;
        };
        ScriptingFieldPtr items = ScriptingClassGetListItemsField(listClass);
        kept.items = items != nullptr ? int64_t(ScriptingFieldGetOffset(items)) : -1;
        kept.size = offsetOf("_size");
        kept.version = offsetOf("_version");
        kept.listClass = listClass;
    }
    return kept;
}

// Whether a list of element takes every component (a list of components or of a base class of theirs).
bool TakesAnyComponent(ScriptingClassPtr element)
{
    ScriptingManager* manager = GetScriptingManager();
    ScriptingClassPtr component = manager != nullptr ? manager->ClassIDToScriptingClass(Component::kClassID) : nullptr;
    return component != nullptr && ScriptingClassIsSubclassOf(component, element);
}

// The element class of a list the results may be written into; raises otherwise. A list of another
// kind would have its fields overwritten as if it were one.
ScriptingClassPtr CheckResultList(ScriptingObjectPtr list, ScriptingClassPtr searched, ScriptingClassPtr listElement)
{
    ScriptingClassPtr listClass = ScriptingObjectGetClass(list);
    // The last accepted combination is not checked again (class records live as long as the process): the
    // layout's searches ask with the same list class and types over and over.
    struct Accepted
    {
        ScriptingClassPtr listClass = nullptr, searched = nullptr, listElement = nullptr, element = nullptr;
    };
    thread_local Accepted accepted;
    if (accepted.listClass == listClass && accepted.searched == searched && accepted.listElement == listElement &&
        accepted.element != nullptr)
        return accepted.element;
    if (!ScriptingClassIsGenericList(listClass) || listClass->genericArguments.size() != 1 ||
        ScriptingClassGetListItemsField(listClass) == nullptr)
        RaiseArgumentException("The results list has to be a List of components.");
    ScriptingClassPtr element = listClass->genericArguments[0];
    // An interface finds components only: a list of components (or of a base of theirs) takes them.
    const bool takesFound = searched == nullptr || ScriptingClassIsSubclassOf(searched, element) ||
                            (searched->isInterface && TakesAnyComponent(element));
    if (element == nullptr || ScriptingClassIsValueType(element) || (listElement != nullptr && listElement != element) ||
        !takesFound)
        RaiseArgumentException("The results list's element type does not take the searched type.");
    accepted = Accepted{listClass, searched, listElement, element};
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

    // The list's class was checked to have its items field.
    const ListFieldOffsets& offsets = ListFieldOffsetsOf(listClass);
    auto* itemsSlot = reinterpret_cast<ScriptingObjectRef*>(reinterpret_cast<char*>(list) + offsets.items);
    ScriptingArrayRef items(reinterpret_cast<ScriptingArrayPtr>(itemsSlot->Get()));
    if (ScriptingArrayLength(items.Get()) < static_cast<uint32_t>(count))
    {
        items = NewScriptingArray(element, count);
        *itemsSlot = ScriptingObjectRef(reinterpret_cast<ScriptingObjectPtr>(items.Get()));
    }
    const int32_t length = static_cast<int32_t>(ScriptingArrayLength(items.Get()));
    for (int32_t i = 0; i < count; i++)
        ScriptingArraySetElementRef(items.Get(), i, GetComponentWrapper(results[static_cast<size_t>(i)]));
    // A list from a pool comes back emptied: its free slots are mostly null already.
    for (int32_t i = count; i < length; i++)
        if (ScriptingArrayGetElementRef(items.Get(), i) != nullptr)
            ScriptingArraySetElementRef(items.Get(), i, nullptr);

    if (offsets.size >= 0)
        *reinterpret_cast<int32_t*>(reinterpret_cast<char*>(list) + offsets.size) = count;
    if (offsets.version >= 0)
    {
        auto* value = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(list) + offsets.version);
        *value = static_cast<int32_t>(static_cast<uint32_t>(*value) + 1u);
    }
}
} // namespace Orvel
