// The state machine step: conditions (exit times inside a loop and across it, parameters of every type,
// types a mode cannot read), transitions started, blended, completed and interrupted, jumps by name, and
// times that scripts or stored memories hand in as NaN or infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Tests/Runtime/Animation/StateMachineFixture.h"

using namespace Torsade;
using animtest::MachineFixture;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

ConditionConstant ExitTime(float exit) { return {5, 0, 0.0f, exit}; }
ConditionConstant On(uint32_t mode, uint32_t parameter, float threshold = 0.0f) { return {mode, parameter, threshold, 0.0f}; }
} // namespace

TEST(TorsadeStateMachineStep, ConditionsPassOnlyWhenEveryOneHolds)
{
    using namespace animtest;
    MachineFixture fixture;
    ValueArray& values = fixture.parameters.Values();
    values.m_BoolValues[0] = true;    // bool parameter
    values.m_BoolValues[1] = true;    // trigger parameter
    values.m_FloatValues[0] = 0.75f;  // float parameter
    values.m_IntValues[0] = 3;        // int parameter
    struct Case
    {
        const char* what;
        std::vector<ConditionConstant> conditions;
        float previous, current;
        bool passes;
        float overshoot;
    } cases[] = {
        {"exit 0.4 inside 0.3..0.5", {ExitTime(0.4f)}, 0.3f, 0.5f, true, 0.1f},
        {"exit at the current time", {ExitTime(0.5f)}, 0.3f, 0.5f, true, 0.0f},
        {"exit at the previous time", {ExitTime(0.3f)}, 0.3f, 0.5f, false, 0.0f},
        {"exit 0.97 across the loop", {ExitTime(0.97f)}, 0.95f, 1.05f, true, 0.08f},
        {"exit 0.1 not reached across the loop", {ExitTime(0.1f)}, 0.95f, 1.05f, false, 0.0f},
        {"exit 0.9 over 0.8..1.1", {ExitTime(0.9f)}, 0.8f, 1.1f, true, 0.2f},
        {"exit 0.9 in the second loop", {ExitTime(0.9f)}, 1.85f, 1.95f, true, 0.05f},
        {"exit 2.5 inside 2.4..2.6", {ExitTime(2.5f)}, 2.4f, 2.6f, true, 0.1f},
        {"exit 2.5 after 2.3..2.4", {ExitTime(2.5f)}, 2.3f, 2.4f, false, 0.0f},
        {"exit against a NaN time", {ExitTime(0.5f)}, 0.3f, kNaN, false, 0.0f},
        {"exit NaN", {ExitTime(kNaN)}, 0.3f, 0.5f, false, 0.0f},
        {"bool set", {On(1, kBoolParameter)}, 0, 0, true, 0},
        {"bool not clear", {On(2, kBoolParameter)}, 0, 0, false, 0},
        {"trigger set", {On(1, kTriggerParameter)}, 0, 0, true, 0},
        {"float above", {On(3, kFloatParameter, 0.5f)}, 0, 0, true, 0},
        {"float not below", {On(4, kFloatParameter, 0.5f)}, 0, 0, false, 0},
        {"int above as a float", {On(3, kIntParameter, 2.5f)}, 0, 0, true, 0},
        {"int equals 3.0", {On(6, kIntParameter, 3.0f)}, 0, 0, true, 0},
        {"int does not equal 3.5", {On(6, kIntParameter, 3.5f)}, 0, 0, false, 0},
        {"int differs from 3.5", {On(7, kIntParameter, 3.5f)}, 0, 0, true, 0},
        {"greater on a bool", {On(3, kBoolParameter, -1.0f)}, 0, 0, false, 0},
        {"if on an int", {On(1, kIntParameter)}, 0, 0, false, 0},
        {"if-not on a float", {On(2, kFloatParameter)}, 0, 0, false, 0},
        {"equals on a float", {On(6, kFloatParameter, 0.75f)}, 0, 0, false, 0},
        {"differs on a bool", {On(7, kBoolParameter, 5.0f)}, 0, 0, false, 0},
        {"missing parameter", {On(1, 99)}, 0, 0, false, 0},
        {"mode 0", {On(0, kBoolParameter)}, 0, 0, false, 0},
        {"mode 8", {On(8, kBoolParameter)}, 0, 0, false, 0},
        {"no conditions", {}, 0.3f, 0.5f, false, 0},
        {"all hold", {On(1, kBoolParameter), ExitTime(0.4f)}, 0.3f, 0.5f, true, 0.1f},
        {"the second fails", {ExitTime(0.4f), On(2, kBoolParameter)}, 0.3f, 0.5f, false, 0.1f},
    };
    fixture.AddState(1, 0.0f);
    for (const Case& c : cases)
    {
        TransitionConstant& transition = fixture.AddTransition(0, 0, 0.0f, c.conditions);
        ConditionVerdict verdict;
        const ConditionContext context{&values, c.current, c.previous};
        EXPECT_EQ(EvaluateConditions(transition, context, verdict, fixture.parameters.constant), c.passes) << c.what;
        EXPECT_EQ(verdict.passed, c.passes) << c.what;
        EXPECT_NEAR(verdict.overshoot, c.overshoot, 1e-5f) << c.what;
    }
}

