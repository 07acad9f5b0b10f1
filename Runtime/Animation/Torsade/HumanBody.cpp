#include <cmath>

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
// Per bone, the muscles of its x (twist), y and z components.
const int8_t kBoneMuscleTable[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31}, {2, 1, 0},
    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39},
    {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16}};

bool HasBone(const Human& human, int32_t bone) { return human.m_HumanBoneIndex[bone] >= 0; }

// An absent bone stands at the origin: the measures stay defined on any checked human.
float4 Joint(const Human& human, const SkeletonPose& global, int32_t bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    return node < 0 ? float4() : global.m_X[size_t(node)].t;
}

float4 Mid(const Human& human, const SkeletonPose& global, int32_t a, int32_t b)
{
    return (Joint(human, global, a) + Joint(human, global, b)) * 0.5f;
}

float4 Normalize3(const float4& v)
{
    const float squared = dot3(v, v);
    return squared > 0.0f ? float4(v.x, v.y, v.z, 0.0f) * rsqrt(squared) : float4();
}

// The quaternion of the rotation matrix with columns x, y, z.
float4 MatrixToQuaternion(const float4& x, const float4& y, const float4& z)
{
    const float m00 = x.x, m10 = x.y, m20 = x.z, m01 = y.x, m11 = y.y, m21 = y.z, m02 = z.x, m12 = z.y, m22 = z.z;
    float4 q;
    if (m00 >= 0.0f)
        q = m11 + m22 >= 0.0f ? float4(m21 - m12, m02 - m20, m10 - m01, 1.0f + m00 + m11 + m22)
                              : float4(1.0f + m00 - m11 - m22, m01 + m10, m02 + m20, m21 - m12);
    else
        q = m11 - m22 >= 0.0f ? float4(m01 + m10, 1.0f - m00 + m11 - m22, m12 + m21, m02 - m20)
                              : float4(m02 + m20, m12 + m21, 1.0f - m00 - m11 + m22, m10 - m01);
    return normalize(q);
}

const Axes* HumanNodeAxes(const Human& human, int32_t node) { return NodeAxes(*human.m_Skeleton, node); }

void Fold(float* muscles, int32_t into, int32_t from, float share)
{
    muscles[into] += share * muscles[from];
    muscles[from] = 0.0f;
}
} // namespace

const int8_t* BoneMuscles(int32_t bone) { return kBoneMuscleTable[bone]; }

void ApplyBoneMuscles(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose, int32_t bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    if (node < 0)
        return;
    const int8_t* muscles = kBoneMuscleTable[bone];
    float values[3];
    for (int k = 0; k < 3; ++k)
        values[k] = muscles[k] < 0 ? 0.0f : pose.m_DoFArray[muscles[k]];
    MuscleToRotation(*human.m_Skeleton, skeletonPose, float4(values[0], values[1], values[2], 0.0f), node);
}

void ApplyHumanMuscles(const Human& human, const HumanPose& pose, SkeletonPose& skeletonPose)
{
    for (int32_t bone = kLeftUpperLeg; bone < kHumanBoneCount; ++bone)
        ApplyBoneMuscles(human, pose, skeletonPose, bone);
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        ApplyFingerMuscles(*human.m_LeftHand, *human.m_Skeleton, pose.m_LeftHandPose, skeletonPose);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        ApplyFingerMuscles(*human.m_RightHand, *human.m_Skeleton, pose.m_RightHandPose, skeletonPose);
}

void ApplyFingerMuscles(const Hand& hand, const Skeleton& skeleton, const HandPose& handPose, SkeletonPose& skeletonPose)
{
    static const int kStretchOfPhalange[3] = {0, 2, 3};
    for (int finger = 0; finger < 5; ++finger)
        for (int phalange = 0; phalange < 3; ++phalange)
        {
            const int32_t node = hand.m_HandBoneIndex[3 * finger + phalange];
            if (node < 0)
                continue;
            const float* values = handPose.m_DoFArray + 4 * finger;
            const float spread = phalange == 0 ? values[1] : 0.0f;
            MuscleToRotation(skeleton, skeletonPose, float4(0.0f, spread, values[kStretchOfPhalange[phalange]], 0.0f), node);
        }
}

void FoldMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    float* m = pose.m_DoFArray;
    if (!HasBone(human, kNeck))
        for (int32_t k = 0; k < 3; ++k)
            Fold(m, 9 + k, 6 + k, 1.0f);
    if (!HasBone(human, kChest))
        for (int32_t k = 0; k < 3; ++k)
            Fold(m, k, 3 + k, 1.0f);
    if (!HasBone(human, kLeftShoulder))
    {
        Fold(m, 36, 34, 0.15f);
        Fold(m, 37, 35, 0.28125f);
    }
    if (!HasBone(human, kRightShoulder))
    {
        Fold(m, 45, 43, 0.15f);
        Fold(m, 46, 44, 0.28125f);
    }
}

float4 HumanBoneCentre(const Human& human, const SkeletonPose& global, int32_t bone)
{
    const float third = 0.33333334f;
    switch (bone)
    {
    case kHips:
        return (Joint(human, global, kLeftUpperLeg) + Joint(human, global, kRightUpperLeg) + Joint(human, global, kSpine)) * third;
    case kLeftUpperLeg:
    case kRightUpperLeg:
    case kLeftLowerLeg:
    case kRightLowerLeg:
        return Mid(human, global, bone, bone + 2);
    case kSpine:
        if (HasBone(human, kChest))
            return Mid(human, global, kSpine, kChest);
        return Joint(human, global, kSpine) * 0.1f +
               (Joint(human, global, kLeftUpperArm) + Joint(human, global, kRightUpperArm)) * 0.45f;
    case kChest:
        if (HasBone(human, kNeck) && HasBone(human, kLeftShoulder) && HasBone(human, kRightShoulder))
            return (Joint(human, global, kChest) + Joint(human, global, kNeck) + Joint(human, global, kLeftShoulder) +
                    Joint(human, global, kRightShoulder)) * 0.25f;
        return (Joint(human, global, kChest) + Joint(human, global, kLeftUpperArm) + Joint(human, global, kRightUpperArm)) *
               third;
    case kNeck:
        return Mid(human, global, kNeck, kHead);
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        return Mid(human, global, bone, bone + 2);
    default:
        return Joint(human, global, bone);
    }
}

float4 HumanCentreOfMass(const Human& human, const SkeletonPose& global)
{
    float4 sum;
    float mass = 0.0f;
    for (int32_t bone = 0; bone < kHumanBoneCount; ++bone)
        if (HasBone(human, bone))
        {
            sum = sum + HumanBoneCentre(human, global, bone) * human.m_HumanBoneMass[bone];
            mass += human.m_HumanBoneMass[bone];
        }
    return sum * rcpClamped(mass);
}

float4 HumanBodyRotation(const Human& human, const SkeletonPose& global)
{
    const float4 up = Normalize3(Mid(human, global, kLeftUpperArm, kRightUpperArm) -
                                 Mid(human, global, kLeftUpperLeg, kRightUpperLeg));
    const float4 right = Normalize3((Joint(human, global, kRightUpperLeg) - Joint(human, global, kLeftUpperLeg)) +
                                    (Joint(human, global, kRightUpperArm) - Joint(human, global, kLeftUpperArm)));
    const float4 z = cross3(right, up);
    const float4 x = cross3(up, z);
    return normalize(quatMul(MatrixToQuaternion(x, up, z), conj(human.m_RootX.q)));
}

float4 ApplyPostRotation(const Human& human, int32_t node, const float4& q)
{
    const Axes* axes = HumanNodeAxes(human, node);
    return axes == nullptr ? q : normalize(quatMul(q, axes->m_PostQ));
}

float4 RemovePostRotation(const Human& human, int32_t node, const float4& q)
{
    const Axes* axes = HumanNodeAxes(human, node);
    return axes == nullptr ? q : normalize(quatMul(q, conj(axes->m_PostQ)));
}

float4 GoalAxisRotation(int32_t goal)
{
    static const float4 kGoalAxes[4] = {{0.5f, -0.5f, 0.5f, 0.5f},
                                        {0.5f, -0.5f, 0.5f, 0.5f},
                                        {0.707107f, 0.0f, 0.707107f, 0.0f},
                                        {0.0f, 0.707107f, 0.0f, 0.707107f}};
    return kGoalAxes[goal];
}

bool HumanPoseMaskCoversLegs(const HumanPoseMask& mask)
{
    for (uint32_t bit = kMaskFirstMuscleBit + 18; bit <= kMaskFirstMuscleBit + 33; ++bit)
        if (!HumanPoseMaskHas(mask, bit))
            return false;
    return true;
}
} // namespace Torsade
