#include "Runtime/Animation/Torsade/HumanGoals.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/LimbSolver.h"
#include "Runtime/Animation/Torsade/LimbTwist.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
const float4 kHeadLook{0.0f, 1.0f, 0.0f, 0.0f};
const float4 kEyeLook{-1.0f, 0.0f, 0.0f, 0.0f};

class GoalPass
{
public:
    GoalPass(const Human& human, SkeletonPose& local, SkeletonPose& global)
        : m_Human(human), m_Skeleton(*human.m_Skeleton), m_Local(local), m_Global(global)
    {
    }

    int32_t Node(int32_t bone) const { return m_Human.m_HumanBoneIndex[bone]; }
    xform& G(int32_t node) { return m_Global.m_X[size_t(node)]; }
    float4 Frame(int32_t node) { return ApplyPostRotation(m_Human, node, G(node).q); }

    float4 EyePoint()
    {
        const xform& head = G(Node(kHead));
        const int32_t left = Node(kLeftEye), right = Node(kRightEye);
        if (left < 0 || right < 0 || m_Human.m_SkeletonPose.IsNull())
            return head.t;
        const SkeletonPose& reference = *m_Human.m_SkeletonPose;
        const float4 between = (reference.m_X[size_t(left)].t + reference.m_X[size_t(right)].t) * 0.5f;
        return head.t + quatRotate(head.q, head.s * between);
    }

    void Aim(int32_t node, const float4& origin, const float4& frame, const float4& axis, float weight)
    {
        const float4 turn = LookAtRotation(G(node).t, origin, frame, axis, m_Target, float4(0.0f, 0.0f, weight, 0.0f));
        G(node).q = normalize(quatMul(turn, G(node).q));
        ChainToLocalRotation(m_Skeleton, m_Global, m_Local, node, node);
    }

    void ChainToGlobal(int32_t node, int32_t stop) { Torsade::ChainToGlobal(m_Skeleton, m_Local, m_Global, node, stop); }

    // The look-at point kept within the cone around the head's current look direction.
    void ClampTarget(const float4& target, float cone)
    {
        m_Target = target;
        if (!(cone > 0.0f))
            return;
        const float4 eye = EyePoint();
        const float4 e = target - eye;
        const float4 v = quatRotate(Frame(Node(kHead)), float4(0.0f, -length3(e), 0.0f, 0.0f));
        float4 u = ShortestArc(v, e);
        if (u.w < 0.0f)
            u = -u;
        const float limit = std::cos((1.0f - cone) * 180.0f * 0.0174532924f * 0.5f);
        if (limit > u.w)
        {
            const float k = (limit - u.w) / limit;
            u = float4(u.x * (1.0f - k), u.y * (1.0f - k), u.z * (1.0f - k), limit + (1.0f - limit) * k);
        }
        const float4 axis{u.x, u.y, u.z, 0.0f};
        const float4 turned = v * (2.0f * u.w * u.w - 1.0f) + cross3(axis, v) * (2.0f * u.w) + axis * (2.0f * dot3(axis, v));
        m_Target = eye + float4(turned.x, turned.y, turned.z, 0.0f);
    }

