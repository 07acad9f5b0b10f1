// Binding a legacy Animation component's clip curves to the hierarchy below it: one key per distinct curve in
// an open-addressing table, its target found by path and class, the attribute resolved to a field, the active
// flag or a material property, and each state's table of curves by binding index.
#include <cerrno>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <google/dense_hash_map>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Legacy/AnimationState.h"
#include "Runtime/Animation/Legacy/LegacyBoundCurve.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Memory/StlAllocator.h"
#include "Runtime/Scene/GameObject.h"
#include "Runtime/Scene/Transform.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Runtime/Serialize/TypeTree.h"

namespace
{
constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMaterialPropertyClass = 21;
constexpr int32_t kRendererClass = 25;
const std::string kNoText;
const std::string kRotationAttribute = "m_LocalRotation";
const std::string kPositionAttribute = "m_LocalPosition";
const std::string kScaleAttribute = "m_LocalScale";

struct CurveBindingKey
{
    const std::string* path = &kNoText;
    int32_t classID = -1;
    const std::string* attribute = &kNoText;
    int32_t script = 0;
    uint32_t hash = 0;
    int32_t curveKind = kLegacyFloatCurve;
};

struct CurveBindingKeyHash
{
    size_t operator()(const CurveBindingKey& key) const { return key.hash; }
};

struct CurveBindingKeyEqual
{
    bool operator()(const CurveBindingKey& a, const CurveBindingKey& b) const
    {
        return a.hash == b.hash && a.classID == b.classID && a.script == b.script && *a.path == *b.path &&
               *a.attribute == *b.attribute;
    }
};

// Scratch memory in the allocator shape the hash map asks for.
template <class T>
struct ScratchAllocator : StlAllocator<T, kMemTempAlloc>
{
    typedef size_t size_type;
    typedef ptrdiff_t difference_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    template <class Other>
    struct rebind
    {
        typedef ScratchAllocator<Other> other;
    };
    ScratchAllocator() noexcept = default;
    template <class Other>
    ScratchAllocator(const ScratchAllocator<Other>&) noexcept
    {
    }
    size_type max_size() const noexcept { return size_type(PTRDIFF_MAX) / sizeof(T); }
};

// The keys of one rebind with their binding indices, in insertion order.
class CurveBindingTable
{
public:
    CurveBindingTable()
    {
        CurveBindingKey empty, deleted;
        deleted.hash = 1;
        m_Map.set_empty_key(empty);
        m_Map.set_deleted_key(deleted);
        m_Map.resize(1024);
    }

    int32_t Insert(const CurveBindingKey& key)
    {
        auto found = m_Map.find(key);
        if (found != m_Map.end())
            return found->second;
        const int32_t index = static_cast<int32_t>(m_Keys.size());
        m_Map.insert({key, index});
        m_Keys.push_back(key);
        return index;
    }
    int32_t Find(const CurveBindingKey& key) const
    {
        auto found = m_Map.find(key);
        return found != m_Map.end() ? found->second : -1;
    }
    const std::vector<CurveBindingKey>& Keys() const { return m_Keys; }

private:
    // The buckets live only for one rebind: scratch memory.
    google::dense_hash_map<CurveBindingKey, int32_t, CurveBindingKeyHash, CurveBindingKeyEqual,
                           ScratchAllocator<std::pair<const CurveBindingKey, int32_t>>>
        m_Map;
    std::vector<CurveBindingKey> m_Keys;
};

uint32_t ElfHash(const char* text)
{
    uint32_t x = 0;
    for (const char* c = text; *c != 0; ++c)
    {
        x = (x << 4) + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*c)));
        const uint32_t g = x & 0xF0000000u;
        x ^= g >> 24;
        x &= ~g;
    }
    return x;
}

uint32_t& CachedHash(uint32_t& cache, const std::string& path, const std::string& attribute)
{
    if (cache == 0)
        cache = LegacyBindingHash(path.c_str(), attribute.c_str());
    return cache;
}

CurveBindingKey TransformKey(const std::string& path, const std::string& attribute, uint32_t& cache, int32_t kind)
{
    CurveBindingKey key;
    key.path = &path;
    key.classID = kTransformClass;
    key.attribute = &attribute;
    key.hash = CachedHash(cache, path, attribute);
    key.curveKind = kind;
    return key;
}

CurveBindingKey FloatKey(FloatCurve& curve)
{
    CurveBindingKey key;
    key.path = &curve.path;
    key.classID = curve.classID;
    key.attribute = &curve.attribute;
    key.script = curve.script.GetInstanceID();
    key.hash = CachedHash(curve.bindingHash, curve.path, curve.attribute);
    key.curveKind = kLegacyFloatCurve;
    return key;
}

