#include "Runtime/Animation/Torsade/GenericBindingNames.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Animation/Torsade/CRC32.h"
#include "Runtime/Animation/Torsade/ClipSampling.h"
#include "Runtime/Animation/Torsade/HumanDescription.h"
#include "Runtime/Animation/Torsade/MuscleChannels.h"
#include "Runtime/Animation/Torsade/VectorMath.h"

namespace Torsade
{
namespace
{
// Zero-initialized storage: every slot reads as "" until the tables are built.
char gChannelNames[kMuscleChannelCount][kGenericBindingNameSize];
uint64_t gChannelHashes[kMuscleChannelCount];

void SetChannelName(uint32_t slot, const char* first, const char* second = "", const char* third = "")
{
    std::snprintf(gChannelNames[slot], kGenericBindingNameSize, "%s%s%s", first, second, third);
}

const char* const kTransformComponents[7] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
const HumanBone kGoalBones[HumanPose::kGoalCount] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};

xform SampleChannelTransform(const ClipMuscleConstant& clip, ClipSamplingState& cache, uint32_t base, float time)
{
    const Clip* curves = clip.m_Clip.Get();
    float components[7] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    for (uint32_t k = 0; k < 7; ++k)
    {
        const int32_t curve = clip.m_IndexArray[base + k];
        if (curve != -1 && curves != nullptr)
            components[k] = SampleClipCurve(*curves, time, cache, uint32_t(curve));
    }
    xform x;
    x.t = float4(components[0], components[1], components[2], 0.0f);
    x.q = normalize(float4(components[3], components[4], components[5], components[6]));
    return x;
}
} // namespace

void InitGenericBindingNames()
{
    for (uint32_t k = 0; k < 7; ++k)
    {
        SetChannelName(kMotionTChannel + k, "Motion", kTransformComponents[k]);
        SetChannelName(kRootTChannel + k, "Root", kTransformComponents[k]);
    }
    for (uint32_t g = 0; g < HumanPose::kGoalCount; ++g)
        for (uint32_t k = 0; k < 7; ++k)
            SetChannelName(kFirstGoalChannel + kGoalChannelStride * g + k, GetHumanBoneName(kGoalBones[g]),
                           kTransformComponents[k]);
    for (uint32_t j = 0; j < HumanPose::kDoFCount; ++j)
        SetChannelName(kFirstMuscleChannel + j, GetMuscleName(int32_t(j)));
    for (uint32_t hand = 0; hand < 2; ++hand)
        for (uint32_t finger = 0; finger < 5; ++finger)
            for (uint32_t muscle = 0; muscle < 4; ++muscle)
            {
                const uint32_t slot = (hand == 0 ? kLeftFingerChannel : kRightFingerChannel) + 4 * finger + muscle;
                std::snprintf(gChannelNames[slot], kGenericBindingNameSize, "%s.%s.%s",
                              hand == 0 ? "LeftHand" : "RightHand", GetFingerName(int32_t(finger)),
                              GetFingerMuscleName(int32_t(muscle)));
            }
    for (uint32_t slot = 0; slot < kMuscleChannelCount; ++slot)
        gChannelHashes[slot] = uint64_t(slot) | (uint64_t(CRC32::Hash(gChannelNames[slot])) << 32);
    std::stable_sort(std::begin(gChannelHashes), std::end(gChannelHashes), CompareCurveNameHash);
}

const char* GetGenericBindingName(uint32_t slot) { return slot < kMuscleChannelCount ? gChannelNames[slot] : ""; }

const uint64_t* GetGenericBindingHashTable() { return gChannelHashes; }

int32_t FindGenericBindingSlot(uint32_t hash)
{
    const uint64_t key = uint64_t(hash) << 32;
    const uint64_t* found = std::lower_bound(std::begin(gChannelHashes), std::end(gChannelHashes), key,
                                             CompareCurveNameHash);
    if (found == std::end(gChannelHashes) || uint32_t(*found >> 32) != hash || gChannelNames[0][0] == '\0')
        return -1;
    return int32_t(uint32_t(*found));
}

xform SampleMotionX(const ClipMuscleConstant& clip, ClipSamplingState& cache, float time)
{
    return SampleChannelTransform(clip, cache, kMotionTChannel, time);
}

xform SampleRootX(const ClipMuscleConstant& clip, ClipSamplingState& cache, float time)
{
    return SampleChannelTransform(clip, cache, kRootTChannel, time);
}

xform SampleGoalX(const ClipMuscleConstant& clip, ClipSamplingState& cache, uint32_t goal, float time)
{
    return SampleChannelTransform(clip, cache, kFirstGoalChannel + kGoalChannelStride * goal, time);
}
} // namespace Torsade
