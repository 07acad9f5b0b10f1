// Eight job workers each run the whole prepare pass of their own Animator (the state machines stepped,
// both layers evaluated and mixed) over one shared controller constant, one shared clip table and one
// shared clip. Run under the thread sanitizer: the shared blobs are only read, and every Animator, driven
// alike, ends with the same output.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Runtime/Animation/Torsade/LayerPass.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Animation/StateMachineFixture.h"

namespace passthreads
{
using namespace Torsade;
using animtest::MachineFixture;

constexpr int kPassWorkers = 8;
constexpr int kPassFrames = 240;
constexpr uint32_t kCurves = 4;

// Two layers over one machine: the base, and an additive one at half weight.
struct SharedController
{
    MachineFixture machine;
    animtest::ValueFixture values{{{1, kFloatType}, {2, kFloatType}, {3, kPositionType}}};
    memory::ChainedAllocator allocator{4096};
    Clip clip;
    ControllerConstant controller;
    LayerConstant layers[2];
    ValueArray* defaults = nullptr;
    AvatarConstant* avatar = nullptr;
    int16_t floatIndices[2] = {0, 1};
    int16_t positionIndices[1] = {1};

    SharedController()
    {
        machine.AddState(1, 1.0f);
        machine.AddState(2, 0.5f);
        machine.AddTransition(0, 1, 0.2f, {{1, animtest::kBoolParameter, 0.0f, 0.0f}});
        machine.AddTransition(1, 0, 0.1f, {{1, animtest::kTriggerParameter, 0.0f, 0.0f}});
        machine.Finish();
        DenseClip& dense = clip.m_DenseClip;
        dense.m_FrameCount = 3;
        dense.m_CurveCount = kCurves;
        dense.m_SampleRate = 2.0f;
        float* samples = AllocateBlobArray(allocator, dense.m_SampleArray, 3 * kCurves);
        for (uint32_t i = 0; i < 3 * kCurves; ++i)
            samples[i] = float(i % 5);
        for (uint32_t c = 0; c < machine.bindings.clipCount; ++c)
        {
            AnimationSetClip& entry = machine.bindings.clips[c];
            ClipMuscleConstant& muscle = *const_cast<ClipMuscleConstant*>(entry.muscleClip);
            muscle.m_Clip.Set(&clip);
            ValueDelta* deltas = AllocateBlobArray(allocator, muscle.m_ValueArrayDelta, kCurves);
            for (uint32_t k = 0; k < kCurves; ++k)
                deltas[k] = {samples[k], samples[2 * kCurves + k]};
            entry.usedCurveCount = kCurves;
            entry.floatIndices = floatIndices;
            entry.positionIndices = positionIndices;
        }
        machine.bindings.valueConstant = values.constant;
        machine.bindings.blendEntryCapacity = 4;
        machine.bindings.layerCount = 2;
        layers[1].m_LayerBlendingMode = 1;
        layers[1].m_DefaultWeight = 0.5f;
        OffsetPtr<LayerConstant>* layerArray = AllocateBlobArray(allocator, controller.m_LayerArray, 2);
        layerArray[0].Set(&layers[0]);
        layerArray[1].Set(&layers[1]);
        AllocateBlobArray(allocator, controller.m_StateMachineArray, 1)->Set(&machine.machine);
        controller.m_Values.Set(machine.parameters.constant);
        defaults = &values.Values();
        avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
    }
};

struct PassAnimator
{
    memory::ChainedAllocator allocator{1 << 14};
    AvatarEvalInput* input = nullptr;
    AvatarEvalMemory* memory = nullptr;
    AvatarEvalScratch* scratch = nullptr;
    AvatarEvalOutput* output = nullptr;
    ClipEvaluationSet* clips = nullptr;
    ControllerBindingContext context;
    float checksum = 0.0f;

    explicit PassAnimator(const SharedController& shared)
    {
        const AnimationSetBindings& bindings = shared.machine.bindings;
        input = CreateAvatarEvalInput(*shared.avatar, allocator);
        memory = CreateAvatarEvalMemory(*shared.avatar, allocator);
        scratch = CreateAvatarEvalScratch(*shared.avatar, allocator);
        output = CreateAvatarEvalOutput(*shared.avatar, false, allocator);
        output->values = CreateValueArray(bindings.valueConstant, allocator);
        memory->m_ControllerMemory.Set(
            CreateControllerMemory(shared.controller, *shared.avatar, bindings, bindings.valueConstant, allocator));
        scratch->controllerScratch =
            CreateControllerEvalScratch(shared.controller, *shared.avatar, bindings, bindings.valueConstant, allocator);
        clips = CreateClipEvaluationSet(bindings, true, allocator);
        input->deltaTime = 1.0f / 60.0f;
        context.defaultValues = shared.defaults;
        context.avatar = shared.avatar;
        context.controller = &shared.controller;
        context.bindings = &bindings;
    }
};

struct PassJob
{
    const SharedController* shared = nullptr;
    std::unique_ptr<PassAnimator> animator;
};

void* RunPreparePass(void* userData)
{
    PassJob& job = *static_cast<PassJob*>(userData);
    PassAnimator& a = *job.animator;
    ValueArray& parameters = *a.memory->m_ControllerMemory->m_Values;
    for (int frame = 0; frame < kPassFrames; ++frame)
    {
        parameters.m_BoolValues[0] = (frame / 40) % 2 == 1;
        if (frame % 70 == 0)
            parameters.m_BoolValues[1] = true;
        StepStateMachines(*job.shared->avatar, *a.input, *a.output, *a.memory, *a.scratch, &job.shared->controller,
                          job.shared->machine.bindings);
        EvaluateLayers(a.context, *a.input, *a.output, *a.memory, *a.scratch, *a.clips);
        AdvanceAvatarX(*job.shared->avatar, *a.input, *a.output, *a.memory);
        a.checksum += a.output->values->m_FloatValues[0] + a.output->values->m_PositionValues[0].x;
    }
    return nullptr;
}
} // namespace passthreads

using namespace passthreads;

TEST(LayerPassThreads, EightWorkersRunTheirAnimatorsPreparePassOverSharedConstants)
{
    SharedController shared;
    std::vector<float> before(shared.clip.m_DenseClip.m_SampleArray.begin(), shared.clip.m_DenseClip.m_SampleArray.end());
    std::vector<PassJob> jobs(kPassWorkers);
    for (PassJob& job : jobs)
    {
        job.shared = &shared;
        job.animator = std::make_unique<PassAnimator>(shared);
    }
    JobScheduler scheduler(kPassWorkers, JobScheduler::kDefaultGroupCount);
    const int group = scheduler.BeginGroup(kPassWorkers);
    ASSERT_GE(group, 0);
    for (PassJob& job : jobs)
        ASSERT_TRUE(scheduler.SubmitJob(group, &RunPreparePass, &job, nullptr));
    scheduler.WaitForGroup(group);

    EXPECT_TRUE(std::equal(before.begin(), before.end(), shared.clip.m_DenseClip.m_SampleArray.begin()));
    for (const PassJob& job : jobs)
        EXPECT_EQ(job.animator->checksum, jobs[0].animator->checksum);
    EXPECT_NE(jobs[0].animator->checksum, 0.0f);
}
