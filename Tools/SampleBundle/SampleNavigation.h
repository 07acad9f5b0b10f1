#pragma once
// The demo level "Navigation" (opened with --level "Navigation"): a 24 x 12 floor baked as a navigation mesh of
// 2 x 2 tiles with a hole round a pillar and a raised platform with a height mesh, reached by one baked off-mesh
// connection (Tools/NavTileWriter/NavSampleFloor.h). A top-down orthographic camera sees the grey floor, the dark
// pillar and the orange platform; "Navigation Report" asks for a path from the floor's west end to its east end
// and logs it. The level holds the NavMesh asset and the navigation settings that name it. Local IDs 4240 to 4289.
#include <cstdint>
#include <string>
#include <vector>

namespace samplenavigation
{
constexpr const char* kLevelName = "Navigation";
constexpr int32_t kFirstLocalID = 4240;

bool WriteNavigationLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody);
} // namespace samplenavigation
