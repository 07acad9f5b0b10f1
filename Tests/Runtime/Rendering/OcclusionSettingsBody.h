#pragma once
// The stored form of a level's scene settings over baked occlusion data, naming renderers and portals by
// instance ID (as a read without remapping takes them).
#include <cstdint>
#include <vector>

#include "Tools/SerializedFileWriter/ObjectBodyWriter.h"

namespace renderingtest
{
inline std::vector<uint8_t> SceneSettingsBody(const std::vector<uint8_t>& data, const std::vector<int32_t>& renderers,
                                              const std::vector<int32_t>& portals)
{
    ObjectBodyWriter body;
    body.Int32(int32_t(data.size())).Raw(data.data(), data.size()).Align();
    body.Int32(int32_t(renderers.size()));
    for (int32_t id : renderers)
        body.PPtr(id, 0);
    body.Int32(int32_t(portals.size()));
    for (int32_t id : portals)
        body.PPtr(id, 0);
    return body.Bytes();
}
} // namespace renderingtest
