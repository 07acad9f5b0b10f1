#pragma once
// A concrete texture for the base-class tests and a device that records its texture-id and sampler calls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Runtime/Textures/Texture.h"
#include "Tests/Support/RecordingGfxDevice.h"

// What the base asks of its derived class is counted; every device texture release and re-creation is
// appended to a shared journal as "release <id> <force>" or "recreate <id>".
class TestTexture : public Texture
{
    REGISTER_DERIVED_CLASS(TestTexture, Texture, 234)
    DECLARE_OBJECT_SERIALIZE()
public:
    TestTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode) {}

    int GetDimension() const override { return dimension; }
    bool ReadImageInto(PixelImage&, int) override { return false; }
    int GetDataWidth() const override { return 4; }
    int GetDataHeight() const override { return 2; }
    bool HasMipMap() const override { return hasMipMap; }
    int CountMipLevels() const override { return hasMipMap ? 3 : 1; }
    void ReleaseDeviceTexture(bool force) override;
    void RecreateDeviceTexture() override;

    static std::vector<std::string>& Journal();
    bool hasMipMap = true;
    int dimension = kTexDim2D;
};

// Sampler calls with their arguments, texture ids handed out and given back.
class SamplerRecordingDevice : public RecordingGfxDevice
{
public:
    struct SamplerCall
    {
        TextureID id;
        int dimension, filter, wrap, aniso;
        bool hasMipMaps;
        int colorSpace;
    };
    void SetSamplerParams(TextureID id, int dimension, int filter, int wrap, int aniso, bool hasMipMaps,
                          int colorSpace) override
    {
        samplerCalls.push_back({id, dimension, filter, wrap, aniso, hasMipMaps, colorSpace});
    }
    void FreeTextureId(TextureID id) override { freedIds.push_back(id); }

    std::vector<SamplerCall> samplerCalls;
    std::vector<TextureID> freedIds;
};

// Every texture upload with its arguments and a copy of the bytes, deleted textures and adopted natives.
class UploadRecordingDevice : public SamplerRecordingDevice
{
public:
    struct Upload
    {
        TextureID id;
        int kind; // 2, 3 or 4 (2D, volume, cube)
        int dimension, dataSize, width, height, depth, format, mipCount;
        uint32_t flags;
        int skipMips, usage;
        std::vector<uint8_t> bytes;
    };
    void UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width, int height,
                         int format, int mipCount, uint32_t flags, int skipMips, int usage, int) override
    {
        uploads.push_back({id, 2, dimension, dataSize, width, height, 1, format, mipCount, flags, skipMips, usage,
                           Copy(data, dataSize)});
        if (onUpload)
            onUpload();
    }
    void UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int, int size, int format, int mipCount,
                           uint32_t flags, int) override
    {
        uploads.push_back({id, 4, kTexDimCube, dataSize, size, size, 1, format, mipCount, flags, 0, 0,
                           Copy(data, dataSize)});
    }
    void UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height, int depth,
                         int format, int mipCount, uint32_t flags) override
    {
        uploads.push_back({id, 3, kTexDim3D, dataSize, width, height, depth, format, mipCount, flags, 0, 0,
                           Copy(data, dataSize)});
    }
    void DeleteTexture(TextureID id) override { deletedIds.push_back(id); }

    std::vector<Upload> uploads;
    std::vector<TextureID> deletedIds;
    // Runs inside every 2D upload (the queue test probes its lock there).
    std::function<void()> onUpload;

private:
    static std::vector<uint8_t> Copy(const uint8_t* data, int size)
    {
        return data != nullptr && size > 0 ? std::vector<uint8_t>(data, data + size) : std::vector<uint8_t>();
    }
};
