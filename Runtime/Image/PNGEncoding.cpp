#include "Runtime/Image/PNGEncoding.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Runtime/Image/Image.h"
#include "Runtime/Utilities/DynamicArray.h"
#include "Runtime/Utilities/File.h"

namespace
{
const size_t kInitialReserve = 4096;
const int kCompressionLevel = 1;

void AppendToArray(png_structp png, png_bytep data, png_size_t length)
{
    DynamicArray<uint8_t>& bytes = *static_cast<DynamicArray<uint8_t>*>(png_get_io_ptr(png));
    const size_t oldSize = bytes.Size();
    if (!bytes.ResizeUninitialized(oldSize + length, true))
        png_error(png, "out of memory while encoding");
    memcpy(bytes.Data() + oldSize, data, length);
}

void FlushNothing(png_structp) {}

// The libpng calls, with nothing that has a destructor in this frame (a libpng error jumps back here).
bool WritePNGRows(const uint8_t* pixels, int width, int height, int rowBytes, bool rgb, DynamicArray<uint8_t>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, &AppendToArray, &FlushNothing);
    png_set_compression_level(png, kCompressionLevel);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = height - 1; row >= 0; --row)
        png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(row) * rowBytes));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool EncodeImageToPNG(const PixelImage& image, DynamicArray<uint8_t>& bytes)
{
    if (image.IsEmpty())
        return false;
    bytes.Reserve(bytes.Size() + kInitialReserve);
    const TextureFormat source = image.GetFormat();
    const bool rgb = source == kTexFormatRGB24 || source == kTexFormatRGB565 || source == kTexFormatBGR24;
    Image converted(image.GetWidth(), image.GetHeight(), rgb ? kTexFormatRGB24 : kTexFormatRGBA32);
    if (converted.IsEmpty())
        return false;
    converted.BlitImage(image, kBlitNoScale);
    const bool written = WritePNGRows(converted.GetImageData(), converted.GetWidth(), converted.GetHeight(),
                                      converted.GetRowBytes(), rgb, bytes);
    return written && bytes.Size() > 0;
}

bool EncodeImageToPNGFile(const PixelImage& image, const std::string& path)
{
    DynamicArray<uint8_t> bytes(kMemDynamicArray);
    if (!EncodeImageToPNG(image, bytes))
        return false;
    File file;
    if (!file.Open(path, kWritePermission))
        return false;
    const bool written = file.Write(bytes.Data(), bytes.Size()) && file.Flush();
    return file.Close() && written;
}
