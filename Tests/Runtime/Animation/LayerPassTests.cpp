// The layer pass over controllers put together from state machines whose states each play one clip of
// constant values: layer 0's single clip written straight into the output, a second layer never so, a
// transition's two entries weighted 1 - f and f, a layer at weight 0 that marks its values written, a layer
// without a state machine skipped, a trigger two machines test reset only after both stepped, and the
// records and defaults the pass leaves.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Runtime/Animation/Torsade/LayerEvaluation.h"
#include "Runtime/Animation/Torsade/LayerPass.h"
#include "Tests/Runtime/Animation/StateMachineFixture.h"

using namespace Torsade;

namespace
{
constexpr float kStep = 1.0f / 60.0f;

// State k of every machine plays clip k: float 0 = 10 (k + 1), float 1 unbound, position 0 = (k, 0, 0).
struct PassFixture
{
    std::vector<std::unique_ptr<animtest::MachineFixture>> machines;
    animtest::ValueFixture values{{{1, kFloatType}, {2, kFloatType}, {3, kPositionType}}};
    memory::ChainedAllocator allocator{1 << 14};
    std::vector<std::unique_ptr<Clip>> clips;
    LayerConstant layers[4];
    uint32_t layerCount = 0;
    ControllerConstant controller;
    AnimationSetBindings* bindings = nullptr;
    ValueArray* defaults = nullptr;
    AvatarConstant* avatar = nullptr;
    int16_t floatIndices[2] = {0, -1};
    int16_t positionIndices[1] = {1};
    ValueArrayMask* layerMasks[4] = {};

    AvatarEvalInput* input = nullptr;
    AvatarEvalMemory* memory = nullptr;
    AvatarEvalScratch* scratch = nullptr;
    AvatarEvalOutput* output = nullptr;
    ClipEvaluationSet* clipSet = nullptr;
    ControllerBindingContext context;

    animtest::MachineFixture& AddMachine()
    {
        machines.push_back(std::make_unique<animtest::MachineFixture>());
        return *machines.back();
    }
    LayerConstant& AddLayer(uint32_t machine, float weight = 1.0f)
    {
        LayerConstant& layer = layers[layerCount++];
        layer.m_StateMachineIndex = machine;
        layer.m_DefaultWeight = weight;
        return layer;
    }
    void Finish()
    {
        for (auto& machine : machines)
            machine->Finish();
        bindings = &machines[0]->bindings;
        for (uint32_t c = 0; c < bindings->clipCount; ++c)
        {
            clips.push_back(std::make_unique<Clip>());
            float* constants = AllocateBlobArray(allocator, clips.back()->m_ConstantClip.data, 4);
            constants[0] = 10.0f * float(c + 1);
            constants[1] = float(c);
            constants[2] = constants[3] = 0.0f;
            AnimationSetClip& entry = bindings->clips[c];
            ClipMuscleConstant& muscle = *const_cast<ClipMuscleConstant*>(entry.muscleClip);
            muscle.m_Clip.Set(clips.back().get());
            entry.usedCurveCount = 4;
            entry.floatIndices = floatIndices;
            entry.positionIndices = positionIndices;
        }
        bindings->valueConstant = values.constant;
        bindings->blendEntryCapacity = 4;
        bindings->layerCount = layerCount;
        for (uint32_t l = 0; l < layerCount; ++l)
            layerMasks[l] = &values.Mask(1);
        bindings->layerMasks = layerMasks;
        OffsetPtr<LayerConstant>* layerArray = AllocateBlobArray(allocator, controller.m_LayerArray, layerCount);
        for (size_t l = 0; l < layerCount; ++l)
            layerArray[l].Set(&layers[l]);
        OffsetPtr<StateMachineConstant>* machineArray =
            AllocateBlobArray(allocator, controller.m_StateMachineArray, machines.size());
        for (size_t m = 0; m < machines.size(); ++m)
            machineArray[m].Set(&machines[m]->machine);
        controller.m_Values.Set(machines[0]->parameters.constant);
        defaults = &values.Values();
        defaults->m_FloatValues[0] = defaults->m_FloatValues[1] = 1.0f;
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        input = CreateAvatarEvalInput(*avatar, allocator);
        memory = CreateAvatarEvalMemory(*avatar, allocator);
        scratch = CreateAvatarEvalScratch(*avatar, allocator);
        output = CreateAvatarEvalOutput(*avatar, false, allocator);
        output->values = CreateValueArray(values.constant, allocator);
        memory->m_ControllerMemory.Set(CreateControllerMemory(controller, *avatar, *bindings, values.constant, allocator));
        scratch->controllerScratch = CreateControllerEvalScratch(controller, *avatar, *bindings, values.constant, allocator);
        clipSet = CreateClipEvaluationSet(*bindings, true, allocator);
        input->deltaTime = kStep;
        input->gotoRequests = AllocateBlobArray(allocator, gotoArray, layerCount);
        context.defaultValues = defaults;
        context.avatar = avatar;
        context.controller = &controller;
        context.bindings = bindings;
    }
    void Step()
    {
        StepStateMachines(*avatar, *input, *output, *memory, *scratch, &controller, *bindings);
        EvaluateLayers(context, *input, *output, *memory, *scratch, *clipSet);
    }
    ValueArray& Parameters() { return *memory->m_ControllerMemory->m_Values; }
    StateMachineMemory& Machine(uint32_t m) { return *memory->m_ControllerMemory->m_StateMachineMemory.Get()[m]; }
    BlobArray<GotoRequest> gotoArray;
};
} // namespace

