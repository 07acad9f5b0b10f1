#include "Runtime/GfxDevice/Metal/MetalTextures.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <emmintrin.h>
#include <string>
#include <vector>

#include "Platform/Metal/MetalObjects.h"
#include "Runtime/Memory/MemoryManager.h"
#include "Runtime/GfxDevice/Metal/MetalTextureLevels.h"
#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/PixelFormatDescriptor.h"
#include "Runtime/Image/TextureDecompression.h"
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
    // PVRTC and ETC2 levels are decoded here: the layer keeps RGBA8.
    if (IsSoftwareDecodableFormat(TextureFormat(format)))
        return metal::kPixelFormatRGBA8Unorm;
    return metal::kPixelFormatInvalid;
}

// One row of RGB24 to RGBA8, alpha opaque: eight pixels from three little-endian 64-bit words (two pixels a word
// out), sixteen at a time with two blocks of eight side by side in vector lanes, the rest a pixel at a time.
// Reads no byte past the row's last pixel.
static_assert(std::endian::native == std::endian::little, "the words below are read little-endian");
void ExpandRGB24Row(const uint8_t* from, uint8_t* to, int width)
{
    constexpr uint64_t kOpaque = 0xFF000000FF000000u, kHigh = 0x00FFFFFF00000000u, kLow = 0xFFFFFFu;
    const __m128i opaque = _mm_set1_epi64x(int64_t(kOpaque)), high = _mm_set1_epi64x(int64_t(kHigh)),
                  low = _mm_set1_epi64x(int64_t(kLow)), byte = _mm_set1_epi64x(0xFF), half = _mm_set1_epi64x(0xFFFF);
    auto pair = [](const uint8_t* p) {
        return _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                                  _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + 24)));
    };
    int x = 0;
    for (; x + 16 <= width; x += 16, from += 48, to += 64)
    {
        const __m128i a = pair(from), b = pair(from + 8), c = pair(from + 16);
        const __m128i p01 = _mm_or_si128(_mm_or_si128(_mm_and_si128(a, low), _mm_and_si128(_mm_slli_epi64(a, 8), high)), opaque);
        const __m128i p23 = _mm_or_si128(_mm_or_si128(_mm_srli_epi64(a, 48), _mm_slli_epi64(_mm_and_si128(b, byte), 16)),
                                         _mm_or_si128(_mm_and_si128(_mm_slli_epi64(b, 24), high), opaque));
        const __m128i p45 = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi64(b, 32), low), _mm_slli_epi64(_mm_srli_epi64(b, 56), 32)),
                                         _mm_or_si128(_mm_slli_epi64(_mm_and_si128(c, half), 40), opaque));
        const __m128i p67 = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi64(c, 16), low), _mm_and_si128(_mm_srli_epi64(c, 8), high)), opaque);
        __m128i* out = reinterpret_cast<__m128i*>(to);
        _mm_storeu_si128(out, _mm_unpacklo_epi64(p01, p23));
        _mm_storeu_si128(out + 1, _mm_unpacklo_epi64(p45, p67));
        _mm_storeu_si128(out + 2, _mm_unpackhi_epi64(p01, p23));
        _mm_storeu_si128(out + 3, _mm_unpackhi_epi64(p45, p67));
    }
    // Word by word, in registers: a block store of words just written one by one would wait on each of them.
    for (; x + 8 <= width; x += 8, from += 24, to += 32)
    {
        uint64_t a, b, c;
        std::memcpy(&a, from, 8);
        std::memcpy(&b, from + 8, 8);
        std::memcpy(&c, from + 16, 8);
        const uint64_t p01 = (a & kLow) | ((a << 8) & kHigh) | kOpaque;
        const uint64_t p23 = (a >> 48) | ((b & 0xFF) << 16) | ((b << 24) & kHigh) | kOpaque;
        const uint64_t p45 = ((b >> 32) & kLow) | ((b >> 56) << 32) | ((c & 0xFFFF) << 40) | kOpaque;
        const uint64_t p67 = ((c >> 16) & kLow) | ((c >> 8) & kHigh) | kOpaque;
        std::memcpy(to, &p01, 8);
        std::memcpy(to + 8, &p23, 8);
        std::memcpy(to + 16, &p45, 8);
        std::memcpy(to + 24, &p67, 8);
    }
    for (; x < width; ++x, from += 3, to += 4)
        to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
}

