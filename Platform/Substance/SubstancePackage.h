#pragma once
// The kit's two formats, read with every count and size checked against the bytes left: packages (graphs with
// their outputs and inputs) and linked data (the selected outputs and the inputs of one link).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace substancekit
{
enum Pattern : uint8_t
{
    kPatternSolid = 0,
    kPatternChecker = 1,
    kPatternGradient = 2,
    kPatternRings = 3,
};

constexpr uint16_t kMaxOutputSize = 4096;

struct PackageOutput
{
    uint32_t uid = 0;
    uint32_t usage = 0;
    uint16_t width = 1;
    uint16_t height = 1;
    uint8_t levels = 1; // 0: a full mip chain
    uint8_t pattern = kPatternSolid;
    uint16_t param = 1; // checker cell, ring width
    uint8_t first[4] = {0, 0, 0, 255};
    uint8_t second[4] = {255, 255, 255, 255};
};

struct PackageInput
{
    uint32_t uid = 0;
    uint32_t kind = 0;
    float defaultValue[4] = {0, 0, 0, 0};
};

struct PackageGraph
{
    std::string name;
    std::vector<PackageOutput> outputs;
    std::vector<PackageInput> inputs;
};

struct Package
{
    std::vector<PackageGraph> graphs;
};

struct LinkedData
{
    std::vector<PackageOutput> outputs;
    std::vector<PackageInput> inputs;
};

// False with the reason when the bytes are not a well-formed package or linked data.
bool ReadPackage(const void* bytes, size_t byteCount, Package& package, std::string& error);
bool ReadLinkedData(const void* bytes, size_t byteCount, LinkedData& linked, std::string& error);
std::vector<uint8_t> WritePackage(const Package& package);
std::vector<uint8_t> WriteLinkedData(const LinkedData& linked);

// Mip levels of a full chain for a size.
int FullChainLevels(int width, int height);
// Bytes of levels RGBA levels, largest first.
size_t ChainBytes(int width, int height, int levels);
// Fills all levels of the output's pattern, RGBA, largest first (ChainBytes of its size and levels).
void GeneratePattern(const PackageOutput& output, int levels, uint8_t* pixels);
} // namespace substancekit
