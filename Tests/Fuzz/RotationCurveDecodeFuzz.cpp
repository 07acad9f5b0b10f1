// libFuzzer target over the compressed rotation-curve reader and decoder: the input is a stored
// "CompressedAnimationCurve" record. What decodes is evaluated across its range and compressed again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/Meshes/CompressedRotationCurve.h"
#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/MemoryCacheReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    CompressedRotationCurve record;
    {
        MemoryCacheReader source(bytes);
        BinaryReadTransfer reader;
        reader.GetCacheReader().InitRead(source, 0, bytes.size());
        reader.Transfer(record, "curve");
        reader.GetCacheReader().End();
    }
    QuaternionCurve curve;
    if (!record.Decompress(curve))
        return 0;
    if (curve.curve.GetKeyCount() > 0)
    {
        const std::pair<float, float> range = curve.curve.GetRange();
        volatile float sum = 0;
        for (int step = -1; step <= 9; ++step)
            sum = sum + curve.curve.Evaluate(range.first + (range.second - range.first) * float(step) * 0.125f).w;
    }
    CompressedRotationCurve again;
    again.Compress(curve);
    return 0;
}
