// The binary reading family: single fields, array and list fields and nested plain classes are read
// from the stream and stored into the managed instance. Counts and lengths from the data are checked
// against the bytes left before anything is sized by them.
#include <cstring>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/Serialization/EngineValueConversions.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptArrayConversions.h"
#include "Runtime/Mono/Serialization/ScriptFieldKinds.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"

namespace
{
BinaryReadTransfer& ReaderOf(const SerializationHandlerContext& context)
{
    return *static_cast<BinaryReadTransfer*>(context.transfer);
}

// A script string: checked length and UTF-8 bytes; in resource-image mode the size and offset are
// consumed and the string stays empty.
void ReadScriptString(BinaryReadTransfer& transfer, std::string& text)
{
    CacheReader& reader = transfer.GetCacheReader();
    text.clear();
    if (reader.GetActiveResourceImage() != nullptr)
    {
        SInt32 size = 0;
        SInt32 offset = 0;
        reader.Read(size);
        reader.Read(offset);
        reader.GetResourceImageData(static_cast<UInt32>(offset), size < 0 ? UINT64_MAX : static_cast<UInt64>(size));
        reader.SetActiveResourceImage(nullptr);
        return;
    }
    SInt32 length = 0;
    reader.Read(length);
    if (!reader.CheckCount(length, 1) || length == 0)
        return;
    text.resize(static_cast<size_t>(length));
    reader.ReadDirect(text.data(), static_cast<size_t>(length));
}

// Scratch storage for a field read without an instance (the stream still advances).
struct Scratch
{
    alignas(16) unsigned char bytes[64];
};

// Script booleans are C++ bools, which may hold only 0 or 1: any other stored byte reads as true.
void NormalizeStoredBooleans(const ScriptFieldDescriptor& descriptor, unsigned char* data, SInt32 count, size_t stride)
{
    if ((descriptor.metaFlags & kScriptBooleanMetaFlag) == 0)
        return;
    for (SInt32 i = 0; i < count; ++i)
    {
        unsigned char& value = data[static_cast<size_t>(i) * stride];
        value = value != 0 ? 1 : 0;
    }
}

template <size_t Size, bool Align>
void ReadValueField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    CacheReader& reader = ReaderOf(context).GetCacheReader();
    Scratch scratch;
    unsigned char* destination = context.instance.instance != nullptr
                                     ? static_cast<unsigned char*>(context.instance.FieldAddress(descriptor.offset))
                                     : scratch.bytes;
    if constexpr (Size % 4 == 0 && Size > 8)
    {
        for (size_t i = 0; i < Size; i += 4)
        {
            UInt32 component;
            reader.Read(component);
            memcpy(destination + i, &component, 4);
        }
    }
    else
    {
        unsigned char value[Size];
        reader.Read(value);
        memcpy(destination, value, Size);
    }
    if constexpr (Size == 1)
        NormalizeStoredBooleans(descriptor, destination, 1, 1);
    if constexpr (Align)
        reader.Align();
}

// The stream holds the matrix row by row (the native matrix's transfer); memory column by column.
void ReadMatrixValue(BinaryReadTransfer& transfer, float* destination)
{
    Matrix4x4f matrix;
    matrix.Transfer(transfer);
    memcpy(destination, matrix.GetPtr(), sizeof(matrix.m_Data));
}

void ReadMatrixField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    float scratch[16];
    float* destination = context.instance.instance != nullptr
                             ? static_cast<float*>(context.instance.FieldAddress(descriptor.offset))
                             : scratch;
    ReadMatrixValue(ReaderOf(context), destination);
}

void ReadStringField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    BinaryReadTransfer& transfer = ReaderOf(context);
    std::string text;
    ReadScriptString(transfer, text);
    transfer.Align();
    if (context.instance.instance == nullptr)
        return;
    ScriptingStringRef value = ScriptingStringNew(text.c_str());
    *FieldReferenceSlot(context.instance, descriptor.offset) = ScriptingObjectRef(reinterpret_cast<ScriptingObjectPtr>(value.Get()));
}

void ReadReferenceField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    BinaryReadTransfer& transfer = ReaderOf(context);
    ScriptReferenceID reference;
    transfer.TransferPPtr(reference);
    if (context.instance.instance == nullptr)
        return;
    *FieldReferenceSlot(context.instance, descriptor.offset) =
        ScriptObjectForReference(reference.m_InstanceID, descriptor.valueClass, transfer.GetFlags());
}

