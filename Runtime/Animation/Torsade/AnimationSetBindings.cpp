#include "Runtime/Animation/Torsade/AnimationSetBindings.h"

#include <algorithm>

#include "Runtime/Animation/Torsade/BlendTreeRecords.h"
#include "Runtime/Animation/Torsade/BlockAllocation.h"

namespace Torsade
{
uint32_t ComputeBlendEntryCapacity(const ControllerConstant& controller)
{
    uint64_t largest = 0;
    for (const OffsetPtr<LayerConstant>& layer : controller.m_LayerArray)
    {
        if (layer.IsNull() || layer->m_StateMachineIndex >= controller.m_StateMachineArray.size)
            continue;  // -1: no state machine
        const StateMachineConstant* machine = controller.m_StateMachineArray[layer->m_StateMachineIndex].Get();
        if (machine == nullptr)
            continue;
        for (const OffsetPtr<StateConstant>& state : machine->m_StateConstantArray)
        {
            if (state.IsNull())
                continue;
            for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
                if (!tree.IsNull())
                    largest = std::max<uint64_t>(largest, CountTreeMaxLeaves(*tree));
        }
    }
    return largest == 0 ? 2 : uint32_t(std::min<uint64_t>(largest * 2, UINT32_MAX / 2));
}

AnimationSetBindings* CreateAnimationSetBindings(const ControllerConstant& controller, uint32_t clipCount,
                                                 memory::Allocator& allocator)
{
    AnimationSetBindings* bindings = NewBlock<AnimationSetBindings>(allocator, 8);
    if (bindings == nullptr)
        return nullptr;
    bindings->blendEntryCapacity = ComputeBlendEntryCapacity(controller);
    bindings->clips = NewElements<AnimationSetClip>(allocator, clipCount, 8);
    bindings->clipCount = bindings->clips != nullptr ? clipCount : 0;
    bindings->layerMasks = NewElements<ValueArrayMask*>(allocator, controller.m_LayerArray.size, 8);
    bindings->layerCount = bindings->layerMasks != nullptr ? controller.m_LayerArray.size : 0;
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    const uint32_t parameterCount = parameters != nullptr ? parameters->m_ValueArray.size : 0;
    bindings->additionalIndices = NewElements<int32_t>(allocator, parameterCount, 4);
    bindings->additionalValueCount = bindings->additionalIndices != nullptr ? parameterCount : 0;
    std::fill_n(bindings->additionalIndices, bindings->additionalValueCount, -1);
    return bindings;
}

void DestroyAnimationSetBindings(AnimationSetBindings* bindings, memory::Allocator& allocator)
{
    if (bindings == nullptr)
        return;
    for (uint32_t layer = 0; layer < bindings->layerCount; ++layer)
        DestroyValueArrayMask(bindings->layerMasks[layer], allocator);
    for (uint32_t i = 0; i < bindings->clipCount; ++i)
    {
        const AnimationSetClip& clip = bindings->clips[i];
        for (int16_t* indices : {clip.positionIndices, clip.quaternionIndices, clip.scaleIndices, clip.floatIndices,
                                 clip.intIndices})
            FreeBlock(indices, allocator);
    }
    FreeBlock(bindings->clips, allocator);
    FreeBlock(bindings->additionalIndices, allocator);
    FreeBlock(bindings->layerMasks, allocator);
    DestroyValueArrayConstant(bindings->valueConstant, allocator);
    FreeBlock(bindings, allocator);
}
} // namespace Torsade
