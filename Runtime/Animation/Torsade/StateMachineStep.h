#pragma once
// One step of a layer's state machine: the current state's time advances, transitions are tested and
// started (any-state ones first), a running transition blends on and completes, and each side's weighted
// clips per motion set are written into the result. Pure: no allocation, lock or log.
#include <cstdint>

#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/StateMachineRecords.h"

namespace Torsade
{
// Transition codes kept in the memory: a state transition's index, 20000 + an any-state one's, or a jump.
constexpr uint32_t kAnyStateTransitionCode = 20000;
constexpr uint32_t kGotoTransitionCode = 30000;

struct StateMachineStepInput
{
    float deltaTime = 0.0f;  // seconds; a non-finite delta is taken as 0
    const ValueArray* parameters = nullptr;
    const float* motionSetWeights = nullptr;  // null: every motion set weighs 1
    GotoRequest* gotoRequest = nullptr;       // null: no jump can be requested
};

struct ConditionContext
{
    const ValueArray* parameters = nullptr;
    float currentTime = 0.0f;   // normalized
    float previousTime = 0.0f;  // normalized
};

struct ConditionVerdict
{
    bool passed = false;
    float overshoot = 0.0f;  // how far past its exit time the state ran, in normalized time
};

void StateMachineStep(const StateMachineConstant& machine, const StateMachineStepInput& input,
                      StateMachineResult& result, StateMachineMemory& memory, StateMachineScratch& scratch,
                      const AnimationSetBindings* clipTable);

// The first state whose path or name hash is the id; -1 when none is.
int32_t FindState(const StateMachineConstant& machine, uint32_t id);
// The transition a code names, or null (a jump, or a code past its list).
const TransitionConstant* GetTransition(const StateMachineConstant& machine, const StateConstant& state, uint32_t code);

// All conditions in order, stopping at the first false one; no conditions never pass. A condition whose
// parameter is missing, or of a type its mode cannot read, is false.
bool EvaluateConditions(const TransitionConstant& transition, const ConditionContext& context,
                        ConditionVerdict& verdict, const ValueArrayConstant* parameterConstant);

// Fills the block's clip lists from the state's blend trees; answers the state's motion duration.
float EvaluateStateMotions(const StateConstant& state, StateBlendResult& block, BlendTreeScratchSet& trees,
                           const ValueArrayConstant* parameterConstant, const StateMachineStepInput& input,
                           const AnimationSetBindings* clipTable, float factor);

// Advances the state's normalized time into the block and the memory; answers the state's duration.
float UpdateStateTime(const ValueArrayConstant* parameterConstant, const StateConstant& state,
                      const StateMachineStepInput& input, StateMachineMemory& memory, StateBlendResult& block,
                      BlendTreeScratchSet& trees, bool isCurrent, const AnimationSetBindings* clipTable);
} // namespace Torsade
