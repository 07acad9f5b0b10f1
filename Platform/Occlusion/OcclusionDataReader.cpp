#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Platform/Occlusion/OcclusionStore.h"

namespace occlusion
{
namespace
{
uint32_t ReadWord(const uint8_t* bytes, uint64_t offset)
{
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(bytes[offset + uint64_t(i)]) << (8 * i);
    return value;
}

float ReadFloatWord(const uint8_t* bytes, uint64_t offset)
{
    const uint32_t word = ReadWord(bytes, offset);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// A section of count records of words each, inside the data and 4-aligned; all in 64 bits.
bool SectionFits(uint64_t count, uint64_t offset, int words, uint64_t size)
{
    if (offset % 4 != 0 || offset > size)
        return false;
    return count <= (size - offset) / (uint64_t(words) * 4);
}

bool ReadBox(const uint8_t* bytes, uint64_t offset, Box& box)
{
    for (int i = 0; i < 3; ++i)
    {
        box.min[i] = ReadFloatWord(bytes, offset + uint64_t(i) * 4);
        box.max[i] = ReadFloatWord(bytes, offset + uint64_t(i + 3) * 4);
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i]) || box.min[i] > box.max[i])
            return false;
    }
    return true;
}

int32_t ReadInt(const uint8_t* bytes, uint64_t offset) { return static_cast<int32_t>(ReadWord(bytes, offset)); }

// Each cell's portals, both ends of a portal listed (a portal joining a cell to itself once).
void IndexPortalsByCell(Data& data)
{
    data.cellPortalStart.assign(data.cells.size() + 1, 0);
    for (const PortalRecord& portal : data.portals)
    {
        ++data.cellPortalStart[size_t(portal.cells[0]) + 1];
        if (portal.cells[1] != portal.cells[0])
            ++data.cellPortalStart[size_t(portal.cells[1]) + 1];
    }
    for (size_t c = 1; c < data.cellPortalStart.size(); ++c)
        data.cellPortalStart[c] += data.cellPortalStart[c - 1];
    data.cellPortals.resize(data.cellPortalStart.back());
    std::vector<uint32_t> next(data.cellPortalStart.begin(), data.cellPortalStart.end() - 1);
    for (size_t p = 0; p < data.portals.size(); ++p)
    {
        const PortalRecord& portal = data.portals[p];
        data.cellPortals[next[size_t(portal.cells[0])]++] = int32_t(p);
        if (portal.cells[1] != portal.cells[0])
            data.cellPortals[next[size_t(portal.cells[1])]++] = int32_t(p);
    }
}
} // namespace

Data* ReadOcclusionData(const void* source, size_t size)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(source);
    if (bytes == nullptr || size < uint64_t(kHeaderWords) * 4 || ReadWord(bytes, 0) != kMagic)
        return nullptr;
    Data* data = new (std::nothrow) Data;
    if (data == nullptr)
        return nullptr;
    data->version = ReadWord(bytes, 4);
    data->bytes.assign(bytes, bytes + size);
    if (data->version != kVersion)
        return data;
    uint64_t counts[5], offsets[5];
    for (int s = 0; s < 5; ++s)
    {
        counts[s] = ReadWord(bytes, 8 + uint64_t(s) * 8);
        offsets[s] = ReadWord(bytes, 12 + uint64_t(s) * 8);
    }
    const int words[5] = {kCellWords, kPortalWords, kObjectWords, kOccluderWords, 1};
    bool good = true;
    for (int s = 0; s < 5 && good; ++s)
        good = counts[s] <= 0x7FFFFFFFu && SectionFits(counts[s], offsets[s], words[s], size);
    if (!good)
    {
        delete data;
        return nullptr;
    }
    const uint64_t cellCount = counts[0];
    data->cells.resize(size_t(cellCount));
    for (uint64_t i = 0; i < cellCount && good; ++i)
        good = ReadBox(bytes, offsets[0] + i * kCellWords * 4, data->cells[size_t(i)].box);
    data->portals.resize(size_t(counts[1]));
    for (uint64_t i = 0; i < counts[1] && good; ++i)
    {
        PortalRecord& portal = data->portals[size_t(i)];
        const uint64_t at = offsets[1] + i * kPortalWords * 4;
        good = ReadBox(bytes, at, portal.box);
        portal.cells[0] = ReadInt(bytes, at + 24);
        portal.cells[1] = ReadInt(bytes, at + 28);
        portal.userIndex = ReadInt(bytes, at + 32);
        for (int32_t cell : portal.cells)
            good = good && cell >= 0 && uint64_t(cell) < cellCount;
    }
    const uint64_t refCount = counts[4];
    // The baker gives every object its own run of references: lists that share them, adding up to more than are
    // stored, would make each query walk objects x references.
    uint64_t listedRefs = 0;
    data->objects.resize(size_t(counts[2]));
    for (uint64_t i = 0; i < counts[2] && good; ++i)
    {
        ObjectRecord& object = data->objects[size_t(i)];
        const uint64_t at = offsets[2] + i * kObjectWords * 4;
        good = ReadBox(bytes, at, object.box);
        object.userIndex = ReadInt(bytes, at + 24);
        object.firstCell = ReadInt(bytes, at + 28);
        object.cellCount = ReadInt(bytes, at + 32);
        listedRefs += uint64_t(std::max(object.cellCount, 0));
        good = good && object.userIndex >= 0 && object.firstCell >= 0 && object.cellCount >= 0 &&
               uint64_t(object.firstCell) + uint64_t(object.cellCount) <= refCount && listedRefs <= refCount;
    }
    data->occluders.resize(size_t(counts[3]));
    for (uint64_t i = 0; i < counts[3] && good; ++i)
        good = ReadBox(bytes, offsets[3] + i * kOccluderWords * 4, data->occluders[size_t(i)]);
    data->cellRefs.resize(size_t(refCount));
    for (uint64_t i = 0; i < refCount && good; ++i)
    {
        const int32_t cell = ReadInt(bytes, offsets[4] + i * 4);
        good = cell >= 0 && uint64_t(cell) < cellCount;
        data->cellRefs[size_t(i)] = cell;
    }
    if (!good)
    {
        delete data;
        return nullptr;
    }
    IndexPortalsByCell(*data);
    return data;
}
} // namespace occlusion
