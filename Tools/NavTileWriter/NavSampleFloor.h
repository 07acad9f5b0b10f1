#pragma once
// The sample level's walkable floor: 24 x 12 in 2 x 2 tiles, a hole round a pillar, a raised platform with a
// height mesh reached by one baked off-mesh connection, and a raised ledge in the north-west that nothing baked
// reaches (an off-mesh link component of the level climbs it). Tests and the sample bundle share it.
#include <vector>

#include "Tools/NavTileWriter/NavTileWriter.h"

struct NavSampleFloor
{
    static constexpr float kWidth = 24;
    static constexpr float kDepth = 12;
    static constexpr float kHoleMin[2] = {7, 1.5f}; // the pillar's hole (pillar plus agent radius), x and z
    static constexpr float kHoleMax[2] = {9, 3.5f};
    static constexpr float kPillarMin[2] = {7.5f, 2};
    static constexpr float kPillarMax[2] = {8.5f, 3};
    static constexpr float kPlatformMin[2] = {18, 8};
    static constexpr float kPlatformMax[2] = {22, 11};
    static constexpr float kPlatformHeight = 1;
    static constexpr float kLedgeMin[2] = {1, 8};
    static constexpr float kLedgeMax[2] = {4, 11};
    static constexpr float kLedgeHeight = 1;
    static constexpr float kWestEnd[3] = {1, 0, 1.8f};
    static constexpr float kEastEnd[3] = {23, 0, 1.8f};
};

NavTileSetParams navSampleFloorParams();
std::vector<NavTileDescription> navSampleFloorTiles();
std::vector<uint8_t> navSampleFloorTileSet();
