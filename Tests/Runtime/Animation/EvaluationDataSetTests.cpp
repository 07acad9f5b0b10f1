// The evaluation data set's blocks made from avatar and controller constants: blend entry capacities, what a
// generic, a rooted and a human avatar get, defaults of layer weights and parameters, poses, the inverse
// node map, leaf bounds of blend trees, and destroyers that take null.
#include <fstream>
#include <sstream>

#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/BlendTreeRecords.h"
#include "Runtime/Animation/Torsade/BlockAllocation.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/SkeletonPoseRecords.h"
#include "Runtime/Animation/Torsade/StateMachineRecords.h"
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Animation/ControllerBuilder.h"
#include "Tools/SerializedFileWriter/AnimatorControllerSource.h"
#include "Tools/SerializedFileWriter/AvatarSource.h"

using namespace Torsade;
using animtest::ControllerBuilder;
using animtest::TreeNode;

namespace
{
TreeNode Leaf()
{
    TreeNode node;
    node.leaf = true;
    return node;
}

TreeNode Blend(uint32_t type, std::vector<uint32_t> children)
{
    TreeNode node;
    node.blendType = type;
    node.children = std::move(children);
    return node;
}

// A skeleton of count nodes in a chain, with IDs from the list.
Skeleton* MakeSkeleton(memory::Allocator& allocator, const std::vector<uint32_t>& ids)
{
    Skeleton* skeleton = NewBlock<Skeleton>(allocator, 8);
    Node* nodes = NewElements<Node>(allocator, ids.size(), 4);
    uint32_t* stored = NewElements<uint32_t>(allocator, ids.size(), 4);
    for (size_t i = 0; i < ids.size(); ++i)
    {
        nodes[i].m_ParentId = int32_t(i) - 1;
        stored[i] = ids[i];
    }
    skeleton->m_Count = uint32_t(ids.size());
    skeleton->m_Node.Set(nodes);
    skeleton->m_ID.Set(stored);
    return skeleton;
}

// Every block an Animator makes, from one avatar and one controller, and all freed with the allocator.
struct DataSet
{
    memory::TorsadeAllocator allocator{kMemAnimation};
    AnimationSetBindings* bindings = nullptr;
    AvatarEvalInput* input = nullptr;
    AvatarEvalMemory* memory = nullptr;
    AvatarEvalScratch* scratch = nullptr;
    AvatarEvalOutput* output = nullptr;
    ControllerMemory* controllerMemory = nullptr;
    ControllerEvalScratch* controllerScratch = nullptr;
    ClipEvaluationSet* clips = nullptr;

    DataSet(const AvatarConstant& avatar, const ControllerConstant& controller, bool hierarchy, uint32_t clipCount = 0)
    {
        bindings = CreateAnimationSetBindings(controller, clipCount, allocator);
        input = CreateAvatarEvalInput(avatar, allocator);
        memory = CreateAvatarEvalMemory(avatar, allocator);
        scratch = CreateAvatarEvalScratch(avatar, allocator);
        output = CreateAvatarEvalOutput(avatar, hierarchy, allocator);
        controllerMemory = CreateControllerMemory(controller, avatar, *bindings, bindings->valueConstant, allocator);
        memory->m_ControllerMemory.Set(controllerMemory);
        clips = CreateClipEvaluationSet(*bindings, true, allocator);
        controllerScratch = CreateControllerEvalScratch(controller, avatar, *bindings, bindings->valueConstant, allocator);
        scratch->controllerScratch = controllerScratch;
        output->values = CreateValueArray(bindings->valueConstant, allocator);
        input->gotoRequests = NewElements<GotoRequest>(allocator, controller.m_LayerArray.size, 4);
    }
    ~DataSet()
    {
        DestroyClipEvaluationSet(clips, allocator);
        DestroyControllerEvalScratch(controllerScratch, allocator);
        DestroyAvatarEvalOutput(output, allocator);
        DestroyAvatarEvalInput(input, allocator);
        DestroyControllerMemory(controllerMemory, allocator);
        DestroyAvatarEvalMemory(memory, allocator);
        DestroyAvatarEvalScratch(scratch, allocator);
        DestroyAnimationSetBindings(bindings, allocator);
    }
};

AvatarConstant* NoAvatar(memory::Allocator& allocator)
{
    return CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
}
} // namespace

