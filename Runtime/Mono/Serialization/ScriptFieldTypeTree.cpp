// The type-tree family: the nodes of every serialized field, matching the bytes that the binary
// families read and write. Handlers describe layout only and never read field values.
#include <string>
#include <utility>

#include "Platform/Managed/ClassRecord.h"

#include "Runtime/Mono/Serialization/GUIStyle.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Mono/Serialization/ScriptFieldTransfer.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr UInt32 kVectorNodeMetaFlag = 0x200000;
constexpr UInt32 kBitFieldMetaFlags = 0x400001;

TypeTreeTransfer& TreeOf(const SerializationHandlerContext& context)
{
    return *static_cast<TypeTreeTransfer*>(context.transfer);
}

void Leaf(TypeTreeTransfer& transfer, const char* name, const char* type, SInt32 byteSize, UInt32 metaFlags = 0)
{
    transfer.BeginTransfer(name, type, nullptr, metaFlags);
    transfer.GetActiveNode()->m_ByteSize = byteSize;
    transfer.EndTransfer();
}

void AddMetaFlags(TypeTreeTransfer& transfer, UInt32 flags)
{
    transfer.GetActiveNode()->m_MetaFlag |= flags;
}

void FloatChildren(TypeTreeTransfer& transfer, const char* const* names, int count, UInt32 metaFlags = 0)
{
    for (int i = 0; i < count; ++i)
        Leaf(transfer, names[i], "float", 4, metaFlags);
}

void StringContent(TypeTreeTransfer& transfer)
{
    transfer.BeginArrayTransfer("Array", "Array", nullptr, 1);
    Leaf(transfer, "data", "char", 1);
    transfer.EndArrayTransfer();
    transfer.Align();
}

void Vector3Content(TypeTreeTransfer& transfer)
{
    static const char* const kNames[] = {"x", "y", "z"};
    AddMetaFlags(transfer, kVectorNodeMetaFlag);
    FloatChildren(transfer, kNames, 3);
}

void ColorContent(TypeTreeTransfer& transfer)
{
    static const char* const kNames[] = {"r", "g", "b", "a"};
    AddMetaFlags(transfer, kVectorNodeMetaFlag);
    FloatChildren(transfer, kNames, 4, 1);
}

void RectOffsetContent(TypeTreeTransfer& transfer)
{
    Leaf(transfer, "m_Left", "int", 4);
    Leaf(transfer, "m_Right", "int", 4);
    Leaf(transfer, "m_Top", "int", 4);
    Leaf(transfer, "m_Bottom", "int", 4);
}

void PPtrContent(TypeTreeTransfer& transfer)
{
    Leaf(transfer, "m_FileID", "int", 4, 1);
    Leaf(transfer, "m_PathID", "int", 4, 1);
}

// A node whose content another function describes.
void Node(TypeTreeTransfer& transfer, const char* name, const char* type, void (*content)(TypeTreeTransfer&))
{
    transfer.BeginTransfer(name, type, nullptr, 0);
    content(transfer);
    transfer.EndTransfer();
}

void Vector2Content(TypeTreeTransfer& transfer)
{
    static const char* const kXY[] = {"x", "y"};
    AddMetaFlags(transfer, kVectorNodeMetaFlag);
    FloatChildren(transfer, kXY, 2);
}

void GUIStyleContent(TypeTreeTransfer& transfer)
{
    Node(transfer, "m_Name", "string", &StringContent);
    transfer.Align();
    static const char* const kStates[] = {"m_Normal",   "m_Hover",   "m_Active",   "m_Focused",
                                          "m_OnNormal", "m_OnHover", "m_OnActive", "m_OnFocused"};
    for (const char* state : kStates)
    {
        Node(transfer, state, "GUIStyleState", [](TypeTreeTransfer& t) {
            Node(t, "m_Background", "PPtr<Texture2D>", &PPtrContent);
            Node(t, "m_TextColor", "ColorRGBA", &ColorContent);
        });
    }
    static const char* const kOffsets[] = {"m_Border", "m_Margin", "m_Padding", "m_Overflow"};
    for (const char* offset : kOffsets)
        Node(transfer, offset, "RectOffset", &RectOffsetContent);
    Node(transfer, "m_Font", "PPtr<Font>", &PPtrContent);
    Leaf(transfer, "m_FontSize", "int", 4);
    Leaf(transfer, "m_FontStyle", "int", 4);
    Leaf(transfer, "m_Alignment", "int", 4);
    Leaf(transfer, "m_WordWrap", "bool", 1);
    Leaf(transfer, "m_RichText", "bool", 1);
    transfer.Align();
    Leaf(transfer, "m_TextClipping", "int", 4);
    Leaf(transfer, "m_ImagePosition", "int", 4);
    Node(transfer, "m_ContentOffset", "Vector2f", &Vector2Content);
    Leaf(transfer, "m_FixedWidth", "float", 4);
    Leaf(transfer, "m_FixedHeight", "float", 4);
    Leaf(transfer, "m_StretchWidth", "bool", 1);
    Leaf(transfer, "m_StretchHeight", "bool", 1);
    transfer.Align();
}

