#pragma once
// The fish kinds the table holds lying flat (kinds 20 to 22: the game keeps them at Euler (90, heading, 90) instead
// of tilting them with their heading): the frame their parts lie in, and their body clips and controller, made
// from the swimming fish's clip and controller sources with the body's turns and places given in that frame, so
// that their bodies sway, flinch and roll over as a swimming fish's do.
#include <array>
#include <cstdint>
#include <string>

class SerializedFileWriter;

namespace sampletable
{
constexpr int32_t kFlatFishFirstKind = 20, kFlatFishLastKind = 22;
constexpr bool FishLiesFlat(int32_t kind)
{
    return kind >= kFlatFishFirstKind && kind <= kFlatFishLastKind;
}
// The object's own turn the game gives them, with no heading.
constexpr std::array<float, 3> kFlatFishEuler = {90.0f, 0.0f, 90.0f};
// A direction or place under a swimming fish (x across, y up, z along its length) as it lies under a flat one: the
// length is the flat fish's x, the width its -y and up its -z.
constexpr std::array<float, 3> InFlatFishFrame(const std::array<float, 3>& v)
{
    return {v[2], -v[0], -v[1]};
}
// A part lying on the water under a swimming fish (Euler (90, 0, 0)) lies so under a flat one.
constexpr std::array<float, 3> kFlatFishLyingEuler = {0.0f, 0.0f, -90.0f};

// Main data local IDs: the flat kinds' swim, hit and die clips, then their controller.
constexpr int32_t kFlatFishClipLocalID = 5450;
constexpr int32_t kFlatFishControllerLocalID = 5453;

// The clip text with every rotation and position curve of the body (dense or constant, all of an attribute alike)
// given in the flat fish's frame; false with the reason when its curves cannot be turned.
bool FlatFishClipText(const std::string& text, std::string& flat, std::string& error);
// Builds the flat kinds' clips and controller from the swimming fish's sources into the main data; false (with a
// message naming the source) when one cannot be read or built.
bool AddFlatFishAnimation(SerializedFileWriter& file);
} // namespace sampletable
