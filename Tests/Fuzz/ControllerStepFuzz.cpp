// libFuzzer target over the controller evaluation core: the input is a 4-byte length, an animator controller
// as stored, and a script. What the reader and its load checks pass is finished over fixture clips into its
// binding cache and data set, then stepped for up to 300 frames: the script sets parameters (NaN and
// infinities among the values), picks delta times and requests jumps by state name, and every clip the
// state machines list is sampled at its normalized time. The clip indices they give must lie inside the
// controller's clip table, and weights must stay inside [0, 1].
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ClipSampling.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Animation/Torsade/StateMachineStep.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FixtureControllerRead.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Runtime/Animation/BindingFixtureClips.h"

namespace
{
using namespace Torsade;

std::vector<AnimationClip*>& FixtureClips()
{
    static std::vector<AnimationClip*> clips = animtest::NewFixtureClipSet(4, 12);
    return clips;
}

// The script: bytes after the controller, read as they run out (then zeros).
struct Script
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool Done() const { return at >= size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    uint32_t Word()
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word |= uint32_t(Byte()) << (8 * i);
        return word;
    }
    float Float()
    {
        const uint32_t word = Word();
        float value;
        std::memcpy(&value, &word, 4);
        return value;
    }
};

float PickDelta(Script& script)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float deltas[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), inf, -inf,
                            -0.05f, 2.5f};
    const uint8_t pick = script.Byte();
    return pick < 8 ? deltas[pick] : pick < 16 ? script.Float() : 1.0f / 60.0f;
}

void SetParameter(Script& script, const ValueArrayConstant& parameters, ValueArray& values)
{
    if (parameters.m_ValueArray.size == 0)
        return;
    const ValueConstant& entry = parameters.m_ValueArray[script.Byte() % parameters.m_ValueArray.size];
    const float value = script.Float();
    const uint32_t slot = entry.m_Index;
    switch (entry.m_Type)
    {
    case kFloatType:
        if (slot < values.m_FloatValues.size)
            values.m_FloatValues[slot] = value;
        break;
    case kIntType:
        if (slot < values.m_IntValues.size)
            values.m_IntValues[slot] = int32_t(std::bit_cast<uint32_t>(value) % 7);
        break;
    case kBoolType:
    case kTriggerType:
        if (slot < values.m_BoolValues.size)
            values.m_BoolValues[slot] = (std::bit_cast<uint32_t>(value) & 1u) != 0;
        break;
    default: break;
    }
}

void Trap(bool failed)
{
    if (failed)
        __builtin_trap();
}

// Samples every listed clip of one side and checks what the step produced.
void SampleSide(const StateBlendResult& side, uint32_t sets, const AnimationSetBindings& table,
                ClipEvaluationSet& sampling, float weight)
{
    Trap(!(weight >= 0.0f && weight <= 1.0f));
    Trap(!std::isfinite(side.normalizedTime) || !std::isfinite(side.previousNormalizedTime));
    for (uint32_t set = 0; set < sets; ++set)
    {
        const MotionClipList& list = side.motionSets[set];
        for (uint32_t i = 0; i < list.count; ++i)
        {
            const uint32_t clip = list.clipIndices[i];
            Trap(clip >= table.clipCount);
            const ClipMuscleConstant* muscle = table.clips[clip].muscleClip;
            if (muscle == nullptr || sampling.caches[clip] == nullptr || sampling.output->values == nullptr)
                continue;
            const float length = muscle->m_StopTime - muscle->m_StartTime;
            SampleClip(*muscle->m_Clip, muscle->m_StartTime + std::fmod(side.normalizedTime, 1.0f) * length,
                       *sampling.caches[clip], *sampling.output);
        }
    }
}

void Run(const ControllerConstant& constant, const AnimationSetBindings& table, Script script)
{
    FuzzDataSet made(constant, table);
    ControllerMemory* memory = made.memory;
    ControllerEvalScratch* scratch = made.scratch;
    ClipEvaluationSet* sampling = made.sampling;
    const ValueArrayConstant* parameters = constant.m_Values.Get();
    ValueArray* values = memory->m_Values.Get();
    std::unique_ptr<bool[]> triggers(new bool[values->m_BoolValues.size + 1]());
    std::vector<GotoRequest> requests(constant.m_StateMachineArray.size);
    for (int frame = 0; frame < 300 && !script.Done(); ++frame)
    {
        const uint8_t action = script.Byte();
        if ((action & 3) == 1 && parameters != nullptr)
            SetParameter(script, *parameters, *values);
        StateMachineStepInput input;
        input.deltaTime = PickDelta(script);
        input.parameters = values;
        for (uint32_t m = 0; m < constant.m_StateMachineArray.size; ++m)
        {
            const StateMachineConstant& machine = *constant.m_StateMachineArray[m];
            StateMachineMemory& machineMemory = *memory->m_StateMachineMemory.Get()[m];
            if ((action & 3) == 2 && machine.m_StateConstantArray.size != 0)
            {
                // A jump as the Animator requests one: by a state's name, or by a name no state has.
                const uint32_t pick = script.Byte();
                const StateConstant& state = *machine.m_StateConstantArray[pick % machine.m_StateConstantArray.size];
                requests[m] = {pick & 0x80 ? 0xdead : state.m_NameID, script.Float(), script.Float(), 0.0f, 0.0f};
                machineMemory.m_ActiveGotoState = true;
            }
            input.gotoRequest = &requests[m];
            StateMachineScratch& machineScratch = *scratch->stateMachineScratch[m];
            machineScratch.parameterConstant = parameters;
            machineScratch.triggerResetFlags = triggers.get();
            StateMachineResult& result = *scratch->stateMachineResults[m];
            StateMachineStep(machine, input, result, machineMemory, machineScratch, &table);
            SampleSide(result.current, result.motionSetCount, table, *sampling, result.transitionWeight);
            if (machineMemory.m_InTransition)
                SampleSide(result.next, result.motionSetCount, table, *sampling, result.transitionWeight);
            for (uint32_t set = 0; set < machineMemory.m_MotionSetCount; ++set)
            {
                const float weight = machineMemory.m_MotionSetAutoWeightArray.Get()[set];
                Trap(!(weight >= 0.0f && weight <= 1.0f));
            }
            Trap(!std::isfinite(machineMemory.m_TransitionTime) || !std::isfinite(machineMemory.m_CurrentStatePreviousTime));
        }
        // The caller clears consumed triggers, as the Animator will.
        for (uint32_t i = 0; i < values->m_BoolValues.size; ++i)
            if (triggers[i])
                values->m_BoolValues[i] = triggers[i] = false;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    FixtureClips();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    uint32_t stored = 0;
    std::memcpy(&stored, data, 4);
    const size_t length = std::min<size_t>(stored, size - 4);
    AnimatorController* controller =
        ReadControllerOverFixtureClips(std::vector<UInt8>(data + 4, data + 4 + length), FixtureClips());
    const AnimatorBindingCache* cache = controller->GetBindingCache();
    const ControllerConstant* constant = controller->GetControllerConstant();
    if (cache != nullptr && constant != nullptr)
        Run(*constant, *cache->animationSet, Script{data + 4 + length, size - 4 - length});
    DeleteObjectImmediately(controller);
    return 0;
}