TEST(LayerPass, LayerZerosSingleClipGoesStraightToTheOutputAndTheUnboundValueTakesItsDefault)
{
    PassFixture pass;
    animtest::MachineFixture& machine = pass.AddMachine();
    machine.AddState(1, 1.0f);
    pass.AddLayer(0);
    pass.AddLayer(0);
    pass.Finish();
    pass.Step();
    EXPECT_EQ(pass.output->values->m_FloatValues[0], 10.0f);
    EXPECT_EQ(pass.output->values->m_FloatValues[1], 1.0f) << "unanimated: the default";
    EXPECT_EQ(pass.output->values->m_PositionValues[0], float4(0, 0, 0, 0));
    EXPECT_EQ(pass.scratch->controllerScratch->clipRecordCount, 2u);

    bool fully = false;
    ValueArray& layerValues = *pass.scratch->controllerScratch->layerValues;
    EXPECT_EQ(EvaluateLayer(pass.context, *pass.input, 0, layerValues, *pass.memory, *pass.scratch, pass.output,
                            *pass.clipSet, fully), 1u);
    EXPECT_TRUE(fully);
    EXPECT_EQ(EvaluateLayer(pass.context, *pass.input, 1, layerValues, *pass.memory, *pass.scratch, nullptr,
                            *pass.clipSet, fully), 1u);
    EXPECT_FALSE(fully) << "only layer 0 writes the output directly";
    EXPECT_EQ(layerValues.m_FloatValues[0], 10.0f);
}

TEST(LayerPass, ATransitionBlendsItsTwoStatesByTheBlendFactor)
{
    PassFixture pass;
    animtest::MachineFixture& machine = pass.AddMachine();
    machine.AddState(1, 1.0f);
    machine.AddState(2, 1.0f);
    machine.AddTransition(0, 1, 0.5f, {{1, animtest::kBoolParameter, 0.0f, 0.0f}});
    pass.AddLayer(0);
    pass.Finish();
    pass.Step();
    pass.Parameters().m_BoolValues[0] = true;
    for (int frame = 0; frame < 10; ++frame)
        pass.Step();
    const StateMachineResult& result = *pass.scratch->controllerScratch->stateMachineResults[0];
    const float f = result.transitionWeight;
    ASSERT_GT(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    const BlendEntrySet& entries = *pass.scratch->controllerScratch->blendEntries;
    EXPECT_FLOAT_EQ(entries.weights[0], 1.0f - f);
    EXPECT_FLOAT_EQ(entries.weights[1], f);
    EXPECT_NEAR(pass.output->values->m_FloatValues[0], 10.0f * (1.0f - f) + 20.0f * f, 1e-4f);
    EXPECT_NEAR(pass.output->values->m_PositionValues[0].x, f, 1e-6f);
    // The transition keeps its snapshot of the blended values.
    const BlendingState& snapshot = pass.memory->m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray.Get()[0];
    EXPECT_NEAR(snapshot.m_DynamicValuesBlending->m_FloatValues[0], pass.output->values->m_FloatValues[0], 1e-5f);
}

TEST(LayerPass, WeightZeroMarksWrittenAMachinelessLayerIsSkippedAndAHalfOverrideBlendsFromTheDefault)
{
    PassFixture pass;
    animtest::MachineFixture& machine = pass.AddMachine();
    machine.AddState(1, 1.0f);
    pass.AddLayer(0);
    pass.AddLayer(UINT32_MAX);
    pass.AddLayer(0, 0.0f);
    pass.Finish();
    // Layer 0 may not write float 0, so the override layers meet it unwritten.
    pass.layerMasks[0]->m_FloatValues[0] = 0;
    pass.Step();
    EXPECT_EQ(pass.output->values->m_FloatValues[0], 1.0f) << "weight 0 leaves the default";
    EXPECT_EQ(pass.scratch->controllerScratch->unwrittenMask->m_FloatValues[0], 0) << "but marks it written";
    EXPECT_EQ(pass.scratch->controllerScratch->clipRecordCount, 2u) << "the machineless layer samples nothing";

    pass.memory->m_ControllerMemory->m_LayerWeights.Get()[2] = 0.5f;
    pass.Step();
    EXPECT_FLOAT_EQ(pass.output->values->m_FloatValues[0], 1.0f + 0.5f * (10.0f - 1.0f));
}

TEST(LayerPass, ATriggerTwoMachinesTestIsResetOnlyAfterBothStepped)
{
    PassFixture pass;
    for (int m = 0; m < 2; ++m)
    {
        animtest::MachineFixture& machine = pass.AddMachine();
        machine.AddState(1, 1.0f);
        machine.AddState(2, 1.0f);
        // The first machine's transition takes no time, so it completes, consuming the trigger, in the
        // step that starts it; the second one's starts there too, testing the trigger after the first.
        machine.AddTransition(0, 1, m == 0 ? 0.0f : 0.2f, {{1, animtest::kTriggerParameter, 0.0f, 0.0f}});
        pass.AddLayer(uint32_t(m));
    }
    pass.Finish();
    pass.Step();
    pass.Parameters().m_BoolValues[1] = true;
    pass.Step();
    EXPECT_EQ(pass.Machine(0).m_CurrentStateIndex, 1u);
    EXPECT_TRUE(pass.Machine(1).m_InTransition) << "the later machine still saw the trigger";
    EXPECT_FALSE(pass.Parameters().m_BoolValues[1]) << "consumed";
}
