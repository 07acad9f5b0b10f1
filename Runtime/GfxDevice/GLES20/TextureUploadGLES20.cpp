#include "Runtime/GfxDevice/GLES20/TextureUploadGLES20.h"

#include <algorithm>
#include <cstring>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GLES20/CapsGLES20.h"
#include "Runtime/GfxDevice/GLES20/GfxDeviceGLES20.h"
#include "Runtime/Image/ImageRef.h"
#include "Runtime/Image/TextureDecompression.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Textures/TextureFormat.h"
#include "Runtime/Utilities/Format.h"
#include "Runtime/Utilities/Log.h"

namespace
{
const TextureFormatGLES20 kNoForm = {0, 0, 0, 0};

const TextureFormatGLES20& FormatRow(int format)
{
    static const TextureFormatGLES20 kRows[37] = {
        kNoForm,
        {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0},
        {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0},
        {GL_RGB, GL_SRGB_EXT, GL_UNSIGNED_BYTE, 0},
        {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, 0},
        {0, 0, 0, 4},
        {GL_RGBA, GL_SRGB_ALPHA_EXT, GL_HALF_FLOAT_OES, 4},
        {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0},
        {0, 0, 0, 3},
        {0, 0, 0, 1},
        {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT, 0, 0},
        {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT, 0, 0},
        {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT, 0, 0},
        {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0},
        {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0},
        kNoForm, kNoForm, kNoForm, kNoForm, kNoForm, kNoForm, kNoForm, kNoForm,
        kNoForm, kNoForm, kNoForm, kNoForm, kNoForm, kNoForm, kNoForm, // 15 to 29
        {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, 0, 0, 0},
        {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, 0, 0, 0},
        {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, 0, 0, 0},
        {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, 0, 0, 0},
        {GL_ETC1_RGB8_OES, 0, 0, 0},
        {GL_ATC_RGB_AMD, 0, 0, 0},
        {GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD, 0, 0, 0},
    };
    return format >= 0 && format < 37 ? kRows[format] : kNoForm;
}

const char* DecompressFamily(int format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC";
    if (format == 35 || format == 36)
        return "ATC";
    return nullptr;
}

// The scratch buffer of one upload call: allocated at the first converted level (the largest), reused
// for the smaller ones.
class UploadScratch
{
public:
    ~UploadScratch()
    {
        if (m_Data != nullptr)
            ORVEL_FREE(kMemTexture, m_Data);
    }
    uint8_t* Get(uint64_t size)
    {
        if (size > m_Size)
        {
            if (m_Data != nullptr)
                ORVEL_FREE(kMemTexture, m_Data);
            m_Data = static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemTexture, size_t(size)));
            m_Size = m_Data != nullptr ? size : 0;
        }
        return m_Data;
    }
    bool warnedUndecodable = false;

private:
    uint8_t* m_Data = nullptr;
    uint64_t m_Size = 0;
};

// Converts width x height pixels between uncompressed formats into the scratch buffer; null (an error
// logged) when the memory cannot be had.
const uint8_t* ConvertPixels(const uint8_t* source, int width, int height, int fromFormat, int toFormat,
                             UploadScratch& scratch)
{
    TextureFormat to = TextureFormat(toFormat), from = TextureFormat(fromFormat);
    uint8_t* out = scratch.Get(ImageByteSize64(width, height, to));
    if (out == nullptr)
    {
        ErrorString("Out of memory converting texture pixels");
        return nullptr;
    }
    ImageRef dst(width, height, RowBytesOf(width, to), GetPixelFormatDescriptor(to), out);
    ImageRef src(width, height, RowBytesOf(width, from), GetPixelFormatDescriptor(from), const_cast<uint8_t*>(source));
    BlitImageRef(dst, src, kBlitNoScale);
    return out;
}

