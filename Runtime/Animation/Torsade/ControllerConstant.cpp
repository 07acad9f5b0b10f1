#include "Runtime/Animation/Torsade/ControllerConstant.h"

#include <new>
#include <vector>

#include "Runtime/Utilities/Format.h"

namespace Torsade
{
namespace
{
template <class T>
T* NewRecord(memory::Allocator& allocator, size_t alignment)
{
    void* storage = allocator.Allocate(sizeof(T), alignment < alignof(T) ? alignof(T) : alignment);
    return storage != nullptr ? new (storage) T() : nullptr;
}
} // namespace

StateConstant* NewStateConstant(memory::Allocator& allocator, size_t alignment)
{
    return NewRecord<StateConstant>(allocator, alignment);
}

BlendTreeNodeConstant* NewBlendTreeNodeConstant(memory::Allocator& allocator, size_t alignment)
{
    return NewRecord<BlendTreeNodeConstant>(allocator, alignment);
}

LayerConstant* CreateDefaultLayerConstant(memory::Allocator& allocator)
{
    return NewRecord<LayerConstant>(allocator, alignof(LayerConstant));
}

namespace
{
// The children of each node come after it and no node is reached twice: one forward pass weighs a tree.
std::string CheckBlendTree(const BlendTreeConstant& tree, const char* where)
{
    const uint32_t count = tree.m_NodeArray.size;
    std::vector<bool> reached(count, false);
    for (uint32_t i = 0; i < count; ++i)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[i].Get();
        if (node == nullptr)
            return Format("%s node %u is missing", where, i);
        const uint32_t n = node->m_ChildIndices.size;
        for (uint32_t c = 0; c < n; ++c)
        {
            const uint32_t child = node->m_ChildIndices[c];
            if (child >= count || child <= i)
                return Format("%s node %u has child %u of %u nodes, not after it", where, i, child, count);
            if (reached[child])
                return Format("%s node %u reaches child %u a second time", where, i, child);
            reached[child] = true;
        }
        if (n == 0)
            continue;
        if (node->m_BlendType == 0)
        {
            const Blend1dDataConstant* data = node->m_Blend1dData.Get();
            if (data == nullptr || data->m_ChildThresholdArray.size != n)
                return Format("%s node %u has not one m_ChildThresholdArray entry per child", where, i);
        }
        else if (node->m_BlendType <= 3)
        {
            const Blend2dDataConstant* data = node->m_Blend2dData.Get();
            const uint64_t pairs = uint64_t(n) * n;
            if (data == nullptr || data->m_ChildPositionArray.size != n || data->m_ChildMagnitudeArray.size != n ||
                data->m_ChildPairVectorArray.size != pairs || data->m_ChildPairAvgMagInvArray.size != pairs ||
                data->m_ChildNeighborListArray.size != n)
                return Format("%s node %u has m_Blend2dData arrays not sized for %u children", where, i, n);
            for (const MotionNeighborList& list : data->m_ChildNeighborListArray)
                for (uint32_t neighbor : list.m_NeighborArray)
                    if (neighbor >= n)
                        return Format("%s node %u has m_NeighborArray entry %u of %u children", where, i, neighbor, n);
        }
    }
    return std::string();
}

std::string CheckTransition(const TransitionConstant* transition, uint32_t states, const std::string& where)
{
    if (transition == nullptr)
        return where + " is missing";
    if (transition->m_DestinationState >= states)
        return Format("%s has m_DestinationState %u of %u states", where.c_str(), transition->m_DestinationState, states);
    for (const OffsetPtr<ConditionConstant>& condition : transition->m_ConditionConstantArray)
        if (condition.IsNull())
            return where + " has a missing condition";
    return std::string();
}

std::string CheckState(const StateConstant* state, uint32_t states, uint32_t motionSets, uint32_t s, uint32_t m)
{
    const std::string where = Format("state machine %u state %u", m, s);
    if (state == nullptr)
        return where + " is missing";
    if (state->m_MotionSetCount == StateConstant::kUnequalMotionSetCounts)
        return where + " stores different counts for m_BlendTreeConstantIndexArray and m_LeafInfoArray";
    if (state->m_MotionSetCount != motionSets)
        return Format("%s has %u motion sets of m_MotionSetCount %u", where.c_str(), state->m_MotionSetCount, motionSets);
    if (state->m_TransitionConstantArray.size >= kMostStateTransitions)
        return Format("%s has %u transitions (m_TransitionConstantArray)", where.c_str(), state->m_TransitionConstantArray.size);
    for (uint32_t t = 0; t < state->m_TransitionConstantArray.size; ++t)
    {
        std::string problem = CheckTransition(state->m_TransitionConstantArray[t].Get(), states,
                                              Format("%s transition %u", where.c_str(), t));
        if (!problem.empty())
            return problem;
    }
    const uint32_t trees = state->m_BlendTreeConstantArray.size;
    for (uint32_t i = 0; i < state->m_MotionSetCount; ++i)
    {
        const int32_t index = state->m_BlendTreeConstantIndexArray.Get()[i];
        if (index != -1 && (index < 0 || uint32_t(index) >= trees))
            return Format("%s motion set %u has blend tree index %d of %u", where.c_str(), i, index, trees);
    }
    for (uint32_t i = 0; i < trees; ++i)
    {
        const BlendTreeConstant* tree = state->m_BlendTreeConstantArray[i].Get();
        if (tree == nullptr)
            return Format("%s blend tree %u is missing", where.c_str(), i);
        std::string problem = CheckBlendTree(*tree, Format("%s blend tree %u", where.c_str(), i).c_str());
        if (!problem.empty())
            return problem;
    }
    return std::string();
}

std::string CheckStateMachine(const StateMachineConstant* machine, uint32_t m)
{
    if (machine == nullptr)
        return Format("state machine %u is missing", m);
    const uint32_t states = machine->m_StateConstantArray.size;
    if (machine->m_DefaultState >= states)
        return Format("state machine %u has m_DefaultState %u of %u states", m, machine->m_DefaultState, states);
    if (machine->m_AnyStateTransitionConstantArray.size >= kMostAnyStateTransitions)
        return Format("state machine %u has %u any-state transitions (m_AnyStateTransitionConstantArray)", m,
                      machine->m_AnyStateTransitionConstantArray.size);
    for (uint32_t t = 0; t < machine->m_AnyStateTransitionConstantArray.size; ++t)
    {
        std::string problem = CheckTransition(machine->m_AnyStateTransitionConstantArray[t].Get(), states,
                                              Format("state machine %u any-state transition %u", m, t));
        if (!problem.empty())
            return problem;
    }
    for (uint32_t s = 0; s < states; ++s)
    {
        std::string problem = CheckState(machine->m_StateConstantArray[s].Get(), states, machine->m_MotionSetCount, s, m);
        if (!problem.empty())
            return problem;
    }
    return std::string();
}

// How many default values the type has; known is false for a type no array holds.
uint32_t DefaultCount(const ValueArray* defaults, uint32_t type, bool& known)
{
    known = true;
    switch (type)
    {
    case 1: return defaults != nullptr ? defaults->m_FloatValues.size : 0;
    case 3: return defaults != nullptr ? defaults->m_IntValues.size : 0;
    case 4:
    case 9: return defaults != nullptr ? defaults->m_BoolValues.size : 0;
    case 6: return defaults != nullptr ? defaults->m_PositionValues.size : 0;
    case 7: return defaults != nullptr ? defaults->m_QuaternionValues.size : 0;
    case 8: return defaults != nullptr ? defaults->m_ScaleValues.size : 0;
    default: known = false; return 0;
    }
}
} // namespace

