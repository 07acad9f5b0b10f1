#pragma once
// State machines put together for the step tests: states that play one clip of a given length (or none),
// transitions with their conditions, any-state transitions, parameters (bool 1, trigger 2, float 3, int 4)
// and the memory, scratch and result one layer steps with.
#include <memory>
#include <vector>

#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/StateMachineStep.h"
#include "Tests/Runtime/Animation/ValueArrayFixture.h"

namespace animtest
{
enum ParameterID : uint32_t
{
    kBoolParameter = 1,
    kTriggerParameter = 2,
    kFloatParameter = 3,
    kIntParameter = 4,
};

struct MachineFixture
{
    static constexpr uint32_t kNoState = UINT32_MAX;

    Torsade::memory::ChainedAllocator allocator{8192};
    ValueFixture parameters{{{kBoolParameter, Torsade::kBoolType},
                             {kTriggerParameter, Torsade::kTriggerType},
                             {kFloatParameter, Torsade::kFloatType},
                             {kIntParameter, Torsade::kIntType}}};
    Torsade::StateMachineConstant machine;
    Torsade::AnimationSetBindings bindings;

    // A state named nameID playing a clip of the length (0: no motion).
    Torsade::StateConstant& AddState(uint32_t nameID, float clipLength, float speed = 1.0f);
    // from kNoState: an any-state transition.
    Torsade::TransitionConstant& AddTransition(uint32_t from, uint32_t to, float duration,
                                               const std::vector<Torsade::ConditionConstant>& conditions);
    // Lays the states and transitions out; call once, before stepping.
    void Finish();

    // The layer's evaluation records, made by Finish.
    Torsade::StateMachineMemory* memory = nullptr;
    Torsade::StateMachineScratch* scratch = nullptr;
    Torsade::StateMachineResult* result = nullptr;
    Torsade::ValueArray* values = nullptr;
    Torsade::GotoRequest request;
    bool triggerFlags[2] = {};

    void Step(float delta);

private:
    std::vector<Torsade::StateConstant*> m_States;
    std::vector<std::vector<Torsade::TransitionConstant*>> m_Transitions;
    std::vector<Torsade::TransitionConstant*> m_AnyState;
    std::vector<std::unique_ptr<Torsade::ClipMuscleConstant>> m_Clips;
    std::vector<Torsade::AnimationSetClip> m_Table;
};
} // namespace animtest
