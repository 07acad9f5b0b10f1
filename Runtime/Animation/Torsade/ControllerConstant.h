#pragma once
// The compiled form of an animator controller: layers, state machines with their states, transitions and
// conditions, blend trees, the parameter table and the parameters' default values. One blob in the
// controller's allocator; the evaluation follows its indices unchecked, so a read constant passes
// CheckControllerConstant first.
#include <cstdint>
#include <string>

#include "Runtime/Animation/Torsade/BlobPointerArray.h"
#include "Runtime/Animation/Torsade/Float4.h"
#include "Runtime/Animation/Torsade/ValueArrayConstant.h"

namespace Torsade
{
#define TORSADE_RECORD(TYPE_NAME, STORED)                   \
    static constexpr size_t kStoredSize = STORED;           \
    static const char* GetTypeString() { return TYPE_NAME; } \
    static constexpr bool kMightContainPPtr = false;

struct HumanPoseMask
{
    uint32_t word0 = 0;
    uint32_t word1 = 0;
    TORSADE_RECORD("HumanPoseMask", 8)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
};

struct SkeletonMaskElement
{
    uint32_t m_PathHash = 0;
    float m_Weight = 0.0f;
    TORSADE_RECORD("SkeletonMaskElement", 8)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_PathHash, "m_PathHash");
        transfer.Transfer(m_Weight, "m_Weight");
    }
};

struct SkeletonMask
{
    BlobArray<SkeletonMaskElement> m_Data;
    TORSADE_RECORD("SkeletonMask", 4)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_Data, "m_Data");
    }
};

struct LayerConstant
{
    uint32_t m_StateMachineIndex = 0;
    uint32_t m_StateMachineMotionSetIndex = 0;
    HumanPoseMask m_BodyMask;
    OffsetPtr<SkeletonMask> m_SkeletonMask;
    uint32_t m_Binding = 0;
    int32_t m_LayerBlendingMode = 0;
    float m_DefaultWeight = 0.0f;
    bool m_IKPass = true;
    bool m_SyncedLayerAffectsTiming = false;
    TORSADE_RECORD("LayerConstant", 36)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_StateMachineIndex, "m_StateMachineIndex");
        transfer.Transfer(m_StateMachineMotionSetIndex, "m_StateMachineMotionSetIndex");
        transfer.Transfer(m_BodyMask, "m_BodyMask");
        TransferOffsetPtr(transfer, m_SkeletonMask, "m_SkeletonMask");
        transfer.Transfer(m_Binding, "m_Binding");
        transfer.Transfer(m_LayerBlendingMode, "(int&)m_LayerBlendingMode");
        transfer.Transfer(m_DefaultWeight, "m_DefaultWeight");
        transfer.Transfer(m_IKPass, "m_IKPass");
        transfer.Transfer(m_SyncedLayerAffectsTiming, "m_SyncedLayerAffectsTiming");
        transfer.Align();
    }
};

struct ConditionConstant
{
    uint32_t m_ConditionMode = 1;
    uint32_t m_EventID = 0;
    float m_EventThreshold = 0.0f;
    float m_ExitTime = 0.0f;
    TORSADE_RECORD("ConditionConstant", 16)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_ConditionMode, "m_ConditionMode");
        transfer.Transfer(m_EventID, "m_EventID");
        transfer.Transfer(m_EventThreshold, "m_EventThreshold");
        transfer.Transfer(m_ExitTime, "m_ExitTime");
    }
};

struct TransitionConstant
{
    BlobArray<OffsetPtr<ConditionConstant>> m_ConditionConstantArray;
    uint32_t m_DestinationState = 0;
    uint32_t m_ID = 0;
    uint32_t m_UserID = 0;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_Atomic = true;
    bool m_CanTransitionToSelf = false;
    TORSADE_RECORD("TransitionConstant", 28)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobPointerArray(transfer, m_ConditionConstantArray, "m_ConditionConstantArray");
        transfer.Transfer(m_DestinationState, "m_DestinationState");
        transfer.Transfer(m_ID, "m_ID");
        transfer.Transfer(m_UserID, "m_UserID");
        transfer.Transfer(m_TransitionDuration, "m_TransitionDuration");
        transfer.Transfer(m_TransitionOffset, "m_TransitionOffset");
        transfer.Transfer(m_Atomic, "m_Atomic");
        transfer.Transfer(m_CanTransitionToSelf, "m_CanTransitionToSelf");
        transfer.Align();
    }
};

