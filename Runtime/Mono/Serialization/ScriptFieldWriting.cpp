// The binary writing family: every serialized field of the instance is written in the layout the
// reading family reads back.
#include <cstring>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/Serialization/EngineValueConversions.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptArrayConversions.h"
#include "Runtime/Mono/Serialization/ScriptFieldKinds.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"

namespace
{
BinaryWriteTransfer& WriterOf(const SerializationHandlerContext& context)
{
    return *static_cast<BinaryWriteTransfer*>(context.transfer);
}

// Text up to its first NUL: count, bytes, padding.
void WriteScriptString(BinaryWriteTransfer& transfer, const std::string& utf8)
{
    const size_t length = strnlen(utf8.c_str(), utf8.size());
    CacheWriter& writer = transfer.GetCacheWriter();
    writer.Write(static_cast<SInt32>(length));
    if (length != 0)
        writer.Write(utf8.data(), length);
    writer.Align();
}

template <size_t Size, bool Align>
void WriteValueField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    CacheWriter& writer = WriterOf(context).GetCacheWriter();
    unsigned char value[Size] = {};
    if (context.instance.instance != nullptr)
        memcpy(value, context.instance.FieldAddress(descriptor.offset), Size);
    writer.Write(value);
    if constexpr (Align)
        writer.Align();
}

void WriteMatrixValue(BinaryWriteTransfer& transfer, const float* source)
{
    Matrix4x4f matrix;
    matrix.CopyFrom(source);
    matrix.Transfer(transfer);
}

void WriteMatrixField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    static const float kZero[16] = {};
    const float* source = context.instance.instance != nullptr
                              ? static_cast<const float*>(context.instance.FieldAddress(descriptor.offset))
                              : kZero;
    WriteMatrixValue(WriterOf(context), source);
}

ScriptingObjectPtr FieldObject(const ScriptFieldDescriptor& descriptor, const SerializationHandlerContext& context)
{
    return context.instance.instance != nullptr ? FieldReferenceSlot(context.instance, descriptor.offset)->Get()
                                                : nullptr;
}

void WriteStringField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    WriteScriptString(WriterOf(context),
                      ScriptingStringToCpp(reinterpret_cast<ScriptingStringPtr>(FieldObject(descriptor, context))));
}

void WriteReferenceField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    ScriptReferenceID reference;
    reference.m_InstanceID = GetInstanceIDFromScriptingWrapper(FieldObject(descriptor, context));
    WriterOf(context).TransferPPtr(reference);
}

template <class Native>
void WriteEngineValueField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    // A null field is written as a new object's value; the object is not stored.
    ScriptingObjectRef value(FieldObject(descriptor, context));
    Native native;
    CopyScriptValueToNative(descriptor.fieldClass, value, native);
    native.Transfer(WriterOf(context));
}

template <size_t Size, bool Align, bool Matrix = false>
void WriteValueArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    CacheWriter& writer = WriterOf(context).GetCacheWriter();
    const ScriptArraySlot& slot = *context.arraySlot;
    const SInt32 count = slot.array ? slot.count : 0;
    writer.Write(count);
    if (count > 0)
    {
        const uint32_t managedSize = ScriptingArrayElementSize(descriptor.valueClass);
        const unsigned char* data =
            static_cast<const unsigned char*>(ScriptingArrayElementPtr(slot.array.Get(), 0, managedSize));
        if constexpr (Matrix)
        {
            for (SInt32 i = 0; i < count; ++i)
                WriteMatrixValue(WriterOf(context), reinterpret_cast<const float*>(data + static_cast<size_t>(i) * managedSize));
        }
        else if (managedSize == Size)
            writer.Write(data, static_cast<size_t>(count) * Size);
        else
        {
            for (SInt32 i = 0; i < count; ++i)
            {
                unsigned char value[Size] = {};
                memcpy(value, data + static_cast<size_t>(i) * managedSize, managedSize < Size ? managedSize : Size);
                writer.Write(value, Size);
            }
        }
    }
    if constexpr (Align)
        writer.Align();
}

void WriteStringArray(const ScriptFieldDescriptor&, SerializationHandlerContext& context)
{
    BinaryWriteTransfer& transfer = WriterOf(context);
    ScriptTempVector<std::string> texts;
    ManagedArrayToNative(*context.arraySlot, texts);
    transfer.GetCacheWriter().Write(static_cast<SInt32>(texts.size()));
    for (const std::string& text : texts)
        WriteScriptString(transfer, text);
}

