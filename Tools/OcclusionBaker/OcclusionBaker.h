#pragma once
// Bakes occlusion data (Platform/Occlusion/OcclusionData.h) from a description of a level's rooms.
//
// The description is text, one item a line, '#' starting a comment:
//   cell NAME  minX minY minZ  maxX maxY maxZ
//   portal NAME CELL_A CELL_B  minX minY minZ  maxX maxY maxZ
//   occluder   minX minY minZ  maxX maxY maxZ
//   object     minX minY minZ  maxX maxY maxZ     (a static renderer box, after those passed in)
// Cells are the boxes a view can stand in; a portal is a door box joining two cells; occluders are solid boxes.
// Renderer i becomes object i with user index i and the cells its box touches (every cell when it touches
// none); portal i gets user index (renderer count + i), the level's portal list following its renderer list.
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Occlusion/OcclusionData.h"

namespace occlusionbaker
{
struct Description
{
    struct Named
    {
        std::string name;
        occlusion::Box box;
    };
    struct Portal
    {
        std::string name;
        std::string cells[2];
        occlusion::Box box;
    };
    std::vector<Named> cells;
    std::vector<Portal> portals;
    std::vector<occlusion::Box> occluders;
    std::vector<occlusion::Box> objects;
};

// False with a message naming the line and the reason.
bool ParseDescription(const std::string& text, Description& out, std::string& error);
// The data for the description, the renderer boxes first, then the description's own objects.
bool Bake(const Description& description, const std::vector<occlusion::Box>& renderers, std::vector<uint8_t>& out,
          std::string& error);
// Parse and bake in one step.
bool BakeText(const std::string& text, const std::vector<occlusion::Box>& renderers, std::vector<uint8_t>& out,
              std::string& error);
} // namespace occlusionbaker
