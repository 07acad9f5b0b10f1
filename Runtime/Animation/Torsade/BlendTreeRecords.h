#pragma once
// The bound on how many leaves of a blend tree play at once, and the working records one blend tree
// evaluation fills: its parameters, its weighted leaves and its per-node scratch.
#include <cstdint>

#include "Runtime/Animation/Torsade/ControllerConstant.h"

namespace Torsade
{
struct BlendTreeParams
{
    const ValueArrayConstant* parameterConstant = nullptr;
    const ValueArray* parameterValues = nullptr;
};

struct BlendTreeLeaf
{
    float weight = 0.0f;
    uint32_t clipID = 0;
    bool reversed = false;
    bool mirror = false;
    float cycleOffset = 0.0f;
};

struct BlendTreeLeaves
{
    BlendTreeLeaf* entries = nullptr;
    uint32_t capacity = 0;
    float duration = 0.0f;
};

struct BlendTreeChildVector
{
    float x = 0.0f;
    float y = 0.0f;
};

struct BlendTreeScratch
{
    float* nodeWeights = nullptr;
    float* childWeights = nullptr;
    int32_t* childIndices = nullptr;
    BlendTreeChildVector* childVectors = nullptr;
};

// Leaves that can weigh at once: 0 for a tree without nodes, else the root's count. A 1D node allows the
// largest of its own leaf, its first child's count and the sums of two neighbouring children's counts;
// other nodes their own leaf plus all children's. One backward pass: children follow their parents.
uint32_t CountTreeMaxLeaves(const BlendTreeConstant& tree);
uint32_t CountNodeMaxLeaves(const BlendTreeConstant& tree, uint32_t node);

BlendTreeParams* NewBlendTreeParams(memory::Allocator& allocator);
void FreeBlendTreeParams(BlendTreeParams* params, memory::Allocator& allocator);
BlendTreeLeaves* NewBlendTreeLeaves(uint32_t capacity, memory::Allocator& allocator);
void FreeBlendTreeLeaves(BlendTreeLeaves* leaves, memory::Allocator& allocator);
BlendTreeScratch* NewBlendTreeScratch(uint32_t nodeCount, memory::Allocator& allocator);
void FreeBlendTreeScratch(BlendTreeScratch* scratch, memory::Allocator& allocator);
} // namespace Torsade
