#pragma once
// Bodies of the baked-lighting objects: the lightmap settings and a light-probe set. A probe set is built from
// probe positions, their coefficients and inner tetrahedra: each inner cell gets the matrix that turns
// p - corner 3 into its first three weights, each hull triangle an open cell whose rows are the coefficients of
// the cubic in t that puts p in the plane of the triangle moved t along its corners' hull rays.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ProbeCell
{
    std::array<int32_t, 4> indices{};
    std::array<int32_t, 4> neighbors{};
    std::array<float, 12> matrix{};
};

struct ProbeSet
{
    std::vector<std::array<float, 3>> positions;
    std::vector<std::array<float, 27>> coefficients;
    std::vector<ProbeCell> cells;
    std::vector<std::array<float, 3>> hullRays;
};

// Inner cells as given, then one open cell per hull triangle, with the neighbours of all of them.
ProbeSet BuildProbeSet(const std::vector<std::array<float, 3>>& positions,
                       const std::vector<std::array<float, 27>>& coefficients,
                       const std::vector<std::array<int32_t, 4>>& innerCells);
// Eight probes on the corners of a box (corner i at x = bit 0, y = bit 1, z = bit 2 of i) in five cells.
ProbeSet BuildProbeBox(const std::array<float, 3>& min, const std::array<float, 3>& max,
                       const std::array<std::array<float, 27>, 8>& coefficients);
// n x n x n probes at the integer points from 0 to n - 1, five cells a grid cube (neighbouring cubes cut their
// shared faces alike), the probe at (x, y, z) with the coefficients of probe(x, y, z).
ProbeSet BuildProbeGrid(int n, const std::function<std::array<float, 27>(int, int, int)>& probe);
// Coefficients of a probe lit by ambient colour only: what a constant colour needs in coefficient 0.
std::array<float, 27> ConstantProbe(float r, float g, float b);

std::vector<uint8_t> LightProbesBody(const std::string& name, const ProbeSet& set);

struct LightmapRecordRef
{
    int32_t lightmapFile = 0, lightmapID = 0;
    int32_t indirectFile = 0, indirectID = 0;
};
std::vector<uint8_t> LightmapSettingsBody(int32_t probesFile, int32_t probesID, const std::vector<LightmapRecordRef>& lightmaps,
                                          int32_t mode, int32_t bakedColorSpace, bool dualInForward);