TEST(EvaluationDataSet, BlendEntryCapacityIsTwiceTheLargestLeafCountOfReachableTreesAndAtLeastTwo)
{
    struct Case
    {
        const char* what;
        std::vector<TreeNode> tree;
        bool reachable;
        uint32_t capacity;
    } cases[] = {
        {"a tree without clip leaves", {Blend(0, {1, 2}), Blend(0, {}), Blend(0, {})}, true, 2},
        {"two 1D neighbours of a three-leaf 1D row", {Blend(0, {1, 2, 3}), Leaf(), Leaf(), Leaf()}, true, 4},
        {"a 2D node sums its children", {Blend(1, {1, 2, 3}), Leaf(), Leaf(), Leaf()}, true, 6},
        {"a layer without a state machine adds nothing", {Blend(1, {1, 2, 3}), Leaf(), Leaf(), Leaf()}, false, 2},
    };
    for (const Case& c : cases)
    {
        ControllerBuilder builder;
        const uint32_t machine = builder.AddMachine({c.tree, {Leaf()}});
        builder.AddLayer(c.reachable ? machine : UINT32_MAX);
        EXPECT_EQ(ComputeBlendEntryCapacity(builder.Finish()), c.capacity) << c.what;
    }
}

TEST(EvaluationDataSet, LeafBoundsFollowTheNodeKindsAndAChainOfAHundredThousandNodesIsCountedWithoutRecursion)
{
    ControllerBuilder oneD, twoD;
    // Children counting 1, 2, 1: in 1D only neighbours play together (3), in 2D all do (4).
    const std::vector<TreeNode> shape = {Blend(0, {1, 2, 5}), Leaf(), Blend(1, {3, 4}), Leaf(), Leaf(), Leaf()};
    std::vector<TreeNode> twoDShape = shape;
    twoDShape[0].blendType = 2;
    oneD.AddMachine({shape});
    twoD.AddMachine({twoDShape});
    const BlendTreeConstant& oneTree = *oneD.Finish().m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0];
    const BlendTreeConstant& twoTree = *twoD.Finish().m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0];
    EXPECT_EQ(CountTreeMaxLeaves(oneTree), 3u);
    EXPECT_EQ(CountTreeMaxLeaves(twoTree), 4u);
    EXPECT_EQ(CountNodeMaxLeaves(oneTree, 2), 2u);

    std::vector<TreeNode> chain(100000);
    for (uint32_t i = 0; i + 1 < chain.size(); ++i)
        chain[i] = Blend(1, {i + 1});
    chain.back() = Leaf();
    ControllerBuilder deep;
    deep.AddMachine({chain});
    EXPECT_EQ(CountTreeMaxLeaves(*deep.Finish().m_StateMachineArray[0]->m_StateConstantArray[0]->m_BlendTreeConstantArray[0]),
              1u);
    BlendTreeConstant empty;
    EXPECT_EQ(CountTreeMaxLeaves(empty), 0u);
}

