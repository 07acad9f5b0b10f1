#pragma once
// The boot bundle's "Periphery" level: a pool that serves a tone, a burst of sparks and a marker, spawned once a
// second by the level's cycler and given back by the pool itself (the tone once played, the sparks once dead, the
// marker after two seconds), an object whose roll follows the heading the cycler turns, lightning between two
// points in the upper half of the view, a frame-rate readout in the upper left corner, a shaker the cycler plays,
// an effect whose children it puts in one render queue, a second camera fitted between two markers and a label
// on the UI whose text its script sets once, and a notice panel the cycler shows.
#include <cstdint>

class SerializedFileWriter;

namespace sampleperiphery
{
constexpr char kLevelName[] = "Periphery";
constexpr char kPoolName[] = "PeripheryPool";
// Local IDs 5100..5109 of the boot bundle's main data: the script assets of the level's behaviours.
enum PeripheryScript : int32_t
{
    kCyclerScript = 5100,
    kTiltScript,
    kBoltSegmentScript,
    kLightningBoltScript,
    kLightningEmitterScript,
    kFpsDisplayScript,
    kShakeTweenerScript,
    kEffectRenderQueueScript,
    kViewportFitScript,
    kFixedTextScript,
    kLastPeripheryScript = kFixedTextScript
};
// Local IDs 5110..5112: the bolt's texture (a round cap and a straight glow side by side) and its two sprites.
enum BoltAsset : int32_t
{
    kBoltTexture = 5110,
    kBoltCapSprite,
    kBoltMiddleSprite
};
constexpr int kBoltPiece = 32;  // pixels, each piece square, at 100 pixels a unit
// The lightning's two points in the emitter's flat plane, which lies on the level's ground: x across the view,
// y up it.
constexpr float kBoltSource[2] = {-5.0f, 6.0f};
constexpr float kBoltTarget[2] = {5.0f, 6.0f};
// The periphery camera's half height in units (it looks down the y axis, +z up the view).
constexpr float kPeripheryViewHalfHeight = 10.0f;
// The second camera's viewport follows two markers on the ground (x, z): its clear colour fills the rectangle
// they span on the main view.
constexpr float kFitTopLeft[2] = {-4.0f, -2.0f};
constexpr float kFitBottomRight[2] = {4.0f, -5.0f};
constexpr float kFitClear[3] = {0.05f, 0.3f, 0.12f};
// The fixed label's place on the UI (one unit a pixel from the screen's centre): near the top of a landscape
// screen 750 high as of a portrait one.
constexpr float kFixedLabelAt[2] = {0.0f, 320.0f};
// The notice panel the cycler shows in its second cycle: its plate's centre and size on the UI, at the bottom of a
// landscape screen 750 high, below the fitted camera's rectangle.
constexpr float kNoticeAt[2] = {0.0f, -280.0f};
constexpr int32_t kNoticeWidth = 640;
constexpr int32_t kNoticeHeight = 170;
constexpr float kNoticePlate[3] = {0.45f, 0.3f, 0.1f};
// The shaker, a glowing orange band, and where it rests (x, z).
constexpr float kShakerRest[2] = {-3.0f, 3.0f};

void AddPeripheryScripts(SerializedFileWriter& file);
// The bolt's texture and sprites; false when the texture cannot be made.
bool AddBoltSprites(SerializedFileWriter& file);
// The level's objects after its scene step (the level file's object 1); false when a script body is incomplete.
bool AddPeripheryLevel(SerializedFileWriter& file, int32_t mainDataFile);
} // namespace sampleperiphery
