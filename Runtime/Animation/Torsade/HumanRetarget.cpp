#include "Runtime/Animation/Torsade/HumanRetarget.h"

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/MuscleSpace.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
// The foot goals stand at the ankle's end of the foot: moved back along their own X by the foot's length.
void MoveFootGoalBack(const Human& human, int32_t footBone, xform& goal)
{
    const int32_t node = human.m_HumanBoneIndex[footBone];
    const Axes* axes = node < 0 ? nullptr : NodeAxes(*human.m_Skeleton, node);
    if (axes == nullptr)
        return;
    goal.t = goal.t + quatRotate(goal.q, float4(-axes->m_Length * goal.s.x, 0.0f, 0.0f, 0.0f));
}
} // namespace

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& source, const HumanPose* second, const xform& x,
                             HumanPose& destination, SkeletonPose& local, SkeletonPose& global)
{
    const float scale = human.m_Scale;
    CopyHumanPose(destination, source, false);
    destination.m_RootX.t = destination.m_RootX.t * scale;
    destination.m_RootX = xformMul(x, destination.m_RootX);
    const HumanPose& goals = second != nullptr ? *second : source;
    for (uint32_t g = 0; g < HumanPose::kGoalCount; ++g)
    {
        xform goal = goals.m_GoalArray[g].m_X;
        goal.t = goal.t * scale;
        goal = xformMul(x, goal);
        if (g < 2)
            MoveFootGoalBack(human, g == 0 ? kLeftFoot : kRightFoot, goal);
        destination.m_GoalArray[g].m_X = goal;
    }
    const Skeleton* skeleton = human.m_Skeleton.Get();
    if (skeleton == nullptr || skeleton->m_Count == 0 || human.m_SkeletonPose.IsNull())
        return;
    CopyPose(*human.m_SkeletonPose, local);
    FoldMissingBoneMuscles(human, destination);
    ApplyHumanMuscles(human, destination, local);
    PoseToGlobal(*skeleton, local, global);
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    if (hips >= 0)
    {
        const float4 centre = HumanCentreOfMass(human, global);
        const float4 body = conj(HumanBodyRotation(human, global));
        const xform& hipsGlobal = global.m_X[size_t(hips)];
        local.m_X[size_t(hips)].t = quatRotate(body, hipsGlobal.t - centre);
        local.m_X[size_t(hips)].q = normalize(quatMul(body, hipsGlobal.q));
        local.m_X[size_t(hips)].s = hipsGlobal.s;
    }
    if (second != nullptr)
    {
        CopyHumanPose(destination, *second, true);
        FoldMissingBoneMuscles(human, destination);
        ApplyHumanMuscles(human, destination, local);
    }
    local.m_X[0] = destination.m_RootX;
}
} // namespace Torsade
