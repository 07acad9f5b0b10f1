#include <cmath>
#include <sstream>

#include "Tools/OcclusionBaker/OcclusionBaker.h"

namespace occlusionbaker
{
namespace
{
bool ReadBoxWords(std::istringstream& words, occlusion::Box& box)
{
    for (float& v : box.min)
        if (!(words >> v))
            return false;
    for (float& v : box.max)
        if (!(words >> v))
            return false;
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(box.min[i]) || !std::isfinite(box.max[i]) || box.min[i] > box.max[i])
            return false;
    return true;
}
} // namespace

bool ParseDescription(const std::string& text, Description& out, std::string& error)
{
    out = Description{};
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line))
    {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.resize(hash);
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind))
            continue;
        bool good = false;
        if (kind == "cell")
        {
            Description::Named cell;
            good = static_cast<bool>(words >> cell.name) && ReadBoxWords(words, cell.box);
            out.cells.push_back(cell);
        }
        else if (kind == "portal")
        {
            Description::Portal portal;
            good = static_cast<bool>(words >> portal.name >> portal.cells[0] >> portal.cells[1]) &&
                   ReadBoxWords(words, portal.box);
            out.portals.push_back(portal);
        }
        else if (kind == "occluder" || kind == "object")
        {
            occlusion::Box box{};
            good = ReadBoxWords(words, box);
            (kind == "occluder" ? out.occluders : out.objects).push_back(box);
        }
        std::string rest;
        if (!good || (words >> rest))
        {
            error = "line " + std::to_string(number) + ": expected " +
                    (kind == "cell"       ? "cell NAME and a box (min x y z, max x y z)"
                     : kind == "portal"   ? "portal NAME CELL CELL and a box (min x y z, max x y z)"
                     : kind == "occluder" ? "occluder and a box (min x y z, max x y z)"
                     : kind == "object"   ? "object and a box (min x y z, max x y z)"
                                          : "cell, portal, occluder or object, not '" + kind + "'");
            return false;
        }
    }
    return true;
}

bool BakeText(const std::string& text, const std::vector<occlusion::Box>& renderers, std::vector<uint8_t>& out,
              std::string& error)
{
    Description description;
    return ParseDescription(text, description, error) && Bake(description, renderers, out, error);
}
} // namespace occlusionbaker
