#include "Tests/Runtime/Textures/PictureTestSupport.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <png.h>

std::vector<uint8_t> MakeJPEG(int width, int height, int components, const std::vector<uint8_t>& pixels)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height)
    {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + info.next_scanline * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

namespace
{
void Append(png_structp png, png_bytep data, png_size_t length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}
void Flush(png_structp) {}

struct ReadSource
{
    const uint8_t* data;
    size_t size, position;
};
void Read(png_structp png, png_bytep out, png_size_t length)
{
    auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
    if (source->size - source->position < length)
        png_error(png, "short");
    memcpy(out, source->data + source->position, length);
    source->position += length;
}

bool WritePNG(const PNGDescription& d, std::vector<uint8_t>& bytes)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &bytes, &Append, &Flush);
    png_set_IHDR(png, info, d.width, d.height, d.bitDepth, d.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!d.palette.empty())
        png_set_PLTE(png, info, reinterpret_cast<png_const_colorp>(d.palette.data()),
                     static_cast<int>(d.palette.size() / 3));
    if (!d.transparency.empty())
        png_set_tRNS(png, info, d.transparency.data(), static_cast<int>(d.transparency.size()), nullptr);
    if (d.gamma > 0)
        png_set_gAMA(png, info, d.gamma);
    png_write_info(png, info);
    const size_t rowBytes = d.rows.size() / static_cast<size_t>(d.height);
    for (int y = 0; y < d.height; ++y)
        png_write_row(png, d.rows.data() + y * rowBytes);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadPNG(ReadSource& source, uint8_t* out, size_t capacity, int& width, int& height, int& channels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, &Read);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes * height > capacity)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (int y = 0; y < height; ++y)
        png_read_row(png, out + y * rowBytes, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}
} // namespace

std::vector<uint8_t> MakePNG(const PNGDescription& description)
{
    std::vector<uint8_t> bytes;
    if (!WritePNG(description, bytes))
        bytes.clear();
    return bytes;
}

std::vector<uint8_t> ReadPNGRows(const std::vector<uint8_t>& file, int& width, int& height, int& channels)
{
    std::vector<uint8_t> rows(1 << 16);
    ReadSource source{file.data(), file.size(), 0};
    if (!ReadPNG(source, rows.data(), rows.size(), width, height, channels))
        return {};
    rows.resize(static_cast<size_t>(width) * height * channels);
    return rows;
}
