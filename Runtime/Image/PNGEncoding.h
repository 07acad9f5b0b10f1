#pragma once
// PNG encoding of an image into memory and into a file. RGB24, RGB565 and BGR24 images are written as RGB,
// everything else as RGBA; the image's last row (its top) is the file's first row.
#include <cstdint>
#include <string>

class PixelImage;
template <typename T>
class DynamicArray;

// Appends the PNG to bytes; true when the array holds at least one byte afterwards and the encoder succeeded.
bool EncodeImageToPNG(const PixelImage& image, DynamicArray<uint8_t>& bytes);
// Encodes into a fresh array and writes it to the file at path; false when encoding or writing fails.
bool EncodeImageToPNGFile(const PixelImage& image, const std::string& path);
