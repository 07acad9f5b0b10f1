// libFuzzer target over what the audio components read from outside: the first byte picks the low-pass,
// high-pass, echo, distortion, chorus or reverb filter, the audio source or the reverb zone; the rest is its body as stored
// (curves included). The object is read, checked, its curves evaluated at a spread of distances, written
// back and read again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Audio/AudioEffectFilters.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartEngineForFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int32_t classes[] = {AudioLowPassFilter::kClassID, AudioHighPassFilter::kClassID, AudioEchoFilter::kClassID,
                               AudioDistortionFilter::kClassID, AudioChorusFilter::kClassID, AudioReverbFilter::kClassID,
                               AudioSource::kClassID, AudioReverbZone::kClassID};
    const int32_t classID = classes[data[0] % 8];
    const std::vector<UInt8> body(data + 1, data + size);
    Object* object = Object::CreateObjectByClassID(classID, 0, kMemBaseObject, kCreateObjectDefault);
    ReadObjectFromMemory(*object, body, kNoTransferInstructionFlags);
    object->CheckConsistency();
    if (classID == AudioSource::kClassID)
    {
        auto* source = static_cast<AudioSource*>(object);
        for (int32_t mode = 0; mode < 3; ++mode)
        {
            source->m_RolloffMode = mode;
            for (float distance : {0.0f, 0.5f, 1.0f, 10.0f, 1000.0f, 1e30f})
                (void)source->GetRolloffAttenuation(distance);
        }
    }
    else if (classID == AudioLowPassFilter::kClassID)
    {
        AnimationCurve& curve = static_cast<AudioLowPassFilter*>(object)->m_LowpassLevelCustomCurve;
        for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f})
            (void)curve.Evaluate(t);
    }
    else if (classID == AudioReverbFilter::kClassID)
        static_cast<AudioReverbFilter*>(object)->ApplyPreset();
    else if (classID == AudioReverbZone::kClassID)
    {
        auto* zone = static_cast<AudioReverbZone*>(object);
        zone->FinishLoad(0);
        (void)zone->GetProperties();
    }
    std::vector<UInt8> written;
    WriteObjectToMemory(*object, written, kNoTransferInstructionFlags);
    ReadObjectFromMemory(*object, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(object);
    return 0;
}