struct KindNode
{
    const char* typeName;
    SInt32 byteSize;  // leaves; 0 for nodes with children
    bool alignAfter;
};
const KindNode kKindNodes[kScriptFieldKindCount] = {
    {"string", 0, false},      {"SInt8", 1, true},        {"UInt8", 1, true},       {"SInt16", 2, true},
    {"UInt16", 2, true},       {"int", 4, false},         {"unsigned int", 4, false}, {"SInt64", 8, false},
    {"UInt64", 8, false},      {"float", 4, false},       {"double", 8, false},     {"Vector3f", 0, false},
    {"Vector2f", 0, false},    {"Vector4f", 0, false},    {"Rectf", 0, false},      {"Quaternionf", 0, false},
    {"Matrix4x4f", 0, false},  {"AABB", 0, false},        {"ColorRGBA", 0, false},  {"ColorRGBA", 0, false},
    {"BitField", 0, false},    {"AnimationCurve", 0, false}, {"GradientNEW", 0, false}, {"RectOffset", 0, false},
    {"GUIStyle", 0, false},    {"", 0, false},
};

// The content of an open node of the kind: its byte size or its children.
void KindContent(TypeTreeTransfer& transfer, ScriptFieldKind kind)
{
    static const char* const kXYZW[] = {"x", "y", "z", "w"};
    switch (kind)
    {
    case kScriptFieldString:
        StringContent(transfer);
        break;
    case kScriptFieldVector3:
        Vector3Content(transfer);
        break;
    case kScriptFieldVector2:
        Vector2Content(transfer);
        break;
    case kScriptFieldVector4:
    case kScriptFieldQuaternion:
        AddMetaFlags(transfer, kVectorNodeMetaFlag);
        FloatChildren(transfer, kXYZW, 4);
        break;
    case kScriptFieldRect:
    {
        static const char* const kNames[] = {"x", "y", "width", "height"};
        transfer.SetVersion(2);
        FloatChildren(transfer, kNames, 4);
        break;
    }
    case kScriptFieldMatrix4x4:
    {
        static const char* const kNames[] = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                             "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
        FloatChildren(transfer, kNames, 16);
        break;
    }
    case kScriptFieldBounds:
        Node(transfer, "m_Center", "Vector3f", &Vector3Content);
        Node(transfer, "m_Extent", "Vector3f", &Vector3Content);
        break;
    case kScriptFieldColor:
        ColorContent(transfer);
        break;
    case kScriptFieldColor32:
        transfer.SetVersion(2);
        Leaf(transfer, "rgba", "unsigned int", 4, 1);
        break;
    case kScriptFieldLayerMask:
        transfer.SetVersion(2);
        Leaf(transfer, "m_Bits", "unsigned int", 4, kBitFieldMetaFlags);
        break;
    case kScriptFieldAnimationCurve:
    {
        // The layout of a new curve: its keyframe vector and the two wrap modes.
        static const char* const kKeyNames[] = {"time", "value", "inSlope", "outSlope"};
        transfer.BeginTransfer("m_Curve", "vector", nullptr, 0);
        transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
        transfer.BeginTransfer("data", "Keyframe", nullptr, 0);
        FloatChildren(transfer, kKeyNames, 4);
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
        Leaf(transfer, "m_PreInfinity", "int", 4);
        Leaf(transfer, "m_PostInfinity", "int", 4);
        break;
    }
    case kScriptFieldGradient:
    {
        Gradient gradient;
        gradient.Transfer(transfer);
        break;
    }
    case kScriptFieldRectOffset:
        RectOffsetContent(transfer);
        break;
    case kScriptFieldGUIStyle:
        GUIStyleContent(transfer);
        break;
    case kScriptFieldReference:
        PPtrContent(transfer);
        break;
    default:
        transfer.GetActiveNode()->m_ByteSize = kKindNodes[kind].byteSize;
        break;
    }
}

std::string KindTypeName(ScriptFieldKind kind, const ScriptFieldDescriptor& descriptor)
{
    if (kind == kScriptFieldReference)
        return std::string("PPtr<$") + (descriptor.valueClass != nullptr ? descriptor.valueClass->name.c_str() : "") + ">";
    return kKindNodes[kind].typeName;
}

