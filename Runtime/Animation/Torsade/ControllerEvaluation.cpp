#include "Runtime/Animation/Torsade/ControllerEvaluation.h"

#include <algorithm>

#include "Runtime/Animation/Torsade/BlockAllocation.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ValueArrayCopy.h"

namespace Torsade
{
namespace
{
const StateMachineConstant* MachineAt(const ControllerConstant& controller, uint32_t index)
{
    return controller.m_StateMachineArray[index].Get();
}

// Leaves one state machine side can list: the Animator's clips, and never fewer than the blend entries.
uint32_t LeafCapacity(const AnimationSetBindings& bindings)
{
    return std::max(bindings.clipCount, bindings.blendEntryCapacity);
}
} // namespace

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSetBindings&, const ValueArrayConstant* values,
                                         memory::Allocator& allocator)
{
    ControllerMemory* memory = NewBlock<ControllerMemory>(allocator, 8);
    if (memory == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineArray.size;
    OffsetPtr<StateMachineMemory>* machineMemories = NewElements<OffsetPtr<StateMachineMemory>>(allocator, machines, 8);
    memory->m_StateMachineCount = machineMemories != nullptr ? machines : 0;
    memory->m_StateMachineMemory.Set(machineMemories);
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        if (const StateMachineConstant* machine = MachineAt(controller, i))
            machineMemories[i].Set(NewStateMachineMemory(*machine, allocator));

    const uint32_t layers = controller.m_LayerArray.size;
    BlendingState* blending = NewElements<BlendingState>(allocator, layers, 8);
    float* weights = NewElements<float>(allocator, layers, 4);
    memory->m_LayerCount = blending != nullptr && weights != nullptr ? layers : 0;
    memory->m_InteruptedTransitionsBlendingStateArray.Set(blending);
    memory->m_LayerWeights.Set(weights);
    const bool human = IsHumanAvatar(avatar);
    const bool motion = human || HasGenericRootMotion(avatar);
    for (uint32_t layer = 0; layer < memory->m_LayerCount; ++layer)
    {
        BlendingState& state = blending[layer];
        state.m_DynamicValuesBlending.Set(CreateValueArray(values, allocator));
        state.m_DynamicValuesBlendingMask.Set(CreateValueArrayMask(values, allocator));
        state.m_MotionBlending.Set(motion ? NewBlock<MotionTransforms>(allocator, 16) : nullptr);
        state.m_HumanPoseBlending.Set(human ? NewBlock<HumanPose>(allocator, 16) : nullptr);
        const LayerConstant* constant = controller.m_LayerArray[layer].Get();
        weights[layer] = constant != nullptr ? constant->m_DefaultWeight : 0.0f;
    }
    ValueArray* parameters = CreateValueArray(controller.m_Values.Get(), allocator);
    if (parameters != nullptr && !controller.m_DefaultValues.IsNull())
        CopyValueArrayElements(*controller.m_DefaultValues, *parameters);
    memory->m_Values.Set(parameters);
    return memory;
}

void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    OffsetPtr<StateMachineMemory>* machines = memory->m_StateMachineMemory.Get();
    for (uint32_t i = 0; i < memory->m_StateMachineCount; ++i)
        FreeStateMachineMemory(machines[i].Get(), allocator);
    FreeBlock(machines, allocator);
    BlendingState* blending = memory->m_InteruptedTransitionsBlendingStateArray.Get();
    for (uint32_t layer = 0; layer < memory->m_LayerCount; ++layer)
    {
        DestroyValueArray(blending[layer].m_DynamicValuesBlending.Get(), allocator);
        DestroyValueArrayMask(blending[layer].m_DynamicValuesBlendingMask.Get(), allocator);
        FreeBlock(blending[layer].m_MotionBlending.Get(), allocator);
        FreeBlock(blending[layer].m_HumanPoseBlending.Get(), allocator);
    }
    FreeBlock(blending, allocator);
    FreeBlock(memory->m_LayerWeights.Get(), allocator);
    DestroyValueArray(memory->m_Values.Get(), allocator);
    FreeBlock(memory, allocator);
}

