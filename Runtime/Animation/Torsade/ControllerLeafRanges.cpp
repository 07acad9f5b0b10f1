#include "Runtime/Animation/Torsade/ControllerLeafRanges.h"

#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Utilities/Format.h"

namespace Torsade
{
namespace
{
uint64_t CountLeafNodes(const BlendTreeConstant* tree)
{
    uint64_t leaves = 0;
    if (tree != nullptr)
        for (const OffsetPtr<BlendTreeNodeConstant>& node : tree->m_NodeArray)
            leaves += !node.IsNull() && node->m_ClipID != UINT32_MAX ? 1 : 0;
    return leaves;
}
} // namespace

std::string CheckControllerLeafRanges(const ControllerConstant& controller, uint32_t clipCount)
{
    for (uint32_t m = 0; m < controller.m_StateMachineArray.size; ++m)
    {
        const StateMachineConstant* machine = controller.m_StateMachineArray[m].Get();
        if (machine == nullptr)
            continue;
        for (uint32_t s = 0; s < machine->m_StateConstantArray.size; ++s)
        {
            const StateConstant* state = machine->m_StateConstantArray[s].Get();
            if (state == nullptr || state->m_MotionSetCount == StateConstant::kUnequalMotionSetCounts)
                continue;
            for (uint32_t i = 0; i < state->m_MotionSetCount; ++i)
            {
                const LeafInfoConstant& leaves = state->m_LeafInfoArray.Get()[i];
                const int32_t treeIndex = state->m_BlendTreeConstantIndexArray.Get()[i];
                const BlendTreeConstant* tree =
                    treeIndex >= 0 && uint32_t(treeIndex) < state->m_BlendTreeConstantArray.size
                        ? state->m_BlendTreeConstantArray[uint32_t(treeIndex)].Get()
                        : nullptr;
                const uint64_t offset = leaves.m_IndexOffset;
                const uint64_t treeEnd = offset + CountLeafNodes(tree);
                const uint64_t idEnd = offset + leaves.m_IDArray.size;
                if (treeEnd > clipCount || idEnd > clipCount)
                    return Format("state machine %u state %u motion set %u has leaves up to %llu of %u clips", m, s,
                                  i, static_cast<unsigned long long>(treeEnd > idEnd ? treeEnd : idEnd), clipCount);
            }
        }
    }
    return std::string();
}
} // namespace Torsade
