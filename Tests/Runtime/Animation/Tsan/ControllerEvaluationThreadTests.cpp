// Eight job workers evaluate Animators side by side over one shared state machine, one shared parameter
// constant and one shared clip: each job steps its own Animators' memories, samples the clips they list into
// its own buffers and blends the samples into its own value arrays. Run under the thread sanitizer: the
// shared records are only read, and hold the same words afterwards.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Animation/Torsade/ClipSampling.h"
#include "Runtime/Animation/Torsade/ValueArrayBlending.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Tests/Runtime/Animation/StateMachineFixture.h"

namespace
{
using namespace Torsade;
using animtest::MachineFixture;

constexpr int kWorkers = 8;
constexpr int kAnimatorsPerJob = 4;
constexpr int kFrames = 240;

uint32_t Bits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// A clip of four streamed curves keyed every 0.1 s for 2 s, and two dense ones.
struct SharedClip
{
    memory::ChainedAllocator allocator{4096};
    Clip clip;

    SharedClip()
    {
        std::vector<uint32_t> words;
        for (int frame = 0; frame <= 20; ++frame)
        {
            words.push_back(Bits(frame == 20 ? std::numeric_limits<float>::infinity() : 0.1f * float(frame)));
            words.push_back(frame == 20 ? 0 : 4);
            for (uint32_t curve = 0; frame != 20 && curve < 4; ++curve)
                words.insert(words.end(), {curve, Bits(0.0f), Bits(0.0f), Bits(1.0f), Bits(float(frame + curve))});
        }
        std::copy(words.begin(), words.end(), AllocateBlobArray(allocator, clip.m_StreamedClip.data, words.size()));
        clip.m_StreamedClip.curveCount = 4;
        DenseClip& dense = clip.m_DenseClip;
        dense.m_FrameCount = 8;
        dense.m_CurveCount = 2;
        dense.m_SampleRate = 4.0f;
        float* samples = AllocateBlobArray(allocator, dense.m_SampleArray, 16);
        for (int i = 0; i < 16; ++i)
            samples[i] = float(i);
    }
};

// Every word the evaluation reads of the shared records, summed.
uint64_t Fingerprint(const MachineFixture& shared, const SharedClip& clip)
{
    uint64_t sum = 0;
    auto add = [&sum](float value) { sum = sum * 31 + Bits(value); };
    for (const OffsetPtr<StateConstant>& state : shared.machine.m_StateConstantArray)
    {
        add(state->m_Speed);
        for (const OffsetPtr<TransitionConstant>& transition : state->m_TransitionConstantArray)
        {
            add(transition->m_TransitionDuration);
            for (const OffsetPtr<ConditionConstant>& condition : transition->m_ConditionConstantArray)
                add(condition->m_ExitTime + float(condition->m_ConditionMode));
        }
        for (const OffsetPtr<BlendTreeConstant>& tree : state->m_BlendTreeConstantArray)
            for (const OffsetPtr<BlendTreeNodeConstant>& node : tree->m_NodeArray)
                add(node->m_Duration + float(node->m_ClipID));
    }
    for (const ValueConstant& entry : shared.parameters.constant->m_ValueArray)
        sum = sum * 31 + entry.m_ID + entry.m_Index;
    for (uint32_t word : clip.clip.m_StreamedClip.data)
        sum = sum * 31 + word;
    for (float sample : clip.clip.m_DenseClip.m_SampleArray)
        add(sample);
    return sum;
}

struct Animator
{
    memory::ChainedAllocator allocator{4096};
    StateMachineMemory* memory = nullptr;
    StateMachineScratch* scratch = nullptr;
    StateMachineResult* result = nullptr;
    ValueArray* parameters = nullptr;
    GotoRequest request;
    bool triggers[2] = {};
    ClipSamplingState* sampling = nullptr;
    std::vector<float> samples = std::vector<float>(6);
    ValueArrayConstant* layout = nullptr;
    ValueArray* sampled[2] = {};
    ValueArray* blended = nullptr;
    ValueArrayMask* mask = nullptr;
};

struct Job
{
    const MachineFixture* shared;
    const SharedClip* clip;
    std::vector<std::unique_ptr<Animator>> animators;
    float checksum = 0.0f;
};

void* RunJob(void* userData)
{
    Job& job = *static_cast<Job*>(userData);
    const MachineFixture& shared = *job.shared;
    for (int frame = 0; frame < kFrames; ++frame)
        for (size_t a = 0; a < job.animators.size(); ++a)
        {
            Animator& animator = *job.animators[a];
            animator.parameters->m_BoolValues[0] = (frame / 30 + a) % 2 == 0;
            animator.parameters->m_BoolValues[1] = frame % 50 == 0;
            StateMachineStepInput input;
            input.deltaTime = 1.0f / 60.0f;
            input.parameters = animator.parameters;
            input.gotoRequest = &animator.request;
            StateMachineStep(shared.machine, input, *animator.result, *animator.memory, *animator.scratch,
                             &shared.bindings);
            for (bool& trigger : animator.triggers)
                trigger = false;
            // Both sides sampled from the one shared clip into the Animator's own arrays, then blended.
            const StateBlendResult* sides[] = {&animator.result->current, &animator.result->next};
            for (int side = 0; side < 2; ++side)
            {
                ClipValueBuffer buffer{animator.samples.data()};
                SampleClip(job.clip->clip, 2.0f * sides[side]->normalizedTime, *animator.sampling, buffer);
                std::copy(animator.samples.begin(), animator.samples.end(), animator.sampled[side]->m_FloatValues.begin());
            }
            const ValueArray* inputs[] = {animator.sampled[0], animator.sampled[1]};
            const float weight = animator.result->transitionWeight;
            const float weights[] = {1.0f - weight, weight};
            BlendValueArrays(nullptr, *animator.blended, inputs, weights, 2, *animator.mask);
            job.checksum += animator.blended->m_FloatValues[0];
        }
    return nullptr;
}

TEST(ControllerEvaluationThreads, EightWorkersEvaluateTheirOwnAnimatorsOverSharedConstants)
{
    MachineFixture shared;
    shared.AddState(1, 1.0f);
    shared.AddState(2, 0.5f, -1.0f);
    shared.AddState(3, 2.0f);
    shared.AddTransition(0, 1, 0.2f, {{5, 0, 0.0f, 0.75f}});
    shared.AddTransition(1, 2, 0.1f, {{1, animtest::kBoolParameter, 0.0f, 0.0f}});
    shared.AddTransition(2, 0, 0.0f, {{2, animtest::kBoolParameter, 0.0f, 0.0f}});
    shared.AddTransition(MachineFixture::kNoState, 0, 0.3f, {{1, animtest::kTriggerParameter, 0.0f, 0.0f}});
    shared.Finish();
    SharedClip clip;
    const uint64_t before = Fingerprint(shared, clip);

    std::vector<ValueConstant> floats;
    for (uint32_t i = 0; i < 6; ++i)
        floats.push_back({i, 0, kFloatType, i});
    std::vector<Job> jobs(kWorkers);
    for (Job& job : jobs)
    {
        job.shared = &shared;
        job.clip = &clip;
        for (int a = 0; a < kAnimatorsPerJob; ++a)
        {
            auto animator = std::make_unique<Animator>();
            memory::Allocator& allocator = animator->allocator;
            animator->memory = NewStateMachineMemory(shared.machine, allocator);
            animator->scratch = NewStateMachineScratch(shared.machine, 4, allocator);
            animator->result = NewStateMachineResult(shared.machine, 4, allocator);
            animator->scratch->parameterConstant = shared.parameters.constant;
            animator->scratch->triggerResetFlags = animator->triggers;
            animator->parameters = CreateValueArray(shared.parameters.constant, allocator);
            animator->sampling = NewClipSamplingState(clip.clip, 6, allocator);
            animator->layout = CreateValueArrayConstant(floats.data(), 6, allocator);
            for (ValueArray*& side : animator->sampled)
                side = CreateValueArray(animator->layout, allocator);
            animator->blended = CreateValueArray(animator->layout, allocator);
            animator->mask = CreateValueArrayMask(animator->layout, allocator);
            FillValueArrayMask(*animator->mask, 1);
            job.animators.push_back(std::move(animator));
        }
    }

    JobScheduler scheduler(kWorkers, JobScheduler::kDefaultGroupCount);
    const int group = scheduler.BeginGroup(kWorkers);
    ASSERT_GE(group, 0);
    for (Job& job : jobs)
        ASSERT_TRUE(scheduler.SubmitJob(group, &RunJob, &job, nullptr));
    scheduler.WaitForGroup(group);

    EXPECT_EQ(Fingerprint(shared, clip), before);
    // Animators in the same position of every job were driven alike: they agree exactly.
    for (const Job& job : jobs)
        EXPECT_EQ(job.checksum, jobs[0].checksum);
    EXPECT_NE(jobs[0].checksum, 0.0f);
}
} // namespace
