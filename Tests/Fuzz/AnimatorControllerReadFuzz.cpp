// libFuzzer target over the animator controller reader: the input is a controller as stored. What the load
// check passes is finished over fixture clips (the stored clip list's length, at most 64, cycles through
// four of them): the leaf ranges are checked, the binding cache built and every curve index it holds used
// on its clip, and one data set made from it and destroyed again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimatorBindingCache.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/ControllerEvaluation.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FixtureControllerRead.h"
#include "Tests/Fuzz/FuzzEngineStart.h"
#include "Tests/Runtime/Animation/BindingFixtureClips.h"

namespace
{
using namespace Torsade;

std::vector<AnimationClip*>& FixtureClips()
{
    static std::vector<AnimationClip*> clips = animtest::NewFixtureClipSet(4, 20);
    return clips;
}

float TouchIndices(const int16_t* indices, uint32_t count, const Clip& curves, uint32_t span)
{
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
        if (indices[i] >= 0)
        {
            const uint64_t last = uint64_t(indices[i]) + span;
            if (last > curves.GetCurveCount())
                __builtin_trap();
            sum += float(last);
        }
    return sum;
}

float TouchCache(const AnimatorBindingCache& cache)
{
    const AnimationSetBindings& set = *cache.animationSet;
    float sum = 0.0f;
    const ValueGroupCounts counts = CountValueGroups(set.valueConstant);
    for (uint32_t c = 0; c < set.clipCount; ++c)
    {
        const AnimationSetClip& clip = set.clips[c];
        if (clip.muscleClip == nullptr)
            continue;
        const Clip& curves = *clip.muscleClip->m_Clip;
        sum += TouchIndices(clip.positionIndices, counts.positions, curves, 3);
        sum += TouchIndices(clip.quaternionIndices, counts.quaternions, curves, 4);
        sum += TouchIndices(clip.scaleIndices, counts.scales, curves, 3);
        sum += TouchIndices(clip.floatIndices, counts.floats, curves, 1);
        sum += TouchIndices(clip.intIndices, counts.ints, curves, 1);
    }
    for (uint32_t i = 0; i < cache.constantValueCount; ++i)
        sum += cache.constantValues[i];
    for (uint32_t layer = 0; layer < set.layerCount; ++layer)
        sum += float(set.layerMasks[layer]->m_FloatValues.size);
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    FixtureClips();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AnimatorController* controller = ReadControllerOverFixtureClips(std::vector<UInt8>(data, data + size), FixtureClips());
    const AnimatorBindingCache* cache = controller->GetBindingCache();
    const ControllerConstant* constant = controller->GetControllerConstant();
    if (cache != nullptr && constant != nullptr)
    {
        volatile float sum = TouchCache(*cache);
        (void)sum;
        FuzzDataSet made(*constant, *cache->animationSet);  // made and destroyed again
    }
    DeleteObjectImmediately(controller);
    return 0;
}
