#pragma once
// Depth-stencil state objects of the Metal device, made once per (depth, stencil, invert-projection) and kept
// for the device's life.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace metal
{
class Device;
class DepthStencilState;
} // namespace metal
struct DeviceDepthState;
struct DeviceStencilState;

struct MetalDepthStencilKey
{
    const DeviceDepthState* depth = nullptr;
    const DeviceStencilState* stencil = nullptr;
    uint8_t invertProjection = 0;
    uint8_t padding[7] = {}; // zeroed: keys compare as bytes
};

class MetalDepthStencilCache
{
public:
    // Systems before 8.1 apply a flipped projection's faces the other way round: the faces are swapped there.
    static bool SystemSwapsStencilFaces();

    explicit MetalDepthStencilCache(metal::Device& device) : m_Device(device) {}

    // Null without a depth state: nothing can be drawn until one is set.
    std::shared_ptr<metal::DepthStencilState> Get(const MetalDepthStencilKey& key, bool swapFacesWhenInverted);
    size_t GetCount() const { return m_States.size(); }
    void Clear() { m_States.clear(); }

private:
    struct KeyLess
    {
        bool operator()(const MetalDepthStencilKey& a, const MetalDepthStencilKey& b) const
        {
            return std::memcmp(&a, &b, sizeof(a)) < 0;
        }
    };
    metal::Device& m_Device;
    std::map<MetalDepthStencilKey, std::shared_ptr<metal::DepthStencilState>, KeyLess> m_States;
};
