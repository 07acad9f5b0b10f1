// The reference-remapping family: the instance IDs held by reference fields and by GUIStyle values
// are handed to the remap transfer's ID generator and the resulting objects stored back.
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/EngineValueConversions.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptArrayConversions.h"
#include "Runtime/Mono/Serialization/ScriptFieldKinds.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Serialize/RemapTransfer.h"

namespace
{
RemapTransfer& RemapOf(const SerializationHandlerContext& context)
{
    return *static_cast<RemapTransfer*>(context.transfer);
}

// The field's meta flags are in force while its IDs are translated.
class ScopedRemapMetaFlags
{
public:
    ScopedRemapMetaFlags(RemapTransfer& transfer, UInt32 metaFlags) : m_Transfer(transfer), m_Pushed(metaFlags != 0)
    {
        if (m_Pushed)
            m_Transfer.PushMetaFlag(metaFlags);
    }
    ~ScopedRemapMetaFlags()
    {
        if (m_Pushed)
            m_Transfer.PopMetaFlag();
    }
    ScopedRemapMetaFlags(const ScopedRemapMetaFlags&) = delete;
    ScopedRemapMetaFlags& operator=(const ScopedRemapMetaFlags&) = delete;

private:
    RemapTransfer& m_Transfer;
    bool m_Pushed;
};

int32_t TranslateID(RemapTransfer& transfer, int32_t instanceID)
{
    GenerateIDFunctor* generator = transfer.GetGenerateIDFunctor();
    if (generator == nullptr)
        return instanceID;
    const int32_t result = generator->GenerateInstanceID(instanceID, transfer.GetMetaFlags());
    return transfer.IsWritingBack() ? result : instanceID;
}

void TranslateStyle(RemapTransfer& transfer, GUIStyle& style)
{
    for (GUIStyleState& state : style.m_States)
        state.m_Background.m_InstanceID = TranslateID(transfer, state.m_Background.m_InstanceID);
    style.m_Font.m_InstanceID = TranslateID(transfer, style.m_Font.m_InstanceID);
}

void RemapReferenceField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    if (context.instance.instance == nullptr)
        return;
    RemapTransfer& transfer = RemapOf(context);
    ScriptingObjectRef* slot = FieldReferenceSlot(context.instance, descriptor.offset);
    int32_t instanceID = GetInstanceIDFromScriptingWrapper(slot->Get());
    {
        ScopedRemapMetaFlags flags(transfer, descriptor.metaFlags);
        instanceID = TranslateID(transfer, instanceID);
    }
    *slot = ScriptObjectForReference(instanceID, descriptor.valueClass, transfer.GetFlags());
}

void RemapGUIStyleField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    if (context.instance.instance == nullptr)
        return;
    RemapTransfer& transfer = RemapOf(context);
    ScriptingObjectRef* slot = FieldReferenceSlot(context.instance, descriptor.offset);
    ScriptingObjectRef value = *slot;
    GUIStyle style;
    CopyScriptValueToNative(descriptor.fieldClass, value, style);
    {
        ScopedRemapMetaFlags flags(transfer, descriptor.metaFlags);
        TranslateStyle(transfer, style);
    }
    CopyNativeToScriptValue(descriptor.fieldClass, style, value);
    *slot = value;
    CallInternalOnAfterDeserialize(value.Get());
}

void RemapReferenceArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    RemapTransfer& transfer = RemapOf(context);
    ScriptTempVector<int32_t> ids;
    ManagedArrayToNative(*context.arraySlot, ids);
    {
        ScopedRemapMetaFlags flags(transfer, descriptor.metaFlags);
        for (int32_t& id : ids)
            id = TranslateID(transfer, id);
    }
    NativeToManagedArray(ids, *context.arraySlot, descriptor.valueClass, transfer.GetFlags());
}

void RemapGUIStyleArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    RemapTransfer& transfer = RemapOf(context);
    ScriptArraySlot& slot = *context.arraySlot;
    ScriptTempVector<GUIStyle> styles;
    ManagedArrayToNative(slot, descriptor.valueClass, styles);
    {
        ScopedRemapMetaFlags flags(transfer, descriptor.metaFlags);
        for (GUIStyle& style : styles)
            TranslateStyle(transfer, style);
    }
    NativeToManagedArray(styles, slot, descriptor.valueClass);
    for (int32_t i = 0; slot.array && i < slot.count; ++i)
        CallInternalOnAfterDeserialize(ScriptingArrayGetElementRef(slot.array.Get(), i));
}

void PushElementFlags(void* transfer, const ScriptFieldDescriptor& descriptor)
{
    if (descriptor.metaFlags != 0)
        static_cast<RemapTransfer*>(transfer)->PushMetaFlag(descriptor.metaFlags);
}

void PopElementFlags(void* transfer)
{
    static_cast<RemapTransfer*>(transfer)->PopMetaFlag();
}

void RemapNestedClassArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    TakeNestedCommands(descriptor, context, begin, end);
    const ScriptArraySlot& slot = *context.arraySlot;
    RunNestedClassArrayElements(slot.array.Get(), slot.array ? slot.count : 0, descriptor.valueClass, begin, end,
                                context.transfer, &PushElementFlags,
                                descriptor.metaFlags != 0 ? &PopElementFlags : nullptr, descriptor);
}

void RemapNestedClass(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    ScriptingObjectRef holder;
    const ScriptInstanceContext nested = TakeNestedClass(descriptor, context, begin, end, holder);
    ScopedRemapMetaFlags flags(RemapOf(context), descriptor.metaFlags);
    RunCommandRange(begin, end, context.transfer, nested);
}

void RemapDispatchArrayField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    ScriptArrayAccessor accessor;
    ScriptArraySlot slot = OpenArrayFieldSlot(descriptor, context, accessor);
    if (slot.count == -1)
    {
        slot.array = NewScriptingArray(descriptor.valueClass, 0);
        slot.count = 0;
    }
    RunArrayElementHandler(descriptor, context, slot);
    if (RemapOf(context).IsWritingBack() && slot.count != -1)
        StoreScriptArray(accessor, slot);
}

void RemapCallback(const ScriptFieldDescriptor&, SerializationHandlerContext& context)
{
    const SerializationCommand& command = context.CurrentCommand();
    if (command.runBefore || (command.runAfter && RemapOf(context).IsWritingBack()))
        InvokeSerializationCallback(context);
}

SerializationFamily MakeRemapFamily()
{
    SerializationFamily family{};
    family.transferKey = kScriptTransferRemap;
    family.fieldHandlers[kScriptFieldGUIStyle] = &RemapGUIStyleField;
    family.fieldHandlers[kScriptFieldReference] = &RemapReferenceField;
    family.elementHandlers[kScriptFieldGUIStyle] = &RemapGUIStyleArray;
    family.elementHandlers[kScriptFieldReference] = &RemapReferenceArray;
    family.dispatchArray = &RemapDispatchArrayField;
    family.nestedClass = &RemapNestedClass;
    family.nestedClassArray = &RemapNestedClassArray;
    family.callback = &RemapCallback;
    return family;
}
} // namespace

const SerializationFamily& GetRemapFamily()
{
    static const SerializationFamily family = MakeRemapFamily();
    return family;
}

void TransferScriptInstance(RemapTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord)
{
    RunScriptInstanceCommands(kScriptTransferRemap, &transfer, instance, klass, cacheRecord);
}
