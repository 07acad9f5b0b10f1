#pragma once
// The Metal device's textures by texture id: 2D uploads converted to a format the layer keeps (A8, RGBA8,
// BGRA8), re-made when their size, format or level count change, and the shared sampler states
// ("Sampler_flt%i_wrap%i").
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

namespace metal
{
class Device;
class SamplerState;
class Texture;
} // namespace metal

class MetalTextures
{
public:
    struct Record
    {
        std::shared_ptr<metal::Texture> texture;
        std::shared_ptr<metal::SamplerState> sampler;
        int width = 0, height = 0, format = 0, levels = 0;
    };

    explicit MetalTextures(metal::Device& device);
    ~MetalTextures();

    // Uploads the whole levels inside the data; an error names the texture and the reason.
    void Upload2D(uint32_t id, const uint8_t* data, int dataSize, int width, int height, int format, int mipCount,
                  int skipLevels);
    // filter 0 point, 1 bilinear, 2 trilinear; wrap 0 repeat, 1 clamp.
    void SetSampler(uint32_t id, int filter, int wrap, bool hasMipMaps);
    void Delete(uint32_t id);
    const Record* Find(uint32_t id) const;
    size_t GetSamplerCount() const { return m_Samplers.size(); }

private:
    const std::shared_ptr<metal::SamplerState>& SamplerFor(int filter, int wrap, bool mipmapped);

    metal::Device& m_Device;
    std::unordered_map<uint32_t, Record> m_Records;
    std::map<int, std::shared_ptr<metal::SamplerState>> m_Samplers;
};
