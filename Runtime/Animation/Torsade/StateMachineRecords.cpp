#include "Runtime/Animation/Torsade/StateMachineRecords.h"

#include <algorithm>

#include "Runtime/Animation/Torsade/BlockAllocation.h"

namespace Torsade
{
namespace
{
MotionClipList* NewMotionClipLists(uint32_t count, uint32_t leafCapacity, memory::Allocator& allocator)
{
    MotionClipList* lists = NewElements<MotionClipList>(allocator, count, 8);
    for (uint32_t i = 0; lists != nullptr && i < count; ++i)
    {
        lists[i].clipIndices = NewElements<uint32_t>(allocator, leafCapacity, 4);
        lists[i].weights = NewElements<float>(allocator, leafCapacity, 4);
        lists[i].reversed = NewElements<bool>(allocator, leafCapacity, 1);
        lists[i].mirror = NewElements<bool>(allocator, leafCapacity, 1);
        lists[i].cycleOffsets = NewElements<float>(allocator, leafCapacity, 4);
    }
    return lists;
}

void FreeMotionClipLists(MotionClipList* lists, uint32_t count, memory::Allocator& allocator)
{
    if (lists == nullptr)
        return;
    for (uint32_t i = 0; i < count; ++i)
    {
        FreeBlock(lists[i].clipIndices, allocator);
        FreeBlock(lists[i].weights, allocator);
        FreeBlock(lists[i].reversed, allocator);
        FreeBlock(lists[i].mirror, allocator);
        FreeBlock(lists[i].cycleOffsets, allocator);
    }
    FreeBlock(lists, allocator);
}
} // namespace

uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& machine)
{
    uint32_t largest = 0;
    for (const OffsetPtr<StateConstant>& state : machine.m_StateConstantArray)
    {
        if (state.IsNull())
            continue;
        for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
            if (!tree.IsNull())
                largest = std::max(largest, tree->m_NodeArray.size);
    }
    return largest;
}

StateMachineMemory* NewStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& allocator)
{
    StateMachineMemory* memory = NewBlock<StateMachineMemory>(allocator, 8);
    if (memory == nullptr)
        return nullptr;
    memory->m_CurrentStateIndex = machine.m_DefaultState;
    float* weights = NewElements<float>(allocator, machine.m_MotionSetCount, 4);
    memory->m_MotionSetCount = weights != nullptr ? machine.m_MotionSetCount : 0;
    memory->m_MotionSetAutoWeightArray.Set(weights);
    return memory;
}

void FreeStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    FreeBlock(memory->m_MotionSetAutoWeightArray.Get(), allocator);
    FreeBlock(memory, allocator);
}

BlendTreeScratchSet* NewBlendTreeScratchSet(uint32_t count, uint32_t nodeCapacity, uint32_t leafCapacity,
                                            memory::Allocator& allocator)
{
    BlendTreeScratchSet* set = NewBlock<BlendTreeScratchSet>(allocator, 8);
    if (set == nullptr)
        return nullptr;
    set->params = NewElements<BlendTreeParams*>(allocator, count, 8);
    set->leaves = NewElements<BlendTreeLeaves*>(allocator, count, 8);
    set->scratch = NewElements<BlendTreeScratch*>(allocator, count, 8);
    if (set->params == nullptr || set->leaves == nullptr || set->scratch == nullptr)
        return set;
    set->count = count;
    for (uint32_t i = 0; i < count; ++i)
    {
        set->params[i] = NewBlendTreeParams(allocator);
        set->leaves[i] = NewBlendTreeLeaves(leafCapacity, allocator);
        set->scratch[i] = NewBlendTreeScratch(nodeCapacity, allocator);
    }
    return set;
}

void FreeBlendTreeScratchSet(BlendTreeScratchSet* set, memory::Allocator& allocator)
{
    if (set == nullptr)
        return;
    for (uint32_t i = 0; i < set->count; ++i)
    {
        FreeBlendTreeParams(set->params[i], allocator);
        FreeBlendTreeLeaves(set->leaves[i], allocator);
        FreeBlendTreeScratch(set->scratch[i], allocator);
    }
    FreeBlock(set->params, allocator);
    FreeBlock(set->leaves, allocator);
    FreeBlock(set->scratch, allocator);
    FreeBlock(set, allocator);
}

StateMachineScratch* NewStateMachineScratch(const StateMachineConstant& machine, uint32_t leafCapacity,
                                            memory::Allocator& allocator)
{
    StateMachineScratch* scratch = NewBlock<StateMachineScratch>(allocator, 8);
    if (scratch != nullptr)
        scratch->blendTrees = NewBlendTreeScratchSet(machine.m_MotionSetCount, LargestBlendTreeNodeCount(machine),
                                                     leafCapacity, allocator);
    return scratch;
}

void FreeStateMachineScratch(StateMachineScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    FreeBlendTreeScratchSet(scratch->blendTrees, allocator);
    FreeBlock(scratch, allocator);
}

StateMachineResult* NewStateMachineResult(const StateMachineConstant& machine, uint32_t leafCapacity,
                                          memory::Allocator& allocator)
{
    StateMachineResult* result = NewBlock<StateMachineResult>(allocator, 8);
    if (result == nullptr)
        return nullptr;
    result->current.motionSets = NewMotionClipLists(machine.m_MotionSetCount, leafCapacity, allocator);
    result->next.motionSets = NewMotionClipLists(machine.m_MotionSetCount, leafCapacity, allocator);
    result->motionSetCount = machine.m_MotionSetCount;
    return result;
}

void FreeStateMachineResult(StateMachineResult* result, memory::Allocator& allocator)
{
    if (result == nullptr)
        return;
    FreeMotionClipLists(result->current.motionSets, result->motionSetCount, allocator);
    FreeMotionClipLists(result->next.motionSets, result->motionSetCount, allocator);
    FreeBlock(result, allocator);
}
} // namespace Torsade
