// libFuzzer target over the animation clip reader: the first byte picks a file read or an in-memory copy, the
// rest is the clip's body as stored (curves, compressed rotation curves, the muscle clip, bindings, events).
// What was accepted is used as the evaluation would use it: the streamed frames walked key by key into a
// value per curve, dense frames sampled, the channel table, value constants and deltas indexed, the range,
// length and events asked for; then it is written back.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Torsade/ClipMuscleConstant.h"
#include "Runtime/Animation/Torsade/FloatToInt.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
float TouchMuscleClip(const Torsade::ClipMuscleConstant& muscle)
{
    const Torsade::Clip* clip = muscle.m_Clip.Get();
    if (clip == nullptr)
        return 0.0f;
    const uint64_t curves = clip->GetCurveCount();
    std::vector<float> values(size_t(std::min<uint64_t>(curves, 1u << 20)), 0.0f);
    // Streamed: each key writes its curve's value.
    const Torsade::StreamedClip& streamed = clip->m_StreamedClip;
    for (uint64_t at = 0; at + 2 <= streamed.data.size;)
    {
        const uint32_t keys = streamed.data[size_t(at + 1)];
        at += 2;
        for (uint32_t k = 0; k < keys; ++k, at += 5)
        {
            float c3;
            std::memcpy(&c3, &streamed.data[size_t(at + 4)], 4);
            values.at(streamed.data[size_t(at)]) = c3;
        }
    }
    // Dense: frame i and i + 1 at a few times, clamped to the frames.
    const Torsade::DenseClip& dense = clip->m_DenseClip;
    for (float time : {muscle.m_StartTime, muscle.m_StopTime, 0.5f})
    {
        if (dense.m_FrameCount <= 0)
            break;
        const int32_t frame = Torsade::FloatToInt32((time - dense.m_BeginTime) * dense.m_SampleRate);
        const int32_t first = std::clamp(frame, 0, dense.m_FrameCount - 1);
        const int32_t second = std::clamp(frame < INT32_MAX ? frame + 1 : frame, 0, dense.m_FrameCount - 1);
        for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
            values.at(streamed.curveCount + c) =
                dense.m_SampleArray[size_t(first) * dense.m_CurveCount + c] +
                dense.m_SampleArray[size_t(second) * dense.m_CurveCount + c];
    }
    float sum = 0.0f;
    for (int32_t index : muscle.m_IndexArray)
        if (index != -1)
            sum += values.at(size_t(index));
    if (const Torsade::ValueArrayConstant* constants = clip->m_Binding.Get())
    {
        std::map<uint32_t, std::vector<float>> perType;
        for (const Torsade::ValueConstant& value : constants->m_ValueArray)
            perType[value.m_Type].push_back(0.0f);
        for (const Torsade::ValueConstant& value : constants->m_ValueArray)
            sum += perType[value.m_Type].at(value.m_Index);
    }
    for (uint64_t c = 0; c < curves; ++c)
        sum += muscle.m_ValueArrayDelta[size_t(c)].m_Stop;
    return sum;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const UInt32 flags = (data[0] & 1) != 0 ? UInt32(kSerializeForCopy) : UInt32(kReadWriteFromSerializedFile);
    const std::vector<UInt8> body(data + 1, data + size);
    AnimationClip* clip = static_cast<AnimationClip*>(
        Object::CreateObjectByClassID(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
    ReadObjectFromMemory(*clip, body, flags);
    clip->CheckConsistency();
    clip->FinishLoad(0);
    volatile float sum = clip->GetRange().first + clip->GetLength();
    if (const Torsade::ClipMuscleConstant* muscle = clip->GetMuscleClip())
        sum = sum + TouchMuscleClip(*muscle);
    clip->FireAnimationEvents(nullptr, 0.0f, 1.0f);
    std::vector<UInt8> written;
    WriteObjectToMemory(*clip, written, kReadWriteFromSerializedFile);
    DeleteObjectImmediately(clip);
    return 0;
}
