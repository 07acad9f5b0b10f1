#pragma once
// Test pictures made with the picture libraries themselves. Pixel rows are given top row first, as files
// store them.
#include <cstdint>
#include <vector>

std::vector<uint8_t> MakeJPEG(int width, int height, int components, const std::vector<uint8_t>& pixels);

struct PNGDescription
{
    int width = 1, height = 1;
    int colorType = 2; // libpng colour type
    int bitDepth = 8;
    std::vector<uint8_t> rows; // packed rows, top first
    std::vector<uint8_t> palette; // RGB triples
    std::vector<uint8_t> transparency; // tRNS alphas of the palette entries
    double gamma = 0; // gAMA when positive
};
std::vector<uint8_t> MakePNG(const PNGDescription& description);

// The file's rows as 8-bit RGBA or RGB, top first; empty when libpng refuses the file.
std::vector<uint8_t> ReadPNGRows(const std::vector<uint8_t>& file, int& width, int& height, int& channels);
