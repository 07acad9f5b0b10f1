#pragma once
// Muscle clips made in memory for the root-motion and pose stage tests: each channel or curve a dense
// curve running linearly from its start value (clip time 0) to its stop value (clip time 1), and a
// double-precision reference of the transform algebra the stages are specified with.
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "Runtime/Animation/Torsade/BlobTransfer.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ClipSamplingState.h"

namespace animtest
{
struct MotionClip
{
    Torsade::memory::ChainedAllocator allocator{8192};
    Torsade::Clip clip;
    Torsade::ClipMuscleConstant muscle;
    std::vector<std::pair<float, float>> curves;
    Torsade::ClipSamplingState* cache = nullptr;

    // A curve feeding the channel slot; its index.
    int32_t Channel(uint32_t slot, float start, float stop)
    {
        muscle.m_IndexArray[slot] = int32_t(curves.size());
        curves.emplace_back(start, stop);
        return int32_t(curves.size() - 1);
    }
    // A transform's seven channels from base, running from a to b.
    void Transform(uint32_t base, const Torsade::xform& a, const Torsade::xform& b)
    {
        const float from[7] = {a.t.x, a.t.y, a.t.z, a.q.x, a.q.y, a.q.z, a.q.w};
        const float to[7] = {b.t.x, b.t.y, b.t.z, b.q.x, b.q.y, b.q.z, b.q.w};
        for (uint32_t k = 0; k < 7; ++k)
            Channel(base + k, from[k], to[k]);
    }
    void Finish()
    {
        Torsade::DenseClip& dense = clip.m_DenseClip;
        dense.m_FrameCount = 2;
        dense.m_CurveCount = uint32_t(curves.size());
        dense.m_SampleRate = 1.0f;
        float* samples = Torsade::AllocateBlobArray(allocator, dense.m_SampleArray, 2 * curves.size() + 1);
        Torsade::ValueDelta* deltas = Torsade::AllocateBlobArray(allocator, muscle.m_ValueArrayDelta, curves.size() + 1);
        for (size_t k = 0; k < curves.size(); ++k)
        {
            samples[k] = curves[k].first;
            samples[curves.size() + k] = curves[k].second;
            deltas[k] = {curves[k].first, curves[k].second};
        }
        muscle.m_ValueArrayDelta.size = uint32_t(curves.size());
        dense.m_SampleArray.size = uint32_t(2 * curves.size());
        muscle.m_Clip.Set(&clip);
        cache = Torsade::NewClipSamplingState(clip, uint32_t(curves.size()), allocator);
    }
};

// Double-precision transforms: t, q (x, y, z, w), uniform-free scale 1.
struct DX
{
    std::array<double, 3> t{0, 0, 0};
    std::array<double, 4> q{0, 0, 0, 1};
};

inline std::array<double, 4> QMul(const std::array<double, 4>& a, const std::array<double, 4>& b)
{
    return {a[3] * b[0] + a[0] * b[3] + a[1] * b[2] - a[2] * b[1], a[3] * b[1] - a[0] * b[2] + a[1] * b[3] + a[2] * b[0],
            a[3] * b[2] + a[0] * b[1] - a[1] * b[0] + a[2] * b[3], a[3] * b[3] - a[0] * b[0] - a[1] * b[1] - a[2] * b[2]};
}
inline std::array<double, 4> QConj(const std::array<double, 4>& q) { return {-q[0], -q[1], -q[2], q[3]}; }
inline std::array<double, 3> QRot(const std::array<double, 4>& q, const std::array<double, 3>& v)
{
    const auto r = QMul(QMul(q, {v[0], v[1], v[2], 0}), QConj(q));
    return {r[0], r[1], r[2]};
}
// A ∘ B and rel(A, B) without scale.
inline DX Compose(const DX& a, const DX& b)
{
    const auto r = QRot(a.q, b.t);
    return {{a.t[0] + r[0], a.t[1] + r[1], a.t[2] + r[2]}, QMul(a.q, b.q)};
}
inline DX Relative(const DX& a, const DX& b)
{
    return {QRot(QConj(a.q), {b.t[0] - a.t[0], b.t[1] - a.t[1], b.t[2] - a.t[2]}), QMul(QConj(a.q), b.q)};
}
inline DX YawFrame(double x, double z, double angle)
{
    return {{x, 0, z}, {0, std::sin(angle / 2), 0, std::cos(angle / 2)}};
}
inline Torsade::xform ToXform(const DX& d)
{
    Torsade::xform x;
    x.t = {float(d.t[0]), float(d.t[1]), float(d.t[2]), 0.0f};
    x.q = {float(d.q[0]), float(d.q[1]), float(d.q[2]), float(d.q[3])};
    return x;
}
} // namespace animtest
