#pragma once
// The game's panel container under the UI root and the prefabs of its two framework panels, the message box
// and the waiting panel: inactive templates on the sample atlas and bitmap font, listed among the resources
// under the panel prefab folder so the game's panel loader clones them into the container on first use.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SerializedFileWriter;

namespace sampleuiscene
{
struct UISceneSprite;
}

namespace samplepanels
{
// Local IDs 736..779 of the main data: the container, the two script assets, then the two prefabs, the event
// sink's script asset and the sample screen's container sink; the start screen's prefabs follow them (from 780).
constexpr int32_t kContainerTransformLocalID = 737;
constexpr int32_t kInputSinkScriptLocalID = 778;
constexpr int32_t kMessageBoxLocalID = 740;
constexpr int32_t kWaitingPanelLocalID = 768;

// The message box in screen pixels about the screen's centre: its backdrop (the atlas's "Button" under a
// darkening tint), and its buttons' centres and size (the confirm button untinted).
constexpr int32_t kBoxWidth = 520;
constexpr int32_t kBoxHeight = 300;
constexpr int32_t kButtonY = -90;
constexpr int32_t kQuitX = 107;
constexpr int32_t kButtonWidth = 160;
constexpr int32_t kButtonHeight = 60;
constexpr float kBoxColor[3] = {0.5f, 0.5f, 0.5f};
// Behind the backdrop, the box's veil: a faint dark sheet with a collider over the whole screen (in any
// orientation and at any root scale), which takes the taps that miss the box's buttons, so the panels under
// the box stay out of reach while it shows.
constexpr int32_t kVeilSize = 4000;
constexpr float kVeilColor[3] = {0.0f, 0.0f, 0.05f};
constexpr float kVeilAlpha = 0.35f;

// The event sink every panel container carries: the session disables it to shut off touches to the panels.
std::vector<uint8_t> ContainerInputBody(int32_t gameObject);
// A panel's child with a sprite (objects at id .. id + 2), with a collider at id + 3 when it is a button.
void AddPanelSprite(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y,
                    const sampleuiscene::UISceneSprite& sprite, int32_t atlas, bool button,
                    const std::vector<int32_t>& children = {});
// A panel's child with a centred white label on the bitmap font (objects at id .. id + 2).
void AddPanelLabel(SerializedFileWriter& file, int32_t id, const char* name, int32_t father, float x, float y,
                   const char* text, int32_t width, int32_t height, int32_t depth, int32_t bitmapFont);
// The prefabs' resource paths (the start screen's among them) (as the resources list keeps them, in lower case) and object local IDs.
std::vector<std::pair<std::string, int32_t>> PanelResources();
// The container (under the UI root's transform) and the prefabs, on the atlas and bitmap font at those IDs.
void AddPanelObjects(SerializedFileWriter& file, int32_t rootTransformLocalID, int32_t atlasLocalID,
                     int32_t bitmapFontLocalID);
// The panel prefabs alone (the resources list them in every bundle), from local ID 738 to 819, with the event
// sink's script asset; given the sample screen's container, its sink too. The web-page panel's content child
// (914..916) is written last, by samplestartscreen::AddWebViewContent.
void AddPanelPrefabs(SerializedFileWriter& file, int32_t atlasLocalID, int32_t bitmapFontLocalID,
                     int32_t containerLocalID = 0);
} // namespace samplepanels
