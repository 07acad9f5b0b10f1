#pragma once
// The humanoid model over a human skeleton: the names of bones, muscles and fingers, which muscles drive
// which bone, writing muscles into a skeleton pose, folding the muscles of absent optional bones, bone
// centres, the centre of mass, the body rotation, the axes post-rotation and the goals' axis rotations.
// Pure functions over checked avatar data.
#include <cstdint>

#include "Runtime/Animation/Torsade/AvatarConstant.h"
#include "Runtime/Animation/Torsade/ControllerConstant.h"
#include "Runtime/Animation/Torsade/HumanPose.h"

namespace Torsade
{
enum HumanBone : int32_t
{
    kHips = 0, kLeftUpperLeg, kRightUpperLeg, kLeftLowerLeg, kRightLowerLeg, kLeftFoot, kRightFoot, kSpine, kChest,
    kNeck, kHead, kLeftShoulder, kRightShoulder, kLeftUpperArm, kRightUpperArm, kLeftLowerArm, kRightLowerArm,
    kLeftHand, kRightHand, kLeftToes, kRightToes, kLeftEye, kRightEye, kJaw, kHumanBoneCount
};

// The names; "" for an index outside the table.
const char* GetHumanBoneName(int32_t bone);
const char* GetMuscleName(int32_t muscle);
const char* GetFingerName(int32_t finger);
const char* GetPhalangeName(int32_t phalange);
const char* GetFingerMuscleName(int32_t muscle);

// The body muscles driving the bone's x, y and z muscle components (-1 for a component always 0).
const int8_t* BoneMuscles(int32_t bone);

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose, int32_t bone);
// Every bone but the hips, then the fingers of the hands the human has.
void ApplyHumanMuscles(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose);
void ApplyFingerMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose, SkeletonPose& skeletonPose);
// Moves the muscles of an absent neck, chest or shoulder onto the bone that takes its part.
void FoldMissingBoneMuscles(const Human& human, HumanPose& pose);

float4 HumanBoneCentre(const Human& human, const SkeletonPose& global, int32_t bone);
float4 HumanCentreOfMass(const Human& human, const SkeletonPose& global);
// The body's orientation from the hips and shoulders, relative to the human's root rotation.
float4 HumanBodyRotation(const Human& human, const SkeletonPose& global);

// q with the node's bone-side joint frame applied (or taken away); q itself for a node without axes.
float4 ApplyPostRotation(const Human& human, int32_t node, const float4& q);
float4 RemovePostRotation(const Human& human, int32_t node, const float4& q);

// The fixed rotation of goal 0 … 3 (left foot, right foot, left hand, right hand).
float4 GoalAxisRotation(int32_t goal);
// Whether the mask holds all sixteen leg muscles.
bool HumanPoseMaskCoversLegs(const HumanPoseMask& mask);
} // namespace Torsade
