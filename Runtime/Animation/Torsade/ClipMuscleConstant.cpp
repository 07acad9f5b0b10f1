#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"

#include <cmath>
#include <cstring>
#include <map>

#include "Runtime/Utilities/Format.h"

namespace Torsade
{
ClipMuscleConstant::ClipMuscleConstant()
{
    for (int32_t& index : m_IndexArray)
        index = -1;
}

bool ClipMuscleConstant::HasRootMotion() const
{
    for (size_t i = 0; i < 7; ++i)
        if (m_IndexArray[i] != -1)
            return true;
    return false;
}

namespace
{
// The streamed words as frames { time, key count, keys { curve, c0..c3 } }, in time order.
std::string CheckStreamedFrames(const StreamedClip& streamed)
{
    const uint64_t words = streamed.data.size;
    const uint32_t* data = streamed.data.begin();
    float lastTime = -INFINITY;
    for (uint64_t position = 0; position < words;)
    {
        if (words - position < 2)
            return Format("its streamed words end inside the frame at word %llu", (unsigned long long)position);
        float time;
        std::memcpy(&time, &data[position], sizeof time);
        const uint64_t keys = data[position + 1];
        if (std::isnan(time) || time < lastTime)
            return Format("its streamed frame at word %llu goes back in time", (unsigned long long)position);
        lastTime = time;
        position += 2;
        if (keys * 5 > words - position)
            return Format("its streamed frame of %llu keys runs past the %llu words", (unsigned long long)keys,
                          (unsigned long long)words);
        for (uint64_t key = 0; key < keys; ++key, position += 5)
            if (data[position] >= streamed.curveCount)
                return Format("a streamed key names curve %u of %u", data[position], streamed.curveCount);
    }
    return std::string();
}
} // namespace

std::string CheckClipMuscleConstant(const ClipMuscleConstant& muscle)
{
    const Clip* clip = muscle.m_Clip.Get();
    if (clip == nullptr)
        return std::string();
    std::string problem = CheckStreamedFrames(clip->m_StreamedClip);
    if (!problem.empty())
        return problem;
    const DenseClip& dense = clip->m_DenseClip;
    if (dense.m_FrameCount < 0 ||
        uint64_t(dense.m_SampleArray.size) != uint64_t(dense.m_FrameCount) * dense.m_CurveCount)
        return Format("its %u dense samples do not make %d frames of %u curves", dense.m_SampleArray.size,
                      dense.m_FrameCount, dense.m_CurveCount);
    const uint64_t curves = clip->GetCurveCount();
    for (size_t i = 0; i < ClipMuscleConstant::kIndexCount; ++i)
    {
        const int32_t index = muscle.m_IndexArray[i];
        if (index != -1 && (index < 0 || uint64_t(index) >= curves))
            return Format("channel %zu names curve %d of %llu", i, index, (unsigned long long)curves);
    }
    if (const ValueArrayConstant* values = clip->m_Binding.Get())
    {
        std::map<uint32_t, uint64_t> perType;
        for (const ValueConstant& value : values->m_ValueArray)
            ++perType[value.m_Type];
        for (const ValueConstant& value : values->m_ValueArray)
            if (value.m_Index >= perType[value.m_Type])
                return Format("value %u is index %u of %llu values of its type", value.m_ID, value.m_Index,
                              (unsigned long long)perType[value.m_Type]);
    }
    if (uint64_t(muscle.m_ValueArrayDelta.size) < curves)
        return Format("it has %u value deltas for %llu curves", muscle.m_ValueArrayDelta.size,
                      (unsigned long long)curves);
    return std::string();
}
} // namespace Torsade
