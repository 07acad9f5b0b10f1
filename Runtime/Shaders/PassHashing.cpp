#include "Runtime/Shaders/PassHashing.h"

#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Utilities/Hash.h"

namespace Vitrail
{
namespace
{
// Small lists hash from the stack; larger ones from a temporary block.
const size_t kPassHashStackBytes = 2000;
} // namespace

uint32_t HashFloatProperties(const int* ids, size_t count, const PropertySheet* sheet)
{
    if (ids == nullptr || count == 0)
        return MurmurHash2(nullptr, 0, kPassHashSeed);
    if (count > SIZE_MAX / sizeof(float))
        return 0;
    const size_t bytes = count * sizeof(float);
    float stackBuffer[kPassHashStackBytes / sizeof(float)] = {};  // zeroed: GCC cannot see every read is written first
    float* values = stackBuffer;
    if (bytes >= kPassHashStackBytes)
    {
        values = static_cast<float*>(ORVEL_MALLOC(kMemTempAlloc, bytes));
        if (values == nullptr)
            return 0;
    }
    for (size_t i = 0; i < count; ++i)
    {
        PropertySource source;
        const float* found = PropertySheet::FindFloat(sheet, ids[i], source);
        values[i] = found != nullptr ? *found : 0.0f;
    }
    const uint32_t hash = MurmurHash2(values, bytes, kPassHashSeed);
    if (values != stackBuffer)
        FreeWithLabel(values, kMemTempAlloc);
    return hash;
}
} // namespace Vitrail
