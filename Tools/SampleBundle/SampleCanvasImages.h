#pragma once
// The "Canvas UI" level's drawable elements: a third overlay root "Images" (sorting order 2) with a graphic
// raycaster, along the bottom of the screen: a simple image keeping its sprite's aspect, a sliced one, a tiled one
// on 100 x 50, radial fills at 0.25 and 0.6, a mask over a larger image, and an outlined image over a shadowed
// one. The sprites are drawn here on one 64 x 32 atlas: a 32 x 32 frame with 8-pixel borders (left) and a plain
// 32 x 32 tile (right). The report script on the root logs, at its frame, the topmost image the raycaster returns
// at three screen points. Local IDs 4400 to 4452.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace samplecanvasimages
{
constexpr int32_t kFirstID = 4400;
constexpr int32_t kLastID = 4452;
constexpr int32_t kReportFrame = 3;
constexpr int kAtlasWidth = 64, kAtlasHeight = 32, kSpriteSide = 32, kFrameBorder = 8, kTileOutline = 2;
constexpr uint8_t kFrameBorderColour[3] = {30, 60, 160};
constexpr uint8_t kFrameCentreColour[3] = {250, 230, 120};
constexpr uint8_t kTileColour[3] = {40, 170, 80};
constexpr uint8_t kTileOutlineColour[3] = {15, 70, 35};

// Places (centre from the screen's centre, y up) and sizes, in canvas units (pixels on an unscaled overlay).
constexpr float kRowY = -260.0f;
constexpr float kSimplePlace[4] = {-430.0f, kRowY, 100.0f, 50.0f};
constexpr float kSlicedPlace[4] = {-300.0f, kRowY, 140.0f, 70.0f};
constexpr float kTiledPlace[4] = {-160.0f, kRowY, 100.0f, 50.0f};
constexpr float kQuarterFillPlace[4] = {-40.0f, kRowY, 80.0f, 80.0f};
constexpr float kSixtyFillPlace[4] = {70.0f, kRowY, 80.0f, 80.0f};
constexpr float kMaskPlace[4] = {190.0f, kRowY, 80.0f, 80.0f};
constexpr float kMaskedSize = 140.0f;
constexpr float kShadowedPlace[4] = {330.0f, kRowY, 80.0f, 60.0f};
constexpr float kOutlinedPlace[4] = {380.0f, kRowY + 30.0f, 80.0f, 60.0f};
constexpr float kMaskColour[4] = {0.1f, 0.55f, 0.55f, 1.0f};
constexpr float kMaskedColour[4] = {0.95f, 0.5f, 0.1f, 1.0f};
constexpr float kShadowedColour[4] = {0.2f, 0.4f, 0.9f, 1.0f};
constexpr float kOutlinedColour[4] = {0.9f, 0.2f, 0.2f, 1.0f};
// The three points the report raycasts at, from the screen's centre (y up): inside the mask, inside the masked
// image but outside the mask, and where the outlined image overlaps the shadowed one.
constexpr float kReportPoints[3][2] = {{190.0f, kRowY}, {245.0f, kRowY}, {355.0f, kRowY + 15.0f}};

bool AddImagesCanvas(SerializedFileWriter& file);
// A texture of RGBA pixels (bottom row first) as its serialized body; empty when it cannot be made.
std::vector<uint8_t> RgbaTextureBytes(const char* name, int width, int height, const std::vector<uint8_t>& pixels);
// A rectangle-packed 32 x 32 sprite of the texture at x (pixels, y 0), with a border on every side.
std::vector<uint8_t> AtlasSpriteBody(const char* name, int32_t texture, float atlasX, float border);
} // namespace samplecanvasimages
