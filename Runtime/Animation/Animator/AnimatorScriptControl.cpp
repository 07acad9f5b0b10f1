// What scripts ask of an Animator: parameters by name hash, the state a layer is in, and jumps to a state,
// which the next prepare pass carries out.
#include <cmath>
#include <cstring>
#include <string>

#include "Platform/Host/HostDeploymentSettings.h"
#include "Runtime/Animation/AnimatorBindings.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/ValueArray.h"
#include "Runtime/Utilities/Log.h"

using Torsade::AnimationSetBindings;
using Torsade::ControllerConstant;
using Torsade::ControllerMemory;
using Torsade::GotoRequest;
using Torsade::LayerConstant;
using Torsade::StateConstant;
using Torsade::StateMachineConstant;
using Torsade::StateMachineMemory;
using Torsade::ValueArray;
using Torsade::ValueArrayConstant;
using Torsade::ValueConstant;
using Torsade::kBoolType;
using Torsade::kTriggerType;

namespace
{
constexpr uint32_t kNoStateMachine = UINT32_MAX;

bool ParameterWarningsOn()
{
    static const bool on = [] {
        const std::string value = host::GetHostSetting(host::kAnimatorParameterWarnings);
        return value == "on" || value == "1" || value == "true" || value == "yes";
    }();
    return on;
}

const ControllerMemory* ControllerMemoryOf(const AnimatorEvaluationSet& set)
{
    if (set.memory == nullptr || set.memory->m_ControllerMemory.IsNull() || set.controller == nullptr)
        return nullptr;
    return set.memory->m_ControllerMemory.Get();
}
} // namespace

uint32_t Animator::StringToHash(const char* name)
{
    return name != nullptr ? CRC32::Hash(name, std::strlen(name)) : 0;
}

int32_t Animator::SetBoolOrTrigger(uint32_t hash, bool value)
{
    const ControllerMemory* memory = ControllerMemoryOf(m_Set);
    if (memory == nullptr || memory->m_Values.IsNull())
        return kParameterNotReady;
    const ValueArrayConstant* parameters = m_Set.controller->m_Values.Get();
    const int32_t found = FindValueIndex(parameters, hash);
    if (found < 0)
        return kParameterMissing;
    const AnimationSetBindings* set =
        m_Set.genericBindings != nullptr ? m_Set.genericBindings->context.bindings : nullptr;
    if (set != nullptr && set->additionalIndices != nullptr && uint32_t(found) < set->additionalValueCount &&
        set->additionalIndices[found] != -1)
        return kParameterCurveDriven;
    const ValueConstant& parameter = parameters->m_ValueArray[uint32_t(found)];
    if (parameter.m_Type != kBoolType && parameter.m_Type != kTriggerType)
        return kParameterTypeMismatch;
    ValueArray& values = *memory->m_Values;
    if (parameter.m_Index >= values.m_BoolValues.size)
        return kParameterMissing;
    values.m_BoolValues[parameter.m_Index] = value;
    return kParameterDone;
}

int32_t Animator::GetBoolOrTrigger(uint32_t hash, bool& value) const
{
    value = false;
    const ControllerMemory* memory = ControllerMemoryOf(m_Set);
    if (memory == nullptr || memory->m_Values.IsNull())
        return kParameterNotReady;
    const ValueArrayConstant* parameters = m_Set.controller->m_Values.Get();
    const int32_t found = FindValueIndex(parameters, hash);
    if (found < 0)
        return kParameterMissing;
    const ValueConstant& parameter = parameters->m_ValueArray[uint32_t(found)];
    if (parameter.m_Type != kBoolType && parameter.m_Type != kTriggerType)
        return kParameterTypeMismatch;
    const ValueArray& values = *memory->m_Values;
    if (parameter.m_Index >= values.m_BoolValues.size)
        return kParameterMissing;
    value = values.m_BoolValues[parameter.m_Index];
    return kParameterDone;
}

bool Animator::ValidateLayerIndex(int32_t layer) const
{
    if (ControllerMemoryOf(m_Set) == nullptr)
        return false;
    if (layer < 0 || uint32_t(layer) >= m_Set.controller->m_LayerArray.size)
    {
        ErrorString("Invalid Layer Index");
        return false;
    }
    return m_Set.controller->m_LayerArray[uint32_t(layer)]->m_StateMachineIndex != kNoStateMachine;
}