// After a level walk: its stop logged, one opaque white texel (ARGB32) standing in for levels that are all too
// large, and the layer's format of what is uploaded; invalid when nothing is (logged for a format the layer
// does not take).
metal::PixelFormat StartUpload(const char* kind, uint32_t id, bool whole, std::string reason,
                               const std::vector<MetalTextureLevel>& levels, const uint8_t*& data, int& format,
                               const char* before = "levels")
{
    if (data == nullptr)
        reason = "no data";
    if (!whole)
        LogErrorToConsole("Metal: %s %u: %s; the %s before it are uploaded\n", kind, id, reason.c_str(), before);
    static const uint8_t kConstantTexel[4] = {255, 255, 255, 255};
    if (levels.size() == 1 && levels[0].constant)
    {
        data = kConstantTexel;
        format = kTexFormatARGB32;
    }
    const metal::PixelFormat layerFormat = LayerFormatOf(format);
    if (layerFormat == metal::kPixelFormatInvalid)
        LogErrorToConsole("Metal: %s %u: format %d is not uploaded on this device\n", kind, id, format);
    return levels.empty() ? metal::kPixelFormatInvalid : layerFormat;
}
} // namespace metaltextures

MetalTextures::MetalTextures(metal::Device& device) : m_Device(device) {}
MetalTextures::~MetalTextures()
{
    for (const auto& entry : m_Records)
        Unregister(*entry.second);
    for (const auto& entry : m_Prepared)
        m_Pool.Give(entry.second);
}

void MetalTextures::Unregister(Record& record)
{
    if (record.registered && record.texture)
        GetMemoryManager().GetExternalAllocations().Unregister(record.texture.get());
    record.registered = false;
}

void MetalTextures::Upload2D(uint32_t id, const uint8_t* data, int dataSize, int width, int height, int format,
                             int mipCount, int skipLevels)
{
    std::vector<MetalTextureLevel> levels;
    std::string reason;
    const bool whole = data != nullptr &&
                       WalkMetalTextureLevels(width, height, format, mipCount, skipLevels, uint64_t(std::max(dataSize, 0)),
                                              levels, reason);
    const metal::PixelFormat layerFormat = metaltextures::StartUpload("texture", id, whole, reason, levels, data, format);
    if (layerFormat == metal::kPixelFormatInvalid)
        return;
    Record& record = RecordFor(id);
    const int levelCount = int(levels.size());
    if (!EnsureTexture(record, metal::kTextureType2D, layerFormat, levels[0].width, levels[0].height, format, levelCount))
        return;
    Scratch& scratch = m_Scratch;
    for (int level = 0; level < levelCount; ++level)
    {
        const MetalTextureLevel& source = levels[size_t(level)];
        WriteLevel(*record.texture, uint32_t(level), 0, data + source.offset, source.bytes, source.width, source.height,
                   format, scratch);
    }
    scratch.Trim();
}