TEST(EvaluationDataSet, AGenericAvatarWithoutRootMotionGetsNoMotionBlendingNoEntryMotionsNoPosesAndDefaultValues)
{
    ControllerBuilder builder;
    builder.AddMachine({{Leaf()}});
    builder.AddMachine({{Leaf()}});
    builder.AddLayer(0, 1.0f);
    builder.AddLayer(1, 0.25f);
    builder.SetParameters({{11, kBoolType}, {12, kFloatType}, {13, kTriggerType}}, {1.0f, 2.5f, 0.0f});
    const ControllerConstant& controller = builder.Finish();
    memory::TorsadeAllocator allocator(kMemAnimation);
    AvatarConstant* avatar = NoAvatar(allocator);
    {
        DataSet set(*avatar, controller, true);
        ASSERT_EQ(set.controllerMemory->m_LayerCount, 2u);
        for (uint32_t layer = 0; layer < 2; ++layer)
        {
            EXPECT_TRUE(set.controllerMemory->m_InteruptedTransitionsBlendingStateArray.Get()[layer].m_MotionBlending.IsNull());
            EXPECT_TRUE(set.controllerMemory->m_InteruptedTransitionsBlendingStateArray.Get()[layer].m_HumanPoseBlending.IsNull());
        }
        EXPECT_EQ(set.controllerMemory->m_LayerWeights.Get()[0], 1.0f);
        EXPECT_EQ(set.controllerMemory->m_LayerWeights.Get()[1], 0.25f);
        const ValueArray& values = *set.controllerMemory->m_Values;
        ASSERT_EQ(values.m_BoolValues.size, 2u);
        EXPECT_TRUE(values.m_BoolValues[0]);
        EXPECT_FALSE(values.m_BoolValues[1]);
        ASSERT_EQ(values.m_FloatValues.size, 1u);
        EXPECT_EQ(values.m_FloatValues[0], 2.5f);
        EXPECT_EQ(set.controllerMemory->m_StateMachineCount, 2u);
        EXPECT_EQ(set.controllerScratch->blendEntries->count, 2u);
        EXPECT_EQ(set.controllerScratch->blendEntries->motions, nullptr);
        EXPECT_EQ(set.controllerScratch->blendEntries->humanPoses, nullptr);
        EXPECT_TRUE(set.controllerScratch->layerMotion.IsNull());
        EXPECT_EQ(set.controllerScratch->clipRecordCount, 4u);
        EXPECT_EQ(set.controllerScratch->clipRecords[3].clipIndex, UINT32_MAX);
        ASSERT_NE(set.controllerScratch->consumedTriggers, nullptr);  // one per bool or trigger
        EXPECT_EQ(set.scratch->humanPoseA, nullptr);
        EXPECT_EQ(set.scratch->rootMotionLocalPose, nullptr);
        EXPECT_EQ(set.output->skeletonPose, nullptr);
        EXPECT_EQ(set.output->motion, nullptr);
        EXPECT_EQ(set.memory->m_PivotWeight, 0.5f);
        EXPECT_TRUE(set.memory->m_FirstEval);
        EXPECT_EQ(set.input->pivotFactor, 1.0f);
    }
    DestroyAvatarConstant(avatar, allocator);
}

