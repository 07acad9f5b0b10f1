#include "Tests/Runtime/Animation/ControllerBuilder.h"

#include <new>

#include "Runtime/Animation/Torsade/ValueArray.h"

namespace animtest
{
using namespace Torsade;

ControllerBuilder::ControllerBuilder()
{
    constant = new (allocator.Allocate(sizeof(ControllerConstant), 8)) ControllerConstant();
}

uint32_t ControllerBuilder::AddMachine(const std::vector<std::vector<TreeNode>>& stateTrees)
{
    StateMachineConstant* machine = new (allocator.Allocate(sizeof(StateMachineConstant), 8)) StateMachineConstant();
    machine->m_MotionSetCount = 1;
    AllocateBlobArray(allocator, machine->m_StateConstantArray, stateTrees.size());
    uint32_t clip = 0;
    for (size_t s = 0; s < stateTrees.size(); ++s)
    {
        StateConstant& state = *EnsureBlobRecord(allocator, machine->m_StateConstantArray[s]);
        state.m_MotionSetCount = 1;
        int32_t* treeIndex = static_cast<int32_t*>(allocator.Allocate(4, 4));
        LeafInfoConstant* leaves = new (allocator.Allocate(sizeof(LeafInfoConstant), 8)) LeafInfoConstant();
        *treeIndex = stateTrees[s].empty() ? -1 : 0;
        state.m_BlendTreeConstantIndexArray.Set(treeIndex);
        state.m_LeafInfoArray.Set(leaves);
        leaves->m_IndexOffset = clip;
        if (stateTrees[s].empty())
            continue;
        AllocateBlobArray(allocator, state.m_BlendTreeConstantArray, 1);
        BlendTreeConstant& tree = *EnsureBlobRecord(allocator, state.m_BlendTreeConstantArray[0]);
        AllocateBlobArray(allocator, tree.m_NodeArray, stateTrees[s].size());
        uint32_t leafCount = 0;
        for (size_t n = 0; n < stateTrees[s].size(); ++n)
        {
            const TreeNode& from = stateTrees[s][n];
            BlendTreeNodeConstant& node = *EnsureBlobRecord(allocator, tree.m_NodeArray[n]);
            node.m_BlendType = from.blendType;
            if (!from.children.empty())
                std::copy(from.children.begin(), from.children.end(),
                          AllocateBlobArray(allocator, node.m_ChildIndices, from.children.size()));
            if (from.leaf)
            {
                node.m_ClipID = 7000 + leafCount;
                node.m_ClipIndex = leafCount++;
            }
        }
        if (leafCount != 0)
        {
            uint32_t* ids = AllocateBlobArray(allocator, leaves->m_IDArray, leafCount);
            for (uint32_t l = 0; l < leafCount; ++l)
                ids[l] = 7000 + l;
        }
        clip += leafCount;
    }
    m_Machines.push_back(machine);
    return uint32_t(m_Machines.size() - 1);
}

LayerConstant& ControllerBuilder::AddLayer(uint32_t machine, float weight)
{
    LayerConstant* layer = CreateDefaultLayerConstant(allocator);
    layer->m_StateMachineIndex = machine;
    layer->m_DefaultWeight = weight;
    m_Layers.push_back(layer);
    return *layer;
}

void ControllerBuilder::SetParameters(const std::vector<std::pair<uint32_t, uint32_t>>& parameters,
                                      const std::vector<float>& defaults)
{
    ValueArrayConstant& values = *EnsureBlobRecord(allocator, constant->m_Values);
    ValueArray& stored = *EnsureBlobRecord(allocator, constant->m_DefaultValues);
    ValueConstant* entries = AllocateBlobArray(allocator, values.m_ValueArray, parameters.size());
    uint32_t bools = 0, floats = 0;
    for (const auto& parameter : parameters)
        (parameter.second == kFloatType ? floats : bools)++;
    bool* boolValues = AllocateBlobArray(allocator, stored.m_BoolValues, bools);
    float* floatValues = AllocateBlobArray(allocator, stored.m_FloatValues, floats);
    bools = floats = 0;
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        entries[i].m_ID = parameters[i].first;
        entries[i].m_Type = parameters[i].second;
        if (parameters[i].second == kFloatType)
        {
            entries[i].m_Index = floats;
            floatValues[floats++] = defaults[i];
        }
        else
        {
            entries[i].m_Index = bools;
            boolValues[bools++] = defaults[i] != 0.0f;
        }
    }
}

ControllerConstant& ControllerBuilder::Finish()
{
    AllocateBlobArray(allocator, constant->m_LayerArray, m_Layers.size());
    for (size_t i = 0; i < m_Layers.size(); ++i)
        constant->m_LayerArray[i].Set(m_Layers[i]);
    AllocateBlobArray(allocator, constant->m_StateMachineArray, m_Machines.size());
    for (size_t i = 0; i < m_Machines.size(); ++i)
        constant->m_StateMachineArray[i].Set(m_Machines[i]);
    return *constant;
}
} // namespace animtest