// Calls f(key, curve) for each curve of the clip in binding order: rotations, positions, scales, floats.
template <class F>
void ForEachClipCurve(AnimationClip& clip, F&& f)
{
    for (QuaternionCurve& curve : clip.GetRotationCurves())
        f(TransformKey(curve.path, kRotationAttribute, curve.bindingHash, kLegacyQuaternionCurve), &curve,
          curve.curve.GetKeyCount());
    for (Vector3Curve& curve : clip.GetPositionCurves())
        f(TransformKey(curve.path, kPositionAttribute, curve.bindingHash, kLegacyVector3Curve), &curve,
          curve.curve.GetKeyCount());
    for (Vector3Curve& curve : clip.GetScaleCurves())
        f(TransformKey(curve.path, kScaleAttribute, curve.bindingHash, kLegacyVector3Curve), &curve,
          curve.curve.GetKeyCount());
    for (FloatCurve& curve : clip.GetFloatCurves())
        f(FloatKey(curve), &curve, curve.curve.GetKeyCount());
}

// "[n].name.suffix" or "name.suffix" on a renderer's materials. A negative or unreadable slot fails.
bool ResolveMaterialAttribute(const std::string& attribute, LegacyBoundCurve& bound)
{
    const char* rest = attribute.c_str();
    long slot = 0;
    if (*rest == '[')
    {
        const char* dot = std::strchr(rest, '.');
        if (dot == nullptr)
            return false;
        char* end = nullptr;
        errno = 0;
        slot = std::strtol(rest + 1, &end, 10);
        if (end == rest + 1 || *end != ']' || end + 1 != dot || errno != 0 || slot < 0 || slot > 0x7fffffff)
            return false;
        rest = dot + 1;
    }
    const char* dot = std::strchr(rest, '.');
    Vitrail::FastPropertyName property;
    if (dot == nullptr)
    {
        if (*rest == 0)
            return false;
        property.Init(rest);
        bound.type = kLegacyMaterialFloat;
    }
    else
    {
        const std::string name(rest, dot);
        const char c = dot[1];
        const char last = attribute.back();
        int32_t kind = kLegacyMaterialVectorComponent, component = 0;
        switch (c)
        {
        case 'x': component = 0; break;
        case 'y': component = 1; break;
        case 'z': component = 2; break;
        case 'w': component = 3; break;
        case 'g': component = 1; break;
        case 'b': component = 2; break;
        case 'a': component = 3; break;
        case 'r':
            if (dot[2] != 0)
                return false;
            component = 0;
            break;
        case 's':
            kind = kLegacyMaterialScaleOffsetComponent;
            component = last == 'x' ? 0 : 1;
            break;
        case 'o':
            kind = kLegacyMaterialScaleOffsetComponent;
            component = last == 'x' ? 2 : 3;
            break;
        default:
            return false;
        }
        if (name.empty())
            return false;
        property.Init(name.c_str());
        bound.type = kind | (component << 28);
    }
    bound.property = property.index;
    bound.materialSlot = slot;
    return true;
}

// One axis of the position or scale ("m_LocalPosition.x") as a float field of the transform: its stored vector is
// written through a temporary, so its type tree has no offsets to bind by.
bool ResolveTransformAxis(Orvel::Transform& transform, const std::string& attribute, LegacyBoundCurve& bound)
{
    for (const std::string* vector : {&kPositionAttribute, &kScaleAttribute})
    {
        if (attribute.size() != vector->size() + 2 || attribute.compare(0, vector->size(), *vector) != 0 ||
            attribute[vector->size()] != '.')
            continue;
        const char axis = attribute.back();
        if (axis < 'x' || axis > 'z')
            return false;
        const Vector3f& stored = vector == &kPositionAttribute ? transform.GetLocalPosition() : transform.GetLocalScale();
        bound.type = kLegacyFloatField;
        bound.field = CurveTarget();
        bound.field.kind = CurveTarget::kFloatField;
        bound.field.target = &transform;
        bound.field.address = const_cast<float*>(&stored.x) + (axis - 'x');
        bound.address = bound.field.address;
        return true;
    }
    return false;
}

