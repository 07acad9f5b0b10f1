// Writes a navigation tile set from a text description:
//   params OX OY OZ TILEWIDTH TILEHEIGHT MAXTILES MAXPOLYS
//   tile X Y MINX MINZ MAXX MAXZ      (starts a tile)
//   v X Y Z                           (a vertex of the current tile)
//   p AREA I0 I1 I2 ...               (a polygon over the tile's vertices, clockwise from above)
//   offmesh AX AY AZ BX BY BZ RADIUS BOTHWAYS
//   heightmesh                        (the current tile's detail sections are a height mesh)
// Usage: orvel-nav-tile-writer DESCRIPTION OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "Tools/NavTileWriter/NavTileWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: orvel-nav-tile-writer DESCRIPTION OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in)
    {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    NavTileSetParams params;
    std::vector<NavTileDescription> tiles;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line))
    {
        ++lineNumber;
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#')
            continue;
        bool ok = true;
        if (word == "params")
            ok = bool(words >> params.origin[0] >> params.origin[1] >> params.origin[2] >> params.tileWidth >>
                      params.tileHeight >> params.maxTiles >> params.maxPolys);
        else if (word == "tile")
        {
            NavTileDescription tile;
            ok = bool(words >> tile.x >> tile.y >> tile.boundsMin[0] >> tile.boundsMin[1] >> tile.boundsMax[0] >>
                      tile.boundsMax[1]);
            tiles.push_back(tile);
        }
        else if (tiles.empty())
            ok = false;
        else if (word == "v")
        {
            std::array<float, 3> v{};
            ok = bool(words >> v[0] >> v[1] >> v[2]);
            tiles.back().vertices.push_back(v);
        }
        else if (word == "p")
        {
            NavTilePolygon poly;
            int area = 0, index;
            ok = bool(words >> area);
            poly.area = uint8_t(area);
            while (words >> index)
            {
                ok = ok && index >= 0 && index < int(tiles.back().vertices.size());
                poly.verts.push_back(index);
            }
            ok = ok && poly.verts.size() >= 3 && poly.verts.size() <= 6;
            tiles.back().polygons.push_back(poly);
        }
        else if (word == "offmesh")
        {
            NavTileOffMesh c;
            int both = 1;
            ok = bool(words >> c.a[0] >> c.a[1] >> c.a[2] >> c.b[0] >> c.b[1] >> c.b[2] >> c.radius >> both);
            c.bothWays = both != 0;
            tiles.back().offMesh.push_back(c);
        }
        else if (word == "heightmesh")
            tiles.back().heightMesh = true;
        else
            ok = false;
        if (!ok)
        {
            std::fprintf(stderr, "%s:%d: not a tile description line\n", argv[1], lineNumber);
            return 1;
        }
    }
    const std::vector<uint8_t> bytes = writeNavTileSet(params, tiles);
    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
    {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
