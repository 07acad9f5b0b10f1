#include "Runtime/Animation/Torsade/HumanClipMotion.h"

#include <algorithm>

#include "Runtime/Animation/Torsade/GenericBindingNames.h"
#include "Runtime/Animation/Torsade/HumanPoseOps.h"
#include "Runtime/Animation/Torsade/MotionFrames.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Runtime/Animation/Torsade/PoseChains.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
xform BodyMotionFrame(const xform& root, bool keepScale)
{
    xform frame;
    frame.t = root.t;
    frame.q = VerticalRotation(root.q);
    if (keepScale)
        frame.s = root.s;
    return frame;
}

float LowestFootHeight(const xform& frame, const xform& root, const xform& left, const xform& right)
{
    return std::min({frame.t.y, xformMul(root, left).t.y, xformMul(root, right).t.y});
}

// The previous foot of the other side reflected across the character's left-right plane.
xform ReflectedFoot(const xform& foot)
{
    xform reflected = foot;
    reflected.t.x = -foot.t.x;
    reflected.q = normalize(float4(foot.q.z, foot.q.w, foot.q.x, foot.q.y));
    return reflected;
}
} // namespace

void ComputePreviousHumanFrames(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionTransforms& motion,
                                ClipSamplingState& cache)
{
    float np = 0.0f;
    const float tp = ClipTimeOfLeaf(clip, input, input.previousTime, np);
    motion.m_PrevRootX = SampleRootX(clip, cache, tp);
    motion.m_PrevLeftFootX = SampleGoalX(clip, cache, 0, tp);
    motion.m_PrevRightFootX = SampleGoalX(clip, cache, 1, tp);
}

bool IsLeafMirrored(const ClipMuscleConstant& clip, const ClipMotionInput& input)
{
    return clip.m_Mirror != (input.mirror != 0);
}

void MirrorHumanClipMotion(MotionTransforms& motion, HumanPose& pose)
{
    MirrorHumanPose(pose);
    motion.m_DX.t.x = -motion.m_DX.t.x;
    motion.m_DX.q.y = -motion.m_DX.q.y;
    motion.m_DX.q.z = -motion.m_DX.q.z;
    const xform left = motion.m_PrevLeftFootX;
    motion.m_PrevLeftFootX = ReflectedFoot(motion.m_PrevRightFootX);
    motion.m_PrevRightFootX = ReflectedFoot(left);
}

void ComputeHumanClipMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, const float* values,
                            MotionTransforms& motion, HumanPose& pose, ClipSamplingState& cache)
{
    float np = 0.0f, nc = 0.0f;
    const float tp = ClipTimeOfLeaf(clip, input, input.previousTime, np);
    const float tc = ClipTimeOfLeaf(clip, input, input.time, nc);

    HumanPoseFromCurveValues(clip, values, pose);
    const xform bodyRoot = pose.m_RootX;
    const xform currentLeft = pose.m_GoalArray[0].m_X, currentRight = pose.m_GoalArray[1].m_X;

    const HumanPose& delta = clip.m_DeltaPose;
    const xform rootStart = clip.m_StartX;
    const xform rootStop = xformMul(clip.m_StartX, xformInverse(delta.m_RootX));
    const bool channels = ClipHasMotionCurves(clip);
    xform s, e, p, c;
    if (channels)
    {
        s = clip.m_MotionStartX;
        e = clip.m_MotionStopX;
        p = SampleMotionX(clip, cache, tp);
        c = SampleMotionX(clip, cache, tc);
    }
    else
    {
        s = BodyMotionFrame(rootStart, true);
        e = BodyMotionFrame(rootStop, true);
        p = BodyMotionFrame(motion.m_PrevRootX, false);
        c = BodyMotionFrame(bodyRoot, true);
        if (clip.m_HeightFromFeet)
        {
            const xform leftStop = xformMul(clip.m_LeftFootStartX, xformInverse(delta.m_GoalArray[0].m_X));
            const xform rightStop = xformMul(clip.m_RightFootStartX, xformInverse(delta.m_GoalArray[1].m_X));
            s.t.y = LowestFootHeight(s, rootStart, clip.m_LeftFootStartX, clip.m_RightFootStartX);
            e.t.y = LowestFootHeight(e, rootStop, leftStop, rightStop);
            p.t.y = LowestFootHeight(p, motion.m_PrevRootX, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
            c.t.y = LowestFootHeight(c, bodyRoot, currentLeft, currentRight);
        }
        float4 offset = OrientationOffset(clip.m_OrientationOffsetY);
        if (clip.m_KeepOriginalOrientation)
            offset = normalize(quatMul(conj(s.q), offset));
        const float yOffset = clip.m_KeepOriginalPositionY ? clip.m_Level - s.t.y : clip.m_Level;
        const float4 shift = clip.m_KeepOriginalPositionXZ ? float4(-s.t.x, yOffset, -s.t.z, 0.0f)
                                                           : float4(0.0f, yOffset, 0.0f, 0.0f);
        for (xform* frame : {&s, &e, &p, &c})
        {
            frame->t = frame->t + shift;
            frame->q = normalize(quatMul(offset, frame->q));
        }
        for (xform* frame : {&e, &p, &c})
        {
            if (clip.m_LoopBlendPositionY)
                frame->t.y = s.t.y;
            if (clip.m_LoopBlendPositionXZ)
            {
                frame->t.x = s.t.x;
                frame->t.z = s.t.z;
            }
            if (clip.m_LoopBlendOrientation)
                frame->q = s.q;
        }
    }

    xform previousLeft = motion.m_PrevLeftFootX, previousRight = motion.m_PrevRightFootX;
    xform loopPrevious, loopCurrent;
    if (clip.m_LoopTime && clip.m_LoopBlend)
    {
        HumanPose weighted;
        ScaleHumanPose(weighted, delta, nc);
        AddHumanPose(pose, pose, weighted);
        previousLeft = xformMul(previousLeft, WeightXForm(delta.m_GoalArray[0].m_X, np));
        previousRight = xformMul(previousRight, WeightXForm(delta.m_GoalArray[1].m_X, np));
        const xform loop = MotionRelative(MotionRelative(e, rootStop), MotionRelative(s, rootStart));
        loopPrevious = WeightXForm(loop, np);
        loopCurrent = WeightXForm(loop, nc);
    }

    const xform root = xformMul(MotionRelative(c, bodyRoot), loopCurrent);
    pose.m_RootX = {root.t, root.q, float4(1.0f, 1.0f, 1.0f, 1.0f)};
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = xformMul(root, goal.m_X);

    const xform previousRoot = xformMul(MotionRelative(p, motion.m_PrevRootX), loopPrevious);
    motion.m_PrevLeftFootX = xformMul(previousRoot, previousLeft);
    motion.m_PrevRightFootX = xformMul(previousRoot, previousRight);

    motion.m_MotionX = xform();
    xform dx = ComputeMotionDelta(ChooseMotionDeltaCase(clip, input, np, nc), p, c, s, e, s.s, e.s);
    dx.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    const float inverseW = rcpClamped(dx.q.w == 0.0f ? 0.000001f : dx.q.w);
    float4 v(dx.q.x * inverseW, dx.q.y * inverseW, dx.q.z * inverseW, 1.0f);
    if (!channels)
    {
        v.x = v.z = 0.0f;
        if (clip.m_LoopBlendPositionY)
            dx.t.y = 0.0f;
        if (clip.m_LoopBlendPositionXZ)
            dx.t.x = dx.t.z = 0.0f;
        if (clip.m_LoopBlendOrientation)
            v.y = 0.0f;
    }
    dx.q = normalize(v);
    motion.m_DX = dx;

    if (IsLeafMirrored(clip, input))
        MirrorHumanClipMotion(motion, pose);
    motion.m_MotionX = {c.t, c.q, c.s};
}
} // namespace Torsade
