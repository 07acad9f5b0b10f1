#include "Runtime/Textures/ImageFileDecoding.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>
#include <png.h>

#include "Runtime/Image/Image.h"
#include "Runtime/Memory/MemoryMacros.h"
#include "Runtime/Textures/Texture2D.h"

// The library calls below run in frames holding nothing with a destructor: a library error jumps back to
// the setjmp of its decoder, and no exception is thrown from a callback.
namespace
{
const int kPlaceholderEdge = 8;

// White with a red question mark; rows as stored, row 0 (the bottom of the picture) first.
const char* const kPlaceholderRows[kPlaceholderEdge] = {
    "...XX...", "...XX...", "........", "...XX...", "....XX..", ".XX..XX.", ".XX..XX.", "..XXXX..",
};

struct PlaceholderPicture
{
    uint8_t pixels[kPlaceholderEdge * kPlaceholderEdge * 3];
    PlaceholderPicture()
    {
        for (int y = 0; y < kPlaceholderEdge; ++y)
            for (int x = 0; x < kPlaceholderEdge; ++x)
            {
                uint8_t* pixel = pixels + (y * kPlaceholderEdge + x) * 3;
                const bool mark = kPlaceholderRows[y][x] == 'X';
                pixel[0] = 255;
                pixel[1] = mark ? 0 : 255;
                pixel[2] = mark ? 0 : 255;
            }
    }
};

// Makes the texture width x height of the format, keeping its mip-map setting; a texture already of that
// shape keeps its store.
bool ShapeTexture(Texture2D& texture, int width, int height, TextureFormat format)
{
    if (texture.GetDataWidth() == width && texture.GetDataHeight() == height && texture.GetTextureFormat() == format &&
        texture.GetRawImageData() != nullptr && texture.GetImageCount() >= 1)
        return true;
    return texture.InitTexture(width, height, format, texture.HasMipMap() ? Texture2D::kMipMapOption : 0, 1, 0);
}

// JPEG.
struct JPEGErrorManager
{
    jpeg_error_mgr manager;
    jmp_buf jump;
};

void JPEGErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->jump, 1);
}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    WARNMS(info, JWRN_JPEG_EOF);
    info->src->next_input_byte = kEndOfImage;
    info->src->bytes_in_buffer = sizeof(kEndOfImage);
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    // A skip past the end ends the data: one end-of-image marker follows, however far the skip would go.
    if (static_cast<size_t>(count) > source->bytes_in_buffer)
    {
        FillInputBuffer(info);
        return;
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

struct JPEGState
{
    jpeg_decompress_struct info;
    JPEGErrorManager error;
    uint8_t* scanline;
};

// Returns false on any library error; the caller frees the scanline.
bool RunJPEGDecode(JPEGState& state, Texture2D& texture, const uint8_t* data, size_t length)
{
    jpeg_decompress_struct& info = state.info;
    info.err = jpeg_std_error(&state.error.manager);
    state.error.manager.error_exit = &JPEGErrorExit;
    if (setjmp(state.error.jump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    SetJPEGMemorySource(&info, data, length);
    jpeg_read_header(&info, TRUE);
    // A picture no texture can hold is refused before the library sizes its buffers by it.
    if (info.image_width > Texture2D::kMaxTextureEdge || info.image_height > Texture2D::kMaxTextureEdge)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_start_decompress(&info);

    const int components = info.output_components;
    const uint64_t rowBytes = static_cast<uint64_t>(info.output_width) * static_cast<uint64_t>(components);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    PixelImage image;
    if ((components != 1 && components != 3) || rowBytes > INT32_MAX ||
        !ShapeTexture(texture, width, height, kTexFormatRGB24) || !texture.GetWritePixelImage(image, 0, 0))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    state.scanline = static_cast<uint8_t*>(ORVEL_MALLOC_NULL(kMemTexture, static_cast<size_t>(rowBytes) + 1));
    if (state.scanline == nullptr)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    JSAMPROW row = state.scanline;
    while (info.output_scanline < info.output_height)
    {
        const int line = static_cast<int>(info.output_scanline);
        if (jpeg_read_scanlines(&info, &row, 1) != 1)
            break;
        uint8_t* destination = image.GetRowPtr(height - 1 - line);
        if (components == 3)
            memcpy(destination, state.scanline, static_cast<size_t>(width) * 3);
        else
            for (int x = 0; x < width; ++x)
                destination[x * 3] = destination[x * 3 + 1] = destination[x * 3 + 2] = state.scanline[x];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// PNG.
struct PNGReadSource
{
    const uint8_t* data;
    size_t length;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    PNGReadSource& source = *static_cast<PNGReadSource*>(png_get_io_ptr(png));
    const size_t left = source.length - source.position;
    const size_t copied = count < left ? count : left;
    memcpy(out, source.data + source.position, copied);
    source.position += copied;
    // A cut-off stream is an error rather than bytes libpng never got.
    if (copied < count)
        png_error(png, "Read Error");
}

void IgnoreWarning(png_structp, png_const_charp) {}

struct PNGState
{
    PNGReadSource source;
    png_bytep* rows;
};

bool RunPNGDecode(PNGState& state, Texture2D& texture)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &IgnoreWarning);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state.source, &ReadFromMemory);
    png_read_info(png, info);

    const int bitDepth = png_get_bit_depth(png, info);
    const int colorType = png_get_color_type(png, info);
    const bool hasTransparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (hasTransparency)
        png_set_tRNS_to_alpha(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_swap_alpha(png);
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !hasTransparency)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    double gamma = 0;
    if (png_get_gAMA(png, info, &gamma) != 0)
        png_set_gamma(png, 2.0, gamma);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    PixelImage image;
    if (width > Texture2D::kMaxTextureEdge || height > Texture2D::kMaxTextureEdge ||
        png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4 ||
        !ShapeTexture(texture, static_cast<int>(width), static_cast<int>(height), kTexFormatARGB32) ||
        !texture.GetWritePixelImage(image, 0, 0))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    state.rows = static_cast<png_bytep*>(ORVEL_MALLOC_NULL(kMemTexture, sizeof(png_bytep) * (height + 1)));
    if (state.rows == nullptr)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        state.rows[y] = image.GetRowPtr(static_cast<int>(height - 1 - y));
    png_read_image(png, state.rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
} // namespace

const uint8_t* GetPlaceholderPicture()
{
    static const PlaceholderPicture picture;
    return picture.pixels;
}

void SetJPEGMemorySource(jpeg_decompress_struct* decompressor, const uint8_t* data, size_t length)
{
    if (decompressor->src == nullptr)
        decompressor->src = static_cast<jpeg_source_mgr*>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    jpeg_source_mgr* source = decompressor->src;
    source->init_source = &InitSource;
    source->fill_input_buffer = &FillInputBuffer;
    source->skip_input_data = &SkipInputData;
    source->resync_to_restart = &jpeg_resync_to_restart;
    source->term_source = &TermSource;
    source->next_input_byte = data;
    source->bytes_in_buffer = data != nullptr ? length : 0;
}

bool DecodeJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t length)
{
    // Data without the start-of-image marker is no JPEG: the library is not asked, so it reports nothing (a PNG
    // tried here first would write its "Not a JPEG file" line on every load).
    if (data == nullptr || length < 2 || data[0] != 0xFF || data[1] != 0xD8)
        return false;
    JPEGState state;
    memset(&state, 0, sizeof(state));
    const bool decoded = RunJPEGDecode(state, texture, data, length);
    if (state.scanline != nullptr)
        ORVEL_FREE(kMemTexture, state.scanline);
    return decoded;
}

bool DecodePNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t length)
{
    if (data == nullptr || length < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    PNGState state;
    memset(&state, 0, sizeof(state));
    state.source = PNGReadSource{data, length, 0};
    const bool decoded = RunPNGDecode(state, texture);
    if (state.rows != nullptr)
        ORVEL_FREE(kMemTexture, state.rows);
    return decoded;
}

bool LoadMemoryImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool markNonReadable)
{
    bool decoded = false;
    return LoadMemoryImageIntoTextureReportingDecode(texture, data, length, markNonReadable, decoded);
}

bool LoadMemoryImageIntoTextureReportingDecode(Texture2D& texture, const uint8_t* data, size_t length,
                                               bool markNonReadable, bool& decoded)
{
    decoded = DecodeJPEGIntoTexture(texture, data, length) || DecodePNGIntoTexture(texture, data, length);
    if (!decoded)
    {
        if (texture.InitTexture(kPlaceholderEdge, kPlaceholderEdge, kTexFormatRGB24, 0, 1, 0))
            memcpy(texture.GetRawImageData(), GetPlaceholderPicture(), sizeof(PlaceholderPicture::pixels));
    }
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.SetUnreadableByScript(true);
    }
    texture.RegenerateAndUpload();
    return true;
}

bool LoadMemoryImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool, bool markNonReadable)
{
    return LoadMemoryImageIntoTexture(texture, data, length, markNonReadable);
}
