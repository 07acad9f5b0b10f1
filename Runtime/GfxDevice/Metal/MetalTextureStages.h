#pragma once
// The fixed-function texture stages of a pass on the Metal device: what a combiner resolves for each unit, and
// what the unit keeps for the generated programs.
#include <cstdint>

struct MetalTextureStage
{
    uint32_t texture = 0;
    int dimension = 2;
    int texGen = 0;
    bool identity = true;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float color[4] = {0, 0, 0, 0};
    int32_t colorCombiner = 0, alphaCombiner = 0;
};

// Reset: colour -1, words -1.
struct MetalUnitCombiner
{
    float color[4] = {-1, -1, -1, -1};
    int32_t colorCombiner = -1, alphaCombiner = -1;
    int dimension = 0;
};