    void LookAt(const HumanPose& pose)
    {
        const float4 lanes{std::clamp(pose.m_LookAtWeight.x, 0.0f, 1.0f), std::clamp(pose.m_LookAtWeight.y, 0.0f, 1.0f),
                           std::clamp(pose.m_LookAtWeight.z, 0.0f, 1.0f), std::clamp(pose.m_LookAtWeight.w, 0.0f, 1.0f)};
        const int32_t spine = Node(kSpine), chest = Node(kChest), neck = Node(kNeck), head = Node(kHead);
        if (spine < 0 || head < 0 || !(lanes.y > 0.0f || lanes.z > 0.0f || lanes.w > 0.0f))
            return;
        ClampTarget(pose.m_LookAtPosition, lanes.x);
        if (lanes.y > 0.0f)
        {
            Aim(spine, G(head).t, Frame(head), kHeadLook, chest >= 0 ? lanes.y * 0.5f : lanes.y);
            if (chest >= 0)
            {
                ChainToGlobal(head, spine);
                Aim(chest, G(head).t, Frame(head), kHeadLook, lanes.y);
            }
        }
        if (lanes.z > 0.0f)
        {
            ChainToGlobal(head, spine);
            if (neck >= 0)
                Aim(neck, EyePoint(), Frame(head), kHeadLook, lanes.z * 0.5f);
            for (int step = 0; step < 3; ++step)
            {
                Aim(head, EyePoint(), Frame(head), kHeadLook, lanes.z * lanes.z);
                ChainToGlobal(head, head);
            }
        }
        if (lanes.w > 0.0f)
            for (int32_t eye : {Node(kLeftEye), Node(kRightEye)})
            {
                if (eye < 0)
                    continue;
                ChainToGlobal(eye, spine);
                Aim(eye, G(eye).t, Frame(eye), kEyeLook, lanes.w);
            }
    }

    void GoalPositions(const HumanPose& pose)
    {
        for (int32_t g = 0; g < 4; ++g)
        {
            const HumanGoal& goal = pose.m_GoalArray[g];
            const LimbBones& limb = GoalLimb(g);
            const int32_t top = Node(limb.top), middle = Node(limb.middle), end = Node(limb.end);
            if (!(goal.m_WeightT > 0.0f) || top < 0 || middle < 0 || end < 0)
                continue;
            const float w = std::min(goal.m_WeightT, 1.0f);
            ChainToGlobal(end, Node(kHips));
            const float4 weighted = G(end).t + (goal.m_X.t - G(end).t) * w;
            const float stretch = w * (g < 2 ? m_Human.m_LegStretch : m_Human.m_ArmStretch);
            StretchLimb(top, middle, end, weighted, float4(stretch, stretch, stretch, stretch), m_Local, m_Global);
            ChainToGlobal(end, top);
            SolveTwoBoneIK(m_Skeleton, top, middle, end, goal.m_X.t, m_Local, m_Global, float4(w, 0.0f, 0.0f, 0.0f));
        }
    }

    void GoalRotations(const HumanPose& pose, SkeletonPose& scratch)
    {
        for (int32_t g = 0; g < 4; ++g)
        {
            const HumanGoal& goal = pose.m_GoalArray[g];
            const int32_t end = Node(GoalLimb(g).end);
            if (!(goal.m_WeightR > 0.0f) || end < 0)
                continue;
            const float w = std::min(goal.m_WeightR, 1.0f);
            ChainToGlobal(end, Node(kHips));
            const float4 frame = Frame(end);
            const float4 toward = normalize(frame + (goal.m_X.q * hemisphereSign(frame, goal.m_X.q) - frame) * w);
            SetGoalBoneRotation(m_Human, RemovePostRotation(m_Human, end, toward), g, m_Local, m_Global, scratch);
        }
    }

private:
    const Human& m_Human;
    const Skeleton& m_Skeleton;
    SkeletonPose& m_Local;
    SkeletonPose& m_Global;
    float4 m_Target;
};
} // namespace

float4 LookAtRotation(const float4& pivot, const float4& origin, const float4& frame, const float4& axis,
                      const float4& target, const float4& weight)
{
    const float reach = length3(target - origin);
    const float4 ahead = quatRotate(frame, axis * reach);
    const float4 from = origin - ahead - pivot;
    const float4 to = target - pivot;
    const float4 arc = ShortestArc(from, to);
    return normalize(float4(arc.x * weight.z, arc.y * weight.z, arc.z * weight.z, arc.w));
}

void SolveHumanGoals(const Human& human, const HumanPose& pose, SkeletonPose& local, SkeletonPose& global,
                     SkeletonPose& scratch)
{
    if (human.m_Skeleton.IsNull() || human.m_Skeleton->m_Count == 0)
        return;
    GoalPass pass(human, local, global);
    pass.LookAt(pose);
    pass.GoalPositions(pose);
    pass.GoalRotations(pose, scratch);
}
} // namespace Torsade
