// Texture upload of the OpenGL ES 3.0 device: one of four paths per format (plain, compressed, converted
// first, decompressed in software), every level checked against the caller's bytes before GL reads it.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES30/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES30/TextureFormatTableGLES30.h"
#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/PixelFormatDescriptor.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
enum UploadPathGLES30 { kPathPlain, kPathCompressed, kPathConvert, kPathDecompress };

UploadPathGLES30 ChoosePathGLES30(int format)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (IsCompressedFormatGLES30(format) && !(format < kTexFormatCapsCount && caps.supportsTextureFormat[format]))
    {
        LogToConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                     CompressedFamilyNameGLES30(format));
        return kPathDecompress;
    }
    if (GetTextureFormatGLES30(format).kind == kUploadConvert)
    {
        LogToConsole("WARNING: no native support for texture format %d, converting to %d!\n", format,
                     int(GetTextureFormatGLES30(format).convertTo));
        return kPathConvert;
    }
    return IsCompressedFormatGLES30(format) ? kPathCompressed : kPathPlain;
}

uint64_t SourceBytes(int dataSize) { return dataSize > 0 ? uint64_t(dataSize) : 0; }

int RoundUp4(int value) { return (value + 3) & ~3; }

// Uploads the levels of one 2D image (a 2D texture or one cube face) through a path; returns the bytes GL
// received.
class LevelUploaderGLES30
{
public:
    LevelUploaderGLES30(int format, int colorSpace, UploadPathGLES30 path)
        : m_Format(format), m_ColorSpace(colorSpace), m_Path(path)
    {
    }

    uint64_t Upload(GLenum target, const uint8_t* data, const std::vector<TextureLevelGLES30>& levels)
    {
        const GLFunctions& gl = GetGL();
        uint64_t total = 0;
        for (const TextureLevelGLES30& level : levels)
        {
            const uint8_t* source = data + level.offset;
            const int w = level.width, h = level.height;
            switch (m_Path)
            {
            case kPathPlain:
            {
                const TextureFormatGLES30& row = GetTextureFormatGLES30(m_Format);
                gl.glTexImage2D(target, level.level, GLint(InternalFormatForColorSpaceGLES30(m_Format, m_ColorSpace)),
                                w, h, 0, row.pixelFormat, row.pixelType, source);
                total += level.size;
                break;
            }
            case kPathCompressed:
                gl.glCompressedTexImage2D(target, level.level, InternalFormatForColorSpaceGLES30(m_Format, m_ColorSpace),
                                          w, h, 0, GLsizei(level.size), source);
                total += level.size;
                break;
            case kPathConvert: total += UploadConverted(target, level, source); break;
            case kPathDecompress: total += UploadDecompressed(target, level, source); break;
            }
        }
        return total;
    }

private:
    uint64_t UploadConverted(GLenum target, const TextureLevelGLES30& level, const uint8_t* source)
    {
        const int to = int(GetTextureFormatGLES30(m_Format).convertTo);
        const TextureFormat from = TextureFormat(m_Format), toFormat = TextureFormat(to);
        const uint64_t bytes = ImageByteSize64(level.width, level.height, toFormat);
        if (m_Buffer.size() < bytes)
            m_Buffer.assign(size_t(bytes), 0);
        ImageRef dst(level.width, level.height, RowBytesOf(level.width, toFormat), GetPixelFormatDescriptor(toFormat),
                     m_Buffer.data());
        ImageRef src(level.width, level.height, RowBytesOf(level.width, from), GetPixelFormatDescriptor(from),
                     const_cast<uint8_t*>(source));
        BlitImageRef(dst, src, kBlitNoScale);
        const TextureFormatGLES30& row = GetTextureFormatGLES30(to);
        GetGL().glTexImage2D(target, level.level, GLint(InternalFormatForColorSpaceGLES30(to, m_ColorSpace)),
                             level.width, level.height, 0, row.pixelFormat, row.pixelType, m_Buffer.data());
        return bytes;
    }