template <class Native>
void ReadEngineValueField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    Native native;
    native.Transfer(ReaderOf(context));
    if (context.instance.instance == nullptr)
        return;
    ScriptingObjectRef* slot = FieldReferenceSlot(context.instance, descriptor.offset);
    ScriptingObjectRef value = *slot;
    CopyNativeToScriptValue(descriptor.fieldClass, native, value);
    *slot = value;
    if constexpr (std::is_same_v<Native, GUIStyle>)
        CallInternalOnAfterDeserialize(value.Get());
}

// Arrays in resource-image mode: the count and offset are consumed and the array is left empty.
bool ReadResourceImageArray(CacheReader& reader, size_t elementSize)
{
    if (reader.GetActiveResourceImage() == nullptr)
        return false;
    SInt32 count = 0;
    UInt32 offset = 0;
    reader.Read(count);
    reader.Read(offset);
    reader.GetResourceImageData(offset, count < 0 ? UINT64_MAX : static_cast<UInt64>(count) * elementSize);
    reader.SetActiveResourceImage(nullptr);
    return true;
}

// The checked element count of an array; 0 when it does not fit in the bytes left.
SInt32 ReadArrayCount(CacheReader& reader, size_t minimumElementBytes)
{
    SInt32 count = 0;
    reader.Read(count);
    if (!reader.CheckCount(count, minimumElementBytes))
        return 0;
    return count;
}

template <size_t Size, bool Align, bool Matrix = false>
void ReadValueArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    CacheReader& reader = ReaderOf(context).GetCacheReader();
    ScriptArraySlot& slot = *context.arraySlot;
    SInt32 count = 0;
    if (!ReadResourceImageArray(reader, Size))
        count = ReadArrayCount(reader, Size);
    if (!ResizeScriptArraySlot(slot, descriptor.valueClass, count))
    {
        reader.Skip(static_cast<size_t>(count) * Size);
        if constexpr (Align)
            reader.Align();
        return;
    }
    const uint32_t managedSize = ScriptingArrayElementSize(descriptor.valueClass);
    if (count != 0)
    {
        unsigned char* data = static_cast<unsigned char*>(ScriptingArrayElementPtr(slot.array.Get(), 0, managedSize));
        if constexpr (Matrix)
        {
            for (SInt32 i = 0; i < count; ++i)
                ReadMatrixValue(ReaderOf(context), reinterpret_cast<float*>(data + static_cast<size_t>(i) * managedSize));
        }
        else if (managedSize == Size)
            reader.ReadDirect(data, static_cast<size_t>(count) * Size);
        else
        {
            for (SInt32 i = 0; i < count; ++i)
            {
                unsigned char value[Size];
                reader.Read(value, Size);
                memcpy(data + static_cast<size_t>(i) * managedSize, value, managedSize < Size ? managedSize : Size);
            }
        }
        if constexpr (Size == 1)
            NormalizeStoredBooleans(descriptor, data, count, managedSize);
    }
    if constexpr (Align)
        reader.Align();
}

void ReadStringArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    BinaryReadTransfer& transfer = ReaderOf(context);
    CacheReader& reader = transfer.GetCacheReader();
    const SInt32 count = ReadResourceImageArray(reader, 4) ? 0 : ReadArrayCount(reader, 4);
    ScriptTempVector<std::string> texts(static_cast<size_t>(count));
    for (std::string& text : texts)
    {
        ReadScriptString(transfer, text);
        transfer.Align();
    }
    NativeToManagedArray(texts, *context.arraySlot, descriptor.valueClass);
}

void ReadReferenceArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    BinaryReadTransfer& transfer = ReaderOf(context);
    CacheReader& reader = transfer.GetCacheReader();
    const SInt32 count = ReadResourceImageArray(reader, 8) ? 0 : ReadArrayCount(reader, 8);
    ScriptTempVector<int32_t> ids(static_cast<size_t>(count));
    for (int32_t& id : ids)
    {
        ScriptReferenceID reference;
        transfer.TransferPPtr(reference);
        id = reference.m_InstanceID;
    }
    NativeToManagedArray(ids, *context.arraySlot, descriptor.valueClass, transfer.GetFlags());
}

