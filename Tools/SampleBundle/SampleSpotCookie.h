#pragma once
// The built-in spot cookie "Soft.psd" that spot lights without a cookie of their own shine through: a white disc
// filling the texture whose alpha fades smoothly to nothing towards its rim, clamped, so nothing lies outside it.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplespotcookie
{
constexpr int32_t kSoftCookieLocalID = 10001;
constexpr int kSoftCookieSize = 64;
// The texels, bottom row first (RGBA).
std::vector<uint8_t> SoftCookieTexels();
bool AddSoftCookie(SerializedFileWriter& file);
} // namespace samplespotcookie
