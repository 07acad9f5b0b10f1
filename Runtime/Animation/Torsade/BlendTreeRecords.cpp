#include "Runtime/Animation/Torsade/BlendTreeRecords.h"

#include <algorithm>
#include <vector>

#include "Runtime/Animation/Torsade/BlockAllocation.h"

namespace Torsade
{
namespace
{
// Counts of every node from the last to the first; a child index that does not follow its node (which the
// load check refuses) counts as nothing.
std::vector<uint64_t> CountAllNodes(const BlendTreeConstant& tree)
{
    const uint32_t count = tree.m_NodeArray.size;
    std::vector<uint64_t> counts(count, 0);
    for (uint32_t k = count; k-- > 0;)
    {
        const BlendTreeNodeConstant* node = tree.m_NodeArray[k].Get();
        if (node == nullptr)
            continue;
        const uint64_t own = node->m_ClipID != UINT32_MAX ? 1 : 0;
        auto child = [&](uint32_t position) -> uint64_t {
            const uint32_t index = node->m_ChildIndices[position];
            return index > k && index < count ? counts[index] : 0;
        };
        const uint32_t children = node->m_ChildIndices.size;
        uint64_t total = own;
        if (node->m_BlendType != 0)
        {
            for (uint32_t c = 0; c < children; ++c)
                total += child(c);
        }
        else
        {
            if (children > 0)
                total = std::max(total, child(0));
            for (uint32_t c = 0; c + 1 < children; ++c)
                total = std::max(total, child(c) + child(c + 1));
        }
        counts[k] = std::min<uint64_t>(total, UINT32_MAX);
    }
    return counts;
}
} // namespace

uint32_t CountTreeMaxLeaves(const BlendTreeConstant& tree)
{
    return tree.m_NodeArray.size == 0 ? 0 : CountNodeMaxLeaves(tree, 0);
}

uint32_t CountNodeMaxLeaves(const BlendTreeConstant& tree, uint32_t node)
{
    if (node >= tree.m_NodeArray.size)
        return 0;
    return uint32_t(CountAllNodes(tree)[node]);
}

BlendTreeParams* NewBlendTreeParams(memory::Allocator& allocator)
{
    return NewBlock<BlendTreeParams>(allocator, 8);
}

void FreeBlendTreeParams(BlendTreeParams* params, memory::Allocator& allocator)
{
    FreeBlock(params, allocator);
}

BlendTreeLeaves* NewBlendTreeLeaves(uint32_t capacity, memory::Allocator& allocator)
{
    BlendTreeLeaves* leaves = NewBlock<BlendTreeLeaves>(allocator, 8);
    if (leaves == nullptr)
        return nullptr;
    leaves->entries = NewElements<BlendTreeLeaf>(allocator, capacity, 4);
    leaves->capacity = leaves->entries != nullptr ? capacity : 0;
    return leaves;
}

void FreeBlendTreeLeaves(BlendTreeLeaves* leaves, memory::Allocator& allocator)
{
    if (leaves == nullptr)
        return;
    FreeBlock(leaves->entries, allocator);
    FreeBlock(leaves, allocator);
}

BlendTreeScratch* NewBlendTreeScratch(uint32_t nodeCount, memory::Allocator& allocator)
{
    BlendTreeScratch* scratch = NewBlock<BlendTreeScratch>(allocator, 8);
    if (scratch == nullptr)
        return nullptr;
    scratch->nodeWeights = NewElements<float>(allocator, nodeCount, 4);
    scratch->childWeights = NewElements<float>(allocator, nodeCount, 4);
    scratch->childIndices = NewElements<int32_t>(allocator, nodeCount, 4);
    scratch->childVectors = NewElements<BlendTreeChildVector>(allocator, nodeCount, 4);
    return scratch;
}

void FreeBlendTreeScratch(BlendTreeScratch* scratch, memory::Allocator& allocator)
{
    if (scratch == nullptr)
        return;
    FreeBlock(scratch->nodeWeights, allocator);
    FreeBlock(scratch->childWeights, allocator);
    FreeBlock(scratch->childIndices, allocator);
    FreeBlock(scratch->childVectors, allocator);
    FreeBlock(scratch, allocator);
}
} // namespace Torsade