bool Animator::GetCurrentAnimatorStateInfo(int32_t layer, StateInfo& info) const
{
    if (!ValidateLayerIndex(layer))
        return false;
    const uint32_t machine = m_Set.controller->m_LayerArray[uint32_t(layer)]->m_StateMachineIndex;
    const ControllerMemory& memory = *ControllerMemoryOf(m_Set);
    if (machine >= m_Set.controller->m_StateMachineArray.size || machine >= memory.m_StateMachineCount)
        return false;
    const StateMachineConstant& constant = *m_Set.controller->m_StateMachineArray[machine];
    const StateMachineMemory& state = *memory.m_StateMachineMemory.Get()[machine];
    const uint32_t s = state.m_CurrentStateIndex;
    if (s >= constant.m_StateConstantArray.size)
        return false;
    const StateConstant& current = *constant.m_StateConstantArray[s];
    info.nameHash = int32_t(current.m_NameID);
    info.pathHash = int32_t(current.m_PathID);
    info.normalizedTime = state.m_CurrentStatePreviousTime;
    info.length = state.m_CurrentStateDuration;
    info.tagHash = int32_t(current.m_TagID);
    info.loop = current.m_Loop ? 1 : 0;
    return true;
}

namespace
{
bool HasState(const StateMachineConstant& machine, uint32_t hash)
{
    for (uint32_t s = 0; s < machine.m_StateConstantArray.size; ++s)
    {
        const StateConstant& state = *machine.m_StateConstantArray[s];
        if (state.m_NameID == hash || state.m_PathID == hash)
            return true;
    }
    return false;
}

int32_t FindStateInLayers(const ControllerConstant& controller, uint32_t hash)
{
    for (uint32_t l = 0; l < controller.m_LayerArray.size; ++l)
    {
        const LayerConstant& layer = *controller.m_LayerArray[l];
        if (layer.m_StateMachineIndex == kNoStateMachine || layer.m_StateMachineMotionSetIndex != 0 ||
            layer.m_StateMachineIndex >= controller.m_StateMachineArray.size)
            continue;
        if (HasState(*controller.m_StateMachineArray[layer.m_StateMachineIndex], hash))
            return int32_t(l);
    }
    return -1;
}
} // namespace

void Animator::GotoState(int32_t layer, uint32_t stateHash, float normalizedTime, float transitionDuration,
                         float transitionTime)
{
    const ControllerMemory* memory = ControllerMemoryOf(m_Set);
    if (memory == nullptr)
        return;
    const ControllerConstant& controller = *m_Set.controller;
    if (layer == -1)
    {
        layer = stateHash == 0 ? 0 : FindStateInLayers(controller, stateHash);
        if (layer == -1)
            ErrorString("Animator.GotoState: State could not be found");
    }
    if (!ValidateLayerIndex(layer))
        return;
    const LayerConstant& layerConstant = *controller.m_LayerArray[uint32_t(layer)];
    const uint32_t machine = layerConstant.m_StateMachineIndex;
    if (machine >= controller.m_StateMachineArray.size || machine >= memory->m_StateMachineCount)
    {
        ErrorString("Animator.GotoState: Cannot find statemachine");
        return;
    }
    if (layerConstant.m_StateMachineMotionSetIndex != 0)
    {
        ErrorString("Calling Animator.GotoState on Synchronize layer");
        return;
    }
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f)
    {
        StateInfo current;
        GetCurrentAnimatorStateInfo(layer, current);
        if (stateHash == uint32_t(current.pathHash) || stateHash == uint32_t(current.nameHash))
            return;
        normalizedTime = 0.0f;
    }
    memory->m_StateMachineMemory.Get()[machine]->m_ActiveGotoState = true;
    GotoRequest& request = m_Set.input->gotoRequests[layer];
    request.stateID = stateHash;
    request.normalizedStartTime = normalizedTime;
    request.transitionDuration = transitionDuration;
    request.transitionTime = transitionTime;
}

void Animator::ReportParameterError(int32_t result, const char* name)
{
    const char* format = result == kParameterMissing        ? "Parameter '%s' does not exist."
                         : result == kParameterCurveDriven  ? "Parameter '%s' is controlled by a curve."
                         : result == kParameterTypeMismatch ? "Parameter type '%s' does not match."
                                                            : nullptr;
    if (format == nullptr || !ParameterWarningsOn())
        return;
    std::string text(format);
    text.replace(text.find("%s"), 2, name != nullptr ? name : "");
    WarningString(text.c_str());
}