bool MetalTextures::EnsureTexture(Record& record, metal::TextureType type, metal::PixelFormat layerFormat, int width,
                                  int height, int format, int levels, int depth)
{
    // An existing texture is kept only when it has the same shape: a larger upload would write outside it.
    if (record.texture && record.texture->GetDescriptor().textureType == type && record.width == width &&
        record.height == height && record.texture->GetDescriptor().depth == uint32_t(depth) && record.format == format &&
        record.levels == levels)
        return true;
    metal::TextureDescriptor descriptor =
        metal::TextureDescriptor::Texture2D(layerFormat, uint32_t(width), uint32_t(height), false);
    descriptor.textureType = type;
    descriptor.depth = uint32_t(depth);
    descriptor.mipmapLevelCount = uint32_t(levels);
    Unregister(record);
    record.texture = m_Device.NewTexture(descriptor);
    record.width = width;
    record.height = height;
    record.format = format;
    record.levels = levels;
    if (!record.texture)
        return false;
    // Level 0's bytes on the GPU (each face of a cube, each slice of a 3D texture), a third more for a mip chain.
    const double faces = type == metal::kTextureTypeCube ? 6.0 : double(depth);
    const double level0 = double(width) * double(height) * (layerFormat == metal::kPixelFormatA8Unorm ? 1.0 : 4.0) * faces;
    GetMemoryManager().GetExternalAllocations().Register(record.texture.get(), size_t(level0 * (levels > 1 ? 1.33 : 1.0)),
                                                         nullptr, __FILE__, __LINE__);
    record.registered = true;
    return true;
}

uint8_t* MetalTextures::Scratch::Take(size_t count)
{
    if (count > size)
    {
        bytes = std::make_unique_for_overwrite<uint8_t[]>(count);
        size = count;
    }
    return bytes.get();
}

void MetalTextures::Scratch::Trim()
{
    if (size > size_t(1024) * 1024 * 4)
    {
        bytes.reset();
        size = 0;
    }
}

void MetalTextures::WriteLevel(metal::Texture& texture, uint32_t level, uint32_t slice, const uint8_t* bytes,
                               uint32_t byteCount, int width, int height, int format, Scratch& scratch,
                               uint32_t z)
{
    size_t rowBytes = size_t(RowBytesOf(width, TextureFormat(format)));
    const bool decoded = IsSoftwareDecodableFormat(TextureFormat(format));
    const bool converted = !decoded && metaltextures::LayerFormatOf(format) == metal::kPixelFormatRGBA8Unorm &&
                           format != kTexFormatRGBA32;
    if (decoded || converted)
    {
        const size_t rgbaBytes = size_t(width) * size_t(height) * 4;
        uint8_t* const rgba = scratch.Take(rgbaBytes);
        // The RGB24 rows write every byte; the decoders and the blitter are given a cleared level, as before.
        if (format != kTexFormatRGB24)
            std::memset(rgba, 0, rgbaBytes);
        if (decoded)
        {
            if (!DecompressTextureBlocks(TextureFormat(format), width, height, bytes, byteCount, width, height, rgba))
                FillUndecodablePixels(TextureFormat(format), width, height, width, rgba);
        }
        else if (format == kTexFormatRGB24)
        {
            // The most common converted format, without the blitter's general path.
            const uint8_t* from = bytes;
            uint8_t* to = rgba;
            for (int row = 0; row < height; ++row, from += rowBytes, to += size_t(width) * 4)
                metaltextures::ExpandRGB24Row(from, to, width);
        }
        else
        {
            const ImageRef from(width, height, int32_t(rowBytes), GetPixelFormatDescriptor(TextureFormat(format)),
                                const_cast<uint8_t*>(bytes));
            const ImageRef to(width, height, width * 4, GetPixelFormatDescriptor(kTexFormatRGBA32), rgba);
            BlitImageRef(to, from, kBlitNoScale);
        }
        bytes = rgba;
        rowBytes = size_t(width) * 4;
    }
    texture.ReplaceRegion(metal::Region{0, 0, uint32_t(width), uint32_t(height), z}, level, slice, bytes, rowBytes);
}

