#include "Runtime/GfxDevice/GLES/RendererPropertiesGLES.h"

#include <algorithm>
#include <cstring>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ProgramParameters.h"

namespace
{
// The value words of the record naming the parameter, or null; count gives how many there are.
const uint32_t* RecordWords(int32_t nameId, const RendererPropertyRecord* records, size_t recordCount,
                            const uint32_t* values, size_t valueCount, size_t& count)
{
    for (size_t r = 0; r < recordCount; ++r)
    {
        const RendererPropertyRecord& record = records[r];
        if (record.name != nameId || record.textureDimension != 0 || record.offset < 0)
            continue;
        const uint64_t words = uint64_t(record.rows) * record.columns * uint64_t(std::max(record.arraySize, 1));
        if (uint64_t(record.offset) + words > valueCount)
            continue;
        count = size_t(words);
        return values + record.offset;
    }
    return nullptr;
}
} // namespace

bool OverlayRendererProperties(const ProgramParameters& table, const uint8_t* packed, size_t packedSize,
                               const RendererPropertyRecord* records, size_t recordCount, const uint32_t* values,
                               size_t valueCount, std::vector<uint8_t>& out)
{
    if (packed == nullptr || records == nullptr || values == nullptr)
        return false;
    // The layout is read from the pass's values; out takes their copy at the first value named (its storage is
    // kept from draw to draw, so a draw with a block allocates nothing once out has grown).
    size_t at = 0;
    bool any = false;
    for (const ValueParameter& param : table.GetValueParams())
    {
        const bool single = param.rows == 1 && param.arraySize == 1;
        size_t slot = 16;
        size_t start = at;
        if (!single)
        {
            uint32_t words = 0;
            if (packedSize - at < 4)
                break;
            std::memcpy(&words, packed + at, 4);
            start = at + 4;
            slot = 4 + size_t(words) * 4;
        }
        if (packedSize - at < slot)
            break;
        size_t count = 0;
        if (const uint32_t* words = RecordWords(param.nameId, records, recordCount, values, valueCount, count))
        {
            if (!any)
                out.assign(packed, packed + packedSize);
            const size_t room = slot - (start - at);
            std::memset(&out[start], 0, room);
            std::memcpy(&out[start], words, std::min(room, count * 4));
            any = true;
        }
        at += slot;
    }
    return any;
}