const void* FieldData(const ScriptFieldDescriptor& descriptor, const SerializationHandlerContext& context)
{
    return context.instance.instance != nullptr ? context.instance.FieldAddress(descriptor.offset) : nullptr;
}

template <ScriptFieldKind Kind>
void TypeTreeField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    TypeTreeTransfer& transfer = TreeOf(context);
    transfer.BeginTransfer(descriptor.name, KindTypeName(Kind, descriptor).c_str(), FieldData(descriptor, context),
                           descriptor.metaFlags);
    KindContent(transfer, Kind);
    transfer.EndTransfer();
    if (kKindNodes[Kind].alignAfter)
        transfer.Align();
}

template <ScriptFieldKind Kind>
void TypeTreeArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    TypeTreeTransfer& transfer = TreeOf(context);
    transfer.BeginTransfer(descriptor.name, "vector", FieldData(descriptor, context), descriptor.metaFlags);
    transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
    transfer.BeginTransfer("data", KindTypeName(Kind, descriptor).c_str(), nullptr, 0);
    KindContent(transfer, Kind);
    transfer.EndTransfer();
    transfer.EndArrayTransfer();
    if constexpr (Kind == kScriptFieldByte)
        transfer.Align();
    transfer.EndTransfer();
    if (kKindNodes[Kind].alignAfter)
        transfer.Align();
}

void TypeTreeNestedClass(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    ScriptingObjectRef holder;
    const ScriptInstanceContext nested = TakeNestedClass(descriptor, context, begin, end, holder);
    TypeTreeTransfer& transfer = TreeOf(context);
    transfer.BeginTransfer(descriptor.name, descriptor.className, FieldData(descriptor, context), descriptor.metaFlags);
    RunCommandRange(begin, end, context.transfer, nested);
    transfer.EndTransfer();
}

void TypeTreeNestedClassArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    TakeNestedCommands(descriptor, context, begin, end);
    TypeTreeTransfer& transfer = TreeOf(context);
    transfer.BeginTransfer(descriptor.name, descriptor.className, FieldData(descriptor, context), descriptor.metaFlags);
    transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
    transfer.BeginTransfer("data", "Generic Mono", nullptr, 0);
    RunCommandRange(begin, end, context.transfer, ScriptInstanceContext{true, nullptr, descriptor.valueClass});
    transfer.EndTransfer();
    transfer.EndArrayTransfer();
    transfer.EndTransfer();
}

// The element handlers describe layout only: the field's array is not opened.
void TypeTreeDispatchArrayField(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    ScriptArraySlot slot;
    RunArrayElementHandler(descriptor, context, slot);
}

template <int... Kinds>
void FillKindHandlers(SerializationFamily& family, std::integer_sequence<int, Kinds...>)
{
    ((family.fieldHandlers[Kinds] = &TypeTreeField<static_cast<ScriptFieldKind>(Kinds)>), ...);
    ((family.elementHandlers[Kinds] = &TypeTreeArray<static_cast<ScriptFieldKind>(Kinds)>), ...);
}

void TypeTreeStringArray(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    TypeTreeTransfer& transfer = TreeOf(context);
    transfer.BeginTransfer(descriptor.name, "vector", FieldData(descriptor, context), descriptor.metaFlags);
    transfer.BeginArrayTransfer("Array", "Array", nullptr, 0);
    transfer.BeginTransfer("data", "string", nullptr, 0);
    StringContent(transfer);
    transfer.EndTransfer();
    transfer.EndArrayTransfer();
    transfer.EndTransfer();
}

SerializationFamily MakeTypeTreeFamily()
{
    SerializationFamily family{};
    family.transferKey = kScriptTransferTypeTree;
    FillKindHandlers(family, std::make_integer_sequence<int, kScriptFieldKindCount>());
    family.elementHandlers[kScriptFieldString] = &TypeTreeStringArray;
    family.dispatchArray = &TypeTreeDispatchArrayField;
    family.nestedClass = &TypeTreeNestedClass;
    family.nestedClassArray = &TypeTreeNestedClassArray;
    family.callback = nullptr;  // the type tree never calls the script
    return family;
}
} // namespace

const SerializationFamily& GetTypeTreeFamily()
{
    static const SerializationFamily family = MakeTypeTreeFamily();
    return family;
}

void TransferScriptInstance(TypeTreeTransfer& transfer, ScriptingObjectPtr instance, ScriptingClassPtr klass,
                            MonoScriptCache* cacheRecord)
{
    RunScriptInstanceCommands(kScriptTransferTypeTree, &transfer, instance, klass, cacheRecord);
}
