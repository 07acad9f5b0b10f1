#include "Runtime/Animation/Torsade/StateMachineStep.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Torsade/BlendTreeEvaluation.h"

namespace Torsade
{
namespace
{
enum ConditionMode : uint32_t
{
    kIfMode = 1,
    kIfNotMode = 2,
    kGreaterMode = 3,
    kLessMode = 4,
    kExitTimeMode = 5,
    kEqualsMode = 6,
    kNotEqualMode = 7,
};

float FiniteOrZero(float value) { return std::isfinite(value) ? value : 0.0f; }

// A parameter as a condition reads it: its value type and slot, or null when the constants lack it.
const ValueConstant* FindParameter(const ValueArrayConstant* constant, uint32_t id)
{
    const int32_t found = FindValueIndex(constant, id);
    return found < 0 ? nullptr : &constant->m_ValueArray[uint32_t(found)];
}

bool ReadBool(const ValueConstant& entry, const ValueArray& values, bool& value)
{
    if ((entry.m_Type != kBoolType && entry.m_Type != kTriggerType) || entry.m_Index >= values.m_BoolValues.size)
        return false;
    value = values.m_BoolValues[entry.m_Index];
    return true;
}

bool ReadInt(const ValueConstant& entry, const ValueArray& values, int32_t& value)
{
    if (entry.m_Type != kIntType || entry.m_Index >= values.m_IntValues.size)
        return false;
    value = values.m_IntValues[entry.m_Index];
    return true;
}

bool ReadNumber(const ValueConstant& entry, const ValueArray& values, float& value)
{
    int32_t integer = 0;
    if (ReadInt(entry, values, integer))
    {
        value = float(integer);
        return true;
    }
    if (entry.m_Type != kFloatType || entry.m_Index >= values.m_FloatValues.size)
        return false;
    value = values.m_FloatValues[entry.m_Index];
    return true;
}

// Whether the state's time passed exit time e on its way from previous to current, and by how much.
bool PassedExitTime(float e, float previous, float current, float& overshoot)
{
    if (e <= 1.0f)
    {
        const float pf = std::fmod(previous, 1.0f);
        float cf = std::fmod(current, 1.0f);
        bool passed = (pf > cf ? pf - 1.0f : pf) < e && e <= cf;
        if (!passed)
        {
            if (pf > cf)
                cf += 1.0f;
            passed = pf < e && e <= cf;
        }
        if (passed)
            overshoot = cf - e;
        return passed;
    }
    if (previous < e && e <= current)
    {
        overshoot = current - e;
        return true;
    }
    return false;
}

bool EvaluateCondition(const ConditionConstant& condition, const ConditionContext& context,
                       const ValueArrayConstant* parameterConstant, float& overshoot)
{
    const uint32_t mode = condition.m_ConditionMode;
    if (mode == kExitTimeMode)
        return PassedExitTime(condition.m_ExitTime, context.previousTime, context.currentTime, overshoot);
    if (mode < kIfMode || mode > kNotEqualMode || context.parameters == nullptr)
        return false;
    const ValueConstant* parameter = FindParameter(parameterConstant, condition.m_EventID);
    if (parameter == nullptr)
        return false;
    const ValueArray& values = *context.parameters;
    const float threshold = condition.m_EventThreshold;
    bool flag = false;
    int32_t integer = 0;
    float number = 0.0f;
    switch (mode)
    {
    case kIfMode: return ReadBool(*parameter, values, flag) && flag;
    case kIfNotMode: return ReadBool(*parameter, values, flag) && !flag;
    case kGreaterMode: return ReadNumber(*parameter, values, number) && number > threshold;
    case kLessMode: return ReadNumber(*parameter, values, number) && number < threshold;
    case kEqualsMode: return ReadInt(*parameter, values, integer) && float(integer) == threshold;
    default: return ReadInt(*parameter, values, integer) && float(integer) != threshold;
    }
}

const StateConstant* StateAt(const StateMachineConstant& machine, uint32_t index)
{
    return index < machine.m_StateConstantArray.size ? machine.m_StateConstantArray[index].Get() : nullptr;
}

void ClearLists(StateBlendResult& block, uint32_t count)
{
    for (uint32_t i = 0; block.motionSets != nullptr && i < count; ++i)
        block.motionSets[i].count = 0;
}

uint32_t ListCount(const StateBlendResult& block, uint32_t set, uint32_t sets)
{
    return block.motionSets != nullptr && set < sets ? block.motionSets[set].count : 0;
}

bool HasBlendTree(const StateConstant& state, uint32_t set)
{
    const int32_t index = state.m_BlendTreeConstantIndexArray.Get()[set];
    return index >= 0 && uint32_t(index) < state.m_BlendTreeConstantArray.size &&
           !state.m_BlendTreeConstantArray[uint32_t(index)].IsNull();
}

// Values carried over from a stored memory or handed in by scripts: nothing non-finite is stepped on.
void SanitizeTimes(StateMachineMemory& memory, GotoRequest& request)
{
    for (float* value : {&memory.m_CurrentStatePreviousTime, &memory.m_NextStatePreviousTime,
                         &memory.m_CurrentStateDuration, &memory.m_NextStateDuration, &memory.m_TransitionTime,
                         &memory.m_TransitionDuration, &memory.m_TransitionOffset, &request.normalizedStartTime,
                         &request.transitionDuration, &request.transitionTime, &request.timeOffset})
        *value = FiniteOrZero(*value);
}

struct TransitionSearch
{
    bool started = false;
    float overshoot = 0.0f;
};

// Any-state transitions first, then the state's own, each list up to the candidates a running transition
// lets interrupt it; the first whose conditions hold (and that may lead where it leads) starts.
TransitionSearch StartTransition(const StateMachineConstant& machine, const StateConstant& current,
                                 const ConditionContext& context, const TransitionConstant* running,
                                 bool wasInTransition, StateMachineMemory& memory, GotoRequest& request,
                                 const ValueArrayConstant* parameterConstant)
{
    TransitionSearch search;
    const uint32_t code = memory.m_TransitionId;
    const uint32_t anyCount = machine.m_AnyStateTransitionConstantArray.size;
    const uint32_t ownCount = current.m_TransitionConstantArray.size;
    uint32_t candidates[2] = {anyCount, ownCount};
    if (wasInTransition)
    {
        const bool atomic = running == nullptr || running->m_Atomic;
        candidates[0] = atomic ? 0 : code < kAnyStateTransitionCode ? anyCount : code - kAnyStateTransitionCode;
        candidates[1] = atomic || code >= kAnyStateTransitionCode ? 0 : code;
    }
    for (uint32_t pass = 0; pass < 2; ++pass)
    {
        const auto& list = pass == 0 ? machine.m_AnyStateTransitionConstantArray : current.m_TransitionConstantArray;
        const uint32_t count = std::min(candidates[pass], list.size);
        for (uint32_t t = 0; t < count; ++t)
        {
            const TransitionConstant& transition = *list[t];
            ConditionVerdict verdict;
            if (!EvaluateConditions(transition, context, verdict, parameterConstant))
                continue;
            if (!transition.m_CanTransitionToSelf && transition.m_DestinationState == memory.m_CurrentStateIndex)
                continue;
            memory.m_InTransition = true;
            memory.m_NextStateIndex = transition.m_DestinationState;
            memory.m_TransitionId = pass == 0 ? t + kAnyStateTransitionCode : t;
            memory.m_TransitionDuration = FiniteOrZero(transition.m_TransitionDuration);
            memory.m_TransitionOffset = FiniteOrZero(transition.m_TransitionOffset);
            memory.m_TransitionTime = 0.0f;
            memory.m_InInterruptedTransition = wasInTransition;
            memory.m_ActiveGotoState = true;
            request.stateID = 0;
            request.normalizedStartTime = memory.m_TransitionOffset;
            request.timeOffset = FiniteOrZero(verdict.overshoot * memory.m_CurrentStateDuration);
            search.started = true;
            search.overshoot = verdict.overshoot;
            return search;
        }
    }
    return search;
}

// The trigger parameters the finished transition consumed (its mode-1 conditions on triggers).
void FlagConsumedTriggers(const TransitionConstant* transition, const StateMachineScratch& scratch,
                          const ValueArray* parameters)
{
    if (transition == nullptr || scratch.triggerResetFlags == nullptr || parameters == nullptr)
        return;
    for (const OffsetPtr<ConditionConstant>& condition : transition->m_ConditionConstantArray)
    {
        if (condition->m_ConditionMode != kIfMode)
            continue;
        const ValueConstant* parameter = FindParameter(scratch.parameterConstant, condition->m_EventID);
        if (parameter != nullptr && parameter->m_Type == kTriggerType && parameter->m_Index < parameters->m_BoolValues.size)
            scratch.triggerResetFlags[parameter->m_Index] = true;
    }
}
} // namespace

int32_t FindState(const StateMachineConstant& machine, uint32_t id)
{
    for (uint32_t i = 0; i < machine.m_StateConstantArray.size; ++i)
    {
        const StateConstant* state = machine.m_StateConstantArray[i].Get();
        if (state != nullptr && (state->m_PathID == id || state->m_NameID == id))
            return int32_t(i);
    }
    return -1;
}

const TransitionConstant* GetTransition(const StateMachineConstant& machine, const StateConstant& state, uint32_t code)
{
    if (code < kAnyStateTransitionCode)
        return code < state.m_TransitionConstantArray.size ? state.m_TransitionConstantArray[code].Get() : nullptr;
    if (code < kGotoTransitionCode)
    {
        const uint32_t index = code - kAnyStateTransitionCode;
        const auto& any = machine.m_AnyStateTransitionConstantArray;
        return index < any.size ? any[index].Get() : nullptr;
    }
    return nullptr;
}

bool EvaluateConditions(const TransitionConstant& transition, const ConditionContext& context,
                        ConditionVerdict& verdict, const ValueArrayConstant* parameterConstant)
{
    verdict.passed = transition.m_ConditionConstantArray.size != 0;
    verdict.overshoot = 0.0f;
    for (const OffsetPtr<ConditionConstant>& condition : transition.m_ConditionConstantArray)
    {
        verdict.passed = EvaluateCondition(*condition, context, parameterConstant, verdict.overshoot);
        if (!verdict.passed)
            break;
    }
    return verdict.passed;
}

float EvaluateStateMotions(const StateConstant& state, StateBlendResult& block, BlendTreeScratchSet& trees,
                           const ValueArrayConstant* parameterConstant, const StateMachineStepInput& input,
                           const AnimationSetBindings* clipTable, float factor)
{
    const uint32_t sets = std::min(state.m_MotionSetCount, trees.count);
    const float* setWeights = input.motionSetWeights;
    auto weightOf = [setWeights](uint32_t set) { return setWeights != nullptr ? setWeights[set] : 1.0f; };
    float duration = 0.0f;
    for (uint32_t i = 0; i < sets; ++i)
    {
        if (!HasBlendTree(state, i) || block.motionSets == nullptr || trees.params[i] == nullptr ||
            trees.leaves[i] == nullptr || trees.scratch[i] == nullptr)
            continue;
        const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[uint32_t(state.m_BlendTreeConstantIndexArray.Get()[i])];
        const LeafInfoConstant& leafInfo = state.m_LeafInfoArray.Get()[i];
        BlendTreeParams& params = *trees.params[i];
        BlendTreeLeaves& leaves = *trees.leaves[i];
        params.parameterConstant = parameterConstant;
        params.parameterValues = input.parameters;
        const uint32_t written = EvaluateBlendTreeWeights(tree, params, leaves, *trees.scratch[i], clipTable,
                                                          leafInfo.m_IndexOffset);
        MotionClipList& list = block.motionSets[i];
        uint32_t searchFrom = 0;
        for (uint32_t l = 0; l < written && list.weights != nullptr; ++l)
        {
            const BlendTreeLeaf& leaf = leaves.entries[l];
            if (leaf.clipID == UINT32_MAX)
                break;
            const uint32_t n = list.count;
            list.weights[n] = leaf.weight * factor;
            list.reversed[n] = leaf.reversed != (state.m_Speed < 0.0f);
            list.mirror[n] = leaf.mirror != state.m_Mirror;
            list.cycleOffsets[n] = leaf.cycleOffset + state.m_CycleOffset;
            const BlobArray<uint32_t>& ids = leafInfo.m_IDArray;
            uint32_t j = searchFrom;
            while (j < ids.size && ids[j] != leaf.clipID)
                ++j;
            searchFrom = j < ids.size ? j + 1 : ids.size;
            if (j < ids.size)
            {
                list.clipIndices[n] = j + leafInfo.m_IndexOffset;
                ++list.count;
            }
        }
        float cover = 1.0f;
        for (uint32_t f = i + 1; f < sets; ++f)
            if (HasBlendTree(state, f))
                cover *= 1.0f - weightOf(f);
        duration += cover * leaves.duration * weightOf(i);
    }
    return duration;
}

float UpdateStateTime(const ValueArrayConstant* parameterConstant, const StateConstant& state,
                      const StateMachineStepInput& input, StateMachineMemory& memory, StateBlendResult& block,
                      BlendTreeScratchSet& trees, bool isCurrent, const AnimationSetBindings* clipTable)
{
    ClearLists(block, std::min(state.m_MotionSetCount, trees.count));
    block.ikOnFeet = state.m_IKOnFeet;
    const float motion = EvaluateStateMotions(state, block, trees, parameterConstant, input, clipTable, 1.0f);
    // A state of speed 0 (or a speed or motion gone bad) stands still rather than dividing by zero.
    const float speed = std::fabs(state.m_Speed);
    const float quotient = speed > 0.0f ? motion / speed : 0.0f;
    const bool still = !(speed > 0.0f) || !std::isfinite(quotient);
    const float duration = still ? 0.0f : quotient;
    const float scale = still ? 0.0f : 1.0f / (duration == 0.0f ? 1.0f : duration);
    const float delta = FiniteOrZero(input.deltaTime);
    float& stored = isCurrent ? memory.m_CurrentStatePreviousTime : memory.m_NextStatePreviousTime;
    float previous = stored;
    float time = delta * scale + previous;
    GotoRequest* request = input.gotoRequest;
    if (memory.m_ActiveGotoState && request != nullptr && request->stateID == 0)
    {
        time = FiniteOrZero(request->normalizedStartTime + request->timeOffset * scale);
        previous = time - delta * scale;
        memory.m_ActiveGotoState = false;
        request->timeOffset = 0.0f;
    }
    time = FiniteOrZero(time);
    block.normalizedTime = time;
    block.previousNormalizedTime = FiniteOrZero(previous);
    stored = time;
    (isCurrent ? memory.m_CurrentStateDuration : memory.m_NextStateDuration) = duration;
    return duration;
}

void StateMachineStep(const StateMachineConstant& machine, const StateMachineStepInput& input,
                      StateMachineResult& result, StateMachineMemory& memory, StateMachineScratch& scratch,
                      const AnimationSetBindings* clipTable)
{
    result.transitionWeight = 0.0f;
    ClearLists(result.current, result.motionSetCount);
    ClearLists(result.next, result.motionSetCount);
    float* autoWeights = memory.m_MotionSetAutoWeightArray.Get();
    const uint32_t sets = autoWeights != nullptr ? memory.m_MotionSetCount : 0;
    if (machine.m_StateConstantArray.size == 0 || scratch.blendTrees == nullptr)
    {
        std::fill(autoWeights, autoWeights + sets, 0.0f);
        return;
    }
    GotoRequest noRequest;
    GotoRequest& request = input.gotoRequest != nullptr ? *input.gotoRequest : noRequest;
    StateMachineStepInput stepInput = input;
    stepInput.gotoRequest = &request;
    stepInput.deltaTime = FiniteOrZero(input.deltaTime);
    SanitizeTimes(memory, request);
    if (StateAt(machine, memory.m_CurrentStateIndex) == nullptr)
        memory.m_CurrentStateIndex = machine.m_DefaultState;
    if (memory.m_InTransition && StateAt(machine, memory.m_NextStateIndex) == nullptr)
        memory.m_InTransition = false;
    const StateConstant* current = StateAt(machine, memory.m_CurrentStateIndex);
    if (current == nullptr)
    {
        std::fill(autoWeights, autoWeights + sets, 0.0f);
        return;
    }
    const ValueArrayConstant* parameterConstant = scratch.parameterConstant;
    BlendTreeScratchSet& trees = *scratch.blendTrees;

    const float duration = UpdateStateTime(parameterConstant, *current, stepInput, memory, result.current, trees, true,
                                           clipTable);
    const ConditionContext context{input.parameters, result.current.normalizedTime,
                                   result.current.previousNormalizedTime};
    const bool wasInTransition = memory.m_InTransition;
    const TransitionConstant* running =
        wasInTransition ? GetTransition(machine, *current, memory.m_TransitionId) : nullptr;
    for (uint32_t i = 0; i < sets; ++i)
        autoWeights[i] = ListCount(result.current, i, result.motionSetCount) != 0 ? 1.0f : 0.0f;

    bool startedNow = false;
    float overshoot = 0.0f;
    const int32_t requested = memory.m_ActiveGotoState ? FindState(machine, request.stateID) : -1;
    if (requested != -1)
    {
        memory.m_ActiveGotoState = false;
        memory.m_InTransition = true;
        memory.m_NextStateIndex = uint32_t(requested);
        memory.m_TransitionId = kGotoTransitionCode;
        memory.m_TransitionDuration = request.transitionDuration;
        memory.m_TransitionOffset = request.normalizedStartTime;
        memory.m_TransitionTime = request.transitionTime;
        memory.m_NextStatePreviousTime = request.transitionTime + request.normalizedStartTime;
        memory.m_InInterruptedTransition = wasInTransition;
    }
    else if (!(wasInTransition && memory.m_TransitionId == kGotoTransitionCode))
    {
        const TransitionSearch search = StartTransition(machine, *current, context, running, wasInTransition, memory,
                                                        request, parameterConstant);
        startedNow = search.started;
        overshoot = search.overshoot;
    }

    if (memory.m_InTransition)
    {
        const float advance = startedNow ? 0.0f : stepInput.deltaTime / (duration == 0.0f ? 1.0f : duration);
        float step = !(memory.m_TransitionDuration > 0.0f) ? 1.0f : (advance + overshoot) / memory.m_TransitionDuration;
        if (!std::isfinite(step))
            step = 1.0f;
        memory.m_TransitionTime += step;
        result.transitionWeight = std::clamp(memory.m_TransitionTime, 0.0f, 1.0f);
        const StateConstant& next = *StateAt(machine, memory.m_NextStateIndex);
        UpdateStateTime(parameterConstant, next, stepInput, memory, result.next, trees, false, clipTable);
        for (uint32_t i = 0; i < sets; ++i)
        {
            const bool inCurrent = ListCount(result.current, i, result.motionSetCount) != 0;
            const bool inNext = ListCount(result.next, i, result.motionSetCount) != 0;
            if (inCurrent && !inNext)
                autoWeights[i] = 1.0f - result.transitionWeight;
            else if (inNext && !inCurrent)
                autoWeights[i] = result.transitionWeight;
        }
        if (memory.m_TransitionTime >= 1.0f)
        {
            FlagConsumedTriggers(GetTransition(machine, *current, memory.m_TransitionId), scratch, input.parameters);
            memory.m_InTransition = false;
            memory.m_TransitionTime = 0.0f;
            memory.m_TransitionId = 0;
            memory.m_TransitionDuration = 0.0f;
            memory.m_TransitionOffset = 0.0f;
            memory.m_CurrentStateIndex = memory.m_NextStateIndex;
            memory.m_InInterruptedTransition = false;
            memory.m_CurrentStatePreviousTime = memory.m_NextStatePreviousTime;
            memory.m_CurrentStateDuration = memory.m_NextStateDuration;
            result.transitionWeight = 1.0f;
        }
    }
}
} // namespace Torsade