struct LeafInfoConstant
{
    BlobArray<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;
    TORSADE_RECORD("LeafInfoConstant", 8)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_IDArray, "m_IDArray");
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};

struct Vector2f
{
    float x = 0.0f;
    float y = 0.0f;
    TORSADE_RECORD("Vector2f", 8)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

// The stored type trees name this record "Blend2dDataConstant"; it holds the 1D thresholds only.
struct Blend1dDataConstant
{
    BlobArray<float> m_ChildThresholdArray;
    TORSADE_RECORD("Blend2dDataConstant", 4)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

struct MotionNeighborList
{
    BlobArray<uint32_t> m_NeighborArray;
    TORSADE_RECORD("MotionNeighborList", 4)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_NeighborArray, "m_NeighborArray");
    }
};

struct Blend2dDataConstant
{
    BlobArray<Vector2f> m_ChildPositionArray;
    BlobArray<float> m_ChildMagnitudeArray;
    BlobArray<Vector2f> m_ChildPairVectorArray;
    BlobArray<float> m_ChildPairAvgMagInvArray;
    BlobArray<MotionNeighborList> m_ChildNeighborListArray;
    TORSADE_RECORD("Blend2dDataConstant", 20)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_ChildPositionArray, "m_ChildPositionArray");
        TransferBlobArray(transfer, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        TransferBlobArray(transfer, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        TransferBlobArray(transfer, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        TransferBlobArray(transfer, m_ChildNeighborListArray, "m_ChildNeighborListArray");
    }
};

struct BlendTreeNodeConstant
{
    uint32_t m_BlendType = 0;
    uint32_t m_BlendEventID = UINT32_MAX;
    uint32_t m_BlendEventYID = UINT32_MAX;
    BlobArray<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    uint32_t m_ClipID = UINT32_MAX;
    uint32_t m_ClipIndex = UINT32_MAX;
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;
    TORSADE_RECORD("BlendTreeNodeConstant", 56)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlobArray(transfer, m_ChildIndices, "m_ChildIndices");
        TransferOffsetPtr(transfer, m_Blend1dData, "m_Blend1dData");
        TransferOffsetPtr(transfer, m_Blend2dData, "m_Blend2dData");
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_ClipIndex, "m_ClipIndex");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
    }
};

struct BlendTreeConstant
{
    BlobArray<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;
    TORSADE_RECORD("BlendTreeConstant", 4)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobPointerArray(transfer, m_NodeArray, "m_NodeArray");
    }
};

// m_BlendTreeConstantIndexArray and m_LeafInfoArray share one count, the number of motion sets. Stored,
// each carries its own; a read whose two counts differ leaves both empty and the count
// kUnequalMotionSetCounts, which the load check refuses.
struct StateConstant
{
    static constexpr uint32_t kUnequalMotionSetCounts = UINT32_MAX;

    BlobArray<OffsetPtr<TransitionConstant>> m_TransitionConstantArray;
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<int32_t> m_BlendTreeConstantIndexArray;
    OffsetPtr<LeafInfoConstant> m_LeafInfoArray;
    BlobArray<OffsetPtr<BlendTreeConstant>> m_BlendTreeConstantArray;
    uint32_t m_NameID = 0;
    uint32_t m_PathID = 0;
    uint32_t m_TagID = 0;
    float m_Speed = 1.0f;
    float m_CycleOffset = 0.0f;
    bool m_IKOnFeet = true;
    bool m_Loop = false;
    bool m_Mirror = false;
    TORSADE_RECORD("StateConstant", 40)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

struct StateMachineConstant
{
    BlobArray<OffsetPtr<StateConstant>> m_StateConstantArray;
    BlobArray<OffsetPtr<TransitionConstant>> m_AnyStateTransitionConstantArray;
    uint32_t m_DefaultState = 0;
    uint32_t m_MotionSetCount = 0;
    TORSADE_RECORD("StateMachineConstant", 16)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobPointerArray(transfer, m_StateConstantArray, "m_StateConstantArray");
        TransferBlobPointerArray(transfer, m_AnyStateTransitionConstantArray, "m_AnyStateTransitionConstantArray");
        transfer.Transfer(m_DefaultState, "m_DefaultState");
        transfer.Transfer(m_MotionSetCount, "m_MotionSetCount");
    }
};

