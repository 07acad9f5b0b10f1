#pragma once
// Keyframed functions of time: cubic Hermite segments between keys, wrap modes before the first and
// after the last key, and a one-segment cache so that evaluation at nearby times costs one cubic.
// The same curve exists for float, Vector3f and Quaternionf values;
// quaternion components are interpolated independently and not normalised.
#include <utility>
#include <vector>

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"

// A key: time, value, inSlope, outSlope. A slope of +infinity means "hold": the segment that leaves a
// key with such an outSlope, or enters one with such an inSlope, is a step at the left key's value.
template <class T>
struct KeyframeTpl
{
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() = default;
    // Both slopes 0.
    KeyframeTpl(float inTime, const T& inValue);
    KeyframeTpl(float inTime, const T& inValue, const T& inIn, const T& inOut)
        : time(inTime), value(inValue), inSlope(inIn), outSlope(inOut)
    {
    }

    static const char* GetTypeString() { return "Keyframe"; }
    static constexpr bool kMightContainPPtr = false;
    static constexpr size_t kMinimumSerializedSize = 4 + 3 * sizeof(T);
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value");
        transfer.Transfer(inSlope, "inSlope");
        transfer.Transfer(outSlope, "outSlope");
    }
};

template <class T>
class AnimationCurveTpl
{
public:
    typedef KeyframeTpl<T> Keyframe;
    enum WrapMode
    {
        kPingPong = 0,
        kRepeat = 1,
        kClamp = 2, // other values behave as kRepeat
    };

    // One cached segment: the cubic d + t (c + t (b + t a)) with t = time - start, valid on [start, end).
    struct Cache
    {
        int index;
        float time;
        float timeEnd;
        T coeff[4]; // a, b, c, d
    };

    // No keys, both wrap modes kClamp, caches invalid.
    AnimationCurveTpl();

    // With wrap modes; updates the evaluation cache. No keys give 0, one key gives its value, keys all at
    // one time give the first key's value.
    T Evaluate(float time);
    // Holds the first and last key values outside the key range; updates the clamp cache.
    T EvaluateClamp(float time);
    // The same result as Evaluate, computed without filling a cache.
    T EvaluateUncached(float time) const;

    // The time inside the key range that the wrap modes map the time to.
    float WrapTime(float time) const;
    // (first key time, last key time); (+infinity, -infinity) without keys.
    std::pair<float, float> GetRange() const;

    // Inserts in time order and returns the new index; -1 when a key with exactly that time exists.
    int AddKey(const Keyframe& key);
    // Multiplies every key time by the factor and divides the slopes by it.
    void ScaleTime(float factor);
    // Makes the next evaluation of either cache miss. Runs after every change of keys.
    void InvalidateCache();

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[static_cast<size_t>(index)]; }
    // Replaces the keys (expected in ascending time order).
    void Assign(const Keyframe* begin, const Keyframe* end);

    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int mode) { m_PreInfinity = mode; InvalidateCache(); }
    void SetPostInfinity(int mode) { m_PostInfinity = mode; InvalidateCache(); }

    // The key pair around the time: the three keys after the hint are tried first, then a binary search.
    // Both indices always name existing keys (the curve must have at least one).
    void FindSegment(float time, int hint, int& outLhs, int& outRhs) const;

    // The cubic between keys lhs and rhs in local time from key lhs, as the evaluation caches it.
    void CalculateSegmentCache(int lhs, int rhs, Cache& out) const { FillSegmentCache(out, lhs, rhs, 0.0F); }

    const Cache& GetEvaluationCache() const { return m_Cache; }
    const Cache& GetClampCache() const { return m_ClampCache; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Curve, "m_Curve", 1);
        transfer.Transfer(m_PreInfinity, "m_PreInfinity", 1);
        transfer.Transfer(m_PostInfinity, "m_PostInfinity", 1);
        if (transfer.IsReading())
            InvalidateCache();
    }
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kMightContainPPtr = false;

private:
    void FillSegmentCache(Cache& cache, int lhs, int rhs, float offset) const;
    void FillConstantCache(Cache& cache, int index, float start, float end) const;

    Cache m_Cache;
    Cache m_ClampCache;
    std::vector<Keyframe> m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

typedef KeyframeTpl<float> Keyframe;
typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;

extern template struct KeyframeTpl<float>;
extern template struct KeyframeTpl<Vector3f>;
extern template struct KeyframeTpl<Quaternionf>;
extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;
