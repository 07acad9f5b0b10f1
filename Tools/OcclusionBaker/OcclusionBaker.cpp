#include "Tools/OcclusionBaker/OcclusionBaker.h"

#include <cstring>

namespace occlusionbaker
{
namespace
{
void PutWord(std::vector<uint8_t>& out, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(word >> (8 * i)));
}

void PutFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof word);
    PutWord(out, word);
}

void PutBox(std::vector<uint8_t>& out, const occlusion::Box& box)
{
    for (float v : box.min)
        PutFloat(out, v);
    for (float v : box.max)
        PutFloat(out, v);
}

bool Overlap(const occlusion::Box& a, const occlusion::Box& b)
{
    for (int i = 0; i < 3; ++i)
        if (a.max[i] < b.min[i] || b.max[i] < a.min[i])
            return false;
    return true;
}

int CellIndex(const Description& description, const std::string& name)
{
    for (size_t i = 0; i < description.cells.size(); ++i)
        if (description.cells[i].name == name)
            return int(i);
    return -1;
}
} // namespace

bool Bake(const Description& description, const std::vector<occlusion::Box>& renderers, std::vector<uint8_t>& out,
          std::string& error)
{
    out.clear();
    if (description.cells.empty())
    {
        error = "the description has no cell";
        return false;
    }
    std::vector<occlusion::Box> objects = renderers;
    objects.insert(objects.end(), description.objects.begin(), description.objects.end());
    std::vector<int32_t> portalCells;
    for (const Description::Portal& portal : description.portals)
        for (const std::string& name : portal.cells)
        {
            const int cell = CellIndex(description, name);
            if (cell < 0)
            {
                error = "portal '" + portal.name + "' names no cell '" + name + "'";
                return false;
            }
            portalCells.push_back(cell);
        }
    std::vector<int32_t> refs, firsts, counts;
    for (const occlusion::Box& object : objects)
    {
        firsts.push_back(int32_t(refs.size()));
        for (size_t c = 0; c < description.cells.size(); ++c)
            if (Overlap(object, description.cells[c].box))
                refs.push_back(int32_t(c));
        // Outside every room it may be seen from any of them.
        if (int32_t(refs.size()) == firsts.back())
            for (size_t c = 0; c < description.cells.size(); ++c)
                refs.push_back(int32_t(c));
        counts.push_back(int32_t(refs.size()) - firsts.back());
    }
    const uint32_t sizes[5] = {uint32_t(description.cells.size()), uint32_t(description.portals.size()),
                               uint32_t(objects.size()), uint32_t(description.occluders.size()), uint32_t(refs.size())};
    const uint32_t words[5] = {occlusion::kCellWords, occlusion::kPortalWords, occlusion::kObjectWords,
                               occlusion::kOccluderWords, 1};
    uint32_t offset = occlusion::kHeaderWords * 4;
    PutWord(out, occlusion::kMagic);
    PutWord(out, occlusion::kVersion);
    for (int s = 0; s < 5; ++s)
    {
        PutWord(out, sizes[s]);
        PutWord(out, offset);
        offset += sizes[s] * words[s] * 4;
    }
    for (const Description::Named& cell : description.cells)
        PutBox(out, cell.box);
    for (size_t p = 0; p < description.portals.size(); ++p)
    {
        PutBox(out, description.portals[p].box);
        PutWord(out, uint32_t(portalCells[p * 2]));
        PutWord(out, uint32_t(portalCells[p * 2 + 1]));
        PutWord(out, uint32_t(renderers.size() + p));
    }
    for (size_t o = 0; o < objects.size(); ++o)
    {
        PutBox(out, objects[o]);
        PutWord(out, uint32_t(o));
        PutWord(out, uint32_t(firsts[o]));
        PutWord(out, uint32_t(counts[o]));
    }
    for (const occlusion::Box& occluder : description.occluders)
        PutBox(out, occluder);
    for (int32_t ref : refs)
        PutWord(out, uint32_t(ref));
    return true;
}
} // namespace occlusionbaker
