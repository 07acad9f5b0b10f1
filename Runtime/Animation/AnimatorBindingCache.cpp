#include "Runtime/Animation/AnimatorBindingCache.h"

#include <algorithm>
#include <cstring>
#include <numeric>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/BlockAllocation.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/GraphPlugs.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
constexpr uint16_t kTransformClass = 4;
constexpr uint16_t kAnimatorClass = 95;
// Per-clip curve indices are 16-bit.
constexpr uint64_t kMostAddressedCurves = 32767;

enum BindingState : uint8_t
{
    kNewBinding = 0,
    kConstantSoFar = 2,
    kAnimated = 3,
};

// One distinct binding of the union with its slot.
struct BindingNode
{
    GenericBinding binding;
    uint8_t state = kNewBinding;
    uint32_t valueType = Torsade::kNoValueType;
    int32_t slot = -1;
    float constants[4] = {};
    uint32_t constantCount = 0;
};

// One binding of one clip, in the clip's order.
struct ClipBindingRecord
{
    uint32_t node;
    uint32_t curveIndex;
};

bool IsTransform(const GenericBinding& binding)
{
    return binding.classID == kTransformClass;
}

uint32_t BindingSpan(const GenericBinding& binding)
{
    return IsTransform(binding) ? TransformAttributeCurveCount(binding.attribute) : 1;
}

int32_t SignedClassKey(const GenericBinding& binding)
{
    return binding.classID == kTransformClass ? -1 : int32_t(binding.classID);
}

struct Participant
{
    uint32_t clipIndex;
    AnimationClip* clip;
    const Torsade::Clip* curves;
    uint32_t firstRecord;
    uint32_t recordCount;
};

// Checks that the clip's curves can be addressed: false (with one error) when its curves or the span of its
// bindings pass 32767, or its bindings span more curves than it has.
bool ClipCurvesAddressable(AnimationClip& clip, const Torsade::Clip& curves)
{
    uint64_t span = 0;
    for (const GenericBinding& binding : clip.GetBindingConstant().genericBindings)
        span += BindingSpan(binding);
    const uint64_t count = curves.GetCurveCount();
    if (count <= kMostAddressedCurves && span <= count)
        return true;
    ErrorStringObject(Format("AnimationClip '%s' takes no part in its controller's bindings: its bindings span %llu "
                             "curves of its %llu, at most 32767 can be addressed.",
                             clip.GetName(), static_cast<unsigned long long>(span),
                             static_cast<unsigned long long>(count))
                          .c_str(),
                      clip.GetInstanceID());
    return false;
}

template <class T>
T* CopyOut(const std::vector<T>& items, Torsade::memory::Allocator& allocator, size_t alignment)
{
    T* copy = Torsade::NewElements<T>(allocator, items.size(), alignment);
    if (copy != nullptr)
        std::memcpy(static_cast<void*>(copy), items.data(), items.size() * sizeof(T));
    return copy;
}

int16_t* NewIndexArray(uint32_t count, Torsade::memory::Allocator& allocator)
{
    int16_t* indices = Torsade::NewElements<int16_t>(allocator, count, 2);
    std::fill_n(indices, indices != nullptr ? count : 0, int16_t(-1));
    return indices;
}

void BuildLayerMasks(const Torsade::ControllerConstant& controller, Torsade::AnimationSetBindings& set,
                     Torsade::memory::Allocator& allocator)
{
    using namespace Torsade;
    for (uint32_t layer = 0; layer < set.layerCount; ++layer)
    {
        ValueArrayMask* mask = CreateValueArrayMask(set.valueConstant, allocator);
        set.layerMasks[layer] = mask;
        if (mask == nullptr || set.valueConstant == nullptr)
            continue;
        const LayerConstant* constant = controller.m_LayerArray[layer].Get();
        const SkeletonMask* skeletonMask = constant != nullptr ? constant->m_SkeletonMask.Get() : nullptr;
        for (const ValueConstant& value : set.valueConstant->m_ValueArray)
        {
            bool pass = skeletonMask == nullptr || skeletonMask->m_Data.empty() || value.m_Type == kFloatType;
            for (uint32_t e = 0; !pass && e < skeletonMask->m_Data.size; ++e)
                pass = skeletonMask->m_Data[e].m_Weight > 0.0f && skeletonMask->m_Data[e].m_PathHash == value.m_ID;
            BlobArray<uint8_t>* group = nullptr;
            switch (value.m_Type)
            {
            case kFloatType: group = &mask->m_FloatValues; break;
            case kIntType: group = &mask->m_IntValues; break;
            case kPositionType: group = &mask->m_PositionValues; break;
            case kQuaternionType: group = &mask->m_QuaternionValues; break;
            case kScaleType: group = &mask->m_ScaleValues; break;
            default: break;
            }
            if (group != nullptr && value.m_Index < group->size)
                (*group)[value.m_Index] = pass ? 1 : 0;
        }
    }
}
} // namespace

