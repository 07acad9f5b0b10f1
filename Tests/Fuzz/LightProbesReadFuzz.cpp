// libFuzzer target over the baked lighting a level file carries: an even first byte reads light probes from the
// rest and looks them up at positions taken from the input (with and without a renderer's cached cell), an odd
// one reads lightmap settings, caches their lightmaps, appends them to themselves and binds every index; both are
// written back and destroyed.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/ObjectDrawState.h"
#include "Runtime/Serialize/SerializedStateUtilities.h"
#include "Tests/Fuzz/FuzzEngineStart.h"

namespace
{
template <class T>
T* Create()
{
    return static_cast<T*>(Object::CreateObjectByClassID(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

void LookUp(const LightProbes& probes, const uint8_t* data, size_t size)
{
    float sh[kLightProbeCoefficientCount], weights[4], t = 0;
    int32_t cell = -1;
    // Twelve bytes a position, finite or not; then a few fixed ones.
    for (size_t at = 0; at + 12 <= size && at < 12 * 64; at += 12)
    {
        float v[3];
        std::memcpy(v, data + at, sizeof v);
        probes.GetInterpolatedProbe(Vector3f(v[0], v[1], v[2]), nullptr, sh, cell, weights, t);
    }
    for (float x : {-1e6f, -1.0f, 0.0f, 0.5f, 3.0f, 1e6f})
    {
        cell = int32_t(x);
        probes.GetInterpolatedProbe(Vector3f(x, 0.25f * x, -x), nullptr, sh, cell, weights, t);
    }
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
    const std::vector<UInt8> body(data + 1, data + size);
    std::vector<UInt8> written;
    if ((data[0] & 1) == 0)
    {
        LightProbes* probes = Create<LightProbes>();
        ReadObjectFromMemory(*probes, body, kNoTransferInstructionFlags);
        LookUp(*probes, data + 1, size - 1);
        WriteObjectToMemory(*probes, written, kNoTransferInstructionFlags);
        DeleteObjectImmediately(probes);
        return 0;
    }
    LightmapSettings* settings = Create<LightmapSettings>();
    ReadObjectFromMemory(*settings, body, kNoTransferInstructionFlags);
    settings->FinishLoad(0);
    const std::vector<LightmapData> records(settings->GetLightmaps().begin(), settings->GetLightmaps().end());
    settings->AppendLightmaps(records.data(), records.size());
    const float scaleOffset[4] = {1, 1, 0, 0};
    for (int32_t index = 0; index < 256; ++index)
        SetupObjectLightmaps(settings, index, scaleOffset, true);
    (void)settings->GetLightProbes();
    WriteObjectToMemory(*settings, written, kNoTransferInstructionFlags);
    DeleteObjectImmediately(settings);
    return 0;
}
