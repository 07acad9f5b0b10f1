#include "Tests/Runtime/Animation/StateMachineFixture.h"

#include <new>

namespace animtest
{
using namespace Torsade;

namespace
{
template <class T>
T& NewRecord(memory::Allocator& allocator)
{
    return *new (allocator.Allocate(sizeof(T), 16)) T();
}

template <class T>
void SetPointers(memory::Allocator& allocator, BlobArray<OffsetPtr<T>>& array, const std::vector<T*>& records)
{
    AllocateBlobArray(allocator, array, records.size());
    for (size_t i = 0; i < records.size(); ++i)
        array[i].Set(records[i]);
}
} // namespace

StateConstant& MachineFixture::AddState(uint32_t nameID, float clipLength, float speed)
{
    StateConstant& state = *NewStateConstant(allocator, 16);
    const uint32_t index = uint32_t(m_States.size());
    state.m_NameID = nameID;
    state.m_PathID = nameID + 1000;
    state.m_Speed = speed;
    state.m_MotionSetCount = 1;
    int32_t& tree = NewRecord<int32_t>(allocator);
    LeafInfoConstant& leafInfo = NewRecord<LeafInfoConstant>(allocator);
    state.m_BlendTreeConstantIndexArray.Set(&tree);
    state.m_LeafInfoArray.Set(&leafInfo);
    tree = -1;
    leafInfo.m_IndexOffset = index;
    m_Clips.push_back(std::make_unique<ClipMuscleConstant>());
    m_Clips.back()->m_StartTime = 0.0f;
    m_Clips.back()->m_StopTime = clipLength;
    m_Table.push_back({});
    m_Table.back().muscleClip = m_Clips.back().get();
    if (clipLength > 0.0f)
    {
        tree = 0;
        BlendTreeConstant& blendTree = NewRecord<BlendTreeConstant>(allocator);
        AllocateBlobArray(allocator, state.m_BlendTreeConstantArray, 1)->Set(&blendTree);
        BlendTreeNodeConstant& leaf = *EnsureBlobRecord(allocator, *AllocateBlobArray(allocator, blendTree.m_NodeArray, 1));
        leaf.m_ClipID = 900 + index;
        leaf.m_Duration = 1.0f;
        *AllocateBlobArray(allocator, leafInfo.m_IDArray, 1) = 900 + index;
    }
    m_States.push_back(&state);
    m_Transitions.emplace_back();
    return state;
}

TransitionConstant& MachineFixture::AddTransition(uint32_t from, uint32_t to, float duration,
                                                  const std::vector<ConditionConstant>& conditions)
{
    TransitionConstant& transition = NewRecord<TransitionConstant>(allocator);
    transition.m_DestinationState = to;
    transition.m_TransitionDuration = duration;
    transition.m_Atomic = false;
    std::vector<ConditionConstant*> stored;
    for (const ConditionConstant& condition : conditions)
        stored.push_back(new (allocator.Allocate(sizeof(ConditionConstant), 4)) ConditionConstant(condition));
    SetPointers(allocator, transition.m_ConditionConstantArray, stored);
    (from == kNoState ? m_AnyState : m_Transitions[from]).push_back(&transition);
    return transition;
}

void MachineFixture::Finish()
{
    machine.m_MotionSetCount = 1;
    SetPointers(allocator, machine.m_StateConstantArray, m_States);
    SetPointers(allocator, machine.m_AnyStateTransitionConstantArray, m_AnyState);
    for (size_t s = 0; s < m_States.size(); ++s)
        SetPointers(allocator, m_States[s]->m_TransitionConstantArray, m_Transitions[s]);
    bindings.clips = m_Table.data();
    bindings.clipCount = uint32_t(m_Table.size());
    memory = NewStateMachineMemory(machine, allocator);
    scratch = NewStateMachineScratch(machine, 4, allocator);
    result = NewStateMachineResult(machine, 4, allocator);
    scratch->parameterConstant = parameters.constant;
    scratch->triggerResetFlags = triggerFlags;
    values = &parameters.Values();
}

void MachineFixture::Step(float delta)
{
    StateMachineStepInput input;
    input.deltaTime = delta;
    input.parameters = values;
    input.gotoRequest = &request;
    StateMachineStep(machine, input, *result, *memory, *scratch, &bindings);
}
} // namespace animtest
