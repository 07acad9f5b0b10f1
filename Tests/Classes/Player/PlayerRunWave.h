#pragma once
// The mix a player run's OpenAL wrote with its wave-file driver: the samples of a RIFF WAVE file.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace playerrunwave
{
struct Wave
{
    int32_t channels = 0;
    int32_t rate = 0;
    std::vector<float> samples; // interleaved
};

inline uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 | uint32_t(bytes[at + 3]) << 24;
}

// The PCM or float samples of a RIFF WAVE file.
inline bool ReadWave(const std::string& path, Wave& wave)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    int32_t format = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const uint32_t size = Read32(bytes, at + 4);
        const size_t body = at + 8;
        // A writer still running leaves the data size at 0 or larger than the file: take what is there.
        const size_t end = std::min(bytes.size(), size == 0 || body + size > bytes.size() ? bytes.size() : body + size);
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && end - body >= 16)
        {
            format = bytes[body] | bytes[body + 1] << 8;
            wave.channels = bytes[body + 2] | bytes[body + 3] << 8;
            wave.rate = static_cast<int32_t>(Read32(bytes, body + 4));
            bits = bytes[body + 14] | bytes[body + 15] << 8;
            if (format == 0xFFFE && end - body >= 26)
                format = bytes[body + 24] | bytes[body + 25] << 8; // the sub-format's first two bytes
        }
        else if (std::memcmp(&bytes[at], "data", 4) == 0 && wave.channels > 0)
        {
            for (size_t i = body; i + size_t(bits / 8) <= end; i += size_t(bits / 8))
            {
                if (format == 3 && bits == 32)
                {
                    float value;
                    std::memcpy(&value, &bytes[i], 4);
                    wave.samples.push_back(value);
                }
                else if (format == 1 && bits == 16)
                    wave.samples.push_back(float(int16_t(bytes[i] | bytes[i + 1] << 8)) / 32768.0f);
                else if (format == 1 && bits == 8)
                    wave.samples.push_back((float(bytes[i]) - 128.0f) / 128.0f);
                else
                    return false;
            }
            return true;
        }
        at = body + size + (size & 1);
        if (size == 0)
            break;
    }
    return false;
}

} // namespace playerrunwave
