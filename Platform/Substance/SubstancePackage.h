#pragma once
// The kit's two formats, read with every count and size checked against the bytes left: packages (graphs with
// their outputs and inputs) and linked data (the selected outputs and the inputs of one link).
#include <cstddef>
#include <cstdint>
#include <climits>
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
    // Value noise between the two colours, seeded by the graph's seed input.
    kPatternNoise = 4,
    // The graph's image input, point-sampled to the output's size, times the first colour.
    kPatternTint = 5,
};

// An input's kind: the low byte is the kit input type, the next byte its role in the graph's patterns.
enum InputRole : uint32_t
{
    kRoleNone = 0,
    kRoleOutputSize = 1, // log2 of width and height
    kRoleRandomSeed = 2,
    kRoleTime = 3,       // rings move outwards by one ring width a second
    kRoleImage = 4,      // defaults: requested width, height and pixel format
};
inline int InputTypeOfKind(uint32_t kind) { return static_cast<int>(kind & 0xFF); }
inline uint32_t InputRoleOfKind(uint32_t kind) { return (kind >> 8) & 0xFF; }
// Input values reach the kit as floats from stored data: truncated toward zero, saturated, NaN as 0.
inline int32_t KitFloatToInt(float value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483520.0f)
        return INT32_MAX;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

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
    // Linked data only: the graph the output came from, its format code and, for a shuffled output, its channels.
    uint32_t group = 0;
    uint32_t formatCode = 0;
    bool shuffled = false;
    uint32_t sourceUID[4] = {};
    uint32_t sourceChannel[4] = {0, 1, 2, 3};
    float levelLow[4] = {};
    float levelHigh[4] = {1, 1, 1, 1};
    int32_t useLevels = 0;
};

struct PackageInput
{
    uint32_t uid = 0;
    uint32_t kind = 0;
    float defaultValue[4] = {0, 0, 0, 0};
    // Linked data only: the input's graph, and a value fixed by the linker.
    uint32_t group = 0;
    bool constant = false;
    int32_t constantValue[4] = {0, 0, 0, 0};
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
// What a graph's inputs give its patterns.
struct PatternInputs
{
    float time = 0;
    uint32_t seed = 0;
    const uint8_t* image = nullptr; // RGBA bytes, top row first (as image inputs arrive)
    int imageWidth = 0;
    int imageHeight = 0;
};
// Fills all levels of the output's pattern, RGBA, largest first (ChainBytes of its size and levels).
void GeneratePattern(const PackageOutput& output, int levels, uint8_t* pixels, const PatternInputs& inputs = {});
// Averages each level into the next, 2 x 2 blocks (edges repeat).
void FillSmallerLevels(int width, int height, int levels, uint8_t* pixels);
} // namespace substancekit