TEST(TorsadeStateMachineStep, AStateWithoutMotionAdvancesByTheDeltaAndOneOfSpeedZeroStandsStill)
{
    MachineFixture fixture;
    fixture.AddState(1, 0.0f, 2.0f);
    fixture.AddState(2, 2.0f, 0.0f);
    fixture.AddState(3, 2.0f, -4.0f);
    fixture.Finish();
    fixture.Step(0.1f);
    EXPECT_FLOAT_EQ(fixture.result->current.normalizedTime, 0.1f);
    EXPECT_EQ(fixture.memory->m_CurrentStateDuration, 0.0f);
    EXPECT_EQ(fixture.memory->m_MotionSetAutoWeightArray.Get()[0], 0.0f);  // nothing plays

    for (uint32_t state : {1u, 2u})
    {
        fixture.memory->m_CurrentStateIndex = state;
        fixture.memory->m_CurrentStatePreviousTime = 0.25f;
        fixture.Step(0.1f);
        const MotionClipList& clips = fixture.result->current.motionSets[0];
        ASSERT_EQ(clips.count, 1u);
        EXPECT_EQ(clips.clipIndices[0], state);
        EXPECT_EQ(clips.reversed[0], state == 2) << state;
        EXPECT_EQ(fixture.memory->m_MotionSetAutoWeightArray.Get()[0], 1.0f);
    }
    // Speed -4 over a 2 s clip: 0.5 s, played reversed, time forward.
    EXPECT_FLOAT_EQ(fixture.result->current.normalizedTime, 0.25f + 0.1f / 0.5f);
    fixture.memory->m_CurrentStateIndex = 1;
    fixture.memory->m_CurrentStatePreviousTime = 0.25f;
    fixture.Step(0.1f);
    EXPECT_EQ(fixture.result->current.normalizedTime, 0.25f);
    EXPECT_EQ(fixture.memory->m_CurrentStateDuration, 0.0f);
}

TEST(TorsadeStateMachineStep, AnExitTimeTransitionStartsWithItsOvershootAndCompletesIntoItsDestination)
{
    MachineFixture fixture;
    fixture.AddState(1, 1.0f);
    fixture.AddState(2, 2.0f);
    fixture.AddTransition(0, 1, 0.25f, {ExitTime(0.4f)});
    fixture.Finish();
    fixture.Step(0.3f);
    EXPECT_FALSE(fixture.memory->m_InTransition);
    fixture.Step(0.2f);  // 0.3 -> 0.5 passes 0.4 by 0.1
    ASSERT_TRUE(fixture.memory->m_InTransition);
    EXPECT_NEAR(fixture.memory->m_TransitionTime, 0.4f, 1e-5f);
    EXPECT_NEAR(fixture.result->transitionWeight, 0.4f, 1e-5f);
    // The destination starts at its offset plus the overshoot's seconds in its own time: 0.1 s of 2 s.
    EXPECT_NEAR(fixture.result->next.normalizedTime, 0.05f, 1e-5f);
    EXPECT_EQ(fixture.result->next.motionSets[0].count, 1u);
    EXPECT_FALSE(fixture.memory->m_ActiveGotoState);
    EXPECT_EQ(fixture.memory->m_MotionSetAutoWeightArray.Get()[0], 1.0f);  // both sides play

    fixture.Step(0.1f);
    EXPECT_NEAR(fixture.memory->m_TransitionTime, 0.8f, 1e-5f);
    EXPECT_NEAR(fixture.result->next.normalizedTime, 0.1f, 1e-5f);
    fixture.Step(0.1f);
    EXPECT_FALSE(fixture.memory->m_InTransition);
    EXPECT_EQ(fixture.memory->m_CurrentStateIndex, 1u);
    EXPECT_EQ(fixture.result->transitionWeight, 1.0f);
    EXPECT_NEAR(fixture.memory->m_CurrentStatePreviousTime, 0.15f, 1e-5f);
    EXPECT_EQ(fixture.memory->m_CurrentStateDuration, 2.0f);
}