bool GenericBindingLess::operator()(const GenericBinding& a, const GenericBinding& b) const
{
    if (a.classID == kTransformClass && b.classID == kTransformClass)
    {
        if (a.attribute != b.attribute)
            return a.attribute < b.attribute;
        return a.path < b.path;
    }
    if (SignedClassKey(a) != SignedClassKey(b))
        return SignedClassKey(a) < SignedClassKey(b);
    if (a.isPPtrCurve != b.isPPtrCurve)
        return a.isPPtrCurve < b.isPPtrCurve;
    if (a.customType != b.customType)
        return a.customType < b.customType;
    if (a.path != b.path)
        return a.path < b.path;
    if (a.script != b.script)
        return a.script < b.script;
    return a.attribute < b.attribute;
}

uint32_t TransformAttributeCurveCount(uint32_t attribute)
{
    return attribute == 1 || attribute == 3 ? 3 : attribute == 2 ? 4 : 1;
}

bool IsExcludedAnimatorBinding(const GenericBinding& binding)
{
    return binding.classID == kAnimatorClass && binding.customType == 8;
}

namespace AnimatorBindings
{
AnimatorBindingCache* BuildBindingCache(const ClipList& clips, const Torsade::ControllerConstant* controller,
                                        Torsade::memory::Allocator& allocator)
{
    using namespace Torsade;
    if (controller == nullptr)
        return nullptr;
    AnimationSetBindings* set = CreateAnimationSetBindings(*controller, uint32_t(clips.size()), allocator);
    if (set == nullptr)
        return nullptr;
    set->integerRemapStride = 4;

    // The clips that take part, and all their bindings in clip order.
    std::vector<Participant> participants;
    std::vector<GenericBinding> bindings;
    for (uint32_t i = 0; i < set->clipCount; ++i)
    {
        AnimationSetClip& entry = set->clips[i];
        entry.clipIndex = i;
        AnimationClip* clip = clips[i];
        const ClipMuscleConstant* muscle = clip != nullptr ? clip->GetMuscleClip() : nullptr;
        const Clip* curves = muscle != nullptr ? muscle->m_Clip.Get() : nullptr;
        if (curves == nullptr || !ClipCurvesAddressable(*clip, *curves))
            continue;
        entry.muscleClip = muscle;
        entry.integerRemap = clip->GetBindingConstant().pptrCurveMapping.data();
        entry.integerRemapCount = uint32_t(clip->GetBindingConstant().pptrCurveMapping.size());
        const auto& own = clip->GetBindingConstant().genericBindings;
        participants.push_back({i, clip, curves, uint32_t(bindings.size()), uint32_t(own.size())});
        bindings.insert(bindings.end(), own.begin(), own.end());
    }

    // The union: a stable sort keeps each key's occurrences in clip order, which is the order the states
    // take them in.
    std::vector<uint32_t> order(bindings.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return GenericBindingLess()(bindings[a], bindings[b]); });
    std::vector<BindingNode> nodes;
    std::vector<ClipBindingRecord> records(bindings.size());
    std::vector<uint32_t> recordClip(bindings.size());
    for (const Participant& participant : participants)
    {
        uint32_t curve = 0;
        for (uint32_t r = participant.firstRecord; r < participant.firstRecord + participant.recordCount; ++r)
        {
            records[r].curveIndex = curve;
            recordClip[r] = uint32_t(&participant - participants.data());
            curve += BindingSpan(bindings[r]);
        }
    }
    for (size_t k = 0; k < order.size(); ++k)
    {
        const uint32_t r = order[k];
        if (k == 0 || GenericBindingLess()(bindings[order[k - 1]], bindings[r]))
        {
            nodes.emplace_back();
            nodes.back().binding = bindings[r];
        }
        BindingNode& node = nodes.back();
        records[r].node = uint32_t(nodes.size() - 1);
        const Participant& participant = participants[recordClip[r]];
        const uint64_t firstConstant = participant.curves->GetFirstConstantCurve();
        const uint32_t span = BindingSpan(bindings[r]);
        const BlobArray<float>& constantData = participant.curves->m_ConstantClip.data;
        const uint64_t at = records[r].curveIndex - firstConstant;
        if (!IsTransform(bindings[r]) || records[r].curveIndex < firstConstant || at + span > constantData.size ||
            span > 4)
        {
            node.state = kAnimated;
            continue;
        }
        const float* values = constantData.begin() + at;
        if (node.state == kNewBinding)
        {
            node.state = kConstantSoFar;
            std::memcpy(node.constants, values, span * sizeof(float));
            node.constantCount = span;
        }
        else if (node.state == kConstantSoFar && std::memcmp(node.constants, values, span * sizeof(float)) != 0)
            node.state = kAnimated;
    }

