#include "Runtime/Animation/AnimationBindingRegistry.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Objects/GlobalCallbacks.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/InitializeAndCleanup.h"

namespace
{
constexpr int32_t kGameObjectClassID = 1;
constexpr int32_t kAnimatorClassID = 95;
constexpr int32_t kMonoBehaviourClassID = 114;
constexpr int32_t kMonoScriptClassID = 115;
constexpr uint32_t kDontAnimateFlag = 0x800000;
constexpr uint32_t kBoolByteFlag = 0x100;
// The callback list the registry's script tables are dropped from.
constexpr int32_t kScriptTablesCallbackList = 1;

bool s_RegistryStarted = false;

struct FieldCollector
{
    void* scriptInstance;
    const void* scriptClass;
    size_t instanceSize;
    const TypeTree* root;
    std::vector<BindableFieldEntry> entries;
};

void CollectBindableFields(const TypeTree& node, uint32_t state, FieldCollector& collector)
{
    if (state != 0xFFFFFFFFu)
        state = CRC32::Update(state, ".", 1);
    state = CRC32::Update(state, node.m_Name.data(), node.m_Name.size());
    const uint32_t hash = ~state;
    const int32_t kind = ClassifyBindableField(node);
    if (collector.scriptInstance == nullptr)
    {
        if (node.m_ByteOffset != -1 && kind != 0)
            collector.entries.push_back({hash, node.m_ByteOffset, kind, -1});
    }
    else if (kind != 0)
    {
        const char* field = static_cast<const char*>(node.m_DirectPtr);
        const char* instance = static_cast<const char*>(collector.scriptInstance);
        if (field != nullptr && field >= instance && size_t(field - instance) < collector.instanceSize)
            collector.entries.push_back({hash, int32_t(field - instance), kind, -1});
    }
    else if (node.m_Father == collector.root)
    {
        const AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
        int32_t offset = 0;
        int32_t classID = -1;
        if (slots.findObjectField != nullptr &&
            slots.findObjectField(collector.scriptClass, node.m_Name.c_str(), offset, classID) && classID != -1 &&
            classID != 0 && classID != kMonoBehaviourClassID)
            collector.entries.push_back({hash, offset, CurveTarget::kObjectReferenceField, classID});
    }
    for (const TypeTree* child : node.m_Children)
        CollectBindableFields(*child, state, collector);
}

void FreeTable(BindableFieldTable*& table)
{
    if (table != nullptr)
        ORVEL_FREE(kMemAnimation, table);
    table = nullptr;
}

Object* ResolveScript(int32_t instanceID)
{
    Object* script = PPtrBase::Resolve(instanceID);
    return script != nullptr && script->IsDerivedFromClassID(kMonoScriptClassID) ? script : nullptr;
}
} // namespace

bool IAnimationBinding::ParseAttribute(const std::string&, GenericBinding&) const
{
    return false;
}

std::string IAnimationBinding::AttributeToSerializedPath(const GenericBinding&) const
{
    return std::string();
}

bool IAnimationBinding::SerializedPathToAttribute(const std::string&, GenericBinding&) const
{
    return false;
}

AnimationScriptBindingSlots& GetAnimationScriptBindingSlots()
{
    static AnimationScriptBindingSlots slots;
    return slots;
}

void AnimationBindingRegistry::Register(int32_t classID, int32_t bindingType, IAnimationBinding* binding)
{
    if (bindingType < 0 || bindingType >= kCustomBindingTypeCount)
        return;
    m_Registrations.push_back({classID, bindingType});
    m_CustomBindings[bindingType] = binding;
}

void AnimationBindingRegistry::Unregister(int32_t bindingType)
{
    if (bindingType < 0 || bindingType >= kCustomBindingTypeCount)
        return;
    m_CustomBindings[bindingType] = nullptr;
    m_Registrations.erase(std::remove_if(m_Registrations.begin(), m_Registrations.end(),
                                         [&](const Registration& entry) { return entry.bindingType == bindingType; }),
                          m_Registrations.end());
}

