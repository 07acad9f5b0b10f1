#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingObjects.h"

void OpenScriptArrayAccessor(ScriptArrayAccessor& accessor, const ScriptInstanceContext& owner, ScriptingFieldPtr field)
{
    accessor = ScriptArrayAccessor();
    ScriptingTypePtr type = ScriptingFieldGetType(field);
    if (ScriptingTypeGetType(type) == managed::kTypeSZArray)
    {
        accessor.itemsField = field;
        accessor.itemsOwner = owner;
        accessor.isArray = true;
        accessor.elementClass = ScriptingTypeGetElementClass(type);
        return;
    }
    accessor.itemsField = ScriptingClassGetListItemsField(ScriptingClassFromType(type));
    accessor.itemsOwner = GetOrCreateFieldObject(field, owner, false, accessor.listObject);
    accessor.listField = field;
    accessor.listOwner = owner;
    accessor.isArray = false;
    if (accessor.itemsField != nullptr)
        accessor.elementClass = ScriptingTypeGetElementClass(ScriptingFieldGetType(accessor.itemsField));
}

ScriptArraySlot GetScriptArray(const ScriptArrayAccessor& accessor)
{
    ScriptArraySlot slot;
    if (accessor.itemsOwner.instance == nullptr || accessor.itemsField == nullptr)
        return slot;
    const int32_t offset = ScriptingFieldGetOffset(accessor.itemsField);
    ScriptingObjectPtr items = FieldReferenceSlot(accessor.itemsOwner, offset)->Get();
    if (items == nullptr)
        return slot;
    slot.array = ScriptingArrayRef(reinterpret_cast<ScriptingArrayPtr>(items));
    const int64_t length = ScriptingArrayLength(slot.array.Get());
    if (accessor.isArray)
        slot.count = static_cast<int32_t>(length);
    else
    {
        // The size follows the item-array reference; a size outside the item array is not trusted.
        int64_t size = *static_cast<const int32_t*>(accessor.itemsOwner.FieldAddress(offset + static_cast<int32_t>(sizeof(void*))));
        slot.count = static_cast<int32_t>(size < 0 ? 0 : (size > length ? length : size));
    }
    return slot;
}

void StoreScriptArray(const ScriptArrayAccessor& accessor, const ScriptArraySlot& slot)
{
    if (accessor.itemsOwner.instance == nullptr || accessor.itemsField == nullptr)
        return;
    const int32_t offset = ScriptingFieldGetOffset(accessor.itemsField);
    *FieldReferenceSlot(accessor.itemsOwner, offset) = ScriptingObjectRef(reinterpret_cast<ScriptingObjectPtr>(slot.array.Get()));
    if (accessor.isArray)
        return;
    *static_cast<int32_t*>(accessor.itemsOwner.FieldAddress(offset + static_cast<int32_t>(sizeof(void*)))) =
        slot.count < 0 ? 0 : slot.count;
    if (accessor.listOwner.instance != nullptr && accessor.listField != nullptr)
        *FieldReferenceSlot(accessor.listOwner, ScriptingFieldGetOffset(accessor.listField)) =
            ScriptingObjectRef(static_cast<ScriptingObjectPtr>(accessor.itemsOwner.instance));
}

ScriptArraySlot OpenArrayFieldSlot(const ScriptFieldDescriptor& descriptor, const SerializationHandlerContext& context,
                                   ScriptArrayAccessor& accessor)
{
    OpenScriptArrayAccessor(accessor, context.instance, descriptor.field);
    return context.instance.instance != nullptr ? GetScriptArray(accessor) : ScriptArraySlot();
}

void RunArrayElementHandler(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context,
                            ScriptArraySlot& slot)
{
    SerializationHandlerContext elementContext = context;
    elementContext.arraySlot = &slot;
    descriptor.elementHandler(descriptor, elementContext);
    context.cursor = elementContext.cursor;
}

ScriptInstanceContext GetOrCreateFieldObject(ScriptingFieldPtr field, const ScriptInstanceContext& owner, bool store,
                                             ScriptingObjectRef& holder)
{
    if (owner.instance == nullptr)
        return ScriptInstanceContext{true, nullptr, nullptr};
    ScriptingClassPtr klass = ScriptingClassFromType(ScriptingFieldGetType(field));
    ScriptingObjectRef* slot = FieldReferenceSlot(owner, ScriptingFieldGetOffset(field));
    holder = *slot;
    if (!holder)
    {
        holder = NewScriptingObject(klass);
        RunParameterlessConstructor(holder.Get());
        if (store && holder)
            *slot = holder;
    }
    return ScriptInstanceContext{true, holder.Get(), klass};
}

void RunNestedClassArrayElements(ScriptingArrayPtr array, int32_t count, ScriptingClassPtr elementClass,
                                 const SerializationCommand* begin, const SerializationCommand* end, void* transfer,
                                 void (*beforeElement)(void*, const ScriptFieldDescriptor&),
                                 void (*afterElement)(void*), const ScriptFieldDescriptor& descriptor)
{
    if (array == nullptr || count <= 0)
        return;
    const bool valueType = ScriptingClassIsValueType(elementClass);
    const uint32_t elementSize = ScriptingArrayElementSize(elementClass);
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptInstanceContext element;
        ScriptingObjectRef holder;
        if (valueType)
            element = ScriptInstanceContext{false, ScriptingArrayElementPtr(array, i, elementSize), elementClass};
        else
        {
            holder = ScriptingObjectRef(ScriptingArrayGetElementRef(array, i));
            if (!holder)
            {
                holder = NewScriptingObject(elementClass);
                RunParameterlessConstructor(holder.Get());
                ScriptingArraySetElementRef(array, i, holder.Get());
            }
            element = ScriptInstanceContext{true, holder.Get(), elementClass};
        }
        if (beforeElement != nullptr)
            beforeElement(transfer, descriptor);
        RunCommandRange(begin, end, transfer, element);
        if (afterElement != nullptr)
            afterElement(transfer);
    }
}
