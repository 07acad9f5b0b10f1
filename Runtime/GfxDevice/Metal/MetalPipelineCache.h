#pragma once
// Render pipeline states of the Metal device, made once per combination of programs, vertex layout, blend
// state and attachment formats. A failed creation is logged once and its null result stays cached.
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace metal
{
class Device;
class Function;
class RenderPipelineState;
} // namespace metal
struct DeviceBlendState;
struct MetalVertexLayoutEntry;

// Zero-filled and compared byte for byte: no implicit padding.
struct MetalPipelineKey
{
    const void* vertexProgram = nullptr;
    const void* fragmentProgram = nullptr;
    const MetalVertexLayoutEntry* layout = nullptr;
    const DeviceBlendState* blend = nullptr;
    uint32_t colorFormats[4] = {};
    uint32_t depthFormat = 0;
    uint32_t stencilFormat = 0;
    int32_t fogMode = 0;
    int32_t sampleCount = 0;
    uint8_t depthWrite = 0;
    uint8_t hasStencil = 0;
    uint8_t padding[6] = {};
};

class MetalPipelineCache
{
public:
    explicit MetalPipelineCache(metal::Device& device) : m_Device(device) {}

    // colorCount: the current targets' colour surfaces; the functions are the programs' for the key's fog mode.
    std::shared_ptr<metal::RenderPipelineState> Get(const MetalPipelineKey& key, int colorCount,
                                                    const std::shared_ptr<metal::Function>& vertexFunction,
                                                    const std::shared_ptr<metal::Function>& fragmentFunction);
    size_t GetCount() const { return m_States.size(); }
    void Clear() { m_States.clear(); }

private:
    struct KeyLess
    {
        bool operator()(const MetalPipelineKey& a, const MetalPipelineKey& b) const
        {
            return std::memcmp(&a, &b, sizeof(a)) < 0;
        }
    };
    metal::Device& m_Device;
    std::map<MetalPipelineKey, std::shared_ptr<metal::RenderPipelineState>, KeyLess> m_States;
};
