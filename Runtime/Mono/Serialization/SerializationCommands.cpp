// The field rule, kind selection, command-list building and caching, and the command loop.
#include "Runtime/Mono/Serialization/SerializationCommands.h"

#include <cstring>
#include <string>
#include <vector>

#include "Platform/Managed/ClassRecord.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClasses.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/Serialization/ScriptArrayAccess.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr int32_t kMaxSerializationDepth = 8;

bool IsUnserializedPrimitive(int32_t typeCode)
{
    switch (typeCode)
    {
    case managed::kTypeChar:
    case managed::kTypeI2:
    case managed::kTypeU2:
    case managed::kTypeU4:
    case managed::kTypeI8:
    case managed::kTypeU8:
        return true;
    default:
        return false;
    }
}

std::string QualifiedClassName(ScriptingClassPtr klass)
{
    const char* namespaze = ScriptingClassGetNamespace(klass);
    if (namespaze != nullptr && namespaze[0] != '\0')
        return Format("%s::%s", namespaze, ScriptingClassGetName(klass));
    return ScriptingClassGetName(klass);
}

std::string DottedClassName(ScriptingClassPtr klass)
{
    const char* namespaze = ScriptingClassGetNamespace(klass);
    if (namespaze != nullptr && namespaze[0] != '\0')
        return Format("%s.%s", namespaze, ScriptingClassGetName(klass));
    return ScriptingClassGetName(klass);
}

void AppendCommand(SerializationCommandList& list, SerializationHandler handler, const ScriptFieldDescriptor& descriptor)
{
    SerializationCommand command{};
    command.handler = handler;
    command.descriptor = descriptor;
    list.commands.PushBack(command);
}

ScriptFieldDescriptor DescriptorFromInfo(const ScriptFieldInfo& info)
{
    ScriptFieldDescriptor descriptor;
    descriptor.field = info.field;
    descriptor.name = info.name;
    descriptor.className = info.fieldClass != nullptr ? ScriptingClassGetName(info.fieldClass) : "";
    descriptor.fieldClass = info.fieldClass;
    descriptor.typeCode = info.typeCode;
    descriptor.offset = ScriptingFieldGetOffset(info.field);
    descriptor.metaFlags = info.metaFlags;
    descriptor.valueClass = info.fieldClass;
    descriptor.valueTypeCode = info.typeCode;
    return descriptor;
}

// Builds a class's commands one level deeper and appends them after a header command; nothing
// when the class is not a nested plain class, or in references-only mode when it has no commands.
void AppendNestedCommands(const SerializationFamily& family, const ScriptFieldInfo& info, ScriptingClassPtr klass,
                          SerializationHandler handler, ScriptFieldDescriptor descriptor, SerializationCommandList& list)
{
    if (handler == nullptr || !IsNestedSerializableClass(klass))
        return;
    SerializationCommandList nested;
    nested.depthErrorReported = list.depthErrorReported;
    ScriptCommandBuildState state;
    state.klass = klass;
    state.commonClasses = info.commonClasses;
    state.depth = info.depth + 1;
    state.transferKey = info.transferKey;
    BuildClassCommands(family, state, nested, false);
    list.depthErrorReported = list.depthErrorReported || nested.depthErrorReported;
    if ((info.transferKey & kScriptTransferReferencesOnly) != 0 && nested.commands.Size() == 0)
        return;
    descriptor.nestedCommandCount = static_cast<int32_t>(nested.commands.Size());
    AppendCommand(list, handler, descriptor);
    for (const SerializationCommand& command : nested.commands)
        list.commands.PushBack(command);
}

void AddArrayFieldCommand(const SerializationFamily& family, const ScriptFieldInfo& info, SerializationCommandList& list)
{
    // The element class, as an accessor opened without an instance sees it.
    ScriptArrayAccessor accessor;
    OpenScriptArrayAccessor(accessor, ScriptInstanceContext{true, nullptr, nullptr}, info.field);
    ScriptingClassPtr elementClass = GetScriptArrayElementClass(accessor);
    if (elementClass == nullptr)
        return;
    ScriptFieldDescriptor descriptor = DescriptorFromInfo(info);
    descriptor.valueClass = elementClass;
    descriptor.valueTypeCode = elementClass->typeCode;
    bool touchesReferences = false;
    const ScriptFieldKind kind = SelectFieldKind(descriptor, *info.commonClasses, touchesReferences);
    if (kind != kScriptFieldNone)
    {
        SerializationHandler element = family.elementHandlers[kind];
        if (element == nullptr || family.dispatchArray == nullptr)
            return;
        if ((info.transferKey & kScriptTransferReferencesOnly) != 0 && !touchesReferences)
            return;
        descriptor.elementHandler = element;
        AppendCommand(list, family.dispatchArray, descriptor);
        return;
    }
    if (descriptor.valueTypeCode != managed::kTypeValueType && descriptor.valueTypeCode != managed::kTypeClass)
        return;
    ScriptFieldInfo elementInfo = info;
    elementInfo.fieldClass = elementClass;
    elementInfo.typeCode = descriptor.valueTypeCode;
    descriptor.className = ScriptingClassGetName(elementClass);
    descriptor.elementHandler = family.nestedClassArray;
    if (family.nestedClassArray == nullptr)
        return;
    AppendNestedCommands(family, elementInfo, elementClass, family.dispatchArray, descriptor, list);
}

