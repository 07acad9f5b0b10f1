// Class records: the registry of images and classes, building records on first use and
// finishing them (virtual tables, reference offsets), and the queries the engine makes.
#include "Platform/Managed/ClassRecord.h"

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "Platform/Managed/Array.h"
#include "Platform/Managed/ClassBuilder.h"
#include "Platform/Managed/CppSignature.h"
#include "Platform/Managed/Exception.h"
#include "Platform/Managed/NameHash.h"
#include "Platform/Managed/String.h"
#include "Platform/Managed/Type.h"

namespace managed
{
namespace
{
struct TextHash
{
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

struct Registry
{
    std::recursive_mutex mutex;
    std::map<std::string, ImageRecord*, std::less<>> images;
    // First registration wins; looked up without building a key string.
    std::unordered_map<std::string, ClassRecord*, TextHash, std::equal_to<>> byFullName;
    NameTable<const ClassRecord> fullNames;  // the same, read without the lock
};

Registry& GetRegistry()
{
    static Registry* const registry = new Registry();  // lives for the process
    return *registry;
}

struct BuildState
{
    std::recursive_mutex mutex;
    int depth = 0;
    std::vector<std::pair<ClassRecord*, ClassSlot*>> pending;
};

BuildState& GetBuildState()
{
    static BuildState* const state = new BuildState();
    return *state;
}

bool SameSignature(const MethodRecord* a, const MethodRecord* b)
{
    if (a->name != b->name || a->parameters.size() != b->parameters.size())
        return false;
    for (size_t i = 0; i < a->parameters.size(); ++i)
    {
        if (a->parameters[i]->klass != b->parameters[i]->klass || a->parameters[i]->byRef != b->parameters[i]->byRef)
            return false;
    }
    return a->returnType == b->returnType || (a->returnType && b->returnType && a->returnType->klass == b->returnType->klass);
}

std::mutex& RegistrationErrorMutex()
{
    static std::mutex* const mutex = new std::mutex();
    return *mutex;
}
std::vector<std::string>& RegistrationErrors()
{
    static auto* const errors = new std::vector<std::string>();
    return *errors;
}

void RefuseOverride(const ClassRecord* record, MethodRecord* method, const MethodRecord* overridden)
{
    std::string text = "The override " + record->fullName + "::" + method->name + " takes " +
                       DescribeCppSignature(method->cppSignature) + " but " + overridden->klass->fullName +
                       "::" + overridden->name + " takes " + DescribeCppSignature(overridden->cppSignature) +
                       "; the override is not registered";
    LogRuntimeMessage(kLogError, "%s", text.c_str());
    std::lock_guard<std::mutex> lock(RegistrationErrorMutex());
    RegistrationErrors().push_back(std::move(text));
}

bool DependenciesFinished(const ClassRecord* record)
{
    if (record->parent && !record->parent->finished)
        return false;
    if (record->elementClass && record->elementClass != record && !record->elementClass->finished)
        return false;
    for (const FieldRecord* field : record->fields)
    {
        const ClassRecord* type = field->type->klass;
        if (type && field->offset >= 0 && type->isValueType && type != record && !type->finished)
            return false;
    }
    return true;
}
} // namespace

uint8_t TypeDescriptor::GetTypeCode() const
{
    return klass ? klass->typeCode : uint8_t(kTypeVoid);
}

// ---- Building ----

static void FinishPending(std::pair<ClassRecord*, ClassSlot*>& entry)
{
    FinishClassRecord(entry.first);
    AddClassToImage(entry.first);
    entry.second->ready.store(entry.first, std::memory_order_release);
    entry.second->building = nullptr;
    entry.first = nullptr;
}

ClassRecord* BuildClassRecord(ClassSlot& slot, void (*describe)(ClassRecord*, void*), void* user)
{
    BuildState& state = GetBuildState();
    std::lock_guard<std::recursive_mutex> lock(state.mutex);
    if (ClassRecord* ready = slot.ready.load(std::memory_order_acquire))
        return ready;
    if (slot.building != nullptr)
        return slot.building;  // used while it is being declared (a field of its own type)
    auto* record = new ClassRecord();
    record->byValue = TypeDescriptor{record, false};
    record->byReference = TypeDescriptor{record, true};
    slot.building = record;
    state.pending.emplace_back(record, &slot);
    ++state.depth;
    describe(record, user);
    --state.depth;
    if (state.depth == 0)
    {
        // Finish parents (and value types used inline) before the classes that build on them.
        std::vector<std::pair<ClassRecord*, ClassSlot*>> pending;
        pending.swap(state.pending);
        size_t remaining = pending.size();
        while (remaining > 0)
        {
            bool progress = false;
            for (auto& entry : pending)
            {
                if (entry.first == nullptr || !DependenciesFinished(entry.first))
                    continue;
                FinishPending(entry);
                --remaining;
                progress = true;
            }
            if (!progress)
            {
                // Only a malformed declaration gets here; finish in order rather than hang.
                for (auto& entry : pending)
                {
                    if (entry.first != nullptr)
                    {
                        FinishPending(entry);
                        --remaining;
                        break;
                    }
                }
            }
        }
    }
    return record;
}

static void InitNames(ClassRecord* record, const ClassDefinition& definition)
{
    record->image = GetOrCreateImage(definition.image);
    record->namespaze = definition.namespaze;
    record->name = definition.name;
}

void InitReferenceClassRecord(ClassRecord* record, const ClassDefinition& definition, const ClassRecord* parent,
                              size_t size)
{
    InitNames(record, definition);
    record->parent = parent;
    record->instanceSize = static_cast<uint32_t>(size);
    record->typeCode = kTypeClass;
    record->typeAttributes = kTypeAttrPublic | kTypeAttrBeforeFieldInit;
}

void InitValueClassRecord(ClassRecord* record, const ClassDefinition& definition, size_t size,
                          const ClassRecord* parent)
{
    InitNames(record, definition);
    record->parent = parent;
    record->isValueType = true;
    record->valueSize = static_cast<uint32_t>(size);
    record->instanceSize = static_cast<uint32_t>(kObjectHeaderSize + size);
    record->typeCode = kTypeValueType;
    record->typeAttributes = kTypeAttrPublic | kTypeAttrSealed | kTypeAttrSerializable;
}

void InitEnumClassRecord(ClassRecord* record, const ClassDefinition& definition, const ClassRecord* underlying)
{
    InitValueClassRecord(record, definition, underlying->valueSize, core::Enum());
    record->isEnum = true;
    record->enumUnderlying = underlying;
    AddFieldRecord(record, "value__", &underlying->byValue, static_cast<int32_t>(kObjectHeaderSize),
                   kFieldAttrPublic, nullptr);
}

void InitGenericInstanceRecord(ClassRecord* record, const ClassRecord* definition,
                               std::vector<const ClassRecord*> arguments, const ClassRecord* parent, size_t size)
{
    record->image = definition->image;
    record->namespaze = definition->namespaze;
    record->name = definition->name;
    record->parent = parent;
    record->instanceSize = static_cast<uint32_t>(size);
    record->typeCode = kTypeGenericInst;
    record->typeAttributes = definition->typeAttributes & ~uint32_t(kTypeAttrAbstract);
    record->isGenericInstance = true;
    record->registeredAtStartup = false;
    record->genericDefinition = definition;
    record->genericArguments = std::move(arguments);
}

ClassRecord* DefineGenericDefinition(ClassSlot& slot, const ClassDefinition& definition, int32_t parameterCount)
{
    if (ClassRecord* ready = slot.ready.load(std::memory_order_acquire))
        return ready;
    struct Context
    {
        const ClassDefinition* definition;
        int32_t count;
    } context{&definition, parameterCount};
    return BuildClassRecord(
        slot,
        [](ClassRecord* record, void* user) {
            auto* ctx = static_cast<Context*>(user);
            InitReferenceClassRecord(record, *ctx->definition, System::Object::Class(), kObjectHeaderSize);
            record->isGenericDefinition = true;
            record->typeAttributes |= kTypeAttrSerializable;
            record->rank = ctx->count;
        },
        &context);
}

FieldRecord* AddFieldRecord(ClassRecord* klass, const char* name, const TypeDescriptor* type, int32_t offset,
                            uint16_t attributes, void* staticAddress)
{
    auto* field = new FieldRecord();
    field->name = name;
    field->type = type;
    field->parent = klass;
    field->offset = offset;
    field->attributes = attributes;
    field->staticAddress = staticAddress;
    klass->fields.push_back(field);
    return field;
}

MethodRecord* AddMethodRecord(ClassRecord* klass, const char* name, std::vector<const TypeDescriptor*> parameters,
                              const TypeDescriptor* returnType, uint32_t flags, MethodInvoker invoker, void* thunk)
{
    auto* method = new MethodRecord();
    method->name = name;
    method->klass = klass;
    method->parameters = std::move(parameters);
    method->returnType = returnType;
    method->flags = flags;
    method->invoker = invoker;
    method->thunk = thunk;
    klass->methods.push_back(method);
    return method;
}

std::vector<std::string> ClassRegistrationErrors()
{
    std::lock_guard<std::mutex> lock(RegistrationErrorMutex());
    return RegistrationErrors();
}

void FinishClassRecord(ClassRecord* record)
{
    record->fullName = record->namespaze.empty() ? record->name : record->namespaze + "." + record->name;
    record->byValue = TypeDescriptor{record, false};
    record->byReference = TypeDescriptor{record, true};
    const ClassRecord* parent = record->parent;
    if (parent)
    {
        record->vtable = parent->vtable;
        if (!record->isValueType && !record->isArray)
            record->referenceOffsets = parent->referenceOffsets;
        InstanceOps& ops = record->ops;
        if (!ops.equals)
            ops.equals = parent->ops.equals;
        if (!ops.getHashCode)
            ops.getHashCode = parent->ops.getHashCode;
        if (!ops.toString)
            ops.toString = parent->ops.toString;
        if (!ops.finalize)
        {
            ops.finalize = parent->ops.finalize;
            record->finalizeOnMainThread = record->finalizeOnMainThread || parent->finalizeOnMainThread;
        }
        if (!ops.traceExtra)
            ops.traceExtra = parent->ops.traceExtra;
        for (const ClassRecord* implemented : parent->interfaces)
            record->interfaces.push_back(implemented);
    }
    for (MethodRecord* method : record->methods)
    {
        if ((method->flags & kMethodVirtual) == 0)
            continue;
        bool refused = false;
        for (size_t slot = 0; slot < record->vtable.size(); ++slot)
        {
            const MethodRecord* overridden = record->vtable[slot];
            if (!SameSignature(overridden, method))
                continue;
            if (!SameCppSignature(overridden->cppSignature, method->cppSignature))
            {
                // Called through the base's thunk type, this override would read its arguments
                // wrongly: it is refused, and calls keep going to the base's method.
                RefuseOverride(record, method, overridden);
                refused = true;
                break;
            }
            method->slot = static_cast<int32_t>(slot);
            record->vtable[slot] = method;
            break;
        }
        if (refused)
            continue;
        if (method->slot < 0)
        {
            method->slot = static_cast<int32_t>(record->vtable.size());
            record->vtable.push_back(method);
        }
    }
    for (const FieldRecord* field : record->fields)
    {
        if (field->offset < 0 || field->type->byRef)
            continue;
        const ClassRecord* type = field->type->klass;
        if (type->IsReferenceType())
            record->referenceOffsets.push_back(field->offset);
        else if (type != record)
        {
            for (int32_t inner : type->referenceOffsets)
                record->referenceOffsets.push_back(field->offset + inner - static_cast<int32_t>(kObjectHeaderSize));
        }
    }
    record->holdsReferences = !record->referenceOffsets.empty() || record->ops.traceExtra != nullptr;
    if (record->isArray && record->elementClass)
        record->holdsReferences =
            record->elementClass->IsReferenceType() || !record->elementClass->referenceOffsets.empty();
    record->finished = true;
}

// ---- Images ----

ImageRecord* GetOrCreateImage(const char* name)
{
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    auto found = registry.images.find(std::string_view(name));
    if (found != registry.images.end())
        return found->second;
    auto* image = new ImageRecord();
    image->name = name;
    registry.images.emplace(image->name, image);
    return image;
}

const ImageRecord* GetImage(const char* name)
{
    if (name == nullptr)
        return nullptr;
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    auto found = registry.images.find(std::string_view(name));
    return found == registry.images.end() ? nullptr : found->second;
}

const ImageRecord* GetCorlibImage()
{
    // Images are never taken out of the registry: once the class library's exists it is kept here, so the
    // checks that ask for it (every list search) take no lock.
    static std::atomic<const ImageRecord*> s_Corlib{nullptr};
    if (const ImageRecord* kept = s_Corlib.load(std::memory_order_acquire))
        return kept;
    System::Object::Class();
    const ImageRecord* found = GetImage("mscorlib.dll");
    s_Corlib.store(found, std::memory_order_release);
    return found;
}

void AddClassToImage(ClassRecord* record)
{
    if (record->isArray || record->image == nullptr)
        return;
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    if (!record->isGenericInstance)
        const_cast<ImageRecord*>(record->image)->classes.push_back(record);
    if (registry.byFullName.emplace(record->fullName, record).second)
        registry.fullNames.Insert(record->fullName, record);
}

const ClassRecord* ClassFromImage(const ImageRecord* image, const char* namespaze, const char* name)
{
    if (image == nullptr || namespaze == nullptr || name == nullptr)
        return nullptr;
    Registry& registry = GetRegistry();
    std::lock_guard<std::recursive_mutex> lock(registry.mutex);
    for (const ClassRecord* record : image->classes)
    {
        if (record->name == name && record->namespaze == namespaze)
            return record;
    }
    return nullptr;
}

const ClassRecord* FindClassByFullName(std::string_view fullName)
{
    return GetRegistry().fullNames.Find(fullName);
}

void ForEachClass(void (*visit)(const ClassRecord*, void*), void* user)
{
    std::vector<const ClassRecord*> all;
    {
        Registry& registry = GetRegistry();
        std::lock_guard<std::recursive_mutex> lock(registry.mutex);
        for (auto& image : registry.images)
            all.insert(all.end(), image.second->classes.begin(), image.second->classes.end());
    }
    for (const ClassRecord* record : all)
        visit(record, user);
}

// ---- Queries ----

bool ClassRecord::Implements(const ClassRecord* interfaceClass) const
{
    for (const ClassRecord* implemented : interfaces)
    {
        if (implemented == interfaceClass || implemented->Implements(interfaceClass))
            return true;
    }
    return false;
}

bool ClassRecord::IsSubclassOf(const ClassRecord* base) const
{
    if (base == nullptr)
        return false;
    for (const ClassRecord* k = this; k != nullptr; k = k->parent)
    {
        if (k == base)
            return true;
    }
    if (base->isInterface)
        return Implements(base);
    // Arrays are covariant over reference elements.
    if (isArray && base->isArray && elementClass && base->elementClass && elementClass->IsReferenceType())
        return elementClass->IsSubclassOf(base->elementClass);
    return false;
}

bool HasCustomAttribute(const std::vector<AttributeRecord>& attributes, const ClassRecord* attributeClass)
{
    for (const AttributeRecord& attribute : attributes)
    {
        if (attribute.klass == attributeClass)
            return true;
    }
    return false;
}

bool ClassRecord::HasAttribute(const ClassRecord* attributeClass) const
{
    return HasCustomAttribute(customAttributes, attributeClass);
}

uint32_t ClassRecord::ElementSize() const
{
    if (!isValueType)
        return sizeof(void*);
    if (isEnum && enumUnderlying)
        return enumUnderlying->valueSize;
    return valueSize;
}

const FieldRecord* ClassRecord::GetField(const char* fieldName) const
{
    for (const FieldRecord* field : fields)
    {
        if (field->name == fieldName)
            return field;
    }
    return nullptr;
}

// Methods grouped by name, each group in search order (this class's declaration order first, then
// each base's); an open-addressed table of the groups by name hash.
struct MethodNameIndex
{
    struct Bucket
    {
        size_t hash = 0;
        std::string_view name;  // the group's name, in the first method's record: compared without a hop
        uint32_t first = 0;
        uint32_t count = 0;  // 0: empty
    };
    std::vector<Bucket> buckets;
    size_t mask = 0;
    std::vector<const MethodRecord*> methods;
    std::vector<const ClassRecord*> owners;  // the class whose list holds each method

