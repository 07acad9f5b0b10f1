// Every value slot of a controller's binding cache given a write target below the binding root, the
// context the evaluation reads, and the default values read from the targets as they stand.
#include <cmath>
#include <vector>

#include "Runtime/Animation/AnimatorBindingBlocks.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/AnimatorTransformCollect.h"
#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/ValueArray.h"
#include "Runtime/Scene/Transform.h"

using Orvel::Transform;
using Torsade::AnimationSetBindings;
using Torsade::AvatarConstant;
using Torsade::BlobArray;
using Torsade::ControllerConstant;
using Torsade::Skeleton;
using Torsade::SkeletonMask;
using Torsade::SkeletonMaskElement;
using Torsade::SkeletonNodeValueIndex;
using Torsade::SkeletonPose;
using Torsade::ValueArray;
using Torsade::ValueArrayConstant;
using Torsade::ValueConstant;
using Torsade::float4;
using Torsade::kBoolType;
using Torsade::kFloatType;
using Torsade::kIntType;
using Torsade::kTriggerType;
using Torsade::xform;

namespace
{
constexpr int32_t kRectTransformClassID = 224;
constexpr float kConstantTolerance = 1e-5f;

enum TransformKind : uint32_t
{
    kPositionKind = 1,
    kRotationKind = 2,
    kScaleKind = 3,
};

struct KindCounters
{
    int32_t numbers[4] = {-1, -1, -1, -1};
    // The binding's number among the bindings of its kind, counting this one.
    int32_t Next(uint32_t kind) { return kind < 4 ? ++numbers[kind] : -1; }
};

void OnCurveTargetEvent(void* userData, Object* sender, int32_t eventCode)
{
    if (eventCode != kWillDestroyEvent)
        return;
    auto* bindings = static_cast<AnimatorGenericBindings*>(userData);
    auto clear = [sender](CurveTarget* targets, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (targets[i].target == sender)
                targets[i] = CurveTarget();
    };
    // A transform target keeps its kind, so the writes still count it among the values of that kind.
    for (uint32_t i = 0; i < bindings->transformTargetCount; ++i)
        if (bindings->transformTargets[i].target == sender)
            bindings->transformTargets[i].target = nullptr;
    clear(bindings->floatTargets, bindings->floatTargetCount);
    clear(bindings->objectTargets, bindings->objectTargetCount);
}

void ForEachTarget(AnimatorGenericBindings& bindings, void (*visit)(Object&, AnimatorGenericBindings&))
{
    auto walk = [&](CurveTarget* targets, uint32_t count) {
        for (uint32_t i = 0; i < count; ++i)
            if (targets[i].target != nullptr)
                visit(*targets[i].target, bindings);
    };
    walk(bindings.transformTargets, bindings.transformTargetCount);
    walk(bindings.floatTargets, bindings.floatTargetCount);
    walk(bindings.objectTargets, bindings.objectTargetCount);
}

void RegisterGenericCallbacks(AnimatorGenericBindings& bindings)
{
    ForEachTarget(bindings, [](Object& object, AnimatorGenericBindings& owner) {
        if (!object.HasEvent(&OnCurveTargetEvent, &owner))
            object.AddEvent(&OnCurveTargetEvent, &owner);
    });
}

void UnregisterGenericCallbacks(AnimatorGenericBindings& bindings)
{
    ForEachTarget(bindings, [](Object& object, AnimatorGenericBindings& owner)
                  { object.RemoveEvent(&OnCurveTargetEvent, &owner); });
}

const CollectedTransform* FindByPath(const std::vector<CollectedTransform>& collected, uint32_t path)
{
    for (const CollectedTransform& entry : collected)
        if (entry.pathHash == path)
            return &entry;
    return nullptr;
}

// In flattened mode a binding meets the first collected entry whose name index is the binding path's node.
const CollectedTransform* FindByNode(const std::vector<CollectedTransform>& collected, int32_t node)
{
    for (const CollectedTransform& entry : collected)
        if (entry.node == node)
            return &entry;
    return nullptr;
}

bool Differs(const float* constant, const float* current, uint32_t count)
{
    for (uint32_t i = 0; i < count; ++i)
        if (!(std::fabs(constant[i] - current[i]) < kConstantTolerance))
            return true;
    return false;
}

void ReadTransformChannel(uint32_t kind, const Transform& transform, float out[4])
{
    if (kind == kPositionKind || kind == kScaleKind)
    {
        const Vector3f& v = kind == kPositionKind ? transform.GetLocalPosition() : transform.GetLocalScale();
        out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = 0.0f;
        return;
    }
    const Quaternionf& q = transform.GetLocalRotation();
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
}

void ReadPoseChannel(uint32_t kind, const xform& x, float out[4])
{
    const float4& v = kind == kPositionKind ? x.t : kind == kRotationKind ? x.q : x.s;
    out[0] = v.x, out[1] = v.y, out[2] = v.z, out[3] = v.w;
}

// Trailing constant transform bindings that already hold their value are neither written nor given slots.
uint32_t CountTransformBindingsToWrite(const AnimatorBindingCache& cache,
                                       const std::vector<const CollectedTransform*>& matches,
                                       const AvatarConstant& avatar, bool flattened)
{
    uint32_t written = cache.animatedTransformBindingCount;
    uint32_t constantOffset = 0;
    const SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get();
    for (uint32_t i = cache.animatedTransformBindingCount; i < cache.transformBindingCount; ++i)
    {
        const TransformBinding& binding = cache.transformBindings[i];
        const uint32_t count = TransformAttributeCurveCount(binding.attribute);
        if (constantOffset + count > cache.constantValueCount)
            return cache.transformBindingCount;
        const float* constant = cache.constantValues + constantOffset;
        constantOffset += count;
        float current[4] = {};
        if (!flattened)
        {
            if (matches[i] == nullptr)
                continue;
            ReadTransformChannel(binding.attribute, *matches[i]->transform, current);
        }
        else
        {
            const int32_t node = FindSkeletonNode(&avatar, binding.path);
            if (node < 0 || pose == nullptr || uint32_t(node) >= pose->m_X.size)
                continue;
            ReadPoseChannel(binding.attribute, pose->m_X[uint32_t(node)], current);
        }
        if (Differs(constant, current, count))
            written = i + 1;
    }
    return written;
}

void FillSkeletonValueIndices(AnimatorGenericBindings& bindings, const AnimatorBindingCache& cache, uint32_t written,
                              const std::vector<const CollectedTransform*>* matches, const AvatarConstant& avatar)
{
    if (bindings.nodeValueIndices == nullptr)
        return;
    const uint32_t nodeCount = avatar.m_AvatarSkeleton->m_Count;
    KindCounters counters;
    for (uint32_t i = 0; i < written; ++i)
    {
        const TransformBinding& binding = cache.transformBindings[i];
        const int32_t number = counters.Next(binding.attribute);
        int32_t node = -1;
        if (matches != nullptr)
            node = (*matches)[i] != nullptr ? (*matches)[i]->node : -1;
        else
            node = FindSkeletonNode(&avatar, binding.path);
        if (node < 0 || uint32_t(node) >= nodeCount)
            continue;
        SkeletonNodeValueIndex& index = bindings.nodeValueIndices[node];
        if (binding.attribute == kPositionKind)
            index.position = number;
        else if (binding.attribute == kRotationKind)
            index.quaternion = number;
        else if (binding.attribute == kScaleKind)
            index.scale = number;
    }
}

void CreateBindingContext(AnimatorGenericBindings& bindings, const AnimatorBindingCache& cache, uint32_t valueCount,
                          const AvatarConstant& avatar, const ControllerConstant& controller,
                          Torsade::memory::Allocator& allocator)
{
    const Skeleton* skeleton = avatar.m_AvatarSkeleton.Get();
    if (skeleton != nullptr && skeleton->m_Count != 0)
        bindings.nodeValueIndices = AllocateBindingArray<SkeletonNodeValueIndex>(allocator, skeleton->m_Count);
    const ValueArrayConstant* full = cache.animationSet != nullptr ? cache.animationSet->valueConstant : nullptr;
    const uint32_t available = full != nullptr ? full->m_ValueArray.size : 0;
    bindings.valueConstant = CreateValueArrayConstant(full != nullptr ? full->m_ValueArray.begin() : nullptr,
                                                      valueCount < available ? valueCount : available, allocator);
    bindings.defaultValues = CreateValueArray(bindings.valueConstant, allocator);
    const uint32_t layerCount = controller.m_LayerArray.size;
    bindings.layerRootMotion = AllocateBindingArray<uint8_t>(allocator, layerCount);
    uint32_t rootMotionID = 0;
    if (avatar.m_RootMotionBoneIndex != -1 && skeleton != nullptr &&
        uint32_t(avatar.m_RootMotionBoneIndex) < skeleton->m_Count)
        rootMotionID = skeleton->m_ID.Get()[avatar.m_RootMotionBoneIndex];
    for (uint32_t layer = 0; layer < layerCount; ++layer)
    {
        const SkeletonMask* mask = controller.m_LayerArray[layer]->m_SkeletonMask.Get();
        if (mask == nullptr)
            continue;
        for (const SkeletonMaskElement& element : mask->m_Data)
            if (element.m_PathHash == rootMotionID)
            {
                bindings.layerRootMotion[layer] = element.m_Weight > 0.0f ? 1 : 0;
                break;
            }
    }
    bindings.context.defaultValues = bindings.defaultValues;
    bindings.context.nodeValueIndices = bindings.nodeValueIndices;
    bindings.context.avatar = &avatar;
    bindings.context.controller = &controller;
    bindings.context.bindings = cache.animationSet;
    bindings.context.layerRootMotion = bindings.layerRootMotion;
}

template <class T>
void StoreChannel(BlobArray<T>& group, int32_t number, const float4& value)
{
    if (number >= 0 && uint32_t(number) < group.size)
        group[uint32_t(number)] = value;
}

void ReadDefaultValues(AnimatorGenericBindings& bindings, const AnimatorBindingCache& cache,
                       const ControllerConstant& controller, const AvatarConstant& avatar, bool flattened)
{
    ValueArray& defaults = *bindings.defaultValues;
    if (!flattened)
    {
        KindCounters counters;
        for (uint32_t i = 0; i < bindings.transformTargetCount; ++i)
        {
            const CurveTarget& target = bindings.transformTargets[i];
            const uint32_t kind = cache.transformBindings[i].attribute;
            const int32_t number = counters.Next(kind);
            if (target.target == nullptr)
                continue;
            float value[4];
            ReadTransformChannel(kind, *static_cast<Transform*>(target.target), value);
            const float4 v(value[0], value[1], value[2], value[3]);
            StoreChannel(kind == kPositionKind ? defaults.m_PositionValues
                         : kind == kRotationKind ? defaults.m_QuaternionValues
                                                 : defaults.m_ScaleValues,
                         number, v);
        }
    }
    else if (const SkeletonPose* pose = avatar.m_AvatarSkeletonPose.Get(); pose != nullptr && bindings.nodeValueIndices)
    {
        const uint32_t count = pose->m_X.size < avatar.m_AvatarSkeleton->m_Count ? pose->m_X.size
                                                                                 : avatar.m_AvatarSkeleton->m_Count;
        for (uint32_t node = 0; node < count; ++node)
        {
            const SkeletonNodeValueIndex& index = bindings.nodeValueIndices[node];
            StoreChannel(defaults.m_PositionValues, index.position, pose->m_X[node].t);
            StoreChannel(defaults.m_QuaternionValues, index.quaternion, pose->m_X[node].q);
            StoreChannel(defaults.m_ScaleValues, index.scale, pose->m_X[node].s);
        }
    }
    for (uint32_t i = 0; i < bindings.floatTargetCount && i < defaults.m_FloatValues.size; ++i)
        if (bindings.floatTargets[i].kind != CurveTarget::kUnbound)
            defaults.m_FloatValues[i] = GetCurveTargetFloatValue(bindings.floatTargets[i]);
    for (uint32_t i = 0; i < bindings.objectTargetCount && i < defaults.m_IntValues.size; ++i)
        if (bindings.objectTargets[i].kind != CurveTarget::kUnbound)
            defaults.m_IntValues[i] = GetCurveTargetPPtrValue(bindings.objectTargets[i]);

    // Curve-driven parameters start from the parameter's own default.
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    const ValueArray* parameterDefaults = controller.m_DefaultValues.Get();
    const AnimationSetBindings* set = cache.animationSet;
    if (parameters == nullptr || parameterDefaults == nullptr || set == nullptr || set->additionalIndices == nullptr ||
        bindings.valueConstant == nullptr)
        return;
    const BlobArray<ValueConstant>& entries = bindings.valueConstant->m_ValueArray;
    for (uint32_t p = 0; p < parameters->m_ValueArray.size && p < set->additionalValueCount; ++p)
    {
        const int32_t v = set->additionalIndices[p];
        if (v < 0 || uint32_t(v) >= entries.size)
            continue;
        const ValueConstant& parameter = parameters->m_ValueArray[p];
        const ValueConstant& value = entries[uint32_t(v)];
        if (parameter.m_Type != value.m_Type)
            continue;
        if (value.m_Type == kFloatType && parameter.m_Index < parameterDefaults->m_FloatValues.size &&
            value.m_Index < defaults.m_FloatValues.size)
            defaults.m_FloatValues[value.m_Index] = parameterDefaults->m_FloatValues[parameter.m_Index];
        else if (value.m_Type == kIntType && parameter.m_Index < parameterDefaults->m_IntValues.size &&
                 value.m_Index < defaults.m_IntValues.size)
            defaults.m_IntValues[value.m_Index] = parameterDefaults->m_IntValues[parameter.m_Index];
        else if ((value.m_Type == kBoolType || value.m_Type == kTriggerType) &&
                 parameter.m_Index < parameterDefaults->m_BoolValues.size && value.m_Index < defaults.m_BoolValues.size)
            defaults.m_BoolValues[value.m_Index] = parameterDefaults->m_BoolValues[parameter.m_Index];
    }
}

AnimatorGenericBindings* CreateGeneric(const AnimatorBindingCache& cache, Transform& root, const AvatarConstant& avatar,
                                       const ControllerConstant& controller, bool allowConstant, bool flattened,
                                       Torsade::memory::Allocator& allocator)
{
    std::vector<CollectedTransform> collected;
    CollectTransforms(root, flattened ? CollectMode::kByName : CollectMode::kByPath, &avatar, collected);
    std::vector<const CollectedTransform*> matches(cache.transformBindingCount, nullptr);
    if (!flattened)
        for (uint32_t i = 0; i < cache.transformBindingCount; ++i)
            matches[i] = FindByPath(collected, cache.transformBindings[i].path);
    const uint32_t written = allowConstant ? CountTransformBindingsToWrite(cache, matches, avatar, flattened)
                                           : cache.transformBindingCount;

    AnimatorGenericBindings* bindings = AllocateBindingArray<AnimatorGenericBindings>(allocator, 1);
    bindings->constantClipSampling = allowConstant && written == cache.animatedTransformBindingCount ? 1 : 0;
    if (!flattened)
    {
        bindings->transformTargetCount = written;
        bindings->transformTargets = AllocateBindingArray<CurveTarget>(allocator, written);
        KindCounters counters;
        for (uint32_t i = 0; i < written; ++i)
        {
            const uint32_t kind = cache.transformBindings[i].attribute;
            const int32_t number = counters.Next(kind);
            CurveTarget& target = bindings->transformTargets[i];
            target.kind = int32_t(kind);
            if (matches[i] == nullptr)
                continue;
            Transform* transform = matches[i]->transform;
            target.target = transform;
            if (transform->GetClassID() == kRectTransformClassID)
                bindings->hasRectTransform = 1;
            bindings->changeMask |= kind == kScaleKind ? 11 : 3;
            if (transform == &root)
            {
                int32_t& rootIndex = kind == kPositionKind   ? bindings->rootPositionIndex
                                     : kind == kRotationKind ? bindings->rootRotationIndex
                                                             : bindings->rootScaleIndex;
                rootIndex = number;
            }
        }
    }
    auto bindAll = [&](const GenericBinding* sources, uint32_t count, CurveTarget* targets, bool objects) {
        AnimationBindingRegistry& registry = GetAnimationBindingRegistry();
        for (uint32_t i = 0; i < count; ++i)
        {
            targets[i] = CurveTarget();
            const CollectedTransform* entry = flattened
                                                  ? FindByNode(collected, FindSkeletonNode(&avatar, sources[i].path))
                                                  : FindByPath(collected, sources[i].path);
            if (entry == nullptr)
                continue;
            if (objects)
                registry.BindPPtrCurve(sources[i], *entry->transform, targets[i]);
            else
                registry.BindFloatCurve(sources[i], *entry->transform, targets[i]);
        }
    };
    bindings->floatTargetCount = cache.floatBindingCount;
    bindings->floatTargets = AllocateBindingArray<CurveTarget>(allocator, cache.floatBindingCount);
    bindAll(cache.floatBindings, cache.floatBindingCount, bindings->floatTargets, false);
    bindings->objectTargetCount = cache.objectBindingCount;
    bindings->objectTargets = AllocateBindingArray<CurveTarget>(allocator, cache.objectBindingCount);
    bindAll(cache.objectBindings, cache.objectBindingCount, bindings->objectTargets, true);

    const ValueArrayConstant* full = cache.animationSet != nullptr ? cache.animationSet->valueConstant : nullptr;
    const uint32_t valueCount = full != nullptr ? full->m_ValueArray.size : 0;
    const uint32_t unwritten = cache.transformBindingCount - written;
    CreateBindingContext(*bindings, cache, valueCount > unwritten ? valueCount - unwritten : 0, avatar, controller,
                         allocator);
    FillSkeletonValueIndices(*bindings, cache, written, flattened ? nullptr : &matches, avatar);
    RegisterGenericCallbacks(*bindings);
    ReadDefaultValues(*bindings, cache, controller, avatar, flattened);
    return bindings;
}
} // namespace

