#pragma once
// Controller constants put together in a test's own chained allocator: layers over state machines, states
// with one motion set whose blend tree is given node by node, and bool or float parameters.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Animation/Torsade/ControllerConstant.h"

namespace animtest
{
struct TreeNode
{
    uint32_t blendType = 0;
    std::vector<uint32_t> children;
    bool leaf = false;
};

struct ControllerBuilder
{
    Torsade::memory::ChainedAllocator allocator{4096};
    Torsade::ControllerConstant* constant = nullptr;

    ControllerBuilder();
    // A machine of states, each with the tree (no nodes: no tree); answers its index.
    uint32_t AddMachine(const std::vector<std::vector<TreeNode>>& stateTrees);
    // A layer over the machine (UINT32_MAX: none) with its default weight.
    Torsade::LayerConstant& AddLayer(uint32_t machine, float weight = 1.0f);
    // Parameters: (name hash, type, default as float).
    void SetParameters(const std::vector<std::pair<uint32_t, uint32_t>>& parameters, const std::vector<float>& defaults);
    // Finishes the layer and machine arrays from what was added.
    Torsade::ControllerConstant& Finish();

private:
    std::vector<Torsade::LayerConstant*> m_Layers;
    std::vector<Torsade::StateMachineConstant*> m_Machines;
};
} // namespace animtest