    // Slots: animated bindings first, then the constant ones, each group in key order.
    std::vector<uint32_t> listed;
    for (uint8_t state : {uint8_t(kAnimated), uint8_t(kConstantSoFar)})
        for (uint32_t n = 0; n < nodes.size(); ++n)
            if (nodes[n].state == state)
                listed.push_back(n);
    uint32_t counts[11] = {};
    std::vector<GenericBinding> floatBindings, objectBindings;
    std::vector<TransformBinding> transformBindings;
    std::vector<float> constantValues;
    uint32_t animatedTransforms = 0;
    for (uint32_t n : listed)
    {
        BindingNode& node = nodes[n];
        const GenericBinding& binding = node.binding;
        if (IsTransform(binding))
        {
            const uint32_t type = binding.attribute == 3   ? kScaleType
                                  : binding.attribute == 2 ? kQuaternionType
                                  : binding.attribute == 1 ? kPositionType
                                                           : kNoValueType;
            if (type == kNoValueType)
                continue;
            node.valueType = type;
            node.slot = int32_t(counts[type]++);
            transformBindings.push_back({binding.path, binding.attribute});
            animatedTransforms += node.state == kAnimated ? 1 : 0;
            if (node.state == kConstantSoFar)
                constantValues.insert(constantValues.end(), node.constants, node.constants + node.constantCount);
        }
        else if (binding.isPPtrCurve == 0)
        {
            if (IsExcludedAnimatorBinding(binding))
                continue;
            node.valueType = kFloatType;
            node.slot = int32_t(counts[kFloatType]++);
            floatBindings.push_back(binding);
        }
        else
        {
            node.valueType = kIntType;
            node.slot = int32_t(counts[kIntType]++);
            objectBindings.push_back(binding);
        }
    }

    // Per clip where each slot's curves start, and how many curves it needs sampled.
    for (const Participant& participant : participants)
    {
        AnimationSetClip& entry = set->clips[participant.clipIndex];
        entry.positionIndices = NewIndexArray(counts[kPositionType], allocator);
        entry.quaternionIndices = NewIndexArray(counts[kQuaternionType], allocator);
        entry.scaleIndices = NewIndexArray(counts[kScaleType], allocator);
        entry.floatIndices = NewIndexArray(counts[kFloatType], allocator);
        entry.intIndices = NewIndexArray(counts[kIntType], allocator);
        uint32_t used = 0;
        for (uint32_t r = participant.firstRecord; r < participant.firstRecord + participant.recordCount; ++r)
        {
            const BindingNode& node = nodes[records[r].node];
            int16_t* target = node.valueType == kPositionType     ? entry.positionIndices
                              : node.valueType == kQuaternionType ? entry.quaternionIndices
                              : node.valueType == kScaleType      ? entry.scaleIndices
                              : node.valueType == kFloatType      ? entry.floatIndices
                              : node.valueType == kIntType        ? entry.intIndices
                                                                  : nullptr;
            if (target != nullptr && node.slot >= 0)
                target[node.slot] = int16_t(records[r].curveIndex);
            if (node.state == kAnimated)
                used = records[r].curveIndex + BindingSpan(bindings[r]);
        }
        int32_t largestIndex = -1;
        for (int32_t index : entry.muscleClip->m_IndexArray)
            largestIndex = std::max(largestIndex, index);
        entry.usedCurveCount = std::max<uint32_t>(used, uint32_t(largestIndex + 1));
    }