void WriteReferenceArray(const ScriptFieldDescriptor&, SerializationHandlerContext& context)
{
    BinaryWriteTransfer& transfer = WriterOf(context);
    ScriptTempVector<int32_t> ids;
    ManagedArrayToNative(*context.arraySlot, ids);
    transfer.GetCacheWriter().Write(static_cast<SInt32>(ids.size()));
    for (int32_t id : ids)
    {
        ScriptReferenceID reference;
        reference.m_InstanceID = id;
        transfer.TransferPPtr(reference);
    }
}

template <class Native>
void WriteEngineValueArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    BinaryWriteTransfer& transfer = WriterOf(context);
    ScriptTempVector<Native> natives;
    ManagedArrayToNative(*context.arraySlot, descriptor.valueClass, natives);
    transfer.GetCacheWriter().Write(static_cast<SInt32>(natives.size()));
    for (Native& native : natives)
        native.Transfer(transfer);
}

void WriteNestedClassArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    TakeNestedCommands(descriptor, context, begin, end);
    const ScriptArraySlot& slot = *context.arraySlot;
    const SInt32 count = slot.array ? slot.count : 0;
    WriterOf(context).GetCacheWriter().Write(count);
    RunNestedClassArrayElements(slot.array.Get(), count, descriptor.valueClass, begin, end, context.transfer, nullptr,
                                nullptr, descriptor);
}

void WriteDispatchArrayField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    ScriptArrayAccessor accessor;
    ScriptArraySlot slot = OpenArrayFieldSlot(descriptor, context, accessor);
    // A field without an array writes an empty sequence; nothing is stored back.
    if (slot.count == -1)
        slot.count = 0;
    RunArrayElementHandler(descriptor, context, slot);
}

void WriteCallback(const ScriptFieldDescriptor&, SerializationHandlerContext& context)
{
    if (context.CurrentCommand().runBefore)
        InvokeSerializationCallback(context);
}

struct WriteValueHandlers
{
    template <size_t Size, bool Align>
    static void Field(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        WriteValueField<Size, Align>(descriptor, context);
    }
    template <size_t Size, bool Align>
    static void Array(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        WriteValueArray<Size, Align>(descriptor, context);
    }
    static void MatrixField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        WriteMatrixField(descriptor, context);
    }
    static void MatrixArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        WriteValueArray<64, false, true>(descriptor, context);
    }
};

SerializationFamily MakeWriteFamily()
{
    SerializationFamily family{};
    family.transferKey = kScriptTransferBinaryWrite;
    FillValueKindHandlers<WriteValueHandlers>(family);
    SerializationHandler* f = family.fieldHandlers;
    f[kScriptFieldString] = &WriteStringField;
    f[kScriptFieldAnimationCurve] = &WriteEngineValueField<AnimationCurve>;
    f[kScriptFieldGradient] = &WriteEngineValueField<Gradient>;
    f[kScriptFieldRectOffset] = &WriteEngineValueField<RectOffset>;
    f[kScriptFieldGUIStyle] = &WriteEngineValueField<GUIStyle>;
    f[kScriptFieldReference] = &WriteReferenceField;
    SerializationHandler* e = family.elementHandlers;
    e[kScriptFieldString] = &WriteStringArray;
    e[kScriptFieldAnimationCurve] = &WriteEngineValueArray<AnimationCurve>;
    e[kScriptFieldGradient] = &WriteEngineValueArray<Gradient>;
    e[kScriptFieldRectOffset] = &WriteEngineValueArray<RectOffset>;
    e[kScriptFieldGUIStyle] = &WriteEngineValueArray<GUIStyle>;
    e[kScriptFieldReference] = &WriteReferenceArray;
    family.dispatchArray = &WriteDispatchArrayField;
    family.nestedClass = &RunNestedClassCommands;
    family.nestedClassArray = &WriteNestedClassArray;
    family.callback = &WriteCallback;
    return family;
}
} // namespace

const SerializationFamily& GetBinaryWriteFamily()
{
    static const SerializationFamily family = MakeWriteFamily();
    return family;
}

void TransferScriptInstance(BinaryWriteTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord)
{
    RunScriptInstanceCommands(kScriptTransferBinaryWrite, &transfer, instance, klass, cacheRecord);
}