TEST(EvaluationDataSet, RootMotionHumansAndHierarchiesDecideTheMotionAndPoseBlocks)
{
    memory::ChainedAllocator parts(4096);
    memory::TorsadeAllocator allocator(kMemAnimation);
    Skeleton* avatarSkeleton = MakeSkeleton(parts, {0, 21, 22});
    Skeleton* rootSkeleton = MakeSkeleton(parts, {0, 22});
    Human* human = NewBlock<Human>(parts, 16);
    human->m_Skeleton.Set(MakeSkeleton(parts, {22, 99}));
    ControllerBuilder builder;
    builder.AddMachine({{Leaf()}});
    builder.AddLayer(0);
    const ControllerConstant& controller = builder.Finish();

    AvatarConstant* rooted = CreateAvatarConstant(avatarSkeleton, nullptr, nullptr, nullptr, rootSkeleton, 1, xform(),
                                                  allocator);
    ASSERT_EQ(rooted->m_RootMotionSkeletonIndexArray.size, 2u);
    EXPECT_EQ(rooted->m_RootMotionSkeletonIndexArray[1], 2);
    {
        DataSet set(*rooted, controller, true);
        EXPECT_FALSE(set.controllerMemory->m_InteruptedTransitionsBlendingStateArray->m_MotionBlending.IsNull());
        EXPECT_NE(set.controllerScratch->blendEntries->motions, nullptr);
        ASSERT_NE(set.scratch->rootMotionLocalPose, nullptr);
        EXPECT_EQ(set.scratch->rootMotionLocalPose->m_X.size, 2u);
        EXPECT_NE(set.output->motion, nullptr);
        EXPECT_EQ(set.output->skeletonPose, nullptr);  // a hierarchy and a generic avatar: no output pose
    }
    {
        DataSet flat(*rooted, controller, false);
        ASSERT_NE(flat.output->skeletonPose, nullptr);
        EXPECT_EQ(flat.output->skeletonPose->m_X.size, 3u);
    }
    AvatarConstant* person = CreateAvatarConstant(avatarSkeleton, nullptr, nullptr, human, nullptr, -1, xform(), allocator);
    ASSERT_EQ(person->m_HumanSkeletonIndexArray.size, 2u);
    EXPECT_EQ(person->m_HumanSkeletonIndexArray[0], 2);
    EXPECT_EQ(person->m_HumanSkeletonIndexArray[1], -1);
    ASSERT_EQ(person->m_HumanSkeletonReverseIndexArray.size, 3u);
    EXPECT_EQ(person->m_HumanSkeletonReverseIndexArray[2], 0);
    {
        DataSet set(*person, controller, true);
        EXPECT_NE(set.scratch->humanPoseC, nullptr);
        EXPECT_NE(set.scratch->humanPose, nullptr);
        EXPECT_NE(set.output->bodyPose, nullptr);
        EXPECT_NE(set.output->skeletonPose, nullptr);
        EXPECT_NE(set.controllerScratch->blendEntries->humanPoses, nullptr);
    }
    AvatarConstant* bodiless = CreateAvatarConstant(nullptr, nullptr, nullptr, human, nullptr, -1, xform(), allocator);
    {
        DataSet set(*bodiless, controller, true);  // a human without avatar skeleton: no poses at all
        EXPECT_EQ(set.scratch->humanPoseA, nullptr);
        EXPECT_EQ(set.scratch->humanPose, nullptr);
        EXPECT_EQ(set.scratch->rootMotionLocalPose, nullptr);
    }
    for (AvatarConstant* avatar : {rooted, person, bodiless})
        DestroyAvatarConstant(avatar, allocator);
}

TEST(EvaluationDataSet, PosesIdentityNoArrayForNoNodesTheInverseMapsHigherIndexAndDestroyersTakeNull)
{
    memory::ChainedAllocator parts(4096);
    memory::TorsadeAllocator allocator(kMemAnimation);
    SkeletonPose* none = NewSkeletonPose(*MakeSkeleton(parts, {}), allocator);
    EXPECT_EQ(none->m_X.size, 0u);
    EXPECT_TRUE(none->m_X.data.IsNull());
    FreeSkeletonPose(none, allocator);
    SkeletonPose* three = NewSkeletonPose(*MakeSkeleton(parts, {1, 2, 3}), allocator);
    EXPECT_EQ(three->m_X[2], xform());
    FreeSkeletonPose(three, allocator);

    const Skeleton& a = *MakeSkeleton(parts, {1, 2, 3, 4});
    const Skeleton& b = *MakeSkeleton(parts, {5, 6, 7});
    const int32_t map[4] = {2, -1, 2, 7};
    int32_t inverse[3] = {9, 9, 9};
    InvertIndexMap(inverse, map, a, b);
    EXPECT_EQ(inverse[0], -1);
    EXPECT_EQ(inverse[1], -1);
    EXPECT_EQ(inverse[2], 2);

    FreeSkeletonPose(nullptr, allocator);
    DestroyAnimationSetBindings(nullptr, allocator);
    DestroyClipEvaluationSet(nullptr, allocator);
    DestroyAvatarConstant(nullptr, allocator);
    DestroyAvatarEvalInput(nullptr, allocator);
    DestroyAvatarEvalMemory(nullptr, allocator);
    DestroyAvatarEvalScratch(nullptr, allocator);
    DestroyAvatarEvalOutput(nullptr, allocator);
    DestroyControllerMemory(nullptr, allocator);
    DestroyBlendEntrySet(nullptr, allocator);
    DestroyControllerEvalScratch(nullptr, allocator);
    DestroyValueArray(nullptr, allocator);
    DestroyValueArrayMask(nullptr, allocator);
    DestroyValueArrayConstant(nullptr, allocator);
    FreeStateMachineMemory(nullptr, allocator);
    FreeStateMachineScratch(nullptr, allocator);
    FreeStateMachineResult(nullptr, allocator);
    FreeClipSamplingState(nullptr, allocator);
    FreeClipValueBuffer(nullptr, allocator);
    FreeIfSet(nullptr, allocator);
}

