#include "Runtime/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kCurveInfinity = std::numeric_limits<float>::infinity();
constexpr float kMinSegmentWidth = 0.0001F;
constexpr float kClampLeadTime = 1000.0F;

// Per-value-type access to the float components, and which components step instead of interpolating.
template <class T>
struct CurveValue;

template <>
struct CurveValue<float>
{
    enum { kCount = 1 };
    static float* Components(float& v) { return &v; }
    static const float* Components(const float& v) { return &v; }
    static float Zero() { return 0.0F; }
    static void HoldMask(const float& out, const float& in, bool hold[1])
    {
        hold[0] = std::isinf(out) || std::isinf(in);
    }
};

template <>
struct CurveValue<Vector3f>
{
    enum { kCount = 3 };
    static float* Components(Vector3f& v) { return v.GetPtr(); }
    static const float* Components(const Vector3f& v) { return v.GetPtr(); }
    static Vector3f Zero() { return Vector3f(0.0F, 0.0F, 0.0F); }
    // Each axis steps on its own.
    static void HoldMask(const Vector3f& out, const Vector3f& in, bool hold[3])
    {
        for (int i = 0; i < 3; ++i)
            hold[i] = std::isinf(out[i]) || std::isinf(in[i]);
    }
};

template <>
struct CurveValue<Quaternionf>
{
    enum { kCount = 4 };
    static float* Components(Quaternionf& v) { return v.GetPtr(); }
    static const float* Components(const Quaternionf& v) { return v.GetPtr(); }
    static Quaternionf Zero() { return Quaternionf(0.0F, 0.0F, 0.0F, 0.0F); }
    // A rotation steps as a whole when any component holds.
    static void HoldMask(const Quaternionf& out, const Quaternionf& in, bool hold[4])
    {
        bool any = false;
        for (int i = 0; i < 4; ++i)
            any = any || std::isinf(out[i]) || std::isinf(in[i]);
        for (int i = 0; i < 4; ++i)
            hold[i] = any;
    }
};

template <class T>
T EvaluateCache(const typename AnimationCurveTpl<T>::Cache& cache, float time)
{
    const float t = time - cache.time;
    return cache.coeff[3] + (cache.coeff[2] + (cache.coeff[1] + cache.coeff[0] * t) * t) * t;
}

// The repeat wrap: first + ((time - first) - L floor((time - first) / L)), with L > 0.
inline float RepeatTime(float time, float first, float length)
{
    const float local = time - first;
    return first + (local - length * std::floor(local / length));
}
} // namespace