// Uploads one level to target; false stops the upload (an error has been logged).
bool UploadLevel(GLenum target, int glLevel, const uint8_t* source, uint64_t available, int width, int height,
                 int dataFormat, const UploadFormatChoiceGLES20& choice, int colorSpace, UploadScratch& scratch)
{
    const GLFunctions& gl = GetGL();
    uint64_t levelBytes = ImageByteSize64(width, height, TextureFormat(dataFormat));
    if (levelBytes > available)
    {
        ErrorString(Format("Texture data too short: level %d of %dx%d needs %llu bytes, %llu left", glLevel, width,
                           height, (unsigned long long)levelBytes, (unsigned long long)available).c_str());
        return false;
    }
    const uint8_t* pixels = source;
    if (choice.decompress)
    {
        int paddedWidth = std::max(width, 4), paddedHeight = std::max(height, 4);
        uint8_t* out = scratch.Get(uint64_t(paddedWidth) * uint64_t(paddedHeight) * 4);
        if (out == nullptr)
        {
            ErrorString("Out of memory decompressing a texture level");
            return false;
        }
        TextureFormat format = TextureFormat(dataFormat);
        if (IsSoftwareDecodableFormat(format))
        {
            if (!DecompressTextureBlocks(format, paddedWidth, paddedHeight, source, size_t(available), paddedWidth,
                                         paddedHeight, out))
            {
                ErrorString("Texture level could not be decompressed");
                return false;
            }
        }
        else if (!scratch.warnedUndecodable)
        {
            FillUndecodablePixels(format, paddedWidth, paddedHeight, paddedWidth, out);
            scratch.warnedUndecodable = true;
        }
        else
            memset(out, 255, size_t(paddedWidth) * size_t(paddedHeight) * 4);
        // GL reads rows width pixels apart: move the rows of a padded level together.
        if (paddedWidth != width)
            for (int row = 1; row < height; ++row)
                memmove(out + size_t(row) * width * 4, out + size_t(row) * paddedWidth * 4, size_t(width) * 4);
        if (dataFormat == 11 || dataFormat == 12)
        {
            LogToConsole("swapping DXT channels\n");
            for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
            {
                uint8_t* p = out + i * 4;
                std::swap(p[0], p[3]);
                std::swap(p[1], p[2]);
            }
        }
        pixels = out;
    }
    else if (choice.format != dataFormat)
    {
        pixels = ConvertPixels(source, width, height, dataFormat, choice.format, scratch);
        if (pixels == nullptr)
            return false;
    }
    const TextureFormatGLES20& row = FormatRow(choice.format);
    int internal = colorSpace == 1 || colorSpace == 2 ? row.srgbInternalFormat : row.internalFormat;
    if (internal <= 0)
    {
        ErrorString(Format("Format not supported: %u!", unsigned(choice.format)).c_str());
        return false;
    }
    if (choice.compressed)
        gl.glCompressedTexImage2D(target, glLevel, GLenum(internal), width, height, 0,
                                  GLsizei(CompressedUploadSizeGLES20(choice.format, width, height)), pixels);
    else if (choice.format == kTexFormatBGRA32)
        gl.glTexImage2D(target, glLevel, GL_RGBA, width, height, 0, GL_BGRA_EXT, row.type, pixels);
    else
        gl.glTexImage2D(target, glLevel, internal, width, height, 0, GLenum(internal), row.type, pixels);
    return true;
}

// Makes the GL name when the id has none, binds it on unit 0 and sets the unpack alignment.
void PrepareUploadTarget(GfxDeviceGLES20& device, TextureID id, int dimension, int mipCount)
{
    const GLFunctions& gl = GetGL();
    if (device.GetNativeTextureName(id) == 0)
    {
        GLuint name = 0;
        gl.glGenTextures(1, &name);
        device.RegisterNativeTexture(id, name);
    }
    device.BindTextureForWork(id, dimension);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (GetDeviceCapabilities().hasMipMaxLevel && mipCount > 0)
        gl.glTexParameteri(dimension == 4 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE,
                           mipCount - 1);
}

uint64_t AvailableBytes(int dataSize, uint64_t offset)
{
    uint64_t size = dataSize > 0 ? uint64_t(dataSize) : 0;
    return offset < size ? size - offset : 0;
}
} // namespace

const TextureFormatGLES20& GetTextureFormatGLES20(int format) { return FormatRow(format); }

bool IsCompressedUploadFormatGLES20(int format)
{
    return (format >= 10 && format <= 12) || (format >= 30 && format <= 36) || (format >= 38 && format <= 59);
}

UploadFormatChoiceGLES20 ChooseUploadFormatGLES20(int format, bool warn)
{
    UploadFormatChoiceGLES20 choice;
    choice.compressed = IsCompressedUploadFormatGLES20(format);
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const TextureFormatGLES20& row = FormatRow(format);
    if (row.internalFormat > 0 && format >= 0 && format < kTexFormatCapsCount && caps.supportsTextureFormat[format])
    {
        choice.format = format;
        return choice;
    }
    if (choice.compressed)
    {
        choice.compressed = false;
        choice.decompress = true;
        if (const char* family = DecompressFamily(format); warn && family != nullptr)
            LogToConsole("WARNING: %s texture format is not supported, decompressing texture\n", family);
    }
    choice.format = row.fallback > 0 ? row.fallback : int(kTexFormatRGBA32);
    return choice;
}

uint64_t CompressedUploadSizeGLES20(int format, int width, int height)
{
    // The same rule that sizes the stored levels and the short-data check.
    return ImageByteSize64(std::max(width, 0), std::max(height, 0), TextureFormat(format));
}