// A float or bool field of the component (or script) by its type tree, or a custom binding of its class (blend
// shapes), through the binding registry's tables; false when nothing of that name binds.
bool ResolveRegistryAttribute(int32_t classID, int32_t script, Orvel::Transform& node, const std::string& attribute,
                              LegacyBoundCurve& bound)
{
    AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
    GenericBinding generic;
    generic.path = 1;  // below the root: the registry treats path 0 as the animated object itself
    generic.attribute = CRC32::Hash(attribute);
    generic.script = script;
    generic.classID = uint16_t(classID);
    for (const AnimationBindingRegistry::Registration& registration : registry.GetRegistrations())
    {
        IAnimationBinding* custom = registration.classID == classID ? registry.GetCustomBinding(registration.bindingType)
                                                                    : nullptr;
        if (custom != nullptr && custom->ParseAttribute(attribute, generic))
        {
            generic.customType = uint8_t(registration.bindingType);
            break;
        }
    }
    CurveTarget field;
    if (registry.BindFloatCurve(generic, node, field) == -1 || field.kind == CurveTarget::kUnbound)
        return false;
    bound.type = field.kind == CurveTarget::kFloatField  ? kLegacyFloatField
                 : field.kind == CurveTarget::kBoolField ? kLegacyBoolField
                                                         : kLegacyBlendShape;
    bound.address = field.address;
    bound.field = field;
    return true;
}

// A material or sprite reference field of a class, by its "."-joined path in the class's type tree.
struct ReferenceField
{
    std::string path;
    int32_t offset;
    int32_t type;
};

void CollectReferenceFields(const TypeTree& node, const std::string& path, std::vector<ReferenceField>& out)
{
    const int32_t type = node.m_Type == "PPtr<Material>" ? kLegacyMaterialReference
                         : node.m_Type == "PPtr<Sprite>" ? kLegacySpriteReference
                                                         : kLegacyUnbound;
    if (type != kLegacyUnbound && node.m_ByteOffset >= 0)
        out.push_back({path, node.m_ByteOffset, type});
    for (const TypeTree* child : node.m_Children)
        CollectReferenceFields(*child, path + "." + child->m_Name, out);
}

// The reference fields of the target's own class, found once per class for the program's lifetime: two classes
// under one base have different layouts.
const std::vector<ReferenceField>& ReferenceFieldsOf(Object& target)
{
    static std::map<int32_t, std::vector<ReferenceField>> s_Fields;
    const int32_t ownClass = target.GetCachedClassID();
    auto found = s_Fields.find(ownClass);
    if (found != s_Fields.end())
        return found->second;
    std::vector<ReferenceField>& fields = s_Fields[ownClass];
    TypeTree tree;
    BuildTypeTree(target, tree, 0);
    for (const TypeTree* child : tree.m_Children)
        CollectReferenceFields(*child, child->m_Name, fields);
    return fields;
}

// A float curve on a material or sprite reference field binds, so that a destroyed target still makes the
// component rebind, and writes nothing: a float is no object reference. Script fields are left to the registry.
bool ResolveReferenceAttribute(int32_t classID, Object& target, const std::string& attribute, LegacyBoundCurve& bound)
{
    constexpr int32_t kScriptBehaviourClass = 114;
    if (classID == kScriptBehaviourClass)
        return false;
    for (const ReferenceField& field : ReferenceFieldsOf(target))
        if (field.path == attribute)
        {
            bound.type = field.type;
            bound.address = reinterpret_cast<char*>(&target) + field.offset;
            return true;
        }
    return false;
}

// The field or flag the attribute names on the target; false leaves the binding unbound.
bool ResolveCurveAttribute(int32_t classID, Object& target, const std::string& attribute, LegacyBoundCurve& bound)
{
    if (classID == kGameObjectClass)
    {
        if (attribute != "m_IsActive")
            return false;
        bound.type = kLegacyActive;
        bound.address = &target;
        return true;
    }
    if (classID == kTransformClass)
    {
        if (attribute == kPositionAttribute)
            bound.type = kLegacyPosition;
        else if (attribute == kScaleAttribute)
            bound.type = kLegacyScale;
        else if (attribute == kRotationAttribute)
            bound.type = kLegacyRotation;
        else
            return ResolveTransformAxis(static_cast<Orvel::Transform&>(target), attribute, bound);
        bound.address = &target;
        return true;
    }
    if (classID == kMaterialPropertyClass)
        return ResolveMaterialAttribute(attribute, bound);
    return false;
}

void CollectAnimatedTransforms(Orvel::Transform& transform, const std::vector<Orvel::Transform*>& marked,
                               std::vector<Orvel::Transform*>& out)
{
    for (Orvel::Transform* m : marked)
        if (m == &transform)
        {
            out.push_back(&transform);
            return;
        }
    for (int32_t i = 0; i < transform.GetChildrenCount(); ++i)
        if (Orvel::Transform* child = transform.GetChild(i))
            CollectAnimatedTransforms(*child, marked, out);
}
} // namespace

