#include "Runtime/Meshes/CompressedRotationCurve.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Key time after the base in hundredths, truncated; what does not fit a 32-bit count saturates.
uint32_t HundredthsAfter(float time, float base)
{
    const double hundredths = (double(time) - double(base)) * 100.0;
    if (!(hundredths > 0.0))
        return 0;
    return hundredths >= 4294967295.0 ? UINT32_MAX : uint32_t(hundredths);
}

bool SlopesDiffer(const Quaternionf& a, const Quaternionf& b)
{
    for (int i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return true;
    return false;
}
} // namespace

void CompressedRotationCurve::Compress(const QuaternionCurve& source)
{
    const AnimationCurveQuat& curve = source.curve;
    const uint32_t keyCount = uint32_t(curve.GetKeyCount());
    float base = 0.0f;
    for (uint32_t k = 0; k < keyCount; ++k)
        base = std::min(base, curve.GetKey(int(k)).time);

    std::vector<uint32_t> steps(keyCount);
    std::vector<Quaternionf> values(keyCount);
    std::vector<float> slopes;
    slopes.reserve(size_t(keyCount) * 8);
    bool outDiffers = false;
    uint32_t previous = 0;
    for (uint32_t k = 0; k < keyCount; ++k)
    {
        const AnimationCurveQuat::Keyframe& key = curve.GetKey(int(k));
        const uint32_t time = HundredthsAfter(key.time, base);
        steps[k] = time - previous; // keys are in time order; others wrap and sum back the same way
        previous = time;
        values[k] = key.value;
        for (int i = 0; i < 4; ++i)
            slopes.push_back(key.inSlope[i]);
        outDiffers = outDiffers || SlopesDiffer(key.inSlope, key.outSlope);
    }
    if (outDiffers)
        for (uint32_t k = 0; k < keyCount; ++k)
            for (int i = 0; i < 4; ++i)
                slopes.push_back(curve.GetKey(int(k)).outSlope[i]);

    m_Times.PackInts(steps.data(), keyCount);
    m_Values.PackQuaternions(values.data(), keyCount);
    m_Slopes.PackFloats(slopes.data(), 1, 4, uint32_t(slopes.size()), 6, false);
    m_PreInfinity = curve.GetPreInfinity();
    m_PostInfinity = curve.GetPostInfinity();
    m_Path = source.path;
}

bool CompressedRotationCurve::Decompress(QuaternionCurve& target) const
{
    if (!m_Times.IsConsistent(PackedBitVector::kIntForm) || !m_Values.IsConsistent(PackedBitVector::kQuaternionForm) ||
        !m_Slopes.IsConsistent(PackedBitVector::kFloatForm))
        return false;
    const uint64_t keyCount = m_Times.m_NumItems;
    if (m_Values.m_NumItems != keyCount || (m_Slopes.m_NumItems != 4 * keyCount && m_Slopes.m_NumItems != 8 * keyCount))
        return false;

    std::vector<uint32_t> steps(keyCount);
    std::vector<Quaternionf> values(keyCount);
    std::vector<float> slopes(m_Slopes.m_NumItems);
    m_Times.UnpackInts(steps.data());
    m_Values.UnpackQuaternions(values.data());
    m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
    const size_t outStart = m_Slopes.m_NumItems == 8 * keyCount ? size_t(keyCount) * 4 : 0;

    std::vector<AnimationCurveQuat::Keyframe> keys(keyCount);
    uint32_t hundredths = 0;
    for (size_t k = 0; k < keyCount; ++k)
    {
        hundredths += steps[k];
        AnimationCurveQuat::Keyframe& key = keys[k];
        key.time = float(double(hundredths) * 0.01);
        key.value = values[k];
        for (int i = 0; i < 4; ++i)
        {
            key.inSlope[i] = slopes[k * 4 + size_t(i)];
            key.outSlope[i] = slopes[outStart + k * 4 + size_t(i)];
        }
    }
    target.curve.Assign(keys.data(), keys.data() + keys.size());
    target.curve.SetPreInfinity(m_PreInfinity);
    target.curve.SetPostInfinity(m_PostInfinity);
    target.curve.InvalidateCache();
    target.path = m_Path;
    return true;
}