void MetalTextures::UploadCube(uint32_t id, const uint8_t* data, int dataSize, int faceBytes, int size, int format,
                               int mipCount)
{
    std::vector<MetalTextureLevel> levels;
    std::string reason;
    const bool whole = data != nullptr &&
                       WalkMetalCubeLevels(size, format, mipCount, faceBytes, uint64_t(std::max(dataSize, 0)), levels, reason);
    const metal::PixelFormat layerFormat =
        metaltextures::StartUpload("cube texture", id, whole, reason, levels, data, format, "faces");
    if (layerFormat == metal::kPixelFormatInvalid)
        return;
    // The walk answers face by face: the level count is that of a face.
    int levelCount = 0;
    while (size_t(levelCount) < levels.size() && levels[size_t(levelCount)].face == 0)
        ++levelCount;
    Record& record = RecordFor(id);
    if (!EnsureTexture(record, metal::kTextureTypeCube, layerFormat, size, size, format, levelCount))
        return;
    Scratch& scratch = m_Scratch;
    for (const MetalTextureLevel& level : levels)
        WriteLevel(*record.texture, uint32_t(level.level), uint32_t(level.face), data + level.offset, level.bytes,
                   level.width, level.height, format, scratch);
    scratch.Trim();
}

void MetalTextures::Upload3D(uint32_t id, const uint8_t* data, int dataSize, int width, int height, int depth, int format,
                             int mipCount)
{
    std::vector<MetalTextureLevel> levels;
    std::string reason;
    const bool whole = data != nullptr && WalkMetalVolumeLevels(width, height, depth, format, mipCount,
                                                                uint64_t(std::max(dataSize, 0)), levels, reason);
    const metal::PixelFormat layerFormat = metaltextures::StartUpload("3D texture", id, whole, reason, levels, data, format);
    if (layerFormat == metal::kPixelFormatInvalid)
        return;
    Record& record = RecordFor(id);
    const int levelCount = int(levels.size());
    if (!EnsureTexture(record, metal::kTextureType3D, layerFormat, levels[0].width, levels[0].height, format, levelCount,
                       levels[0].depth))
        return;
    Scratch& scratch = m_Scratch;
    for (int level = 0; level < levelCount; ++level)
    {
        const MetalTextureLevel& source = levels[size_t(level)];
        const uint32_t sliceBytes = source.bytes / uint32_t(std::max(source.depth, 1));
        for (int z = 0; z < source.depth; ++z)
            WriteLevel(*record.texture, uint32_t(level), 0, data + source.offset + size_t(z) * sliceBytes, sliceBytes,
                       source.width, source.height, format, scratch, uint32_t(z));
    }
    scratch.Trim();
}

bool MetalTextures::UploadRect(uint32_t id, const uint8_t* data, int dataSize, int x, int y, int width, int height,
                               int format)
{
    auto found = m_Records.find(id);
    if (found == m_Records.end() || !found->second->texture)
        return false;
    const Record& record = *found->second;
    const metal::Texture& texture = *record.texture;
    const char* refusal = nullptr;
    const int pixelBytes = IsValidTextureFormat(TextureFormat(format)) && IsPixelImageFormat(TextureFormat(format))
                               ? GetPixelFormatDescriptor(TextureFormat(format)).GetBytesPerPixel()
                               : 0;
    if (data == nullptr || pixelBytes <= 0)
        refusal = "no data or a format without pixels";
    else if (record.format >= 0 && format != record.format)
        refusal = "a format other than the texture's";
    else if (x < 0 || y < 0 || width <= 0 || height <= 0 || int64_t(x) + width > int64_t(texture.GetWidth()) ||
             int64_t(y) + height > int64_t(texture.GetHeight()))
        refusal = "a rectangle outside level 0";
    else if (int64_t(dataSize) < int64_t(width) * pixelBytes * height)
        refusal = "fewer bytes than its rows";
    if (refusal == nullptr &&
        !record.texture->ReplaceRegion(metal::Region{uint32_t(x), uint32_t(y), uint32_t(width), uint32_t(height)}, 0,
                                       data, size_t(width) * size_t(pixelBytes)))
        refusal = "rows the texture does not take";
    if (refusal != nullptr)
    {
        LogErrorToConsole("Metal: texture %u: rectangle update (%d, %d, %d x %d, format %d) refused: %s\n", id, x, y,
                          width, height, format, refusal);
        return false;
    }
    return true;
}