    uint64_t UploadDecompressed(GLenum target, const TextureLevelGLES30& level, const uint8_t* source)
    {
        const GLFunctions& gl = GetGL();
        const int w = RoundUp4(level.width), h = RoundUp4(level.height);
        const uint64_t bytes = uint64_t(w) * uint64_t(h) * 4;
        if (m_Buffer.size() < bytes)
            m_Buffer.assign(size_t(bytes), 0);
        const TextureFormat format = TextureFormat(m_Format);
        if (IsSoftwareDecodableFormat(format))
        {
            if (!DecompressTextureBlocks(format, w, h, source, size_t(level.size), w, h, m_Buffer.data()))
                ErrorString(Format("Decompressing level %d failed!", level.level).c_str());
        }
        else if (!m_WarnedUndecodable)
        {
            // No software decoder: opaque white, with one warning per upload.
            FillUndecodablePixels(format, w, h, w, m_Buffer.data());
            m_WarnedUndecodable = true;
        }
        else
            memset(m_Buffer.data(), 255, size_t(bytes));
        // Rows lie the rounded width apart.
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
        const GLint internal = m_ColorSpace == 1 || m_ColorSpace == 2 ? GL_SRGB8_ALPHA8 : GL_RGBA8;
        gl.glTexImage2D(target, level.level, internal, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        m_Buffer.data());
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return bytes;
    }

    int m_Format, m_ColorSpace;
    UploadPathGLES30 m_Path;
    std::vector<uint8_t> m_Buffer;
    bool m_WarnedUndecodable = false;
};

void ReportShortData(int width, int height, int format)
{
    ErrorString(Format("Texture data too short for %dx%d of format %d: upload stopped", width, height, format).c_str());
}

// A format without a row would reach GL as zeros and leave an unusable texture: refused with an error.
bool HasUploadRow(int format)
{
    if (GetTextureFormatGLES30(format).kind != kUploadNone)
        return true;
    ErrorString(Format("Format not supported: %d!", format).c_str());
    return false;
}

// Levels wider or taller than the device takes would fail in GL and leave the texture incomplete: they are
// dropped like skipped levels, and the next level becomes level 0.
void DropOversizedLevels(std::vector<TextureLevelGLES30>& levels)
{
    const int maxSize = GetDeviceCapabilities().maxTextureSize;
    size_t oversized = 0;
    while (oversized < levels.size() && (levels[oversized].width > maxSize || levels[oversized].height > maxSize))
        ++oversized;
    levels.erase(levels.begin(), levels.begin() + std::ptrdiff_t(oversized));
    for (TextureLevelGLES30& level : levels)
        level.level -= int(oversized);
}
} // namespace

void GfxDeviceGLES30::UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t, int skipMips, int,
                                      int colorSpace)
{
    if (data == nullptr)
        return;
    // Any other dimension would bind the texture on another target and upload into whatever 2D texture unit 0
    // holds.
    if (dimension != 2)
    {
        ErrorString(Format("Incorrect texture dimension! (dimension = %d)", dimension).c_str());
        return;
    }
    if (!HasUploadRow(format))
        return;
    PrepareTextureForWork(id, dimension);
    GetGL().glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const UploadPathGLES30 path = ChoosePathGLES30(format);
    std::vector<TextureLevelGLES30> levels;
    // Skipping every level keeps the last one.
    const int skip = std::clamp(skipMips, 0, std::max(0, mipCount - 1));
    const bool whole = WalkTextureLevelsGLES30(width, height, 1, format, mipCount, skip, SourceBytes(dataSize), levels);
    if (!whole)
        ReportShortData(width, height, format);
    DropOversizedLevels(levels);
    LevelUploaderGLES30 uploader(format, colorSpace, path);
    uploader.Upload(GL_TEXTURE_2D, data, levels);
    if (!levels.empty())
        GetGL().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, int(levels.size()) - 1);
}

void GfxDeviceGLES30::UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                        int width, int height, int format, int)
{
    if (data == nullptr || width <= 0 || height <= 0 || !HasUploadRow(format))
        return;
    const uint64_t needed = ImageByteSize64(width, height, TextureFormat(format));
    if (needed > SourceBytes(dataSize))
    {
        ErrorString("Texture region data too short");
        return;
    }
    PrepareTextureForWork(id, 2);
    const GLFunctions& gl = GetGL();
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if (row.kind == kUploadCompressed && format < kTexFormatCapsCount && caps.supportsTextureFormat[format])
    {
        gl.glCompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.internalFormat,
                                     GLsizei(needed), data);
        return;
    }
    if (row.kind == kUploadCompressed || row.kind == kUploadConvert)
    {
        // One level of the region's size through the same conversion as whole uploads, into the level.
        const UploadPathGLES30 path = ChoosePathGLES30(format);
        const int to = path == kPathDecompress ? 4 : int(row.convertTo);
        std::vector<uint8_t> pixels;
        if (path == kPathDecompress)
        {
            const int w = RoundUp4(width), h = RoundUp4(height);
            pixels.assign(size_t(w) * size_t(h) * 4, 0);
            if (!DecompressTextureBlocks(TextureFormat(format), w, h, data, size_t(dataSize), w, h, pixels.data()))
                ErrorString("Decompressing texture data failed!");
            gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
        }
        else
        {
            const TextureFormat from = TextureFormat(format), toFormat = TextureFormat(to);
            pixels.assign(size_t(ImageByteSize64(width, height, toFormat)), 0);
            ImageRef dst(width, height, RowBytesOf(width, toFormat), GetPixelFormatDescriptor(toFormat), pixels.data());
            ImageRef src(width, height, RowBytesOf(width, from), GetPixelFormatDescriptor(from),
                         const_cast<uint8_t*>(data));
            BlitImageRef(dst, src, kBlitNoScale);
        }
        const TextureFormatGLES30& target = GetTextureFormatGLES30(to);
        gl.glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, target.pixelFormat, target.pixelType,
                           pixels.data());
        gl.glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        return;
    }
    gl.glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.pixelFormat, row.pixelType, data);
}

