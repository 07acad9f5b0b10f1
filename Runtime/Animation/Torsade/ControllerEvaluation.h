#pragma once
// The controller's share of an Animator's evaluation data set: the memory that carries its state machines,
// layer weights and parameters from frame to frame, the scratch one evaluation works in (state machine
// results, blend entries, per-clip playback records, masks) and the clip sampling states.
#include <cstdint>

#include "Runtime/Animation/Torsade/AnimationSetBindings.h"
#include "Runtime/Animation/Torsade/AvatarEvaluation.h"
#include "Runtime/Animation/Torsade/ClipSamplingState.h"

namespace Torsade
{
struct BlendingState
{
    OffsetPtr<ValueArray> m_DynamicValuesBlending;
    OffsetPtr<ValueArrayMask> m_DynamicValuesBlendingMask;
    OffsetPtr<MotionTransforms> m_MotionBlending;
    OffsetPtr<HumanPose> m_HumanPoseBlending;
    float m_BlendFactor = 0.0f;
};

struct ControllerMemory
{
    uint32_t m_StateMachineCount = 0;
    OffsetPtr<OffsetPtr<StateMachineMemory>> m_StateMachineMemory;
    uint32_t m_LayerCount = 0;
    OffsetPtr<BlendingState> m_InteruptedTransitionsBlendingStateArray;
    OffsetPtr<float> m_LayerWeights;
    OffsetPtr<ValueArray> m_Values;
};

struct ClipPlaybackRecord
{
    uint32_t clipIndex = UINT32_MAX;
    uint32_t layerIndex = 0;
    float weight = 0.0f;
    float previousTime = 0.0f;
    float time = 0.0f;
    uint8_t reversed = 0;
};

struct BlendEntrySet
{
    ValueArray** values = nullptr;
    MotionTransforms** motions = nullptr;
    HumanPose** humanPoses = nullptr;
    float* weights = nullptr;
    uint32_t count = 0;
};

struct ControllerEvalScratch
{
    StateMachineScratch** stateMachineScratch = nullptr;
    StateMachineResult** stateMachineResults = nullptr;
    uint32_t stateMachineCount = 0;
    float* motionSetWeights = nullptr;
    BlendEntrySet* blendEntries = nullptr;
    OffsetPtr<ValueArray> layerValues;
    OffsetPtr<MotionTransforms> layerMotion;
    OffsetPtr<HumanPose> layerHumanPose;
    uint32_t clipRecordCount = 0;
    uint32_t clipRecordCapacity = 0;
    ClipPlaybackRecord* clipRecords = nullptr;
    ValueArray* startValues = nullptr;
    ValueArray* stopValues = nullptr;
    ValueArrayMask* sampledMask = nullptr;
    ValueArrayMask* layerMask = nullptr;
    ValueArrayMask* unwrittenMask = nullptr;
    uint8_t* consumedTriggers = nullptr;  // per bool or trigger parameter; null without any
    uint8_t humanPass = 0;
    uint8_t writePending = 0;
};

struct ClipEvaluationSet
{
    uint32_t count = 0;
    ClipSamplingState** caches = nullptr;  // null for a missing clip
    ClipValueBuffer* output = nullptr;     // sized for the largest curve budget
};

ControllerMemory* CreateControllerMemory(const ControllerConstant& controller, const AvatarConstant& avatar,
                                         const AnimationSetBindings& bindings, const ValueArrayConstant* values,
                                         memory::Allocator& allocator);
void DestroyControllerMemory(ControllerMemory* memory, memory::Allocator& allocator);
BlendEntrySet* CreateBlendEntrySet(uint32_t capacity, const ValueArrayConstant* values, bool rootMotion, bool human,
                                   memory::Allocator& allocator);
void DestroyBlendEntrySet(BlendEntrySet* entries, memory::Allocator& allocator);
ControllerEvalScratch* CreateControllerEvalScratch(const ControllerConstant& controller, const AvatarConstant& avatar,
                                                   const AnimationSetBindings& bindings,
                                                   const ValueArrayConstant* values, memory::Allocator& allocator);
void DestroyControllerEvalScratch(ControllerEvalScratch* scratch, memory::Allocator& allocator);
// Each clip's budget is its used curve count with the constant-clip optimization, else all its curves.
ClipEvaluationSet* CreateClipEvaluationSet(const AnimationSetBindings& bindings, bool constantClipOptimization,
                                           memory::Allocator& allocator);
void DestroyClipEvaluationSet(ClipEvaluationSet* set, memory::Allocator& allocator);
} // namespace Torsade
