// The boot bundle's fish and cannon controllers read through the persistent manager as the player reads
// them, given their data sets by the creators, and stepped at 60 frames a second the way the game drives
// them: the fish's hit reaction and death, the cannon's fire. The fish's frame table is printed for a reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ClipSampling.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/StateMachineStep.h"
#include "Tests/Runtime/Animation/WrittenBundleTest.h"

using namespace Torsade;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

// One controller with an Animator's share of the data set, as the creators make it.
struct SteppedController
{
    AnimatorController* controller = nullptr;
    const ControllerConstant* constant = nullptr;
    const AnimationSetBindings* table = nullptr;
    memory::TorsadeAllocator allocator{kMemAnimation};
    AvatarConstant* emptyAvatar = nullptr;
    ControllerMemory* memory = nullptr;
    ControllerEvalScratch* scratch = nullptr;
    ClipEvaluationSet* sampling = nullptr;
    GotoRequest request;
    std::vector<uint8_t> triggers = std::vector<uint8_t>(8);

    bool Make(AnimatorController* loaded, const AvatarConstant* avatar)
    {
        controller = loaded;
        const AnimatorBindingCache* cache = controller != nullptr ? controller->GetBindingCache() : nullptr;
        constant = controller != nullptr ? controller->GetControllerConstant() : nullptr;
        if (cache == nullptr || constant == nullptr)
            return false;
        table = cache->animationSet;
        if (avatar == nullptr)
            avatar = emptyAvatar = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), allocator);
        memory = CreateControllerMemory(*constant, *avatar, *table, table->valueConstant, allocator);
        scratch = CreateControllerEvalScratch(*constant, *avatar, *table, table->valueConstant, allocator);
        sampling = CreateClipEvaluationSet(*table, false, allocator);
        StateMachineScratch& machineScratch = *scratch->stateMachineScratch[0];
        machineScratch.parameterConstant = constant->m_Values.Get();
        machineScratch.triggerResetFlags = reinterpret_cast<bool*>(triggers.data());
        return memory != nullptr && scratch != nullptr && sampling != nullptr;
    }
    ~SteppedController()
    {
        DestroyClipEvaluationSet(sampling, allocator);
        DestroyControllerEvalScratch(scratch, allocator);
        DestroyControllerMemory(memory, allocator);
        DestroyAvatarConstant(emptyAvatar, allocator);
    }

    const StateMachineConstant& Machine() const { return *constant->m_StateMachineArray[0]; }
    StateMachineMemory& MachineMemory() { return *memory->m_StateMachineMemory.Get()[0]; }
    StateMachineResult& Result() { return *scratch->stateMachineResults[0]; }
    void SetBool(const char* name, bool value)
    {
        const int32_t found = FindValueIndex(constant->m_Values.Get(), CRC32::Hash(name));
        ASSERT_GE(found, 0) << name;
        memory->m_Values->m_BoolValues[constant->m_Values->m_ValueArray[uint32_t(found)].m_Index] = value;
    }
    // The destination of the running transition, or "-".
    std::string NextState()
    {
        if (!MachineMemory().m_InTransition)
            return "-";
        return controller->StringFromID(Machine().m_StateConstantArray[MachineMemory().m_NextStateIndex]->m_NameID);
    }
    std::string CurrentState()
    {
        return controller->StringFromID(Machine().m_StateConstantArray[MachineMemory().m_CurrentStateIndex]->m_NameID);
    }
    void Step()
    {
        StateMachineStepInput input;
        input.deltaTime = kFrame;
        input.parameters = memory->m_Values.Get();
        input.gotoRequest = &request;
        StateMachineStep(Machine(), input, Result(), MachineMemory(), *scratch->stateMachineScratch[0], table);
    }
    // The first scale value of the side's heaviest clip, sampled at its time through the cache's indices;
    // 0 when the side plays nothing that animates a scale.
    float SampledScale(const StateBlendResult& side)
    {
        const MotionClipList& list = side.motionSets[0];
        if (list.count == 0)
            return 0.0f;
        const uint32_t heaviest = uint32_t(std::max_element(list.weights, list.weights + list.count) - list.weights);
        const uint32_t clip = list.clipIndices[heaviest];
        const AnimationSetClip& entry = table->clips[clip];
        if (entry.muscleClip == nullptr || entry.scaleIndices == nullptr || entry.scaleIndices[0] < 0)
            return 0.0f;
        const ClipMuscleConstant& muscle = *entry.muscleClip;
        const float length = muscle.m_StopTime - muscle.m_StartTime;
        const float time = muscle.m_StartTime + std::clamp(side.normalizedTime, 0.0f, 1.0f) * length;
        SampleClip(*muscle.m_Clip, time, *sampling->caches[clip], *sampling->output);
        return sampling->output->values[entry.scaleIndices[0]];
    }
};

class BootControllerStep : public animtest::WrittenBundleTest<animtest::kBootBundle>
{
protected:
    void KeepClips(AnimatorController* controller)
    {
        for (const PPtr<AnimationClip>& clip : controller->GetAnimationClips())
            if (AnimationClip* loaded = clip.Get())
                m_Objects.push_back(loaded);
    }

};
} // namespace

