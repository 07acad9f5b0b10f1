#include "Tools/SampleBundle/SampleSpotCookie.h"

#include <algorithm>
#include <cmath>

#include "Tools/SampleBundle/SampleTextureBody.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace samplespotcookie
{
std::vector<uint8_t> SoftCookieTexels()
{
    std::vector<uint8_t> texels(size_t(kSoftCookieSize) * kSoftCookieSize * 4, 255);
    // The rim lies a texel inside the edge, so that the clamped edge texels are dark.
    const float centre = kSoftCookieSize * 0.5f, radius = centre - 1.0f;
    for (int y = 0; y < kSoftCookieSize; ++y)
        for (int x = 0; x < kSoftCookieSize; ++x)
        {
            const float r = std::hypot(x + 0.5f - centre, y + 0.5f - centre) / radius;
            // Full light in the middle, fading over the outer half.
            const float t = std::clamp((1.0f - r) * 2.0f, 0.0f, 1.0f);
            texels[(size_t(y) * kSoftCookieSize + size_t(x)) * 4 + 3] = uint8_t(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f));
        }
    return texels;
}

bool AddSoftCookie(SerializedFileWriter& file)
{
    const std::vector<uint8_t> body =
        RgbaTextureBody("Soft", kSoftCookieSize, kSoftCookieSize, SoftCookieTexels(), false, true);
    if (body.empty())
        return false;
    file.AddObject(kSoftCookieLocalID, 28, body);
    return true;
}
} // namespace samplespotcookie