IAnimationBinding* AnimationBindingRegistry::GetCustomBinding(int32_t bindingType) const
{
    return bindingType >= 0 && bindingType < kCustomBindingTypeCount ? m_CustomBindings[bindingType] : nullptr;
}

int32_t AnimationBindingRegistry::BindFloatCurve(const GenericBinding& binding, Orvel::Transform& transform,
                                                 CurveTarget& target)
{
    Orvel::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return -1;
    if (binding.customType != 0)
        return BindCustom(binding, *gameObject, target);
    if (binding.classID == kMonoBehaviourClassID)
        return BindScriptField(binding, *gameObject, false, target);
    if (binding.classID == kAnimatorClassID)
        return kAnimationValueFloat;  // drives a controller parameter
    if (binding.classID == kGameObjectClassID)
    {
        // The Animator's own game object is never switched off by its animation.
        if (binding.attribute != m_IsActiveHash || binding.path == 0)
            return -1;
        target = CurveTarget();
        target.target = gameObject;
        target.kind = CurveTarget::kGameObjectActive;
        return kAnimationValueBool;
    }
    return BindComponentField(binding, *gameObject, target);
}

int32_t AnimationBindingRegistry::BindPPtrCurve(const GenericBinding& binding, Orvel::Transform& transform,
                                                CurveTarget& target)
{
    Orvel::GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return -1;
    if (binding.customType != 0)
        return BindCustom(binding, *gameObject, target);
    if (binding.classID == kMonoBehaviourClassID)
        return BindScriptField(binding, *gameObject, true, target);
    return -1;
}

int32_t AnimationBindingRegistry::BindCustom(const GenericBinding& binding, Orvel::GameObject& gameObject,
                                             CurveTarget& target)
{
    Object* component = nullptr;
    if (binding.classID == kMonoBehaviourClassID)
    {
        Object* script = ResolveScript(binding.script);
        const AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
        if (script != nullptr && slots.findScriptBehaviour != nullptr)
            component = slots.findScriptBehaviour(gameObject, *script);
    }
    else
        component = gameObject.FindComponentByClass(binding.classID);
    IAnimationBinding* custom = GetCustomBinding(binding.customType);
    if (component == nullptr || custom == nullptr)
        return -1;
    CurveTarget prepared;
    prepared.kind = binding.customType;
    prepared.binding = custom;
    prepared.target = component;
    const int32_t classID = custom->BindValue(*component, binding, prepared);
    if (classID == -1)
        return -1;
    target = prepared;
    return classID;
}

int32_t AnimationBindingRegistry::BindScriptField(const GenericBinding& binding, Orvel::GameObject& gameObject,
                                                  bool objectCurve, CurveTarget& target)
{
    const AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
    Object* script = ResolveScript(binding.script);
    Object* behaviour = script != nullptr && slots.findScriptBehaviour != nullptr
                            ? slots.findScriptBehaviour(gameObject, *script)
                            : nullptr;
    void* instance = behaviour != nullptr && slots.getScriptInstance != nullptr ? slots.getScriptInstance(*behaviour)
                                                                                : nullptr;
    const void* scriptClass = instance != nullptr && slots.getScriptClass != nullptr ? slots.getScriptClass(*behaviour)
                                                                                     : nullptr;
    if (scriptClass == nullptr)
    {
        target.kind = CurveTarget::kUnbound;
        return -1;
    }
    BindableFieldTable* table = nullptr;
    for (BindableFieldTable* candidate : m_ScriptTables)
        if (candidate->scriptClass == scriptClass)
            table = candidate;
    if (table == nullptr)
    {
        table = BuildBindableFieldTable(kMonoBehaviourClassID, instance, scriptClass, *behaviour);
        if (table == nullptr)
            return -1;
        m_ScriptTables.push_back(table);
    }
    GenericBinding typed = binding;
    typed.isPPtrCurve = objectCurve ? 1 : 0;
    return BindFromFieldTable(*table, typed, *behaviour, instance, target);
}

