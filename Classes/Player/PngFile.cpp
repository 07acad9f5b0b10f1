#include "Classes/Player/PngFile.h"

#include <png.h>

#include <cstdio>

#include "Runtime/Utilities/Log.h"

bool WriteRGBAToPNGFile(const std::string& path, const uint8_t* pixels, int width, int height)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
        return false;
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        ErrorString(("Could not open the screen shot file " + path).c_str());
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    volatile bool written = false;
    if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0)
    {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        const size_t stride = static_cast<size_t>(width) * 4u;
        for (int row = 0; row < height; row++)
            png_write_row(png, const_cast<png_bytep>(pixels + stride * static_cast<size_t>(row)));
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    if (fclose(file) != 0)
        written = false;
    if (!written)
        ErrorString(("Could not write the screen shot file " + path).c_str());
    return written;
}