uint32_t LegacyBindingHash(const char* path, const char* attribute)
{
    const uint32_t hash = ElfHash(path) ^ 4u ^ ElfHash(attribute);
    return hash < 2 ? 2 : hash;
}

void Animation::RebuildBindings()
{
    CurveBindingTable table;
    Orvel::GameObject* gameObject = GetGameObjectPtr();
    Orvel::Transform* root = gameObject != nullptr ? gameObject->QueryComponent<Orvel::Transform>() : nullptr;
    if (root != nullptr)
    {
        for (AnimationState* state : m_States)
            if (AnimationClip* clip = state->GetClip())
                ForEachClipCurve(*clip, [&](const CurveBindingKey& key, const void*, int32_t) { table.Insert(key); });

        // Bind each key to its target.
        const std::vector<CurveBindingKey>& keys = table.Keys();
        m_BoundCurves.assign(keys.size(), LegacyBoundCurve());
        m_AnimatedTransforms.clear();
        m_AnimatedChannels = 0;
        std::vector<Orvel::Transform*> marked;
        for (size_t i = 0; i < keys.size(); ++i)
        {
            const CurveBindingKey& key = keys[i];
            LegacyBoundCurve& bound = m_BoundCurves[i];
            bound.curveKind = key.curveKind;
            Orvel::Transform* node = key.path->empty() ? root : root->Find(key.path->c_str());
            Orvel::GameObject* owner = node != nullptr ? node->GetGameObjectPtr() : nullptr;
            if (owner == nullptr)
                continue;
            Object* target = key.classID == kGameObjectClass ? static_cast<Object*>(owner)
                             : key.classID == kMaterialPropertyClass ? owner->FindComponentByClass(kRendererClass)
                                                                      : owner->FindComponentByClass(key.classID);
            // Whole vectors, the active flag and material properties first; other float curves bind to fields by
            // type tree (a single axis of the position too) or through a custom binding of the class.
            const bool resolved = target != nullptr &&
                                (ResolveCurveAttribute(key.classID, *target, *key.attribute, bound) ||
                                 (key.curveKind == kLegacyFloatCurve && key.classID != kGameObjectClass &&
                                  key.classID != kMaterialPropertyClass &&
                                  (ResolveRegistryAttribute(key.classID, key.script, *node, *key.attribute, bound) ||
                                   ResolveReferenceAttribute(key.classID, *target, *key.attribute, bound))));
            if (!resolved)
            {
                bound.type = kLegacyUnbound;
                continue;
            }
            if (key.classID == kTransformClass)
            {
                marked.push_back(node);
                if (key.attribute->rfind(kRotationAttribute, 0) == 0)
                    m_AnimatedChannels |= Orvel::kRotationChanged;
                else if (key.attribute->rfind(kPositionAttribute, 0) == 0)
                    m_AnimatedChannels |= Orvel::kPositionChanged;
                else if (key.attribute->rfind(kScaleAttribute, 0) == 0)
                    m_AnimatedChannels |= Orvel::kScaleChanged;
            }
            bound.instanceID = target->GetInstanceID();
            bound.target = target;
        }
        CollectAnimatedTransforms(*root, marked, m_AnimatedTransforms);

        // Each state's table, its own: queued clones stop sharing their source's here.
        for (AnimationState* state : m_States)
        {
            state->AllocateCurveTable(keys.size());
            if (AnimationClip* clip = state->GetClip())
                ForEachClipCurve(*clip,
                                 [&](const CurveBindingKey& key, const void* curve, int32_t keyCount)
                                 {
                                     const int32_t index = table.Find(key);
                                     if (keyCount >= 2 && index >= 0)
                                         state->GetCurveTable()[index] = curve;
                                 });
        }
    }
    m_DirtyFlags &= ~AnimationState::kDirtyRebind;
    m_ActiveStateCount = 0;
}

void Animation::ValidateBoundCurves()
{
    for (const LegacyBoundCurve& bound : m_BoundCurves)
    {
        Object* found = bound.instanceID != 0 ? Object::FindLoadedObject(bound.instanceID) : nullptr;
        if (found != bound.target)
        {
            DropBoundCurves();
            m_DirtyFlags |= AnimationState::kDirtyRebind;
            return;
        }
    }
}

void Animation::SortStates()
{
    std::stable_sort(m_States.begin(), m_States.end(),
                     [](const AnimationState* a, const AnimationState* b)
                     {
                         if (a->GetLayer() != b->GetLayer())
                             return a->GetLayer() > b->GetLayer();
                         return a->GetName() > b->GetName();
                     });
    m_DirtyFlags &= ~AnimationState::kDirtyResort;
    m_ActiveStateCount = 0;
}
