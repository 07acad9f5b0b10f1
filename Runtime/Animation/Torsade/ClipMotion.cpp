#include "Runtime/Animation/Torsade/ClipMotion.h"

#include <cmath>

#include "Runtime/Animation/Torsade/GenericBindingNames.h"
#include "Runtime/Animation/Torsade/MotionFrames.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
// The loop's seam crossed: c re-expressed from the frame it left (from) onto the frame it entered (onto).
xform CarryAcrossSeam(const xform& c, const xform& from, const xform& onto, const float4& ontoScale)
{
    xform carried;
    carried.t = onto.t + quatRotate(onto.q, ontoScale * quatRotate(conj(from.q), c.t - from.t));
    carried.q = normalize(quatMul(onto.q, normalize(quatMul(conj(from.q), c.q))));
    return carried;
}
} // namespace

float ComputeClipTime(bool loop, bool reverse, float& normalized, float& wholeCycles, float stateTime, float start,
                      float stop, float cycleOffset)
{
    wholeCycles = 0.0f;
    if (!std::isfinite(stateTime) || !std::isfinite(cycleOffset))
    {
        normalized = 0.0f;
        return start;
    }
    const float fraction = std::modf(stateTime + cycleOffset, &wholeCycles);
    const float clamped = std::fmin(std::fmax(stateTime, 0.0f), 1.0f);
    float n = loop ? fraction : clamped;
    if (reverse)
        n = 1.0f - n;
    normalized = n;
    return start + (stop - start) * n;
}

float ClipTimeOfLeaf(const ClipMuscleConstant& clip, const ClipMotionInput& input, float stateTime, float& normalized)
{
    float whole = 0.0f;
    return ComputeClipTime(clip.m_LoopTime, input.reverse != 0, normalized, whole, stateTime, clip.m_StartTime,
                           clip.m_StopTime, clip.m_CycleOffset + input.cycleOffset);
}

MotionDeltaCase ChooseMotionDeltaCase(const ClipMuscleConstant& clip, const ClipMotionInput& input, float np, float nc)
{
    if (!std::isfinite(input.time) || !std::isfinite(input.previousTime))
        return MotionDeltaCase::kNone;
    if (!clip.m_LoopTime)
        return input.previousTime == input.time ? MotionDeltaCase::kNone : MotionDeltaCase::kNormal;
    if (std::fabs(nc - np) <= 0.5f)
        return nc == np ? MotionDeltaCase::kNone : MotionDeltaCase::kNormal;
    return nc < np ? MotionDeltaCase::kForwardWrap : MotionDeltaCase::kBackwardWrap;
}

xform ComputeMotionDelta(MotionDeltaCase deltaCase, const xform& p, const xform& c, const xform& start,
                         const xform& stop, const float4& startScale, const float4& stopScale)
{
    switch (deltaCase)
    {
    case MotionDeltaCase::kNone:
        return xform();
    case MotionDeltaCase::kNormal:
        return MotionRelative(p, c);
    case MotionDeltaCase::kForwardWrap:
        return MotionRelative(p, CarryAcrossSeam(c, start, stop, stopScale));
    case MotionDeltaCase::kBackwardWrap:
        return MotionRelative(p, CarryAcrossSeam(c, stop, start, startScale));
    }
    return xform();
}

void ComputeGenericRootMotion(const ClipMuscleConstant& clip, const ClipMotionInput& input, MotionTransforms& motion,
                              ClipSamplingState& cache)
{
    motion.m_DX = xform();
    motion.m_MotionX = xform();
    if (clip.m_IndexArray[kMotionTChannel] == -1)
        return;

    float np = 0.0f, nc = 0.0f;
    const float tp = ClipTimeOfLeaf(clip, input, input.previousTime, np);
    const float tc = ClipTimeOfLeaf(clip, input, input.time, nc);
    const xform xp = SampleMotionX(clip, cache, tp);
    const xform xc = SampleMotionX(clip, cache, tc);

    float4 offset = OrientationOffset(clip.m_OrientationOffsetY);
    if (clip.m_KeepOriginalOrientation)
        offset = normalize(quatMul(conj(VerticalRotation(clip.m_MotionStartX.q)), offset));
    const float yOffset = clip.m_KeepOriginalPositionY ? clip.m_Level - clip.m_MotionStartX.t.y : clip.m_Level;
    const float4 shift = clip.m_KeepOriginalPositionXZ
                             ? float4(-clip.m_MotionStartX.t.x, yOffset, -clip.m_MotionStartX.t.z, 0.0f)
                             : float4(0.0f, yOffset, 0.0f, 0.0f);
    auto adjust = [&](const xform& frame) {
        xform adjusted;
        adjusted.t = frame.t + shift;
        adjusted.q = normalize(quatMul(offset, VerticalRotation(frame.q)));
        return adjusted;
    };
    const xform s = adjust(clip.m_MotionStartX);
    xform e = adjust(clip.m_MotionStopX), p = adjust(xp), c = adjust(xc);
    for (xform* frame : {&e, &p, &c})
    {
        if (clip.m_LoopBlendOrientation)
            frame->q = s.q;
        if (clip.m_LoopBlendPositionY)
            frame->t.y = s.t.y;
        if (clip.m_LoopBlendPositionXZ)
        {
            frame->t.x = s.t.x;
            frame->t.z = s.t.z;
        }
    }

    const float4 startScale = clip.m_MotionStartX.s, stopScale = clip.m_MotionStopX.s;
    motion.m_MotionX = {c.t, c.q, xc.s};
    motion.m_MotionStartX = {s.t, s.q, startScale};
    motion.m_MotionStopX = {e.t, e.q, stopScale};

    xform delta = ComputeMotionDelta(ChooseMotionDeltaCase(clip, input, np, nc), p, c, s, e, startScale, stopScale);
    float k = VerticalTangent(delta.q);
    if (clip.m_LoopBlendPositionY)
        delta.t.y = 0.0f;
    if (clip.m_LoopBlendPositionXZ)
        delta.t.x = delta.t.z = 0.0f;
    if (clip.m_LoopBlendOrientation)
        k = 0.0f;
    delta.q = VerticalFromTangent(k);
    delta.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    motion.m_DX = delta;
}
} // namespace Torsade
