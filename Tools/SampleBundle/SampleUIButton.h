#pragma once
// The UI screen's tinted button and pulsing smile, at the top right of the panel the atlas button is on: a button whose
// sprite changes per state (idle "Button", hovered and pressed "Frame") under a warm tint, and a smile that
// a scale tween grows and shrinks, back and forth, for ever.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace sampleuibutton
{
// Local IDs 680..690 of the main data: two script assets, then the button's and the smile's objects.
constexpr int32_t kButtonScriptLocalID = 680;
constexpr int32_t kScaleTweenScriptLocalID = 681;
constexpr int32_t kButtonTransformLocalID = 683;
constexpr int32_t kPulseTransformLocalID = 688;

// In screen pixels from the screen's top-left corner (one unit a pixel): the button's box and the smile's centre,
// its size and the scale it pulses up to.
constexpr int32_t kTintedLeft = 520;
constexpr int32_t kTintedTop = 24;
constexpr int32_t kTintedWidth = 96;
constexpr int32_t kTintedHeight = 48;
constexpr float kTint[3] = {1.0f, 0.8f, 0.5f};
constexpr int32_t kPulseCentreX = 664;
constexpr int32_t kPulseCentreY = 48;
constexpr int32_t kPulseSize = 32;
constexpr float kPulseScale = 1.5f;
constexpr float kPulseSeconds = 0.8f;

// A button's looks: its tints when hovered and pressed, and the sprites it shows then ("" keeps its own).
struct ButtonLook
{
    float hover[3];
    float pressed[3];
    const char* hoverSprite;
    const char* pressedSprite;
};
// A click handler: a behaviour (local ID) and the name of its method to call.
struct ButtonAction
{
    int32_t behaviour;
    const char* method;
};
// The toolkit button behaviour on the game object, tinting its own sprite, calling the handlers on a click.
std::vector<uint8_t> ButtonBody(int32_t gameObject, const ButtonLook& look, const std::vector<ButtonAction>& onClick);
// The button's script asset alone (680), for bundles without the UI screen.
void AddButtonScript(SerializedFileWriter& file);
// The objects, under the panel whose transform is at panelTransform, on the atlas at atlasLocalID.
void AddButtonObjects(SerializedFileWriter& file, int32_t panelTransform, int32_t atlasLocalID);
} // namespace sampleuibutton
