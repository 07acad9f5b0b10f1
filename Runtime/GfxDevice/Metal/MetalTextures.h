#pragma once
// The Metal device's textures by texture id: records from a paged pool, 2D uploads converted to a format the
// layer keeps (A8, RGBA8, BGRA8), cube and 3D uploads, re-made when their size, format or level count change, rectangle updates,
// textures of render surfaces and of the host entered under their ids, and the shared sampler states
// ("Sampler_flt%i_wrap%i").
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Runtime/GfxDevice/Metal/MetalTextureRecords.h"

namespace metal
{
enum PixelFormat : uint32_t;
enum TextureType : uint32_t;
class Device;
class SamplerState;
class Texture;
} // namespace metal

class MetalTextures
{
public:
    typedef MetalTextureRecord Record;

    explicit MetalTextures(metal::Device& device);
    ~MetalTextures();

    // Uploads the whole levels inside the data; an error names the texture and the reason.
    void Upload2D(uint32_t id, const uint8_t* data, int dataSize, int width, int height, int format, int mipCount,
                  int skipLevels);
    // The faces' whole levels inside the data (each face at face x faceBytes), down to the format's smallest
    // level edge; an error names the texture and the reason.
    void UploadCube(uint32_t id, const uint8_t* data, int dataSize, int faceBytes, int size, int format, int mipCount);
    // The whole levels inside the data, each slice of a level on its own (sRGB is not kept); an error names
    // the texture and the reason.
    void Upload3D(uint32_t id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                  int mipCount);
    // Rows of level 0, unconverted; refused (logged) for a rectangle outside level 0, data shorter than its
    // rows, a format other than the texture's, or an id without a texture.
    bool UploadRect(uint32_t id, const uint8_t* data, int dataSize, int x, int y, int width, int height, int format);
    // The id's texture becomes this one (its prepared record, else a new record, when it has none).
    void SetTexture(uint32_t id, std::shared_ptr<metal::Texture> texture);
    // A record holding the texture, kept aside for the id: Find does not see it until SetTexture enters it.
    // A second preparation for the id replaces the first.
    void Prepare(uint32_t id, std::shared_ptr<metal::Texture> texture);
    size_t GetPreparedCount() const { return m_Prepared.size(); }
    // The id loses its record and a prepared one (their textures released).
    void Forget(uint32_t id);
    // filter 0 point, 1 bilinear, 2 trilinear; wrap 0 repeat, 1 clamp. Nothing for an id without a record.
    void SetSampler(uint32_t id, int filter, int wrap, int anisotropy, bool hasMipMaps);
    // The shared state of the record's sampler settings.
    const std::shared_ptr<metal::SamplerState>& SamplerFor(const Record& record);
    const Record* Find(uint32_t id) const;
    size_t GetSamplerCount() const { return m_Samplers.size(); }
    const MetalTextureRecordPool& GetPool() const { return m_Pool; }
    size_t GetRecordCount() const { return m_Records.size(); }

private:
    Record& RecordFor(uint32_t id);
    // The record's texture made again unless it has this type, size, format and level count (recorded in the
    // memory registry); false without a texture.
    bool EnsureTexture(Record& record, metal::TextureType type, metal::PixelFormat layerFormat, int width, int height,
                       int format, int levels, int depth = 1);
    // Converted pixels, not cleared on the way. Kept from upload to upload up to a 1024 x 1024 level (a buffer
    // made and freed each time is handed back to the system and faulted in again page by page); a larger one is
    // freed after its upload.
    struct Scratch
    {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
        uint8_t* Take(size_t count);
        void Trim();
    };
    // One level's bytes (of a cube face, or of depth slice z of a 3D level), converted or decoded to the layer's
    // format where the engine format differs.
    void WriteLevel(metal::Texture& texture, uint32_t level, uint32_t slice, const uint8_t* bytes, uint32_t byteCount,
                    int width, int height, int format, Scratch& scratch, uint32_t z = 0);
    // Off the memory registry, when an upload put it there.
    void Unregister(Record& record);

    metal::Device& m_Device;
    MetalTextureRecordPool m_Pool;
    std::unordered_map<uint32_t, Record*> m_Records;
    std::unordered_map<uint32_t, Record*> m_Prepared;
    std::map<uint64_t, std::shared_ptr<metal::SamplerState>> m_Samplers;
    Scratch m_Scratch;
};