void GfxDeviceGLES30::UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    if (data == nullptr || faceDataSize <= 0 || !HasUploadRow(format))
        return;
    PrepareTextureForWork(id, 4);
    GetGL().glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const UploadPathGLES30 path = ChoosePathGLES30(format);
    LevelUploaderGLES30 uploader(format, colorSpace, path);
    std::vector<TextureLevelGLES30> levels;
    for (int face = 0; face < 6; ++face)
    {
        const uint64_t start = uint64_t(face) * uint64_t(faceDataSize);
        const uint64_t available = std::min(SourceBytes(faceDataSize), SourceBytes(dataSize) > start ? SourceBytes(dataSize) - start : 0);
        if (!WalkTextureLevelsGLES30(size, size, 1, format, mipCount, 0, available, levels))
        {
            ReportShortData(size, size, format);
            if (levels.empty())
                return;
        }
        uploader.Upload(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), data + start, levels);
    }
    GetGL().glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, std::max(0, mipCount - 1));
}

void GfxDeviceGLES30::UploadTexture3D(TextureID id, const uint8_t* data, int dataSize, int width, int height,
                                      int depth, int format, int mipCount, uint32_t)
{
    if (data == nullptr)
        return;
    if (IsCompressedFormatGLES30(format))
    {
        ErrorString("Compressed 3D textures are not supported!");
        return;
    }
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    if (row.kind == kUploadNone)
    {
        ErrorString(Format("Format not supported: %d!", format).c_str());
        return;
    }
    PrepareTextureForWork(id, 3);
    const GLFunctions& gl = GetGL();
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<TextureLevelGLES30> levels;
    if (!WalkTextureLevelsGLES30(width, height, depth, format, mipCount, 0, SourceBytes(dataSize), levels))
        ReportShortData(width, height, format);
    const bool convert = row.kind == kUploadConvert;
    if (convert)
        LogToConsole("WARNING: no native support for texture format %d, converting to %d!\n", format,
                     int(row.convertTo));
    const int uploadFormat = convert ? int(row.convertTo) : format;
    const TextureFormatGLES30& uploadRow = GetTextureFormatGLES30(uploadFormat);
    std::vector<uint8_t> converted;
    for (const TextureLevelGLES30& level : levels)
    {
        const uint8_t* source = data + level.offset;
        if (convert)
        {
            const TextureFormat from = TextureFormat(format), to = TextureFormat(uploadFormat);
            const uint64_t slice = ImageByteSize64(level.width, level.height, to);
            converted.assign(size_t(slice * uint64_t(level.depth)), 0);
            const uint64_t sourceSlice = level.size / uint64_t(level.depth);
            for (int z = 0; z < level.depth; ++z)
            {
                ImageRef dst(level.width, level.height, RowBytesOf(level.width, to), GetPixelFormatDescriptor(to),
                             converted.data() + slice * uint64_t(z));
                ImageRef src(level.width, level.height, RowBytesOf(level.width, from), GetPixelFormatDescriptor(from),
                             const_cast<uint8_t*>(source + sourceSlice * uint64_t(z)));
                BlitImageRef(dst, src, kBlitNoScale);
            }
            source = converted.data();
        }
        gl.glTexImage3D(GL_TEXTURE_3D, level.level, GLint(uploadRow.internalFormat), level.width, level.height,
                        level.depth, 0, uploadRow.pixelFormat, uploadRow.pixelType, source);
    }
    gl.glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, std::max(0, int(levels.size()) - 1));
}