    const Bucket* Find(std::string_view name) const
    {
        const size_t hash = NameHash(name);
        for (size_t i = hash & mask;; i = (i + 1) & mask)
        {
            const Bucket& bucket = buckets[i];
            if (bucket.count == 0)
                return nullptr;
            if (bucket.hash == hash && SameName(bucket.name, name))
                return &bucket;
        }
    }
};

namespace
{
const MethodNameIndex* BuildMethodIndex(const ClassRecord* record)
{
    std::vector<std::vector<std::pair<const MethodRecord*, const ClassRecord*>>> groups;
    std::unordered_map<std::string_view, size_t> groupOf;
    for (const ClassRecord* k = record; k != nullptr; k = k->parent)
    {
        for (const MethodRecord* method : k->methods)
        {
            if (method->flags & kMethodGenericDefinition)
                continue;
            auto [found, added] = groupOf.emplace(method->name, groups.size());
            if (added)
                groups.emplace_back();
            groups[found->second].emplace_back(method, k);
        }
    }
    auto* index = new MethodNameIndex();
    size_t capacity = 8;
    while (capacity < groups.size() * 2)
        capacity *= 2;
    index->buckets.resize(capacity);
    index->mask = capacity - 1;
    for (const auto& group : groups)
    {
        const size_t hash = NameHash(group.front().first->name);
        size_t i = hash & index->mask;
        while (index->buckets[i].count != 0)
            i = (i + 1) & index->mask;
        index->buckets[i] = MethodNameIndex::Bucket{hash, group.front().first->name,
                                                    static_cast<uint32_t>(index->methods.size()),
                                                    static_cast<uint32_t>(group.size())};
        for (const auto& [method, owner] : group)
        {
            index->methods.push_back(method);
            index->owners.push_back(owner);
        }
    }
    return index;
}

// Out of line: the lookup that finds its index made stays a small function.
[[gnu::cold]] [[gnu::noinline]] const MethodNameIndex* PublishMethodIndex(const ClassRecord* record)
{
    const MethodNameIndex* built = BuildMethodIndex(record);
    const MethodNameIndex* known = nullptr;
    if (record->methodIndex.compare_exchange_strong(known, built, std::memory_order_acq_rel))
        return built;
    delete built;
    return known;
}

bool MatchesSearch(const MethodRecord* method, int32_t paramCount, uint32_t searchFlags)
{
    if (paramCount >= 0 && method->GetParamCount() != paramCount)
        return false;
    if ((searchFlags & kSearchInstanceOnly) && method->IsStatic())
        return false;
    if ((searchFlags & kSearchStaticOnly) && method->IsInstance())
        return false;
    if ((searchFlags & kSearchNoParameters) && method->GetParamCount() > 0)
        return false;
    return true;
}
} // namespace

const MethodRecord* ClassRecord::FindMethod(std::string_view methodName, int32_t paramCount, uint32_t searchFlags) const
{
    // A finished record (its bases are finished first) keeps its methods: its index is made once.
    const MethodNameIndex* index = methodIndex.load(std::memory_order_acquire);
    if (index == nullptr && finished)
        index = PublishMethodIndex(this);
    if (index != nullptr)
    {
        const MethodNameIndex::Bucket* bucket = index->Find(methodName);
        if (bucket == nullptr)
            return nullptr;
        for (uint32_t i = 0; i < bucket->count; ++i)
        {
            const MethodRecord* method = index->methods[bucket->first + i];
            if ((searchFlags & kSearchThisClassOnly) && index->owners[bucket->first + i] != this)
                return nullptr;
            if (MatchesSearch(method, paramCount, searchFlags))
                return method;
        }
        return nullptr;
    }
    for (const ClassRecord* k = this; k != nullptr; k = k->parent)
    {
        for (const MethodRecord* method : k->methods)
        {
            if (method->name != methodName || (method->flags & kMethodGenericDefinition))
                continue;
            if (paramCount >= 0 && method->GetParamCount() != paramCount)
                continue;
            if ((searchFlags & kSearchInstanceOnly) && method->IsStatic())
                continue;
            if ((searchFlags & kSearchStaticOnly) && method->IsInstance())
                continue;
            if ((searchFlags & kSearchNoParameters) && method->GetParamCount() > 0)
                continue;
            return method;
        }
        if (searchFlags & kSearchThisClassOnly)
            break;
    }
    return nullptr;
}

const MethodRecord* ClassRecord::FindImplementation(const MethodRecord* method) const
{
    if (method == nullptr)
        return nullptr;
    if (method->slot >= 0 && !method->klass->isInterface)
    {
        if (!IsSubclassOf(method->klass) || static_cast<size_t>(method->slot) >= vtable.size())
            return nullptr;
        return vtable[static_cast<size_t>(method->slot)];
    }
    if (method->klass->isInterface)
    {
        if (!IsSubclassOf(method->klass))
            return nullptr;
        std::string qualified = method->klass->fullName + "." + method->name;
        for (const ClassRecord* k = this; k != nullptr; k = k->parent)
        {
            for (const MethodRecord* candidate : k->methods)
            {
                if (candidate->IsStatic() || candidate->GetParamCount() != method->GetParamCount())
                    continue;
                if (candidate->name == method->name || candidate->name == qualified)
                    return candidate;
            }
        }
        return nullptr;
    }
    return IsSubclassOf(method->klass) ? method : nullptr;
}

int32_t FindVirtualSlot(const ClassRecord* klass, const char* name, void* thunk)
{
    for (const MethodRecord* method : klass->methods)
    {
        if (method->name == name && method->thunk == thunk && method->slot >= 0)
            return method->slot;
    }
    LogRuntimeMessage(kLogError, "Virtual method '%s' of '%s' is not declared", name, klass->fullName.c_str());
    RaiseMissingMethod(name);
}

// ---- Array classes ----

static void DestroyArrayElements(System::Object* object)
{
    auto* array = reinterpret_cast<System::Array*>(object);
    const ClassRecord* element = array->m_Class->elementClass;
    unsigned char* data = reinterpret_cast<unsigned char*>(array) + kArrayDataOffset;
    if (element->IsReferenceType())
    {
        auto** slots = reinterpret_cast<System::Object**>(data);
        for (int32_t i = 0; i < array->m_Length; ++i)
            ReleaseObject(slots[i]);
    }
    else if (element->ops.destroyValue)
    {
        uint32_t size = element->ElementSize();
        for (int32_t i = 0; i < array->m_Length; ++i)
            element->ops.destroyValue(data + size_t(i) * size);
    }
}

const ClassRecord* ClassRecord::GetArrayClass() const
{
    if (ClassRecord* ready = arraySlot.ready.load(std::memory_order_acquire))
        return ready;
    return BuildClassRecord(
        arraySlot,
        [](ClassRecord* record, void* user) {
            const auto* element = static_cast<const ClassRecord*>(user);
            record->image = element->image;
            record->namespaze = element->namespaze;
            record->name = element->name + "[]";
            record->parent = System::Array::Class();
            record->isArray = true;
            record->isVariableSize = true;
            record->registeredAtStartup = false;
            record->elementClass = element;
            record->rank = 1;
            record->typeCode = kTypeSZArray;
            record->typeAttributes = kTypeAttrPublic | kTypeAttrSealed | kTypeAttrSerializable;
            record->instanceSize = static_cast<uint32_t>(kArrayDataOffset);
            record->ops.destroy = &DestroyArrayElements;
        },
        const_cast<ClassRecord*>(this));
}

// ---- Names ----

std::string GetTypeName(const TypeDescriptor* type)
{
    if (type == nullptr || type->klass == nullptr)
        return std::string();
    const ClassRecord* klass = type->klass;
    std::string name;
    if (klass->isArray)
        name = GetTypeName(&klass->elementClass->byValue) + "[]";
    else
    {
        name = klass->fullName;
        if (klass->isGenericInstance)
        {
            name += "[";
            for (size_t i = 0; i < klass->genericArguments.size(); ++i)
            {
                if (i > 0)
                    name += ",";
                name += GetTypeName(&klass->genericArguments[i]->byValue);
            }
            name += "]";
        }
    }
    if (type->byRef)
        name += "&";
    return name;
}

// ---- Type objects ----

System::Type* GetTypeObject(const ClassRecord* klass)
{
    if (klass == nullptr)
        return nullptr;
    if (System::Object* ready = klass->typeObject.load(std::memory_order_acquire))
        return reinterpret_cast<System::Type*>(ready);
    Ref<System::Type> created = New<System::Type>();
    created->m_Record = klass;
    System::Object* expected = nullptr;
    System::Object* object = reinterpret_cast<System::Object*>(created.Get());
    if (klass->typeObject.compare_exchange_strong(expected, object, std::memory_order_acq_rel))
    {
        // The record keeps it for the life of the process.
        object->LockWord().fetch_or(kLockFlagImmortal, std::memory_order_relaxed);
        created.Detach();
        return reinterpret_cast<System::Type*>(object);
    }
    return reinterpret_cast<System::Type*>(expected);
}

const ClassRecord* ClassFromTypeObject(System::Object* typeObject)
{
    if (typeObject == nullptr || !typeObject->m_Class->IsSubclassOf(System::Type::Class()))
        return nullptr;
    return reinterpret_cast<System::Type*>(typeObject)->m_Record;
}
} // namespace managed