namespace AnimatorBindings
{
AnimatorGenericBindings* CreateGenericBindings(const AnimatorBindingCache& cache, Transform& root,
                                               const AvatarConstant& avatar, const ControllerConstant& controller,
                                               bool allowConstantClipSampling, Allocator& allocator)
{
    return CreateGeneric(cache, root, avatar, controller, allowConstantClipSampling, false, allocator);
}

AnimatorGenericBindings* CreateGenericBindingsOptimized(const AnimatorBindingCache& cache, Transform& root,
                                                        const AvatarConstant& avatar,
                                                        const ControllerConstant& controller,
                                                        bool allowConstantClipSampling, Allocator& allocator)
{
    return CreateGeneric(cache, root, avatar, controller, allowConstantClipSampling, true, allocator);
}

void DestroyGenericBindings(AnimatorGenericBindings* bindings, Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    UnregisterGenericCallbacks(*bindings);
    DestroyValueArray(bindings->defaultValues, allocator);
    DestroyValueArrayConstant(bindings->valueConstant, allocator);
    FreeBindingBlock(allocator, bindings->nodeValueIndices);
    FreeBindingBlock(allocator, bindings->layerRootMotion);
    FreeBindingBlock(allocator, bindings->objectTargets);
    FreeBindingBlock(allocator, bindings->transformTargets);
    FreeBindingBlock(allocator, bindings->floatTargets);
    FreeBindingBlock(allocator, bindings);
}
} // namespace AnimatorBindings
