#pragma once
// The demo level "Image Filters" (opened with --level "Image Filters"): an orthographic camera clearing to a sky
// blue looks at three blocks in a row, red, green and blue. The camera carries two image filters, script
// components "SampleImageFilter" each drawing the picture through its own material of the "Sample/Image Filter"
// shader: the first turns it to greys, the second tints the greys warm, so the screen shows the blocks in sepia
// tones, darker and lighter browns by their brightness. Each filter logs once that it wrote its destination. Its
// objects use local IDs from 17100.
#include <cstdint>
#include <string>
#include <vector>

namespace sampleimagefilters
{
constexpr const char* kLevelName = "Image Filters";
constexpr int32_t kFirstLocalID = 17100;
constexpr float kClearColor[3] = {0.45f, 0.7f, 1.0f};
constexpr float kBlockColors[3][3] = {{0.9f, 0.15f, 0.1f}, {0.15f, 0.8f, 0.2f}, {0.1f, 0.2f, 0.9f}};
// The warm tint the second filter multiplies the greys by.
constexpr float kSepiaTint[3] = {1.0f, 0.8f, 0.55f};
// An orthographic camera of half height kViewHalfHeight at the origin looking along +z; the blocks (half size
// kBlockHalf) stand on the view's centre line at x = -kBlockSpacing, 0 and kBlockSpacing.
constexpr float kViewHalfHeight = 5.0f, kBlockHalf = 1.5f, kBlockSpacing = 4.0f;

// unlitShaderBody: the blocks' colour shader; filterShaderBody: the filters' shader.
bool WriteImageFiltersLevel(const std::string& path, const std::vector<uint8_t>& unlitShaderBody,
                            const std::vector<uint8_t>& filterShaderBody);
} // namespace sampleimagefilters
