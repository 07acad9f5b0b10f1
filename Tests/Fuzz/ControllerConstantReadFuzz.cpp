// libFuzzer target over the controller constant reader: the input is a controller's size hint and constant
// as stored. What the load check passed is used as the evaluation would use it: each layer's machine and
// motion set, each state's transitions to their destinations, tree indices and leaf infos, each tree's
// nodes in one forward pass over their children and 1D or 2D data, and each parameter's default value;
// then it is written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Runtime/Animation/ControllerHolder.h"

namespace
{
using namespace Torsade;

float WalkTree(const BlendTreeConstant& tree)
{
    std::vector<float> weights(tree.m_NodeArray.size, 0.0f);
    if (!weights.empty())
        weights[0] = 1.0f;
    float sum = 0.0f;
    for (uint32_t i = 0; i < tree.m_NodeArray.size; ++i)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
        const uint32_t n = node.m_ChildIndices.size;
        for (uint32_t c = 0; c < n; ++c)
        {
            float share = 1.0f / float(n);
            if (n != 0 && node.m_BlendType == 0)
                share = node.m_Blend1dData->m_ChildThresholdArray[c];
            else if (n != 0 && node.m_BlendType <= 3)
            {
                const Blend2dDataConstant& data = *node.m_Blend2dData;
                share = data.m_ChildPositionArray[c].x + data.m_ChildMagnitudeArray[c] +
                        data.m_ChildPairVectorArray[size_t(c) * n + c].y + data.m_ChildPairAvgMagInvArray[size_t(c) * n];
                for (uint32_t neighbor : data.m_ChildNeighborListArray[c].m_NeighborArray)
                    share += data.m_ChildPositionArray[neighbor].y;
            }
            weights[node.m_ChildIndices[c]] += weights[i] * share;
        }
        sum += weights[i];
    }
    return sum;
}

float TouchController(const ControllerConstant& controller)
{
    float sum = 0.0f;
    for (const OffsetPtr<LayerConstant>& layer : controller.m_LayerArray)
    {
        if (layer->m_StateMachineIndex == UINT32_MAX)
            continue;
        const StateMachineConstant& machine = *controller.m_StateMachineArray[layer->m_StateMachineIndex];
        const StateConstant& start = *machine.m_StateConstantArray[machine.m_DefaultState];
        const int32_t tree = start.m_BlendTreeConstantIndexArray.Get()[layer->m_StateMachineMotionSetIndex];
        sum += float(start.m_LeafInfoArray.Get()[layer->m_StateMachineMotionSetIndex].m_IndexOffset & 1u);
        if (tree != -1)
            sum += WalkTree(*start.m_BlendTreeConstantArray[size_t(tree)]);
        for (const OffsetPtr<TransitionConstant>& any : machine.m_AnyStateTransitionConstantArray)
            sum += machine.m_StateConstantArray[any->m_DestinationState]->m_Speed;
        for (const OffsetPtr<StateConstant>& state : machine.m_StateConstantArray)
        {
            for (const OffsetPtr<TransitionConstant>& transition : state->m_TransitionConstantArray)
            {
                sum += machine.m_StateConstantArray[transition->m_DestinationState]->m_CycleOffset;
                for (const OffsetPtr<ConditionConstant>& condition : transition->m_ConditionConstantArray)
                    sum += condition->m_EventThreshold;
            }
            for (const OffsetPtr<BlendTreeConstant>& each : state->m_BlendTreeConstantArray)
                sum += WalkTree(*each);
        }
    }
    const ValueArray& defaults = *controller.m_DefaultValues;
    for (const ValueConstant& value : controller.m_Values->m_ValueArray)
        switch (value.m_Type)
        {
        case 1: sum += defaults.m_FloatValues[value.m_Index]; break;
        case 3: sum += float(defaults.m_IntValues[value.m_Index] & 1); break;
        case 4:
        case 9: sum += defaults.m_BoolValues[value.m_Index] ? 1.0f : 0.0f; break;
        case 6: sum += defaults.m_PositionValues[value.m_Index].x; break;
        case 7: sum += defaults.m_QuaternionValues[value.m_Index].w; break;
        case 8: sum += defaults.m_ScaleValues[value.m_Index].z; break;
        default: break;
        }
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<UInt8> bytes(data, data + size);
    animtest::ControllerHolder holder;
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader;
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        reader.Transfer(holder, "Base");
    }
    if (holder.constant == nullptr || !CheckControllerConstant(*holder.constant).empty())
        return 0;
    volatile float sum = TouchController(*holder.constant);
    (void)sum;
    std::vector<UInt8> written;
    MemoryCacheWriter sink(written);
    BinaryWriteTransfer writer;
    writer.GetCacheWriter().InitWrite(sink);
    writer.Transfer(holder, "Base");
    writer.GetCacheWriter().CompleteWriting();
    return 0;
}