TEST(EvaluationDataSet, NewValueArraysHoldIdentityQuaternionsUnitScalesAndMasksLeaveBoolsOut)
{
    memory::TorsadeAllocator allocator(kMemAnimation);
    const ValueConstant entries[] = {{1, 0, kQuaternionType, 0}, {2, 0, kScaleType, 0}, {3, 0, kBoolType, 0},
                                     {4, 0, kTriggerType, 1}, {5, 0, kNoValueType, 0}, {5, 0, kFloatType, 0}};
    ValueArrayConstant* constant = CreateValueArrayConstant(entries, 6, allocator);
    ValueArray* values = CreateValueArray(constant, allocator);
    EXPECT_EQ(values->m_QuaternionValues[0], float4(0, 0, 0, 1));
    EXPECT_EQ(values->m_ScaleValues[0], float4(1, 1, 1, 1));
    EXPECT_EQ(values->m_BoolValues.size, 2u);
    ValueArrayMask* mask = CreateValueArrayMask(constant, allocator);
    EXPECT_EQ(mask->m_BoolValues.size, 0u);
    FillValueArrayMask(*mask, 1);
    EXPECT_EQ(mask->m_FloatValues[0], 1);
    EXPECT_EQ(FindValueIndex(constant, 5), 4);  // the first of two
    EXPECT_EQ(FindValueIndex(constant, 77), -1);
    EXPECT_EQ(FindValueIndex(nullptr, 1), -1);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(constant, allocator);
}

// The boot bundle's fish: its rig and its controller from their text sources make a data set whose blocks
// fit them: one layer, three states, a capacity of 2 and the rig's two nodes.
TEST(EvaluationDataSet, TheBootFishRigAndControllerMakeTheirDataSet)
{
    auto read = [](const char* name) {
        std::ifstream in(std::string(ORVEL_SAMPLE_ANIMATION_DIR) + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    Avatar* rig = static_cast<Avatar*>(Object::CreateObjectByClassID(Avatar::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    AnimatorController* controller = static_cast<AnimatorController*>(
        Object::CreateObjectByClassID(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    std::string error;
    ASSERT_TRUE(BuildAvatarFromText(read("FishRig.avatar"), *rig, error)) << error;
    std::vector<int32_t> clips;
    ASSERT_TRUE(BuildAnimatorControllerFromText(read("FishController.controller"), *controller, clips, error)) << error;
    EXPECT_EQ(clips, (std::vector<int32_t>{1800, 1801, 1802}));
    ASSERT_TRUE(CheckControllerConstant(*controller->GetControllerConstant()).empty());
    {
        DataSet set(*rig->GetAvatarConstant(), *controller->GetControllerConstant(), false, 3);
        EXPECT_EQ(set.bindings->blendEntryCapacity, 2u);
        EXPECT_EQ(set.bindings->clipCount, 3u);
        EXPECT_EQ(set.controllerMemory->m_StateMachineCount, 1u);
        EXPECT_EQ(set.controllerMemory->m_StateMachineMemory.Get()[0]->m_CurrentStateIndex, 0u);
        EXPECT_EQ(set.controllerMemory->m_Values->m_BoolValues.size, 3u);
        EXPECT_TRUE(set.controllerMemory->m_Values->m_BoolValues[0]);  // "Swim" starts set
        ASSERT_NE(set.output->skeletonPose, nullptr);
        EXPECT_EQ(set.output->skeletonPose->m_X.size, 2u);
        EXPECT_EQ(set.clips->count, 3u);
        EXPECT_EQ(set.controllerScratch->stateMachineResults[0]->motionSetCount, 1u);
        EXPECT_EQ(controller->StringFromID(controller->GetControllerConstant()->m_Values->m_ValueArray[1].m_ID), "Hit");
    }
    DeleteObjectImmediately(controller);
    DeleteObjectImmediately(rig);
}
