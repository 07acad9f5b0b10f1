#include "Runtime/GfxDevice/GLES30/TextureFormatTableGLES30.h"

#include <algorithm>

#include "Platform/GL/GLFunctions.h"
#include "Runtime/Textures/TextureFormat.h"

namespace
{
const TextureFormatGLES30 kNoFormatGLES30 = {0, 0, 0, 0, 0, 0};

TextureFormatGLES30 Plain(uint32_t internal, uint32_t srgb, uint32_t format, uint32_t type)
{
    return {kUploadPlain, internal, srgb, format, type, 0};
}
TextureFormatGLES30 Compressed(uint32_t internal, uint32_t srgb = 0) { return {kUploadCompressed, internal, srgb, 0, 0, 0}; }
TextureFormatGLES30 Convert(uint32_t to) { return {kUploadConvert, 0, 0, 0, 0, to}; }

struct FormatTableGLES30
{
    TextureFormatGLES30 rows[60];
    FormatTableGLES30()
    {
        for (TextureFormatGLES30& row : rows)
            row = kNoFormatGLES30;
        rows[1] = Plain(GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
        rows[2] = Plain(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        rows[3] = Plain(GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
        rows[4] = Plain(GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
        rows[5] = Convert(4);
        rows[6] = Plain(GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT);
        rows[7] = Plain(GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        rows[8] = Convert(3);
        rows[9] = Plain(GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
        rows[10] = Compressed(GL_COMPRESSED_RGB_S3TC_DXT1_EXT, GL_COMPRESSED_SRGB_S3TC_DXT1_EXT);
        rows[11] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT3_EXT);
        rows[12] = Compressed(GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, GL_COMPRESSED_SRGB_ALPHA_S3TC_DXT5_EXT);
        rows[13] = Plain(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        // BGRA32 bytes: GL takes them only through an extension, so they are swizzled into RGBA32 first.
        rows[14] = Convert(4);
        rows[30] = Compressed(GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG);
        rows[31] = Compressed(GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG);
        rows[32] = Compressed(GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG);
        rows[33] = Compressed(GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG);
        // ETC2 decodes ETC1 data unchanged.
        rows[34] = Compressed(GL_COMPRESSED_RGB8_ETC2);
        rows[35] = Compressed(GL_ATC_RGB_AMD);
        rows[36] = Compressed(GL_ATC_RGBA_INTERPOLATED_ALPHA_AMD);
        rows[37] = Plain(GL_BGRA_EXT, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE);
        rows[41] = Compressed(GL_COMPRESSED_R11_EAC);
        rows[42] = Compressed(GL_COMPRESSED_SIGNED_R11_EAC);
        rows[43] = Compressed(GL_COMPRESSED_RG11_EAC);
        rows[44] = Compressed(GL_COMPRESSED_SIGNED_RG11_EAC);
        rows[45] = Compressed(GL_COMPRESSED_RGB8_ETC2);
        rows[46] = Compressed(GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2);
        rows[47] = Compressed(GL_COMPRESSED_RGBA8_ETC2_EAC);
        const uint32_t astc[6] = {GL_COMPRESSED_RGBA_ASTC_4x4_KHR, GL_COMPRESSED_RGBA_ASTC_5x5_KHR,
                                  GL_COMPRESSED_RGBA_ASTC_6x6_KHR, GL_COMPRESSED_RGBA_ASTC_8x8_KHR,
                                  GL_COMPRESSED_RGBA_ASTC_10x10_KHR, GL_COMPRESSED_RGBA_ASTC_12x12_KHR};
        for (int i = 0; i < 6; ++i)
            rows[48 + i] = rows[54 + i] = Compressed(astc[i]);
    }
};
} // namespace

const TextureFormatGLES30& GetTextureFormatGLES30(int format)
{
    static const FormatTableGLES30 table;
    return format >= 0 && format < 60 ? table.rows[format] : kNoFormatGLES30;
}

bool IsCompressedFormatGLES30(int format) { return GetTextureFormatGLES30(format).kind == kUploadCompressed; }

const char* CompressedFamilyNameGLES30(int format)
{
    if (format >= 30 && format <= 33)
        return "PVRTC";
    if (format >= 10 && format <= 12)
        return "DXT";
    if (format == 34)
        return "ETC1";
    if (format == 35 || format == 36)
        return "ATC";
    if (format >= 41 && format <= 44)
        return "EAC";
    if (format >= 45 && format <= 47)
        return "ETC2";
    return "UNKNOWN";
}

uint32_t InternalFormatForColorSpaceGLES30(int format, int colorSpace)
{
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    const bool srgbFormat = format == 3 || format == 4 || (format >= 10 && format <= 12);
    return srgbFormat && (colorSpace == 1 || colorSpace == 2) && row.srgbInternalFormat != 0 ? row.srgbInternalFormat
                                                                                           : row.internalFormat;
}

bool WalkTextureLevelsGLES30(int width, int height, int depth, int format, int mipCount, int skip, uint64_t dataSize,
                             std::vector<TextureLevelGLES30>& out)
{
    out.clear();
    // No OpenGL ES device takes an edge above 65536; bounding the edges keeps every level's byte count well
    // inside 64 bits.
    const int kMaxEdge = 1 << 16;
    if (width <= 0 || height <= 0 || depth <= 0 || width > kMaxEdge || height > kMaxEdge || depth > kMaxEdge ||
        mipCount <= 0 || skip < 0 || skip >= mipCount || mipCount > 32)
        return false;
    uint64_t offset = 0;
    for (int i = 0; i < mipCount; ++i)
    {
        const int w = std::max(1, width >> std::min(i, 31));
        const int h = std::max(1, height >> std::min(i, 31));
        const int d = std::max(1, depth >> std::min(i, 31));
        const uint64_t size = ImageByteSize64(w, h, TextureFormat(format)) * uint64_t(d);
        if (size > dataSize || offset > dataSize - size)
            return false;
        if (i >= skip)
            out.push_back({i - skip, w, h, d, offset, size});
        offset += size;
    }
    return true;
}