void GfxDeviceGLES20::WaitBeforeTextureUpload(TextureID id)
{
    if (!GetCapsGLES20().finishBeforeTextureUpload || m_FinishedForUpload || GetNativeTextureName(id) == 0)
        return;
    GetGL().glFinish();
    m_FinishedForUpload = true;
}

void GfxDeviceGLES20::UploadTexture2D(TextureID id, int dimension, const uint8_t* data, int dataSize, int width,
                                      int height, int format, int mipCount, uint32_t, int skipMips, int, int colorSpace)
{
    WaitBeforeTextureUpload(id);
    if (dimension != 2)
    {
        ErrorString(Format("Incorrect texture dimension! (dimension = %d)", dimension).c_str());
        return;
    }
    UploadFormatChoiceGLES20 choice = ChooseUploadFormatGLES20(format, true);
    PrepareUploadTarget(*this, id, 2, mipCount);
    if (mipCount < 1 || width <= 0 || height <= 0)
        return;
    int maxSize = GetDeviceCapabilities().maxTextureSize;
    int skipTarget = std::min(std::max(skipMips, 0), mipCount - 1);
    int skipped = 0;
    uint64_t offset = 0;
    UploadScratch scratch;
    for (int level = 0, w = width, h = height; level < mipCount; ++level)
    {
        uint64_t levelBytes = ImageByteSize64(w, h, TextureFormat(format));
        if (level < skipTarget || w > maxSize || h > maxSize)
            ++skipped;
        else if (!UploadLevel(GL_TEXTURE_2D, level - skipped, data + offset, AvailableBytes(dataSize, offset), w, h,
                              format, choice, colorSpace, scratch))
            return;
        offset += levelBytes;
        if (offset > uint64_t(std::max(dataSize, 0)) && level + 1 < mipCount)
        {
            ErrorString("Texture data too short for its mip levels");
            return;
        }
        w = std::max(1, w / 2);
        h = std::max(1, h / 2);
    }
}

void GfxDeviceGLES20::UploadTextureRect(TextureID id, const uint8_t* data, int dataSize, int mipLevel, int x, int y,
                                        int width, int height, int format, int colorSpace)
{
    WaitBeforeTextureUpload(id);
    UploadFormatChoiceGLES20 choice = ChooseUploadFormatGLES20(format, false);
    if (GetNativeTextureName(id) == 0 || width <= 0 || height <= 0)
        return;
    if (choice.decompress)
    {
        ErrorString(Format("Format not supported: %u!", unsigned(format)).c_str());
        return;
    }
    uint64_t needed = ImageByteSize64(width, height, TextureFormat(format));
    if (needed > AvailableBytes(dataSize, 0))
    {
        ErrorString("Texture region data too short");
        return;
    }
    const GLFunctions& gl = GetGL();
    BindTextureForWork(id, 2);
    gl.glActiveTexture(GL_TEXTURE0);
    m_ActiveTextureUnit = 0;
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const uint8_t* pixels = data;
    UploadScratch scratch;
    if (choice.format != format)
    {
        pixels = ConvertPixels(data, width, height, format, choice.format, scratch);
        if (pixels == nullptr)
            return;
    }
    const TextureFormatGLES20& row = FormatRow(choice.format);
    int internal = colorSpace == 1 || colorSpace == 2 ? row.srgbInternalFormat : row.internalFormat;
    if (internal <= 0)
    {
        ErrorString(Format("Format not supported: %u!", unsigned(choice.format)).c_str());
        return;
    }
    if (choice.compressed)
        gl.glCompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(internal),
                                     GLsizei(CompressedUploadSizeGLES20(choice.format, width, height)), pixels);
    else
        gl.glTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GLenum(internal), row.type, pixels);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES20::UploadTextureCube(TextureID id, const uint8_t* data, int dataSize, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    WaitBeforeTextureUpload(id);
    UploadFormatChoiceGLES20 choice = ChooseUploadFormatGLES20(format, true);
    PrepareUploadTarget(*this, id, 4, mipCount);
    if (mipCount < 1 || size <= 0 || faceDataSize < 0)
        return;
    UploadScratch scratch;
    for (int face = 0; face < 6; ++face)
    {
        // A face's levels read only from its own faceDataSize bytes, and never past dataSize.
        uint64_t offset = uint64_t(faceDataSize) * uint64_t(face);
        uint64_t faceEnd = offset + uint64_t(faceDataSize);
        for (int level = 0, s = size; level < mipCount; ++level)
        {
            uint64_t available = std::min(AvailableBytes(dataSize, offset), faceEnd > offset ? faceEnd - offset : 0);
            const uint8_t* levelData = available > 0 ? data + offset : data;
            if (!UploadLevel(GLenum(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face), level, levelData, available, s, s, format,
                             choice, colorSpace, scratch))
                return;
            offset += ImageByteSize64(s, s, TextureFormat(format));
            s = std::max(1, s / 2);
        }
    }
}
