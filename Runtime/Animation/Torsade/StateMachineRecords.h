#pragma once
// What one layer's state machine keeps and fills: its memory from frame to frame, its scratch (per motion
// set the blend tree working records), its result (per side the weighted clips of each motion set) and the
// jump request the controller code hands it.
#include <cstdint>

#include "Runtime/Animation/Torsade/BlendTreeRecords.h"

namespace Torsade
{
struct StateMachineMemory
{
    uint32_t m_MotionSetCount = 0;
    OffsetPtr<float> m_MotionSetAutoWeightArray;
    uint32_t m_CurrentStateIndex = 0;
    uint32_t m_NextStateIndex = 0;
    uint32_t m_TransitionId = 0;
    float m_CurrentStatePreviousTime = 0.0f;
    float m_NextStatePreviousTime = 0.0f;
    float m_CurrentStateDuration = 0.0f;
    float m_NextStateDuration = 0.0f;
    float m_ExitStateDuration = 0.0f;
    float m_TransitionTime = 0.0f;
    float m_TransitionDuration = 0.0f;
    float m_TransitionOffset = 0.0f;
    bool m_InInterruptedTransition = false;
    bool m_InTransition = false;
    bool m_ActiveGotoState = false;
};

struct GotoRequest
{
    uint32_t stateID = 0;
    float normalizedStartTime = 0.0f;
    float transitionDuration = 0.0f;
    float transitionTime = 0.0f;
    float timeOffset = 0.0f;
};

struct BlendTreeScratchSet
{
    BlendTreeParams** params = nullptr;
    BlendTreeLeaves** leaves = nullptr;
    BlendTreeScratch** scratch = nullptr;
    uint32_t count = 0;
};

struct StateMachineScratch
{
    BlendTreeScratchSet* blendTrees = nullptr;
    const ValueArrayConstant* parameterConstant = nullptr;
    bool* triggerResetFlags = nullptr;
};

struct MotionClipList
{
    uint32_t count = 0;
    uint32_t* clipIndices = nullptr;
    float* weights = nullptr;
    bool* reversed = nullptr;
    bool* mirror = nullptr;
    float* cycleOffsets = nullptr;
};

struct StateBlendResult
{
    MotionClipList* motionSets = nullptr;
    float normalizedTime = 0.0f;
    float previousNormalizedTime = 0.0f;
    bool ikOnFeet = false;
};

struct StateMachineResult
{
    float transitionWeight = 0.0f;
    StateBlendResult current;
    StateBlendResult next;
    uint32_t motionSetCount = 0;
};

// The largest node count of any blend tree of any state.
uint32_t LargestBlendTreeNodeCount(const StateMachineConstant& machine);

StateMachineMemory* NewStateMachineMemory(const StateMachineConstant& machine, memory::Allocator& allocator);
void FreeStateMachineMemory(StateMachineMemory* memory, memory::Allocator& allocator);
BlendTreeScratchSet* NewBlendTreeScratchSet(uint32_t count, uint32_t nodeCapacity, uint32_t leafCapacity,
                                            memory::Allocator& allocator);
void FreeBlendTreeScratchSet(BlendTreeScratchSet* set, memory::Allocator& allocator);
StateMachineScratch* NewStateMachineScratch(const StateMachineConstant& machine, uint32_t leafCapacity,
                                            memory::Allocator& allocator);
void FreeStateMachineScratch(StateMachineScratch* scratch, memory::Allocator& allocator);
StateMachineResult* NewStateMachineResult(const StateMachineConstant& machine, uint32_t leafCapacity,
                                          memory::Allocator& allocator);
void FreeStateMachineResult(StateMachineResult* result, memory::Allocator& allocator);
} // namespace Torsade