TEST(TorsadeStateMachineStep, ZeroDurationCompletesAtOnceAndSelfTransitionsNeedPermission)
{
    MachineFixture fixture;
    fixture.AddState(1, 1.0f);
    fixture.AddState(2, 1.0f);
    TransitionConstant& self = fixture.AddTransition(0, 0, 0.0f, {On(1, animtest::kTriggerParameter)});
    fixture.AddTransition(0, 1, 0.0f, {On(1, animtest::kTriggerParameter)});
    fixture.Finish();
    fixture.values->m_BoolValues[1] = true;
    fixture.Step(0.1f);  // the self transition holds but may not run: the next one does, and completes
    EXPECT_EQ(fixture.memory->m_CurrentStateIndex, 1u);
    EXPECT_FALSE(fixture.memory->m_InTransition);
    EXPECT_EQ(fixture.result->transitionWeight, 1.0f);
    EXPECT_TRUE(fixture.triggerFlags[1]);  // the trigger it consumed is to be reset
    EXPECT_FALSE(fixture.triggerFlags[0]);

    fixture.memory->m_CurrentStateIndex = 0;
    fixture.triggerFlags[1] = false;
    self.m_CanTransitionToSelf = true;
    fixture.Step(0.1f);
    EXPECT_EQ(fixture.memory->m_CurrentStateIndex, 0u);
    EXPECT_TRUE(fixture.triggerFlags[1]);
}

TEST(TorsadeStateMachineStep, OnlyHigherPriorityTransitionsInterruptARunningOne)
{
    using animtest::kBoolParameter;
    using animtest::kFloatParameter;
    using animtest::kIntParameter;
    // Any-state transitions: 0 on the float above 1, 1 on the bool. State 0's own: 0 on the int above 5,
    // 1 on the int above 0, 2 on the int above 1. All long, so they are still running a step later.
    struct Case
    {
        const char* what;
        bool boolean;
        int32_t integer;
        float number;
        uint32_t expectedCode;
        bool interrupted;
    } cases[] = {
        {"an earlier any-state one interrupts an any-state one", true, 0, 2.0f, 20000, true},
        {"a later any-state one does not", true, 0, 2.0f, 20000, false},
        {"any any-state one interrupts a state one", true, 1, 0.0f, 20001, true},
        {"an earlier state one interrupts", false, 6, 0.0f, 0, true},
        {"a later state one does not", false, 2, 0.0f, 1, false},
    };
    const struct
    {
        bool boolean;
        int32_t integer;
        float number;
    } starts[] = {{true, 0, 0.0f}, {false, 0, 2.0f}, {false, 1, 0.0f}, {false, 1, 0.0f}, {false, 1, 0.0f}};
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        MachineFixture fixture;
        fixture.AddState(1, 1.0f);
        fixture.AddState(2, 1.0f);
        fixture.AddState(3, 1.0f);
        fixture.AddTransition(MachineFixture::kNoState, 1, 5.0f, {On(3, kFloatParameter, 1.0f)});
        fixture.AddTransition(MachineFixture::kNoState, 2, 5.0f, {On(1, kBoolParameter)});
        fixture.AddTransition(0, 1, 5.0f, {On(3, kIntParameter, 5.0f)});
        fixture.AddTransition(0, 2, 5.0f, {On(3, kIntParameter, 0.0f)});
        fixture.AddTransition(0, 1, 5.0f, {On(3, kIntParameter, 1.0f)});
        fixture.Finish();
        const Case& c = cases[i];
        fixture.values->m_BoolValues[0] = starts[i].boolean;
        fixture.values->m_IntValues[0] = starts[i].integer;
        fixture.values->m_FloatValues[0] = starts[i].number;
        fixture.Step(0.1f);
        ASSERT_TRUE(fixture.memory->m_InTransition) << c.what;
        fixture.values->m_BoolValues[0] = c.boolean;
        fixture.values->m_IntValues[0] = c.integer;
        fixture.values->m_FloatValues[0] = c.number;
        const uint32_t before = fixture.memory->m_TransitionId;
        fixture.Step(0.1f);
        EXPECT_EQ(fixture.memory->m_TransitionId, c.expectedCode) << c.what;
        EXPECT_EQ(fixture.memory->m_TransitionId != before, c.interrupted) << c.what;
        EXPECT_EQ(fixture.memory->m_InInterruptedTransition, c.interrupted) << c.what;
        EXPECT_EQ(fixture.memory->m_CurrentStateIndex, 0u) << c.what;
        if (c.interrupted)
            EXPECT_EQ(fixture.memory->m_TransitionTime, 0.0f) << c.what;
    }

    MachineFixture atomic;
    atomic.AddState(1, 1.0f);
    atomic.AddState(2, 1.0f);
    atomic.AddTransition(MachineFixture::kNoState, 1, 5.0f, {On(1, kBoolParameter)});
    atomic.AddTransition(0, 1, 5.0f, {On(3, kIntParameter, 0.0f)}).m_Atomic = true;
    atomic.Finish();
    atomic.values->m_IntValues[0] = 1;
    atomic.Step(0.1f);
    atomic.values->m_BoolValues[0] = true;
    atomic.Step(0.1f);
    EXPECT_EQ(atomic.memory->m_TransitionId, 0u);
}