int32_t AnimationBindingRegistry::BindComponentField(const GenericBinding& binding, Orvel::GameObject& gameObject,
                                                     CurveTarget& target)
{
    Orvel::Component* component = gameObject.FindComponentByClass(binding.classID);
    if (component == nullptr)
        return -1;
    // Keyed by the component's own class: two classes under one base have different layouts.
    const int32_t ownClass = component->GetCachedClassID();
    if (ownClass < 0 || ownClass >= kClassTableCount)
        return -1;
    BindableFieldTable*& table = m_ClassTables[ownClass];
    if (table == nullptr)
        table = BuildBindableFieldTable(ownClass, nullptr, nullptr, *component);
    if (table == nullptr)
        return -1;
    return BindFromFieldTable(*table, binding, *component, component, target);
}

const BindableFieldTable* AnimationBindingRegistry::FindClassFieldTable(int32_t classID) const
{
    return classID >= 0 && classID < kClassTableCount ? m_ClassTables[classID] : nullptr;
}

void AnimationBindingRegistry::ClearScriptFieldTables()
{
    for (BindableFieldTable*& table : m_ScriptTables)
        FreeTable(table);
    m_ScriptTables.clear();
}

void AnimationBindingRegistry::FreeFieldTables()
{
    ClearScriptFieldTables();
    for (BindableFieldTable*& table : m_ClassTables)
        FreeTable(table);
}

AnimationBindingRegistry& GetAnimationBindingRegistry()
{
    // Storage for the whole run: subsystems register their bindings from their own start-up steps.
    static AnimationBindingRegistry registry;
    return registry;
}

void CreateAnimationBindingRegistry()
{
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    registry.m_IsActiveHash = AnimationNameHash("m_IsActive");
    if (!s_RegistryStarted)
        GetGlobalCallbacks()[kScriptTablesCallbackList].Register(&ClearScriptFieldTables);
    s_RegistryStarted = true;
}

void DestroyAnimationBindingRegistry()
{
    GetAnimationBindingRegistry().FreeFieldTables();
    if (s_RegistryStarted)
        GetGlobalCallbacks()[kScriptTablesCallbackList].Unregister(&ClearScriptFieldTables);
    s_RegistryStarted = false;
}
ORVEL_RUNTIME_INITIALIZE_AND_CLEANUP(CreateAnimationBindingRegistry, DestroyAnimationBindingRegistry, 0);

void RegisterAnimationBinding(AnimationBindingRegistry& registry, int32_t classID, int32_t bindingType,
                              IAnimationBinding* binding)
{
    registry.Register(classID, bindingType, binding);
}

void ClearScriptFieldTables()
{
    GetAnimationBindingRegistry().ClearScriptFieldTables();
}

int32_t ClassifyBindableField(const TypeTree& node)
{
    if ((node.m_MetaFlag & kDontAnimateFlag) != 0)
        return 0;
    if (node.m_Type == "float")
        return CurveTarget::kFloatField;
    if (node.m_Type == "bool" || (node.m_Type == "UInt8" && (node.m_MetaFlag & kBoolByteFlag) != 0))
        return CurveTarget::kBoolField;
    return 0;
}

BindableFieldTable* BuildBindableFieldTable(int32_t classID, void* scriptInstance, const void* scriptClass,
                                            Object& object)
{
    TypeTree tree;
    BuildTypeTree(object, tree, 0);
    FieldCollector collector{scriptInstance, scriptClass, 0, &tree, {}};
    const AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
    if (scriptInstance != nullptr && slots.getInstanceSize != nullptr)
        collector.instanceSize = slots.getInstanceSize(scriptClass);
    for (const TypeTree* field : tree.m_Children)
        CollectBindableFields(*field, 0xFFFFFFFFu, collector);
    std::sort(collector.entries.begin(), collector.entries.end(),
              [](const BindableFieldEntry& a, const BindableFieldEntry& b) { return a.hash < b.hash; });
    const size_t bytes = sizeof(BindableFieldTable) + collector.entries.size() * sizeof(BindableFieldEntry);
    void* storage = ORVEL_MALLOC_ALIGNED(kMemAnimation, bytes, 16);
    if (storage == nullptr)
        return nullptr;
    BindableFieldTable* table = new (storage) BindableFieldTable{scriptClass, classID, uint32_t(collector.entries.size())};
    std::copy(collector.entries.begin(), collector.entries.end(), table->Entries());
    return table;
}