    // The value constant: floats, objects, then transforms.
    std::vector<ValueConstant> values;
    for (uint32_t f = 0; f < floatBindings.size(); ++f)
        values.push_back({floatBindings[f].attribute, 0, kFloatType, f});
    for (uint32_t o = 0; o < objectBindings.size(); ++o)
        values.push_back({objectBindings[o].attribute, 0, kIntType, o});
    uint32_t transformCounts[11] = {};
    for (const TransformBinding& transform : transformBindings)
    {
        const uint32_t type = transform.attribute == 3 ? kScaleType : transform.attribute == 2 ? kQuaternionType
                                                                                              : kPositionType;
        values.push_back({transform.path, 0, type, transformCounts[type]++});
    }
    set->valueConstant = CreateValueArrayConstant(values.data(), uint32_t(values.size()), allocator);
    BuildLayerMasks(*controller, *set, allocator);

    // Curves of the Animator that drive controller parameters, and the gravity weight curve.
    for (uint32_t f = 0; f < floatBindings.size(); ++f)
    {
        if (floatBindings[f].classID != kAnimatorClass)
            continue;
        const int32_t parameter = FindValueIndex(controller->m_Values.Get(), floatBindings[f].attribute);
        if (parameter >= 0 && uint32_t(parameter) < set->additionalValueCount)
            set->additionalIndices[parameter] = int32_t(f);
    }
    const int32_t gravity = FindValueIndex(set->valueConstant, GetGraphPlugID(kGravityWeightPlug));
    set->gravityWeightIndex = gravity >= 0 ? int32_t(set->valueConstant->m_ValueArray[uint32_t(gravity)].m_Index) : -1;

    AnimatorBindingCache* cache = NewBlock<AnimatorBindingCache>(allocator, 8);
    if (cache == nullptr)
    {
        DestroyAnimationSetBindings(set, allocator);
        return nullptr;
    }
    cache->floatBindings = CopyOut(floatBindings, allocator, 4);
    cache->floatBindingCount = cache->floatBindings != nullptr ? uint32_t(floatBindings.size()) : 0;
    cache->objectBindings = CopyOut(objectBindings, allocator, 4);
    cache->objectBindingCount = cache->objectBindings != nullptr ? uint32_t(objectBindings.size()) : 0;
    cache->transformBindings = CopyOut(transformBindings, allocator, 4);
    cache->transformBindingCount = cache->transformBindings != nullptr ? uint32_t(transformBindings.size()) : 0;
    cache->animatedTransformBindingCount = std::min(animatedTransforms, cache->transformBindingCount);
    cache->constantValues = CopyOut(constantValues, allocator, 4);
    cache->constantValueCount = cache->constantValues != nullptr ? uint32_t(constantValues.size()) : 0;
    cache->animationSet = set;
    return cache;
}

void DestroyBindingCache(AnimatorBindingCache* cache, Torsade::memory::Allocator& allocator)
{
    if (cache == nullptr)
        return;
    Torsade::FreeBlock(cache->floatBindings, allocator);
    Torsade::FreeBlock(cache->objectBindings, allocator);
    Torsade::FreeBlock(cache->transformBindings, allocator);
    Torsade::FreeBlock(cache->constantValues, allocator);
    Torsade::DestroyAnimationSetBindings(cache->animationSet, allocator);
    Torsade::FreeBlock(cache, allocator);
}
} // namespace AnimatorBindings