MetalTextures::Record& MetalTextures::RecordFor(uint32_t id)
{
    Record*& record = m_Records[id];
    if (record != nullptr)
        return *record;
    auto prepared = m_Prepared.find(id);
    if (prepared != m_Prepared.end())
    {
        record = prepared->second;
        m_Prepared.erase(prepared);
    }
    else
        record = m_Pool.Take();
    return *record;
}

void MetalTextures::Prepare(uint32_t id, std::shared_ptr<metal::Texture> texture)
{
    Record*& record = m_Prepared[id];
    if (record != nullptr)
        m_Pool.Give(record);
    record = m_Pool.Take();
    record->texture = std::move(texture);
    record->width = record->texture ? int(record->texture->GetWidth()) : 0;
    record->height = record->texture ? int(record->texture->GetHeight()) : 0;
}

void MetalTextures::SetTexture(uint32_t id, std::shared_ptr<metal::Texture> texture)
{
    Record& record = RecordFor(id);
    Unregister(record);
    record.texture = std::move(texture);
    // Not an upload's shape: the next upload makes a texture of its own.
    record.format = -1;
    record.width = record.texture ? int(record.texture->GetWidth()) : 0;
    record.height = record.texture ? int(record.texture->GetHeight()) : 0;
    record.levels = 0;
}

void MetalTextures::Forget(uint32_t id)
{
    auto prepared = m_Prepared.find(id);
    if (prepared != m_Prepared.end())
    {
        m_Pool.Give(prepared->second);
        m_Prepared.erase(prepared);
    }
    auto found = m_Records.find(id);
    if (found == m_Records.end())
        return;
    Unregister(*found->second);
    m_Pool.Give(found->second);
    m_Records.erase(found);
}

const std::shared_ptr<metal::SamplerState>& MetalTextures::SamplerFor(const Record& record)
{
    std::shared_ptr<metal::SamplerState>& sampler = m_Samplers[record.SamplerKey()];
    if (!sampler)
    {
        const int filter = std::clamp(int(record.filter), 0, 2);
        const int wrap = record.wrap == 1 ? 1 : 0;
        metal::SamplerDescriptor descriptor;
        descriptor.minFilter = descriptor.magFilter = filter == 0 ? metal::kSamplerFilterNearest : metal::kSamplerFilterLinear;
        descriptor.mipFilter = filter == 2 ? metal::kSamplerMipLinear : metal::kSamplerMipNearest;
        if (record.anisotropy != 0)
            descriptor.maxAnisotropy = std::min<uint32_t>(record.anisotropy, 16u);
        descriptor.sAddressMode = descriptor.tAddressMode = descriptor.rAddressMode =
            wrap == 1 ? metal::kSamplerAddressClampToEdge : metal::kSamplerAddressRepeat;
        char label[48];
        std::snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", filter, wrap);
        descriptor.label = label;
        sampler = m_Device.NewSamplerState(descriptor);
    }
    return sampler;
}

void MetalTextures::SetSampler(uint32_t id, int filter, int wrap, int anisotropy, bool hasMipMaps)
{
    auto found = m_Records.find(id);
    if (found == m_Records.end())
        return;
    Record& record = *found->second;
    record.filter = uint8_t(std::clamp(filter, 0, 2));
    record.wrap = uint8_t(wrap == 1 ? 1 : 0);
    record.anisotropy = uint8_t(std::clamp(anisotropy, 0, 255));
    record.flags = uint8_t((record.flags & ~1u) | (hasMipMaps ? 1u : 0u));
}

const MetalTextures::Record* MetalTextures::Find(uint32_t id) const
{
    auto found = m_Records.find(id);
    return found != m_Records.end() ? found->second : nullptr;
}
