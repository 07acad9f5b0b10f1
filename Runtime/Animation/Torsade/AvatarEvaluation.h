#pragma once
// The avatar's share of an Animator's evaluation data set: its input, the memory it carries from frame to
// frame, its scratch poses and its output, each made from the avatar constant; and the avatar constant an
// Animator without an avatar makes for itself.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/HumanPose.h"
#include "Runtime/Animation/Torsade/StateMachineRecords.h"

namespace Torsade
{
struct ControllerMemory;
struct ControllerEvalScratch;

struct alignas(16) MotionTransforms
{
    xform m_DX;
    xform m_MotionX;
    xform m_MotionStartX;
    xform m_MotionStopX;
    xform m_PrevRootX;
    xform m_PrevLeftFootX;
    xform m_PrevRightFootX;
    float m_GravityWeight = 0.0f;
};
void ResetMotionTransforms(MotionTransforms& motion);

struct AvatarEvalInput
{
    GotoRequest* gotoRequests = nullptr;  // one per controller layer
    float deltaTime = 0.0f;
    float pivotFactor = 1.0f;
    uint8_t stabilizeFeet = 0;
    uint8_t poseCopy = 0;
};

struct alignas(16) AvatarEvalMemory
{
    OffsetPtr<ControllerMemory> m_ControllerMemory;
    xform m_AvatarX;
    xform m_LeftFootX;
    xform m_RightFootX;
    float4 m_Pivot;
    float m_PivotWeight = 0.5f;
    bool m_FirstEval = true;
    bool m_SkeletonPoseOutputReady = false;
};

struct alignas(16) AvatarEvalScratch
{
    SkeletonPose* humanPoseA = nullptr;
    SkeletonPose* humanPoseB = nullptr;
    SkeletonPose* humanPoseC = nullptr;
    SkeletonPose* rootMotionLocalPose = nullptr;
    SkeletonPose* rootMotionGlobalPose = nullptr;
    HumanPose* humanPose = nullptr;
    ControllerEvalScratch* controllerScratch = nullptr;
    xform predictedAvatarX;
    float footSpeeds[4] = {};  // left linear, left angular, right linear, right angular
    uint8_t ikOnFeet = 0;
};

struct AvatarEvalOutput
{
    ValueArray* values = nullptr;
    SkeletonPose* skeletonPose = nullptr;
    MotionTransforms* motion = nullptr;
    HumanPose* bodyPose = nullptr;
    HumanPose* finalPose = nullptr;
};

// A human skeleton of at least one node.
bool IsHumanAvatar(const AvatarConstant& avatar);
bool HasGenericRootMotion(const AvatarConstant& avatar);

// The parts are referenced, not copied; the index arrays between the skeletons are made here.
AvatarConstant* CreateAvatarConstant(Skeleton* skeleton, SkeletonPose* skeletonPose, SkeletonPose* defaultPose,
                                     Human* human, Skeleton* rootMotionSkeleton, int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& allocator);
void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& allocator);

AvatarEvalInput* CreateAvatarEvalInput(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarEvalInput(AvatarEvalInput* input, memory::Allocator& allocator);
AvatarEvalMemory* CreateAvatarEvalMemory(const AvatarConstant& avatar, memory::Allocator& allocator);
// The block only: the controller memory is its owner's to free.
void DestroyAvatarEvalMemory(AvatarEvalMemory* memory, memory::Allocator& allocator);
AvatarEvalScratch* CreateAvatarEvalScratch(const AvatarConstant& avatar, memory::Allocator& allocator);
void DestroyAvatarEvalScratch(AvatarEvalScratch* scratch, memory::Allocator& allocator);
AvatarEvalOutput* CreateAvatarEvalOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                         memory::Allocator& allocator);
void DestroyAvatarEvalOutput(AvatarEvalOutput* output, memory::Allocator& allocator);
} // namespace Torsade