BlendEntrySet* CreateBlendEntrySet(uint32_t capacity, const ValueArrayConstant* values, bool rootMotion, bool human,
                                   memory::Allocator& allocator)
{
    BlendEntrySet* entries = NewBlock<BlendEntrySet>(allocator, 8);
    if (entries == nullptr)
        return nullptr;
    entries->values = NewElements<ValueArray*>(allocator, capacity, 8);
    entries->motions = rootMotion || human ? NewElements<MotionTransforms*>(allocator, capacity, 8) : nullptr;
    entries->humanPoses = human ? NewElements<HumanPose*>(allocator, capacity, 8) : nullptr;
    entries->weights = NewElements<float>(allocator, capacity, 4);
    if (entries->values == nullptr || entries->weights == nullptr)
        return entries;
    entries->count = capacity;
    for (uint32_t i = 0; i < capacity; ++i)
    {
        entries->values[i] = CreateValueArray(values, allocator);
        if (entries->motions != nullptr)
            entries->motions[i] = NewBlock<MotionTransforms>(allocator, 16);
        if (entries->humanPoses != nullptr)
            entries->humanPoses[i] = NewBlock<HumanPose>(allocator, 16);
    }
    return entries;
}

void DestroyBlendEntrySet(BlendEntrySet* entries, memory::Allocator& allocator)
{
    if (entries == nullptr)
        return;
    for (uint32_t i = 0; i < entries->count; ++i)
    {
        DestroyValueArray(entries->values[i], allocator);
        if (entries->motions != nullptr)
            FreeBlock(entries->motions[i], allocator);
        if (entries->humanPoses != nullptr)
            FreeBlock(entries->humanPoses[i], allocator);
    }
    FreeBlock(entries->values, allocator);
    FreeBlock(entries->motions, allocator);
    FreeBlock(entries->humanPoses, allocator);
    FreeBlock(entries->weights, allocator);
    FreeBlock(entries, allocator);
}

ControllerEvalScratch* CreateControllerEvalScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                                   const AnimationSetBindings& bindings,
                                                   const ValueArrayConstant* values, memory::Allocator& allocator)
{
    ControllerEvalScratch* scratch = NewBlock<ControllerEvalScratch>(allocator, 8);
    if (scratch == nullptr)
        return nullptr;
    const uint32_t machines = controller.m_StateMachineArray.size;
    scratch->stateMachineScratch = NewElements<StateMachineScratch*>(allocator, machines, 8);
    scratch->stateMachineResults = NewElements<StateMachineResult*>(allocator, machines, 8);
    if (scratch->stateMachineScratch != nullptr && scratch->stateMachineResults != nullptr)
        scratch->stateMachineCount = machines;
    uint32_t motionSets = 0;
    for (uint32_t i = 0; i < scratch->stateMachineCount; ++i)
    {
        const StateMachineConstant* machine = MachineAt(controller, i);
        if (machine == nullptr)
            continue;
        scratch->stateMachineScratch[i] = NewStateMachineScratch(*machine, LeafCapacity(bindings), allocator);
        scratch->stateMachineResults[i] = NewStateMachineResult(*machine, LeafCapacity(bindings), allocator);
        motionSets = std::max(motionSets, machine->m_MotionSetCount);
    }
    scratch->motionSetWeights = NewElements<float>(allocator, motionSets, 4);

    const bool human = IsHumanAvatar(avatar);
    const bool rootMotion = HasGenericRootMotion(avatar);
    scratch->blendEntries = CreateBlendEntrySet(bindings.blendEntryCapacity, values, rootMotion, human, allocator);
    scratch->layerValues.Set(CreateValueArray(values, allocator));
    scratch->layerMotion.Set(human || rootMotion ? NewBlock<MotionTransforms>(allocator, 16) : nullptr);
    scratch->layerHumanPose.Set(human ? NewBlock<HumanPose>(allocator, 16) : nullptr);
    const uint64_t records = uint64_t(controller.m_LayerArray.size) * bindings.blendEntryCapacity;
    scratch->clipRecords = NewElements<ClipPlaybackRecord>(allocator, records, 4);
    scratch->clipRecordCount = scratch->clipRecords != nullptr ? uint32_t(records) : 0;
    scratch->clipRecordCapacity = scratch->clipRecordCount;
    scratch->startValues = CreateValueArray(values, allocator);
    scratch->stopValues = CreateValueArray(values, allocator);
    scratch->sampledMask = CreateValueArrayMask(values, allocator);
    scratch->layerMask = CreateValueArrayMask(values, allocator);
    scratch->unwrittenMask = CreateValueArrayMask(values, allocator);
    scratch->consumedTriggers = NewElements<uint8_t>(allocator, CountValueGroups(controller.m_Values.Get()).bools, 1);
    return scratch;
}