template <class T>
KeyframeTpl<T>::KeyframeTpl(float inTime, const T& inValue)
    : time(inTime), value(inValue), inSlope(CurveValue<T>::Zero()), outSlope(CurveValue<T>::Zero())
{
}

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl() : m_PreInfinity(kClamp), m_PostInfinity(kClamp)
{
    for (Cache* cache : {&m_Cache, &m_ClampCache})
    {
        cache->timeEnd = 0.0F;
        for (T& coeff : cache->coeff)
            coeff = CurveValue<T>::Zero();
    }
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::InvalidateCache()
{
    m_Cache.index = 0;
    m_Cache.time = kCurveInfinity;
    m_ClampCache.index = 0;
    m_ClampCache.time = kCurveInfinity;
}

template <class T>
void AnimationCurveTpl<T>::Assign(const Keyframe* begin, const Keyframe* end)
{
    m_Curve.assign(begin, end);
    InvalidateCache();
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const
{
    if (m_Curve.empty())
        return std::make_pair(kCurveInfinity, -kCurveInfinity);
    return std::make_pair(m_Curve.front().time, m_Curve.back().time);
}

template <class T>
int AnimationCurveTpl<T>::AddKey(const Keyframe& key)
{
    InvalidateCache();
    auto position = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                     [](const Keyframe& k, float time) { return k.time < time; });
    if (position != m_Curve.end() && position->time == key.time)
        return -1;
    position = m_Curve.insert(position, key);
    return static_cast<int>(position - m_Curve.begin());
}

template <class T>
void AnimationCurveTpl<T>::ScaleTime(float factor)
{
    for (Keyframe& key : m_Curve)
    {
        key.time *= factor;
        float* in = CurveValue<T>::Components(key.inSlope);
        float* out = CurveValue<T>::Components(key.outSlope);
        for (int i = 0; i < CurveValue<T>::kCount; ++i)
        {
            in[i] /= factor;
            out[i] /= factor;
        }
    }
    InvalidateCache();
}

template <class T>
void AnimationCurveTpl<T>::FindSegment(float time, int hint, int& outLhs, int& outRhs) const
{
    const int count = GetKeyCount();
    const Keyframe* keys = m_Curve.data();
    if (hint >= 0 && hint < count)
    {
        if (time > keys[hint].time)
        {
            for (int j = 0; j < 3; ++j)
            {
                const int next = hint + j + 1;
                if (next < count && time < keys[next].time)
                {
                    outLhs = hint + j;
                    outRhs = std::min(next, count - 1);
                    return;
                }
            }
        }
        else if (time <= keys[hint].time)
        {
            for (int i = hint; i > hint - 3; --i)
            {
                if (i >= 0 && time >= keys[i].time)
                {
                    outLhs = i;
                    outRhs = std::min(i + 1, count - 1);
                    return;
                }
            }
        }
    }

    // First key later than the time. Times outside the keys (rounding in the wraps, NaN, infinities)
    // land on the first or last key instead of reading past either end.
    const Keyframe* upper = std::upper_bound(keys, keys + count, time,
                                             [](float t, const Keyframe& k) { return t < k.time; });
    const int u = static_cast<int>(upper - keys);
    outLhs = std::clamp(u - 1, 0, count - 1);
    outRhs = std::min(std::max(u, outLhs), count - 1);
}

template <class T>
void AnimationCurveTpl<T>::FillSegmentCache(Cache& cache, int lhs, int rhs, float offset) const
{
    const Keyframe& left = m_Curve[static_cast<size_t>(lhs)];
    const Keyframe& right = m_Curve[static_cast<size_t>(rhs)];
    cache.time = left.time + offset;
    cache.timeEnd = right.time + offset;
    cache.index = lhs;

    const float dx = std::max(right.time - left.time, kMinSegmentWidth);
    const float inverseDx = 1.0F / dx;
    const float inverseDx2 = inverseDx * inverseDx;
    const float inverseDx3 = inverseDx2 * inverseDx;
    bool hold[CurveValue<T>::kCount];
    CurveValue<T>::HoldMask(left.outSlope, right.inSlope, hold);
    const float* m1 = CurveValue<T>::Components(left.outSlope);
    const float* m2 = CurveValue<T>::Components(right.inSlope);
    const float* p0 = CurveValue<T>::Components(left.value);
    const float* p1 = CurveValue<T>::Components(right.value);
    float* a = CurveValue<T>::Components(cache.coeff[0]);
    float* b = CurveValue<T>::Components(cache.coeff[1]);
    float* c = CurveValue<T>::Components(cache.coeff[2]);
    float* d = CurveValue<T>::Components(cache.coeff[3]);
    for (int i = 0; i < CurveValue<T>::kCount; ++i)
    {
        d[i] = p0[i];
        if (hold[i])
        {
            a[i] = b[i] = c[i] = 0.0F;
            continue;
        }
        const float dy = p1[i] - p0[i];
        a[i] = (m1[i] * dx + m2[i] * dx - 2.0F * dy) * inverseDx3;
        b[i] = (3.0F * dy - 2.0F * m1[i] * dx - m2[i] * dx) * inverseDx2;
        c[i] = m1[i];
    }
}

template <class T>
void AnimationCurveTpl<T>::FillConstantCache(Cache& cache, int index, float start, float end) const
{
    cache.index = index;
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveValue<T>::Zero();
    cache.coeff[3] = m_Curve[static_cast<size_t>(index)].value;
}

template <class T>
T AnimationCurveTpl<T>::Evaluate(float time)
{
    if (m_Cache.time <= time && time < m_Cache.timeEnd)
        return EvaluateCache<T>(m_Cache, time);

    const int count = GetKeyCount();
    if (count == 0)
        return CurveValue<T>::Zero();
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    const float length = last - first;
    // One key, or all keys at one time: nothing to interpolate or wrap over.
    if (count == 1 || length == 0.0F)
        return m_Curve.front().value;

    int mode;
    if (time >= last)
        mode = m_PostInfinity;
    else if (time < first)
        mode = m_PreInfinity;
    else
    {
        int lhs, rhs;
        FindSegment(time, m_Cache.index, lhs, rhs);
        FillSegmentCache(m_Cache, lhs, rhs, 0.0F);
        return EvaluateCache<T>(m_Cache, time);
    }

    if (mode == kClamp)
    {
        if (time >= last)
            FillConstantCache(m_Cache, count - 1, last, kCurveInfinity);
        else
            FillConstantCache(m_Cache, 0, time - kClampLeadTime, first);
        return m_Cache.coeff[3];
    }
    if (mode == kRepeat)
    {
        const float wrapped = RepeatTime(time, first, length);
        int lhs, rhs;
        FindSegment(wrapped, m_Cache.index, lhs, rhs);
        FillSegmentCache(m_Cache, lhs, rhs, time - wrapped);
        return EvaluateCache<T>(m_Cache, time);
    }
    return EvaluateUncached(time);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateClamp(float time)
{
    if (m_ClampCache.time <= time && time < m_ClampCache.timeEnd)
        return EvaluateCache<T>(m_ClampCache, time);

    const int count = GetKeyCount();
    if (count == 0)
        return CurveValue<T>::Zero();
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    if (time > last)
        FillConstantCache(m_ClampCache, count - 1, last, kCurveInfinity);
    else if (time < first)
        FillConstantCache(m_ClampCache, 0, time - kClampLeadTime, first);
    else
    {
        int lhs, rhs;
        FindSegment(time, m_ClampCache.index, lhs, rhs);
        FillSegmentCache(m_ClampCache, lhs, rhs, 0.0F);
    }
    return EvaluateCache<T>(m_ClampCache, time);
}

template <class T>
float AnimationCurveTpl<T>::WrapTime(float time) const
{
    if (m_Curve.empty())
        return time;
    const float first = m_Curve.front().time;
    const float last = m_Curve.back().time;
    int mode;
    if (time < first)
        mode = m_PreInfinity;
    else if (time > last)
        mode = m_PostInfinity;
    else
        return time;

    const float length = last - first;
    if (length == 0.0F)
        return first;
    if (mode == kClamp)
        return time < first ? first : last;
    if (mode == kPingPong)
    {
        const float local = time - first;
        const float r = local - 2.0F * length * std::floor(local / (2.0F * length)) - length;
        return first + (length - std::fabs(r));
    }
    return RepeatTime(time, first, length);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateUncached(float time) const
{
    const int count = GetKeyCount();
    if (count == 0)
        return CurveValue<T>::Zero();
    if (count == 1 || m_Curve.back().time - m_Curve.front().time == 0.0F)
        return m_Curve.front().value;

    const float wrapped = WrapTime(time);
    int lhs, rhs;
    FindSegment(wrapped, m_Cache.index, lhs, rhs);
    const Keyframe& left = m_Curve[static_cast<size_t>(lhs)];
    const Keyframe& right = m_Curve[static_cast<size_t>(rhs)];
    const float dx = right.time - left.time;
    if (dx == 0.0F)
        return left.value;

    const float s = (wrapped - left.time) / dx;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h11 = s3 - s2;
    const float h01 = 3.0F * s2 - 2.0F * s3;

    bool hold[CurveValue<T>::kCount];
    CurveValue<T>::HoldMask(left.outSlope, right.inSlope, hold);
    T result = left.value;
    float* out = CurveValue<T>::Components(result);
    const float* m1 = CurveValue<T>::Components(left.outSlope);
    const float* m2 = CurveValue<T>::Components(right.inSlope);
    const float* p0 = CurveValue<T>::Components(left.value);
    const float* p1 = CurveValue<T>::Components(right.value);
    for (int i = 0; i < CurveValue<T>::kCount; ++i)
        if (!hold[i])
            out[i] = p0[i] * h00 + dx * m1[i] * h10 + dx * m2[i] * h11 + p1[i] * h01;
    return result;
}

template struct KeyframeTpl<float>;
template struct KeyframeTpl<Vector3f>;
template struct KeyframeTpl<Quaternionf>;
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;
