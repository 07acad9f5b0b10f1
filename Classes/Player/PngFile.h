#pragma once
// Writes 8-bit RGBA pixels, top row first, as a PNG file.
#include <cstdint>
#include <string>

bool WriteRGBAToPNGFile(const std::string& path, const uint8_t* pixels, int width, int height);