struct ValueArray
{
    BlobArray<bool> m_BoolValues;
    BlobArray<int32_t> m_IntValues;
    BlobArray<float> m_FloatValues;
    BlobArray<float4> m_PositionValues;
    BlobArray<float4> m_QuaternionValues;
    BlobArray<float4> m_ScaleValues;
    TORSADE_RECORD("ValueArray", 24)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobArray(transfer, m_BoolValues, "m_BoolValues");
        transfer.Align();  // the bools are padded once
        TransferBlobArray(transfer, m_IntValues, "m_IntValues");
        TransferBlobArray(transfer, m_FloatValues, "m_FloatValues");
        TransferBlobArray(transfer, m_PositionValues, "m_PositionValues");
        TransferBlobArray(transfer, m_QuaternionValues, "m_QuaternionValues");
        TransferBlobArray(transfer, m_ScaleValues, "m_ScaleValues");
    }
};

struct ControllerConstant
{
    BlobArray<OffsetPtr<LayerConstant>> m_LayerArray;
    BlobArray<OffsetPtr<StateMachineConstant>> m_StateMachineArray;
    OffsetPtr<ValueArrayConstant> m_Values;
    OffsetPtr<ValueArray> m_DefaultValues;
    TORSADE_RECORD("ControllerConstant", 36)
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferBlobPointerArray(transfer, m_LayerArray, "m_LayerArray");
        TransferBlobPointerArray(transfer, m_StateMachineArray, "m_StateMachineArray");
        TransferOffsetPtr(transfer, m_Values, "m_Values");
        TransferOffsetPtr(transfer, m_DefaultValues, "m_DefaultValues");
    }
};
#undef TORSADE_RECORD

// New records with their defaults from the allocator; null when it answers null.
StateConstant* NewStateConstant(memory::Allocator& allocator, size_t alignment);
BlendTreeNodeConstant* NewBlendTreeNodeConstant(memory::Allocator& allocator, size_t alignment);
LayerConstant* CreateDefaultLayerConstant(memory::Allocator& allocator);
// The old names of stored state fields, registered once before any controller is read.
void RegisterStateConstantRenames();

// A running transition is coded as its index, 20000 + index for an any-state one and 30000 for a jump, so
// a state holds fewer than 20000 transitions and a machine fewer than 10000 any-state ones.
constexpr uint32_t kMostStateTransitions = 20000;
constexpr uint32_t kMostAnyStateTransitions = 10000;

// Why a read controller constant cannot be evaluated (the field named); empty when it is sound.
std::string CheckControllerConstant(const ControllerConstant& controller);

template <class TransferFunction>
void StateConstant::Transfer(TransferFunction& transfer)
{
    TransferBlobPointerArray(transfer, m_TransitionConstantArray, "m_TransitionConstantArray");
    BlobArray<int32_t> trees;
    BlobArray<LeafInfoConstant> leaves;
    if constexpr (TransferFunction::IsReading())
    {
        TransferBlobArray(transfer, trees, "m_BlendTreeConstantIndexArray");
        TransferBlobArray(transfer, leaves, "m_LeafInfoArray");
        m_BlendTreeConstantIndexArray.Set(trees.begin());
        m_LeafInfoArray.Set(leaves.begin());
        m_MotionSetCount = leaves.size;
        if (trees.size != leaves.size)
        {
            m_BlendTreeConstantIndexArray.Set(nullptr);
            m_LeafInfoArray.Set(nullptr);
            m_MotionSetCount = kUnequalMotionSetCounts;
        }
    }
    else
    {
        const bool stored = !m_BlendTreeConstantIndexArray.IsNull() && !m_LeafInfoArray.IsNull();
        const uint32_t count = m_MotionSetCount == kUnequalMotionSetCounts || !stored ? 0 : m_MotionSetCount;
        trees.size = leaves.size = count;
        trees.data.Set(m_BlendTreeConstantIndexArray.Get());
        leaves.data.Set(m_LeafInfoArray.Get());
        TransferBlobArray(transfer, trees, "m_BlendTreeConstantIndexArray");
        TransferBlobArray(transfer, leaves, "m_LeafInfoArray");
    }
    TransferBlobPointerArray(transfer, m_BlendTreeConstantArray, "m_BlendTreeConstantArray");
    transfer.Transfer(m_NameID, "m_NameID");
    transfer.Transfer(m_PathID, "m_PathID");
    transfer.Transfer(m_TagID, "m_TagID");
    transfer.Transfer(m_Speed, "m_Speed");
    transfer.Transfer(m_CycleOffset, "m_CycleOffset");
    transfer.Transfer(m_IKOnFeet, "m_IKOnFeet");
    transfer.Transfer(m_Loop, "m_Loop");
    transfer.Transfer(m_Mirror, "m_Mirror");
    transfer.Align();
}
} // namespace Torsade