int32_t BindFromFieldTable(const BindableFieldTable& table, const GenericBinding& binding, Object& targetObject,
                           void* base, CurveTarget& target)
{
    const BindableFieldEntry* begin = table.Entries();
    const BindableFieldEntry* end = begin + table.count;
    const BindableFieldEntry* found = std::lower_bound(
        begin, end, binding.attribute, [](const BindableFieldEntry& entry, uint32_t hash) { return entry.hash < hash; });
    if (found != end && found->hash == binding.attribute)
    {
        int32_t classID = -1;
        if (binding.isPPtrCurve == 0)
            classID = found->kind == CurveTarget::kBoolField    ? kAnimationValueBool
                      : found->kind == CurveTarget::kFloatField ? kAnimationValueFloat
                                                                : -1;
        else if (found->kind == CurveTarget::kObjectReferenceField)
            classID = found->classID;
        if (classID != -1)
        {
            target.target = &targetObject;
            target.address = static_cast<char*>(base) + found->offset;
            target.kind = found->kind;
            target.binding = nullptr;
            target.referencedClassID = found->classID;
            return classID;
        }
    }
    target.target = nullptr;
    target.address = nullptr;
    target.kind = CurveTarget::kUnbound;
    return -1;
}

float GetCurveTargetFloatValue(const CurveTarget& target)
{
    switch (target.kind)
    {
    case CurveTarget::kFloatField: return *static_cast<const float*>(target.address);
    case CurveTarget::kBoolField: return *static_cast<const uint8_t*>(target.address) != 0 ? 1.0f : 0.0f;
    case CurveTarget::kGameObjectActive:
        return static_cast<Orvel::GameObject*>(target.target)->IsSelfActive() ? 1.0f : 0.0f;
    default: return target.binding != nullptr ? target.binding->GetFloatValue(target) : 0.0f;
    }
}

bool SetCurveTargetFloatValue(const CurveTarget& target, float value)
{
    const bool truth = value > 0.001f || value < -0.001f;
    switch (target.kind)
    {
    case CurveTarget::kGameObjectActive: static_cast<Orvel::GameObject*>(target.target)->SetActive(truth); return false;
    case CurveTarget::kBoolField:
    {
        uint8_t& stored = *static_cast<uint8_t*>(target.address);
        const bool changed = stored != uint8_t(truth ? 1 : 0);
        stored = truth ? 1 : 0;
        return changed;
    }
    case CurveTarget::kFloatField:
    {
        float& stored = *static_cast<float*>(target.address);
        const bool changed = stored != value;
        stored = value;
        return changed;
    }
    default:
        if (target.binding != nullptr)
            target.binding->SetFloatValue(target, value);
        return false;
    }
}

int32_t GetCurveTargetPPtrValue(const CurveTarget& target)
{
    if (target.kind == CurveTarget::kObjectReferenceField)
    {
        const AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
        return slots.getFieldObject != nullptr ? slots.getFieldObject(target.address) : 0;
    }
    return target.binding != nullptr ? target.binding->GetPPtrValue(target) : 0;
}

bool SetCurveTargetPPtrValue(const CurveTarget& target, int32_t instanceID)
{
    if (target.kind == CurveTarget::kObjectReferenceField)
    {
        // Through the scripting runtime's reference assignment, never a raw store of a wrapper.
        const AnimationScriptBindingSlots& slots = GetAnimationScriptBindingSlots();
        return slots.setFieldObject != nullptr && slots.setFieldObject(target.address, instanceID, target.referencedClassID);
    }
    if (target.binding != nullptr)
        target.binding->SetPPtrValue(target, instanceID);
    return false;
}

void NotifyAnimatedObjectChanged(Object& object)
{
    object.FinishLoad(16);
}

uint32_t AnimationNameHash(const char* name)
{
    return CRC32::Hash(name, std::strlen(name));
}