template <class Native, size_t MinimumBytes>
void ReadEngineValueArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    BinaryReadTransfer& transfer = ReaderOf(context);
    CacheReader& reader = transfer.GetCacheReader();
    const SInt32 count = ReadResourceImageArray(reader, MinimumBytes) ? 0 : ReadArrayCount(reader, MinimumBytes);
    ScriptTempVector<Native> natives(static_cast<size_t>(count));
    for (Native& native : natives)
        native.Transfer(transfer);
    ScriptArraySlot& slot = *context.arraySlot;
    NativeToManagedArray(natives, slot, descriptor.valueClass);
    if constexpr (std::is_same_v<Native, GUIStyle>)
        for (SInt32 i = 0; slot.array && i < slot.count; ++i)
            CallInternalOnAfterDeserialize(ScriptingArrayGetElementRef(slot.array.Get(), i));
}

void ReadNestedClassArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    TakeNestedCommands(descriptor, context, begin, end);
    CacheReader& reader = ReaderOf(context).GetCacheReader();
    if (ReadResourceImageArray(reader, 1))
        return;
    // Elements may take no bytes at all; the count is still bounded by one byte per element so that
    // hostile data cannot make an object per claimed element.
    const SInt32 count = ReadArrayCount(reader, 1);
    ScriptArraySlot& slot = *context.arraySlot;
    if (!ResizeScriptArraySlot(slot, descriptor.valueClass, count))
        return;
    RunNestedClassArrayElements(slot.array.Get(), count, descriptor.valueClass, begin, end, context.transfer, nullptr,
                                nullptr, descriptor);
}

void ReadDispatchArrayField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    ScriptArrayAccessor accessor;
    ScriptArraySlot slot = OpenArrayFieldSlot(descriptor, context, accessor);
    RunArrayElementHandler(descriptor, context, slot);
    if (slot.count != -1)
        StoreScriptArray(accessor, slot);
}

void ReadCallback(const ScriptFieldDescriptor&, SerializationHandlerContext& context)
{
    if (context.CurrentCommand().runAfter)
        InvokeSerializationCallback(context);
}

struct ReadValueHandlers
{
    template <size_t Size, bool Align>
    static void Field(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        ReadValueField<Size, Align>(descriptor, context);
    }
    template <size_t Size, bool Align>
    static void Array(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        ReadValueArray<Size, Align>(descriptor, context);
    }
    static void MatrixField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        ReadMatrixField(descriptor, context);
    }
    static void MatrixArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
    {
        ReadValueArray<64, false, true>(descriptor, context);
    }
};

SerializationFamily MakeReadFamily()
{
    SerializationFamily family{};
    family.transferKey = kScriptTransferBinaryRead;
    FillValueKindHandlers<ReadValueHandlers>(family);
    SerializationHandler* f = family.fieldHandlers;
    f[kScriptFieldString] = &ReadStringField;
    f[kScriptFieldAnimationCurve] = &ReadEngineValueField<AnimationCurve>;
    f[kScriptFieldGradient] = &ReadEngineValueField<Gradient>;
    f[kScriptFieldRectOffset] = &ReadEngineValueField<RectOffset>;
    f[kScriptFieldGUIStyle] = &ReadEngineValueField<GUIStyle>;
    f[kScriptFieldReference] = &ReadReferenceField;
    SerializationHandler* e = family.elementHandlers;
    e[kScriptFieldString] = &ReadStringArray;
    e[kScriptFieldAnimationCurve] = &ReadEngineValueArray<AnimationCurve, 12>;
    e[kScriptFieldGradient] = &ReadEngineValueArray<Gradient, 68>;
    e[kScriptFieldRectOffset] = &ReadEngineValueArray<RectOffset, 16>;
    e[kScriptFieldGUIStyle] = &ReadEngineValueArray<GUIStyle, 4>;
    e[kScriptFieldReference] = &ReadReferenceArray;
    family.dispatchArray = &ReadDispatchArrayField;
    family.nestedClass = &RunNestedClassCommands;
    family.nestedClassArray = &ReadNestedClassArray;
    family.callback = &ReadCallback;
    return family;
}
} // namespace

const SerializationFamily& GetBinaryReadFamily()
{
    static const SerializationFamily family = MakeReadFamily();
    return family;
}

void TransferScriptInstance(BinaryReadTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord)
{
    RunScriptInstanceCommands(kScriptTransferBinaryRead, &transfer, instance, klass, cacheRecord);
}