// The family field command builder.
void AddFieldCommand(const SerializationFamily& family, const ScriptFieldInfo& info, SerializationCommandList& list)
{
    if (IsArrayLikeField(info.typeCode, info.fieldClass))
    {
        AddArrayFieldCommand(family, info, list);
        return;
    }
    ScriptFieldDescriptor descriptor = DescriptorFromInfo(info);
    bool touchesReferences = false;
    const ScriptFieldKind kind = SelectFieldKind(descriptor, *info.commonClasses, touchesReferences);
    if (kind != kScriptFieldNone)
    {
        SerializationHandler handler = family.fieldHandlers[kind];
        // A kind the family does not handle has no command (never a null call).
        if (handler == nullptr)
            return;
        if ((info.transferKey & kScriptTransferReferencesOnly) != 0 && !touchesReferences)
            return;
        AppendCommand(list, handler, descriptor);
        return;
    }
    if (info.typeCode == managed::kTypeValueType || info.typeCode == managed::kTypeClass)
        AppendNestedCommands(family, info, info.fieldClass, family.nestedClass, descriptor, list);
}

struct CacheBuildOrder
{
    const SerializationFamily& (*family)();
};
const CacheBuildOrder kCacheBuildOrder[] = {
    {&GetBinaryReadFamily}, {&GetBinaryWriteFamily}, {&GetTypeTreeFamily}, {&GetRemapFamily}};
} // namespace

SerializationCommandList::SerializationCommandList() : commands(kMemScriptManager), depthErrorReported(false)
{
}

const SerializationFamily* GetSerializationFamily(uint16_t transferKey)
{
    for (const CacheBuildOrder& order : kCacheBuildOrder)
    {
        const SerializationFamily& family = order.family();
        if (family.transferKey == transferKey)
            return &family;
    }
    return nullptr;
}