TEST_F(BootControllerStep, TheFishSwimsFlinchesSwimsOnAndRollsOver)
{
    AnimatorController* controller = Load<AnimatorController>(2150);
    Avatar* rig = Load<Avatar>(1810);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(rig, nullptr);
    KeepClips(controller);
    SteppedController fish;
    ASSERT_TRUE(fish.Make(controller, rig->GetAvatarConstant()));

    std::vector<std::string> states;
    std::vector<int> changes;
    int hitStarted = -1, hitReachedEnd = -1;
    float smallestHitScale = 2.0f;
    std::string table = "frame  state  next   weight  time   scale\n";
    for (int frame = 0; frame < 120; ++frame)
    {
        if (frame == 30)  // the net hits it
        {
            fish.SetBool("Hit", true);
            fish.SetBool("Swim", false);
        }
        if (frame == 80)
            fish.SetBool("Die", true);
        // Which state each side of the result plays is known from before the step: a transition that
        // completes in it leaves its destination on the next side once more.
        const std::string wasCurrent = fish.CurrentState();
        const std::string wasNext = fish.NextState();
        fish.Step();
        const StateMachineResult& result = fish.Result();
        const std::string current = fish.CurrentState();
        const std::string next = fish.NextState();
        // Hit's own time: it is the next side while the transition into it runs, then the current one.
        const bool nextSideIsHit = next == "Hit" || (wasNext == "Hit" && wasCurrent != "Hit");
        const StateBlendResult* hit = nextSideIsHit ? &result.next : wasCurrent == "Hit" ? &result.current : nullptr;
        float scale = 0.0f;
        if (hit != nullptr)
        {
            if (hitStarted < 0)
                hitStarted = frame;
            scale = fish.SampledScale(*hit);
            smallestHitScale = std::min(smallestHitScale, scale);
            if (hitReachedEnd < 0 && hit->normalizedTime >= 1.0f)
            {
                hitReachedEnd = frame;
                fish.SetBool("Hit", false);  // the fish swims on once the flinch has played
                fish.SetBool("Swim", true);
            }
        }
        if (states.empty() || states.back() != current)
        {
            states.push_back(current);
            changes.push_back(frame);
        }
        char line[96];
        std::snprintf(line, sizeof(line), "%5d  %-5s  %-5s  %.3f   %.3f  %.3f\n", frame, current.c_str(), next.c_str(),
                      result.transitionWeight, result.current.normalizedTime, scale);
        table += line;
    }
    std::printf("%s", table.c_str());

    EXPECT_EQ(states, (std::vector<std::string>{"Swim", "Hit", "Swim", "Die"})) << table;
    ASSERT_EQ(changes.size(), 4u) << table;
    EXPECT_EQ(hitStarted, 30) << table;
    EXPECT_NEAR(changes[1], 36, 1) << table;  // Swim's 0.1 of a 1 s loop: six frames
    EXPECT_NEAR(float(hitReachedEnd - hitStarted) * kFrame, 0.3f, 1.5f * kFrame) << table;
    EXPECT_GT(changes[2], hitReachedEnd) << table;
    EXPECT_LE(changes[2], hitReachedEnd + 3) << table;  // Hit's 0.1 of 0.3 s: two frames
    EXPECT_NEAR(changes[3], 86, 1) << table;
    EXPECT_NEAR(smallestHitScale, 0.75f, 0.01f) << table;
}

TEST_F(BootControllerStep, TheCannonsFireReturnsToIdleAfterItsExitTime)
{
    AnimatorController* controller = Load<AnimatorController>(2151);
    ASSERT_NE(controller, nullptr);
    KeepClips(controller);
    SteppedController cannon;
    ASSERT_TRUE(cannon.Make(controller, nullptr));
    for (int frame = 0; frame < 5; ++frame)
        cannon.Step();
    EXPECT_EQ(cannon.CurrentState(), "Idle");

    // The way a script's play of "Fire" reaches the machine: a jump request by the state's name.
    cannon.request = {CRC32::Hash("Fire"), 0.0f, 0.0f, 0.0f, 0.0f};
    cannon.MachineMemory().m_ActiveGotoState = true;
    int fired = -1, idleAgain = -1;
    for (int frame = 0; frame < 60 && idleAgain < 0; ++frame)
    {
        cannon.Step();
        const std::string state = cannon.CurrentState();
        if (fired < 0 && state == "Fire")
            fired = frame;
        if (fired >= 0 && state == "Idle")
            idleAgain = frame;
    }
    EXPECT_EQ(fired, 0);
    // Fire's 0.2 s to its exit time 1, then 0.05 of it (under a frame) to blend back.
    EXPECT_NEAR(float(idleAgain - fired) * kFrame, 0.2f + 0.05f * 0.2f, 1.5f * kFrame);
    EXPECT_FALSE(cannon.MachineMemory().m_ActiveGotoState);
}