TEST(TorsadeStateMachineStep, AJumpToAMissingStateStaysPendingUntilItIsFound)
{
    MachineFixture fixture;
    fixture.AddState(1, 1.0f);
    fixture.AddState(2, 2.0f);
    fixture.Finish();
    fixture.request = {77, 0.5f, 0.0f, 0.0f, 0.0f};
    fixture.memory->m_ActiveGotoState = true;
    fixture.Step(0.1f);
    EXPECT_TRUE(fixture.memory->m_ActiveGotoState);
    EXPECT_FALSE(fixture.memory->m_InTransition);

    fixture.request.stateID = 1002;  // state 2's path
    fixture.Step(0.1f);
    EXPECT_FALSE(fixture.memory->m_ActiveGotoState);
    EXPECT_FALSE(fixture.memory->m_InTransition);  // duration 0: done in the same step
    EXPECT_EQ(fixture.memory->m_CurrentStateIndex, 1u);
    EXPECT_NEAR(fixture.memory->m_CurrentStatePreviousTime, 0.5f + 0.1f / 2.0f, 1e-5f);
    EXPECT_EQ(FindState(fixture.machine, 2), 1);
    EXPECT_EQ(FindState(fixture.machine, 3), -1);
    EXPECT_EQ(GetTransition(fixture.machine, *fixture.machine.m_StateConstantArray[0], kGotoTransitionCode), nullptr);
}

TEST(TorsadeStateMachineStep, AMachineWithoutStatesWritesZeroAutoWeightsAndLeavesTheMemory)
{
    MachineFixture fixture;
    fixture.Finish();
    fixture.memory = NewStateMachineMemory(fixture.machine, fixture.allocator);
    float weight = 0.7f;
    fixture.memory->m_MotionSetCount = 1;
    fixture.memory->m_MotionSetAutoWeightArray.Set(&weight);
    fixture.memory->m_CurrentStatePreviousTime = 0.3f;
    fixture.Step(0.1f);
    EXPECT_EQ(weight, 0.0f);
    EXPECT_EQ(fixture.memory->m_CurrentStatePreviousTime, 0.3f);
}

TEST(TorsadeStateMachineStep, NonFiniteDeltasAndStoredTimesNeverReachTheMemory)
{
    MachineFixture fixture;
    fixture.AddState(1, 1.0f);
    fixture.AddState(2, 1.0f);
    fixture.AddTransition(0, 1, 0.5f, {ExitTime(0.5f)});
    fixture.Finish();
    fixture.memory->m_CurrentStatePreviousTime = kNaN;
    fixture.request = {1, kNaN, kInf, -kInf, kNaN};  // a jump to the state it is in, every time bad
    fixture.memory->m_ActiveGotoState = true;
    for (float delta : {kNaN, kInf, -kInf, 0.3f, kNaN, 0.3f, kInf, 0.3f, 0.3f})
    {
        fixture.Step(delta);
        const StateMachineMemory& memory = *fixture.memory;
        for (float value : {memory.m_CurrentStatePreviousTime, memory.m_NextStatePreviousTime,
                            memory.m_CurrentStateDuration, memory.m_NextStateDuration, memory.m_TransitionTime,
                            fixture.result->transitionWeight})
            EXPECT_TRUE(std::isfinite(value)) << delta;
    }
    EXPECT_EQ(fixture.memory->m_CurrentStateIndex, 1u);
}