const CommonScriptingClasses* GetSerializationCommonClasses()
{
    ScriptingManager* manager = FindScriptingManager();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

bool IsArrayLikeField(int32_t typeCode, ScriptingClassPtr fieldClass)
{
    return typeCode == managed::kTypeSZArray || ScriptingClassIsGenericList(fieldClass);
}

bool IsFieldSerializable(SerializationCommandList& list, ScriptingClassPtr declaringClass, int32_t depth,
                         ScriptFieldInfo& info, const CommonScriptingClasses& common)
{
    info.metaFlags = kScriptFieldMetaFlags;
    if ((info.attributes & (managed::kFieldAttrStatic | managed::kFieldAttrInitOnly | managed::kFieldAttrNotSerialized)) != 0)
        return false;
    if (IsUnserializedPrimitive(info.typeCode))
        return false;
    if (info.typeCode == managed::kTypeSZArray)
    {
        ScriptingClassPtr element = ScriptingTypeGetElementClass(info.type);
        if (element != nullptr && IsUnserializedPrimitive(element->typeCode))
            return false;
    }
    if (info.typeCode == managed::kTypeClass)
    {
        if (common.multicastDelegate != nullptr && ScriptingClassIsSubclassOf(info.fieldClass, common.multicastDelegate))
            return false;
        if (info.fieldClass == declaringClass &&
            (common.engineObject == nullptr || !ScriptingClassIsSubclassOf(info.fieldClass, common.engineObject)))
            return false;
    }
    if (depth >= kMaxSerializationDepth &&
        (info.typeCode == managed::kTypeClass || info.typeCode == managed::kTypeSZArray ||
         ScriptingClassIsGenericList(info.fieldClass)))
    {
        if (!list.depthErrorReported)
        {
            const std::string message = Format("Serialization depth limit exceeded at '%s'. There may be an object "
                                               "composition cycle in one or more of your serialized classes.",
                                               QualifiedClassName(declaringClass).c_str());
            LogMessage(message.c_str(), 0, "", __LINE__, LogModeError, 0);
            list.depthErrorReported = true;
        }
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    if (IsPublicFieldAttributes(info.attributes))
        return true;
    if (common.serializePrivateVariables != nullptr &&
        ScriptingClassHasAttribute(declaringClass, common.serializePrivateVariables))
        return true;
    return common.serializeField != nullptr && ScriptingFieldHasAttribute(info.field, common.serializeField);
}

bool IsNestedSerializableClass(ScriptingClassPtr klass)
{
    if (klass == nullptr)
        return false;
    const uint32_t flags = ScriptingClassGetFlags(klass);
    if ((flags & managed::kTypeAttrSerializable) == 0 || (flags & managed::kTypeAttrAbstract) != 0)
        return false;
    if (ScriptingClassIsInterface(klass))
        return false;
    ScriptingImagePtr image = ScriptingClassGetImage(klass);
    if (image == nullptr || image == ScriptingGetCorlibImage())
        return false;
    MonoManager* manager = FindMonoManager();
    return manager != nullptr && manager->GetAssemblyImageIndex(image) >= 0;
}

ScriptFieldKind SelectFieldKind(ScriptFieldDescriptor& descriptor, const CommonScriptingClasses& common,
                                bool& touchesReferences)
{
    touchesReferences = false;
    static const ScriptFieldKind kPrimitiveKinds[] = {
        kScriptFieldByte,   kScriptFieldUInt16, kScriptFieldSByte,  kScriptFieldByte,   kScriptFieldInt16,
        kScriptFieldUInt16, kScriptFieldInt32,  kScriptFieldUInt32, kScriptFieldInt64,  kScriptFieldUInt64,
        kScriptFieldSingle, kScriptFieldDouble, kScriptFieldString};
    const int32_t typeCode = descriptor.valueTypeCode;
    if (typeCode >= managed::kTypeBoolean && typeCode <= managed::kTypeString)
    {
        if (typeCode == managed::kTypeBoolean)
            descriptor.metaFlags |= kScriptBooleanMetaFlag;
        return kPrimitiveKinds[typeCode - managed::kTypeBoolean];
    }
    ScriptingClassPtr klass = descriptor.valueClass;
    if (klass == nullptr)
        return kScriptFieldNone;
    const struct
    {
        ScriptingClassPtr klass;
        ScriptFieldKind kind;
    } kValueKinds[] = {
        {common.vector3, kScriptFieldVector3},     {common.vector2, kScriptFieldVector2},
        {common.vector4, kScriptFieldVector4},     {common.rect, kScriptFieldRect},
        {common.quaternion, kScriptFieldQuaternion}, {common.matrix4x4, kScriptFieldMatrix4x4},
        {common.bounds, kScriptFieldBounds},       {common.color, kScriptFieldColor},
        {common.color32, kScriptFieldColor32},     {common.layerMask, kScriptFieldLayerMask},
    };
    for (const auto& entry : kValueKinds)
        if (entry.klass != nullptr && entry.klass == klass)
            return entry.kind;
    if (ScriptingClassIsEnum(klass))
    {
        ScriptingClassPtr underlying = ScriptingClassGetEnumUnderlyingClass(klass);
        const int32_t underlyingCode = underlying != nullptr ? underlying->typeCode : 0;
        if (underlyingCode == managed::kTypeI4)
            return kScriptFieldInt32;
        if (underlyingCode == managed::kTypeU1)
            return kScriptFieldByte;
        const std::string message =
            Format("Unsupported enum type '%s' used for field '%s' in class '%s'", DottedClassName(klass).c_str(),
                   descriptor.name, descriptor.field != nullptr ? ScriptingClassGetName(ScriptingFieldGetParent(descriptor.field)) : "");
        LogMessage(message.c_str(), 0, "", __LINE__, LogModeError, 0);
        return kScriptFieldNone;
    }
    const struct
    {
        ScriptingClassPtr klass;
        ScriptFieldKind kind;
    } kEngineKinds[] = {
        {common.animationCurve, kScriptFieldAnimationCurve},
        {common.gradient, kScriptFieldGradient},
        {common.rectOffset, kScriptFieldRectOffset},
        {common.guiStyle, kScriptFieldGUIStyle},
    };
    for (const auto& entry : kEngineKinds)
    {
        if (entry.klass != nullptr && entry.klass == klass)
        {
            touchesReferences = entry.kind == kScriptFieldGUIStyle;
            return entry.kind;
        }
    }
    if (typeCode == managed::kTypeClass && common.engineObject != nullptr &&
        ScriptingClassIsSubclassOf(klass, common.engineObject))
    {
        touchesReferences = true;
        return kScriptFieldReference;
    }
    return kScriptFieldNone;
}

void AddSerializationCallbackCommand(const SerializationFamily& family, ScriptingMethodPtr interfaceMethod,
                                     ScriptingClassPtr interfaceClass, ScriptingClassPtr klass,
                                     SerializationCommandList& list, bool runAfter, bool runBefore)
{
    if (interfaceMethod == nullptr || interfaceClass == nullptr || family.callback == nullptr ||
        !ScriptingClassIsSubclassOf(klass, interfaceClass))
        return;
    ScriptingMethodPtr implementation = klass->FindImplementation(interfaceMethod);
    if (implementation == nullptr)
        return;
    SerializationCommand command{};
    command.handler = family.callback;
    command.method = implementation;
    command.runAfter = runAfter;
    command.runBefore = runBefore;
    list.commands.PushBack(command);
}

void BuildClassCommands(const SerializationFamily& family, const ScriptCommandBuildState& state,
                        SerializationCommandList& list, bool isBaseClass)
{
    const CommonScriptingClasses& common = *state.commonClasses;
    if (!isBaseClass)
        AddSerializationCallbackCommand(family, common.onBeforeSerialize.method, common.iSerializationCallbackReceiver,
                                        state.klass, list, false, true);
    ScriptingClassPtr parent = ScriptingClassGetParent(state.klass);
    if (parent != nullptr && parent != common.monoBehaviour && parent != common.scriptableObject &&
        parent != common.systemObject)
    {
        ScriptCommandBuildState parentState = state;
        parentState.klass = parent;
        BuildClassCommands(family, parentState, list, true);
    }
    std::vector<ScriptingFieldPtr> fields;
    ScriptingClassGetFields(state.klass, fields);
    for (ScriptingFieldPtr field : fields)
    {
        ScriptFieldInfo info = MakeScriptFieldInfo(field, state.transferKey, state.depth, state.commonClasses);
        if (IsFieldSerializable(list, state.klass, state.depth, info, common))
            AddFieldCommand(family, info, list);
    }
    if (!isBaseClass)
        AddSerializationCallbackCommand(family, common.onAfterDeserialize.method, common.iSerializationCallbackReceiver,
                                        state.klass, list, true, false);
}

ScriptFieldInfo MakeScriptFieldInfo(ScriptingFieldPtr field, uint16_t transferKey, int32_t depth,
                                    const CommonScriptingClasses* common)
{
    ScriptFieldInfo info;
    info.field = field;
    info.type = ScriptingFieldGetType(field);
    info.fieldClass = ScriptingClassFromType(info.type);
    info.typeCode = ScriptingTypeGetType(info.type);
    info.attributes = ScriptingFieldGetAttributes(field);
    info.name = ScriptingFieldGetName(field);
    info.transferKey = transferKey;
    info.metaFlags = 0;
    info.depth = depth;
    info.commonClasses = common;
    return info;
}

SerializationCommandCache* BuildSerializationCommandCache(ScriptingClassPtr klass)
{
    const CommonScriptingClasses* common = GetSerializationCommonClasses();
    if (common == nullptr || klass == nullptr)
        return nullptr;
    SerializationCommandCache* cache = ORVEL_NEW(SerializationCommandCache, kMemScriptManager)();
    for (const CacheBuildOrder& order : kCacheBuildOrder)
    {
        const SerializationFamily& family = order.family();
        SerializationCommandCache::Entry& entry = cache->entries[cache->count++];
        entry.transferKey = family.transferKey;
        ScriptCommandBuildState state;
        state.klass = klass;
        state.commonClasses = common;
        state.transferKey = family.transferKey;
        BuildClassCommands(family, state, entry.list, false);
    }
    return cache;
}

void DestroySerializationCommandCache(SerializationCommandCache* cache)
{
    if (cache != nullptr)
        ORVEL_DELETE(cache, kMemScriptManager);
}

const SerializationCommandList* GetSerializationCommandList(MonoScriptCache* cacheRecord, uint16_t transferKey)
{
    if (cacheRecord == nullptr)
        return nullptr;
    SerializationCommandCache* cache = cacheRecord->serializationCommands.load(std::memory_order_acquire);
    if (cache == nullptr)
    {
        SerializationCommandCache* built = BuildSerializationCommandCache(cacheRecord->klass);
        if (built == nullptr)
            return nullptr;
        SerializationCommandCache* expected = nullptr;
        if (cacheRecord->serializationCommands.compare_exchange_strong(expected, built, std::memory_order_acq_rel,
                                                                       std::memory_order_acquire))
            cache = built;
        else
        {
            // Another thread published first: its cache is used and this one dropped.
            DestroySerializationCommandCache(built);
            cache = expected;
        }
    }
    for (int32_t i = 0; i < cache->count; ++i)
        if (cache->entries[i].transferKey == transferKey)
            return &cache->entries[i].list;
    return nullptr;
}

void RunCommandRange(const SerializationCommand* begin, const SerializationCommand* end, void* transfer,
                     const ScriptInstanceContext& target)
{
    SerializationHandlerContext context;
    context.instance = target;
    context.cursor.current = begin;
    context.cursor.end = end;
    context.transfer = transfer;
    while (context.cursor.current < context.cursor.end)
    {
        const SerializationCommand& command = *context.cursor.current++;
        command.handler(command.descriptor, context);
    }
}

void RunCommandList(const SerializationCommandList& list, void* transfer, const ScriptInstanceContext& target)
{
    RunCommandRange(list.commands.begin(), list.commands.end(), transfer, target);
}

void TakeNestedCommands(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context,
                        const SerializationCommand*& begin, const SerializationCommand*& end)
{
    size_t count = static_cast<size_t>(descriptor.nestedCommandCount < 0 ? 0 : descriptor.nestedCommandCount);
    if (count > context.cursor.Remaining())
        count = context.cursor.Remaining();
    begin = context.cursor.current;
    end = begin + count;
    context.cursor.current = end;
}

ScriptInstanceContext GetNestedInstanceContext(const ScriptFieldDescriptor& descriptor,
                                               const ScriptInstanceContext& owner, ScriptingObjectRef& holder)
{
    const bool valueType = descriptor.typeCode == managed::kTypeValueType;
    if (owner.instance != nullptr)
    {
        if (valueType)
            return ScriptInstanceContext{false, owner.FieldAddress(descriptor.offset), descriptor.fieldClass};
        return GetOrCreateFieldObject(descriptor.field, owner, true, holder);
    }
    if (valueType)
        return ScriptInstanceContext{true, nullptr, descriptor.fieldClass};
    holder = NewScriptingObject(descriptor.fieldClass);
    return ScriptInstanceContext{true, holder.Get(), descriptor.fieldClass};
}

ScriptInstanceContext TakeNestedClass(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context,
                                      const SerializationCommand*& begin, const SerializationCommand*& end,
                                      ScriptingObjectRef& holder)
{
    TakeNestedCommands(descriptor, context, begin, end);
    return GetNestedInstanceContext(descriptor, context.instance, holder);
}

void RunNestedClassCommands(const ScriptFieldDescriptor& descriptor, SerializationHandlerContext& context)
{
    const SerializationCommand* begin;
    const SerializationCommand* end;
    ScriptingObjectRef holder;
    const ScriptInstanceContext nested = TakeNestedClass(descriptor, context, begin, end, holder);
    RunCommandRange(begin, end, context.transfer, nested);
}

void InvokeSerializationCallback(const SerializationHandlerContext& context)
{
    const SerializationCommand& command = context.CurrentCommand();
    if (command.method == nullptr || !context.instance.isObject || context.instance.instance == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(ScriptingMethodRef(command.method));
    invocation.object = static_cast<ScriptingObjectPtr>(context.instance.instance);
    invocation.Invoke();
}

void RunScriptInstanceCommands(uint16_t transferKey, void* transfer, ScriptingObjectPtr instance,
                               ScriptingClassPtr klass, MonoScriptCache* cacheRecord)
{
    const ScriptInstanceContext target{true, instance, klass};
    if (cacheRecord != nullptr)
    {
        if (const SerializationCommandList* list = GetSerializationCommandList(cacheRecord, transferKey))
            RunCommandList(*list, transfer, target);
        return;
    }
    const SerializationFamily* family = GetSerializationFamily(transferKey);
    const CommonScriptingClasses* common = GetSerializationCommonClasses();
    if (family == nullptr || common == nullptr || klass == nullptr)
        return;
    SerializationCommandList temporary;
    ScriptCommandBuildState state;
    state.klass = klass;
    state.commonClasses = common;
    state.transferKey = transferKey;
    BuildClassCommands(*family, state, temporary, false);
    RunCommandList(temporary, transfer, target);
}
