// Controller constants: the stored layout (empty constant, padded bools, transitions, the two per-motion-set
// counts, the 1D data's stored type name), every record's defaults, and the load check's refusals, each a
// one-field change of a sound two-layer controller.
#include <functional>

#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/ControllerHolder.h"

using namespace Torsade;

namespace
{
using animtest::ControllerHolder;

template <class T>
T* Add(memory::Allocator& allocator, BlobArray<OffsetPtr<T>>& array, size_t count)
{
    AllocateBlobArray(allocator, array, count);
    for (OffsetPtr<T>& element : array)
        EnsureBlobRecord(allocator, element);
    return array[0].Get();
}

void Fill2d(memory::Allocator& allocator, BlendTreeNodeConstant& node, uint32_t type, uint32_t first)
{
    node.m_BlendType = type;
    AllocateBlobArray(allocator, node.m_ChildIndices, 2);
    node.m_ChildIndices[0] = first;
    node.m_ChildIndices[1] = first + 1;
    Blend2dDataConstant& data = *EnsureBlobRecord(allocator, node.m_Blend2dData);
    AllocateBlobArray(allocator, data.m_ChildPositionArray, 2);
    AllocateBlobArray(allocator, data.m_ChildMagnitudeArray, 2);
    AllocateBlobArray(allocator, data.m_ChildPairVectorArray, 4);
    AllocateBlobArray(allocator, data.m_ChildPairAvgMagInvArray, 4);
    AllocateBlobArray(allocator, data.m_ChildNeighborListArray, 2);
    AllocateBlobArray(allocator, data.m_ChildNeighborListArray[0].m_NeighborArray, 1);
    data.m_ChildNeighborListArray[0].m_NeighborArray[0] = 1;
}

// Two layers on one machine of two motion sets; state 0 plays a 1D tree of two clips, state 1 one tree
// with a 2D node of each type; an any-state transition and a transition of every condition mode; a bool
// and a float parameter.
void BuildSoundController(ControllerHolder& holder)
{
    memory::ChainedAllocator& a = holder.allocator;
    void* storage = a.Allocate(sizeof(ControllerConstant), 8);
    ControllerConstant& c = *(holder.constant = new (storage) ControllerConstant());
    Add(a, c.m_LayerArray, 2);
    c.m_LayerArray[1]->m_StateMachineMotionSetIndex = 1;
    StateMachineConstant& machine = *Add(a, c.m_StateMachineArray, 1);
    machine.m_MotionSetCount = 2;
    machine.m_DefaultState = 0;
    Add(a, machine.m_StateConstantArray, 2);
    Add(a, machine.m_AnyStateTransitionConstantArray, 1)->m_DestinationState = 1;
    for (uint32_t s = 0; s < 2; ++s)
    {
        StateConstant& state = *machine.m_StateConstantArray[s];
        BlobArray<int32_t> trees;
        BlobArray<LeafInfoConstant> leaves;
        AllocateBlobArray(a, trees, 2);
        AllocateBlobArray(a, leaves, 2);
        trees[0] = 0;
        trees[1] = -1;
        state.m_MotionSetCount = 2;
        state.m_BlendTreeConstantIndexArray.Set(trees.begin());
        state.m_LeafInfoArray.Set(leaves.begin());
        TransitionConstant& transition = *Add(a, state.m_TransitionConstantArray, 1);
        transition.m_DestinationState = 1 - s;
        Add(a, transition.m_ConditionConstantArray, 7);
        for (uint32_t mode = 1; mode <= 7; ++mode)
            transition.m_ConditionConstantArray[mode - 1]->m_ConditionMode = mode;
        BlendTreeConstant& tree = *Add(a, state.m_BlendTreeConstantArray, 1);
        if (s == 0)
        {
            Add(a, tree.m_NodeArray, 3);
            BlendTreeNodeConstant& root = *tree.m_NodeArray[0];
            AllocateBlobArray(a, root.m_ChildIndices, 2);
            root.m_ChildIndices[0] = 1;
            root.m_ChildIndices[1] = 2;
            AllocateBlobArray(a, EnsureBlobRecord(a, root.m_Blend1dData)->m_ChildThresholdArray, 2);
            tree.m_NodeArray[1]->m_ClipIndex = 0;
            tree.m_NodeArray[2]->m_ClipIndex = 1;
        }
        else
        {
            // Node 0 (simple directional) over 1 (freeform directional) and 2 (freeform Cartesian) over leaves.
            Add(a, tree.m_NodeArray, 7);
            Fill2d(a, *tree.m_NodeArray[0], 1, 1);
            Fill2d(a, *tree.m_NodeArray[1], 2, 3);
            Fill2d(a, *tree.m_NodeArray[2], 3, 5);
        }
    }
    ValueArrayConstant& values = *EnsureBlobRecord(a, c.m_Values);
    AllocateBlobArray(a, values.m_ValueArray, 2);
    values.m_ValueArray[0] = ValueConstant{11, 0, 4, 0};
    values.m_ValueArray[1] = ValueConstant{12, 0, 1, 0};
    ValueArray& defaults = *EnsureBlobRecord(a, c.m_DefaultValues);
    AllocateBlobArray(a, defaults.m_BoolValues, 1);
    AllocateBlobArray(a, defaults.m_FloatValues, 1);
}

std::vector<UInt8> WriteHolder(ControllerHolder& holder)
{
    return animtest::WriteRecord(holder);
}

TEST(ControllerConstant, AHolderWithoutAConstantWritesAnEmptyOne)
{
    ControllerHolder holder;
    animtest::Words expected;
    expected.UInt(0);  // the size hint
    for (int i = 0; i < 9; ++i)  // layers, machines, parameter table, six default arrays
        expected.Int(0);
    EXPECT_EQ(WriteHolder(holder), expected.data);
}

TEST(ControllerConstant, BoolDefaultsArePaddedOnceToFourBytes)
{
    const std::pair<size_t, size_t> cases[] = {{5, 4 + 5 + 3}, {4, 4 + 4}, {1, 4 + 1 + 3}};
    for (const auto& [bools, bytes] : cases)
    {
        memory::ChainedAllocator allocator(4096);
        ValueArray values;
        AllocateBlobArray(allocator, values.m_BoolValues, bools);
        EXPECT_EQ(animtest::WriteRecord(values, &allocator).size(), bytes + 5 * 4) << bools;
    }
}

TEST(ControllerConstant, AStoredBoolByteOtherThanZeroOrOneReadsAsTrue)
{
    animtest::Words stored;
    stored.Int(3).Raw("\x00\x0f\x01\x00", 4);
    for (int i = 0; i < 5; ++i)
        stored.Int(0);
    memory::ChainedAllocator allocator(4096);
    ValueArray values;
    animtest::ReadRecord(values, stored.data, &allocator);
    ASSERT_EQ(values.m_BoolValues.size, 3u);
    const UInt8* bytes = reinterpret_cast<const UInt8*>(values.m_BoolValues.begin());
    EXPECT_EQ(bytes[0] + 10 * bytes[1] + 100 * bytes[2], 110);
}

TEST(ControllerConstant, ATransitionTakesItsConditionsTwentyBytesTwoFlagsAndTwoOfPadding)
{
    for (size_t conditions : {0u, 1u, 3u})
    {
        memory::ChainedAllocator allocator(4096);
        TransitionConstant transition;
        if (conditions != 0)
            Add(allocator, transition.m_ConditionConstantArray, conditions);
        EXPECT_EQ(animtest::WriteRecord(transition, &allocator).size(), 4 + 16 * conditions + 20 + 2 + 2) << conditions;
    }
}

TEST(ControllerConstant, AStateOfTwoMotionSetsWritesTheCountTwiceAndDifferentCountsAreRefused)
{
    ControllerHolder holder;
    BuildSoundController(holder);
    StateConstant& state = *holder.constant->m_StateMachineArray[0]->m_StateConstantArray[0];
    memory::ChainedAllocator allocator(4096);
    state.m_TransitionConstantArray.Clear();
    std::vector<UInt8> bytes = animtest::WriteRecord(state, &holder.allocator);
    animtest::Words head;
    head.Int(0).Int(2).Int(0).Int(-1).Int(2);  // no transitions, 2 tree indices, 2 leaf infos ...
    ASSERT_GE(bytes.size(), head.data.size());
    EXPECT_TRUE(std::equal(head.data.begin(), head.data.end(), bytes.begin()));
    EXPECT_EQ(UInt32(bytes[20]) | UInt32(bytes[21]) << 8, 0u);  // the first leaf's ID count
    StateConstant back;
    animtest::ReadRecord(back, bytes, &allocator);
    EXPECT_EQ(back.m_MotionSetCount, 2u);
    bytes[4] = 1;  // the tree indices' count; its second entry is now read as the leaf count, so it differs
    StateConstant unequal;
    {
        animtest::LogRecorder log;
        animtest::ReadRecord(unequal, bytes, &allocator);
    }
    EXPECT_EQ(unequal.m_MotionSetCount, StateConstant::kUnequalMotionSetCounts);
}

TEST(ControllerConstant, NewRecordsHoldTheirDefaults)
{
    memory::ChainedAllocator allocator(4096);
    const StateConstant& state = *NewStateConstant(allocator, 4);
    EXPECT_EQ(state.m_Speed, 1.0f);
    EXPECT_TRUE(state.m_IKOnFeet);
    EXPECT_FALSE(state.m_Loop || state.m_Mirror);
    EXPECT_EQ(state.m_NameID + state.m_PathID + state.m_TagID + state.m_MotionSetCount, 0u);
    const BlendTreeNodeConstant& node = *NewBlendTreeNodeConstant(allocator, 4);
    EXPECT_EQ(node.m_BlendType, 0u);
    EXPECT_EQ(node.m_BlendEventID & node.m_BlendEventYID & node.m_ClipID & node.m_ClipIndex, UINT32_MAX);
    EXPECT_TRUE(node.m_Blend1dData.IsNull() && node.m_Blend2dData.IsNull());
    EXPECT_EQ(node.m_Duration, 0.0f);
    const LayerConstant& layer = *CreateDefaultLayerConstant(allocator);
    EXPECT_TRUE(layer.m_IKPass);
    EXPECT_FALSE(layer.m_SyncedLayerAffectsTiming);
    EXPECT_EQ(layer.m_BodyMask.word0 + layer.m_BodyMask.word1 + uint32_t(layer.m_LayerBlendingMode), 0u);
    EXPECT_TRUE(layer.m_SkeletonMask.IsNull());
    const TransitionConstant transition;
    EXPECT_TRUE(transition.m_Atomic);
    EXPECT_FALSE(transition.m_CanTransitionToSelf);
    const ConditionConstant condition;
    EXPECT_EQ(condition.m_ConditionMode, 1u);
    EXPECT_EQ(ValueConstant().m_Type, 10u);
    // A written default controller reads back with every pointer filled.
    ControllerHolder holder;
    ControllerHolder back;
    animtest::ReadRecord(back, WriteHolder(holder), nullptr);
    ASSERT_NE(back.constant, nullptr);
    EXPECT_FALSE(back.constant->m_Values.IsNull());
    EXPECT_FALSE(back.constant->m_DefaultValues.IsNull());
    EXPECT_EQ(CheckControllerConstant(*back.constant), "");
}

TEST(ControllerConstant, TheTypeTreeNamesTheOneDimensionalDataAsTheTwoDimensional)
{
    BlendTreeNodeConstant node;
    TypeTree root;
    TypeTreeTransfer transfer(root, 0);
    transfer.BeginTransfer("Base", "BlendTreeNodeConstant", nullptr, 0);
    node.Transfer(transfer);
    transfer.EndTransfer();
    EXPECT_EQ(root.m_Version, 2);
    ASSERT_GE(root.GetChildCount(), 6u);
    const TypeTree& oneD = root.GetChild(4);
    EXPECT_EQ(oneD.m_Name, "m_Blend1dData");
    EXPECT_EQ(oneD.m_Type, "OffsetPtr");
    ASSERT_EQ(oneD.GetChildCount(), 1u);
    EXPECT_EQ(oneD.GetChild(0).m_Type, "Blend2dDataConstant");
    EXPECT_EQ(root.GetChild(5).GetChild(0).m_Type, "Blend2dDataConstant");
}

struct ControllerMutation
{
    const char* what;
    const char* field;
    std::function<void(ControllerConstant&)> apply;
};

TEST(ControllerConstantCheck, RefusesEachUnsafeIndexOfASoundController)
{
    auto machine = [](ControllerConstant& c) -> StateMachineConstant& { return *c.m_StateMachineArray[0]; };
    auto state = [machine](ControllerConstant& c, uint32_t s) -> StateConstant& {
        return *machine(c).m_StateConstantArray[s];
    };
    auto node = [state](ControllerConstant& c, uint32_t s, uint32_t n) -> BlendTreeNodeConstant& {
        return *state(c, s).m_BlendTreeConstantArray[0]->m_NodeArray[n];
    };
    const ControllerMutation mutations[] = {
        {"a layer's machine past the machines", "m_StateMachineIndex", [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineIndex = 1; }},
        {"a layer's motion set past the sets", "m_StateMachineMotionSetIndex", [](ControllerConstant& c) { c.m_LayerArray[1]->m_StateMachineMotionSetIndex = 2; }},
        {"a default state past the states", "m_DefaultState", [machine](ControllerConstant& c) { machine(c).m_DefaultState = 2; }},
        {"a destination past the states", "m_DestinationState", [state](ControllerConstant& c) { state(c, 1).m_TransitionConstantArray[0]->m_DestinationState = 2; }},
        {"an any-state destination past the states", "any-state transition 0 has m_DestinationState", [machine](ControllerConstant& c) { machine(c).m_AnyStateTransitionConstantArray[0]->m_DestinationState = 5; }},
        {"a tree index past the trees", "blend tree index 1", [state](ControllerConstant& c) { state(c, 0).m_BlendTreeConstantIndexArray.Get()[0] = 1; }},
        {"a tree index below -1", "blend tree index -2", [state](ControllerConstant& c) { state(c, 1).m_BlendTreeConstantIndexArray.Get()[1] = -2; }},
        {"motion sets other than the machine's", "m_MotionSetCount", [machine](ControllerConstant& c) { machine(c).m_MotionSetCount = 3; }},
        {"a child past the nodes", "child 9", [node](ControllerConstant& c) { node(c, 0, 0).m_ChildIndices[1] = 9; }},
        {"a child before its parent", "child 1", [node](ControllerConstant& c) { node(c, 1, 2).m_ChildIndices[0] = 1; }},
        {"a child reached twice", "a second time", [node](ControllerConstant& c) { node(c, 1, 1).m_ChildIndices[0] = 2; }},
        {"thresholds not one per child", "m_ChildThresholdArray", [node](ControllerConstant& c) { node(c, 0, 0).m_Blend1dData->m_ChildThresholdArray.size = 1; }},
        {"pair vectors not n squared", "m_Blend2dData", [node](ControllerConstant& c) { node(c, 1, 1).m_Blend2dData->m_ChildPairVectorArray.size = 2; }},
        {"positions not one per child", "m_Blend2dData", [node](ControllerConstant& c) { node(c, 1, 0).m_Blend2dData->m_ChildPositionArray.size = 1; }},
        {"a neighbour past the children", "m_NeighborArray", [node](ControllerConstant& c) { node(c, 1, 2).m_Blend2dData->m_ChildNeighborListArray[0].m_NeighborArray[0] = 2; }},
        {"a value past its defaults", "m_Index", [](ControllerConstant& c) { c.m_Values->m_ValueArray[1].m_Index = 1; }},
        {"a trigger with no bools", "m_Index", [](ControllerConstant& c) { c.m_Values->m_ValueArray[0].m_Type = 9, c.m_DefaultValues->m_BoolValues.size = 0; }},
    };
    {
        ControllerHolder sound;
        BuildSoundController(sound);
        ControllerHolder back;
        animtest::ReadRecord(back, WriteHolder(sound), nullptr);
        ASSERT_NE(back.constant, nullptr);
        EXPECT_EQ(CheckControllerConstant(*back.constant), "");
    }
    for (const ControllerMutation& mutation : mutations)
    {
        ControllerHolder source;
        BuildSoundController(source);
        mutation.apply(*source.constant);
        ControllerHolder back;
        animtest::ReadRecord(back, WriteHolder(source), nullptr);
        ASSERT_NE(back.constant, nullptr);
        const std::string problem = CheckControllerConstant(*back.constant);
        EXPECT_NE(problem.find(mutation.field), std::string::npos) << mutation.what << ": '" << problem << "'";
    }
}

TEST(ControllerConstantCheck, TransitionCountsWhoseCodesWouldCollideAreRefused)
{
    ControllerHolder holder;
    BuildSoundController(holder);
    StateMachineConstant& machine = *holder.constant->m_StateMachineArray[0];
    // Counts only: the check refuses before it looks at the transitions themselves.
    machine.m_AnyStateTransitionConstantArray.size = kMostAnyStateTransitions;
    EXPECT_NE(CheckControllerConstant(*holder.constant).find("10000 any-state transitions"), std::string::npos);
    machine.m_AnyStateTransitionConstantArray.size = 1;
    machine.m_StateConstantArray[1]->m_TransitionConstantArray.size = kMostStateTransitions;
    EXPECT_NE(CheckControllerConstant(*holder.constant).find("20000 transitions"), std::string::npos);
}
} // namespace