void DestroyControllerEvalScratch(ControllerEvalScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    for (uint32_t i = 0; i < scratch->stateMachineCount; ++i)
    {
        FreeStateMachineScratch(scratch->stateMachineScratch[i], allocator);
        FreeStateMachineResult(scratch->stateMachineResults[i], allocator);
    }
    FreeBlock(scratch->stateMachineScratch, allocator);
    FreeBlock(scratch->stateMachineResults, allocator);
    FreeBlock(scratch->motionSetWeights, allocator);
    DestroyBlendEntrySet(scratch->blendEntries, allocator);
    DestroyValueArray(scratch->layerValues.Get(), allocator);
    FreeBlock(scratch->layerMotion.Get(), allocator);
    FreeBlock(scratch->layerHumanPose.Get(), allocator);
    FreeBlock(scratch->clipRecords, allocator);
    DestroyValueArray(scratch->startValues, allocator);
    DestroyValueArray(scratch->stopValues, allocator);
    DestroyValueArrayMask(scratch->sampledMask, allocator);
    DestroyValueArrayMask(scratch->layerMask, allocator);
    DestroyValueArrayMask(scratch->unwrittenMask, allocator);
    FreeBlock(scratch->consumedTriggers, allocator);
    FreeBlock(scratch, allocator);
}

ClipEvaluationSet* CreateClipEvaluationSet(const AnimationSetBindings& bindings, bool constantClipOptimization,
                                           memory::Allocator& allocator)
{
    ClipEvaluationSet* set = NewBlock<ClipEvaluationSet>(allocator, 8);
    if (set == nullptr)
        return nullptr;
    set->caches = NewElements<ClipSamplingState*>(allocator, bindings.clipCount, 8);
    set->count = set->caches != nullptr ? bindings.clipCount : 0;
    uint64_t largest = 0;
    for (uint32_t i = 0; i < set->count; ++i)
    {
        const AnimationSetClip& clip = bindings.clips[i];
        const Clip* curves = clip.muscleClip != nullptr ? clip.muscleClip->m_Clip.Get() : nullptr;
        if (curves == nullptr)
            continue;
        const uint64_t budget = constantClipOptimization ? clip.usedCurveCount : curves->GetCurveCount();
        set->caches[i] = NewClipSamplingState(*curves, uint32_t(std::min<uint64_t>(budget, UINT32_MAX)), allocator);
        largest = std::max(largest, budget);
    }
    set->output = NewClipValueBuffer(uint32_t(std::min<uint64_t>(largest, UINT32_MAX)), allocator);
    return set;
}

void DestroyClipEvaluationSet(ClipEvaluationSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->count; ++i)
        FreeClipSamplingState(set->caches[i], allocator);
    FreeBlock(set->caches, allocator);
    FreeClipValueBuffer(set->output, allocator);
    FreeBlock(set, allocator);
}
} // namespace Torsade
