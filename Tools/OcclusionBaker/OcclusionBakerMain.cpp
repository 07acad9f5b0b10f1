// orvel-occlusion-baker DESCRIPTION OUTPUT: bakes a room description (see OcclusionBaker.h) into occlusion data.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "Tools/OcclusionBaker/OcclusionBaker.h"

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: orvel-occlusion-baker DESCRIPTION OUTPUT\n");
        return 2;
    }
    std::ifstream input(argv[1]);
    if (!input)
    {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << input.rdbuf();
    std::vector<uint8_t> data;
    std::string error;
    if (!occlusionbaker::BakeText(text.str(), {}, data, error))
    {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream output(argv[2], std::ios::binary);
    output.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
    if (!output)
    {
        std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
        return 1;
    }
    std::printf("%s: %zu bytes of occlusion data\n", argv[2], data.size());
    return 0;
}
