#include "Runtime/GfxDevice/Metal/MetalTextures.h"

#include <cstdio>
#include <string>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"
#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/PixelFormatDescriptor.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Log.h"

namespace metaltextures
{
// The layer's format for an engine format: alpha and the 32-bit orders as they are, other pixel formats
// converted to RGBA8; invalid for what has no conversion here.
metal::PixelFormat LayerFormatOf(int format)
{
    if (format == kTexFormatAlpha8)
        return metal::kPixelFormatA8Unorm;
    if (format == kTexFormatBGRA32)
        return metal::kPixelFormatBGRA8Unorm;
    if (IsPixelImageFormat(TextureFormat(format)) && GetPixelFormatDescriptor(TextureFormat(format)).GetBytesPerPixel() > 0)
        return metal::kPixelFormatRGBA8Unorm;
    return metal::kPixelFormatInvalid;
}
} // namespace metaltextures

MetalTextures::MetalTextures(metal::Device& device) : m_Device(device) {}
MetalTextures::~MetalTextures() = default;

void MetalTextures::Upload2D(uint32_t id, const uint8_t* data, int dataSize, int width, int height, int format,
                             int mipCount, int skipLevels)
{
    std::vector<MetalTextureLevel> levels;
    std::string reason;
    const bool whole = data != nullptr &&
                       WalkMetalTextureLevels(width, height, format, mipCount, skipLevels, uint64_t(std::max(dataSize, 0)),
                                              levels, reason);
    if (data == nullptr)
        reason = "no data";
    if (!whole)
        LogErrorToConsole("Metal: texture %u: %s; the levels before it are uploaded\n", id, reason.c_str());
    const metal::PixelFormat layerFormat = metaltextures::LayerFormatOf(format);
    if (levels.empty() || layerFormat == metal::kPixelFormatInvalid)
    {
        if (layerFormat == metal::kPixelFormatInvalid)
            LogErrorToConsole("Metal: texture %u: format %d is not uploaded on this device\n", id, format);
        return;
    }
    Record& record = m_Records[id];
    const int levelCount = int(levels.size());
    const int baseWidth = levels[0].width, baseHeight = levels[0].height;
    // An existing texture is kept only when it has the same shape: a larger upload would write outside it.
    if (!record.texture || record.width != baseWidth || record.height != baseHeight || record.format != format ||
        record.levels != levelCount)
    {
        metal::TextureDescriptor descriptor =
            metal::TextureDescriptor::Texture2D(layerFormat, uint32_t(baseWidth), uint32_t(baseHeight), false);
        descriptor.mipmapLevelCount = uint32_t(levelCount);
        record.texture = m_Device.NewTexture(descriptor);
        record.width = baseWidth;
        record.height = baseHeight;
        record.format = format;
        record.levels = levelCount;
    }
    if (!record.texture)
        return;
    const bool converted = layerFormat == metal::kPixelFormatRGBA8Unorm && format != kTexFormatRGBA32;
    std::vector<uint8_t> rgba;
    for (int level = 0; level < levelCount; ++level)
    {
        const MetalTextureLevel& source = levels[size_t(level)];
        const uint8_t* bytes = data + source.offset;
        size_t rowBytes = size_t(RowBytesOf(source.width, TextureFormat(format)));
        if (converted)
        {
            rgba.resize(size_t(source.width) * size_t(source.height) * 4);
            const ImageRef from(source.width, source.height, int32_t(rowBytes),
                                GetPixelFormatDescriptor(TextureFormat(format)), const_cast<uint8_t*>(bytes));
            const ImageRef to(source.width, source.height, source.width * 4, GetPixelFormatDescriptor(kTexFormatRGBA32),
                              rgba.data());
            BlitImageRef(to, from, kBlitNoScale);
            bytes = rgba.data();
            rowBytes = size_t(source.width) * 4;
        }
        record.texture->ReplaceRegion(metal::Region{0, 0, uint32_t(source.width), uint32_t(source.height)},
                                      uint32_t(level), bytes, rowBytes);
    }
}

const std::shared_ptr<metal::SamplerState>& MetalTextures::SamplerFor(int filter, int wrap, bool mipmapped)
{
    const int clampedFilter = std::clamp(filter, 0, 2);
    const int clampedWrap = wrap == 1 ? 1 : 0;
    std::shared_ptr<metal::SamplerState>& sampler = m_Samplers[clampedFilter * 4 + clampedWrap * 2 + (mipmapped ? 1 : 0)];
    if (!sampler)
    {
        metal::SamplerDescriptor descriptor;
        descriptor.minFilter = descriptor.magFilter = clampedFilter == 0 ? metal::kSamplerFilterNearest : metal::kSamplerFilterLinear;
        descriptor.mipFilter = !mipmapped            ? metal::kSamplerMipNotMipmapped
                               : clampedFilter == 2 ? metal::kSamplerMipLinear
                                                    : metal::kSamplerMipNearest;
        descriptor.sAddressMode = descriptor.tAddressMode =
            clampedWrap == 1 ? metal::kSamplerAddressClampToEdge : metal::kSamplerAddressRepeat;
        char label[48];
        std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", clampedFilter, clampedWrap);
        descriptor.label = label;
        sampler = m_Device.NewSamplerState(descriptor);
    }
    return sampler;
}

void MetalTextures::SetSampler(uint32_t id, int filter, int wrap, bool hasMipMaps)
{
    Record& record = m_Records[id];
    record.sampler = SamplerFor(filter, wrap, hasMipMaps);
}

void MetalTextures::Delete(uint32_t id) { m_Records.erase(id); }

const MetalTextures::Record* MetalTextures::Find(uint32_t id) const
{
    auto found = m_Records.find(id);
    return found != m_Records.end() ? &found->second : nullptr;
}
