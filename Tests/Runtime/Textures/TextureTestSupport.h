#pragma once
// A concrete texture for the base-class tests and a device that records its texture-id and sampler calls.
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