std::string CheckControllerConstant(const ControllerConstant& controller)
{
    const uint32_t machines = controller.m_StateMachineArray.size;
    for (uint32_t m = 0; m < machines; ++m)
    {
        std::string problem = CheckStateMachine(controller.m_StateMachineArray[m].Get(), m);
        if (!problem.empty())
            return problem;
    }
    for (uint32_t l = 0; l < controller.m_LayerArray.size; ++l)
    {
        const LayerConstant* layer = controller.m_LayerArray[l].Get();
        if (layer == nullptr)
            return Format("layer %u is missing", l);
        if (layer->m_StateMachineIndex == UINT32_MAX)
            continue;
        if (layer->m_StateMachineIndex >= machines)
            return Format("layer %u has m_StateMachineIndex %u of %u", l, layer->m_StateMachineIndex, machines);
        const uint32_t sets = controller.m_StateMachineArray[layer->m_StateMachineIndex]->m_MotionSetCount;
        if (layer->m_StateMachineMotionSetIndex >= sets)
            return Format("layer %u has m_StateMachineMotionSetIndex %u of %u", l, layer->m_StateMachineMotionSetIndex, sets);
    }
    if (const ValueArrayConstant* values = controller.m_Values.Get())
        for (const ValueConstant& value : values->m_ValueArray)
        {
            bool known = false;
            const uint32_t count = DefaultCount(controller.m_DefaultValues.Get(), value.m_Type, known);
            if (known && value.m_Index >= count)
                return Format("value %u of type %u has m_Index %u of %u default values", value.m_ID, value.m_Type,
                              value.m_Index, count);
        }
    return std::string();
}
} // namespace Torsade
