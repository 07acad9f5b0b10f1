#pragma once
// The UI screen's labels, in a column below the button: on the sample bitmap font plain, with a shadow, with an
// outline, shrinking into a short box, and with the font's symbol; and one on the built-in engine font.
#include <cstdint>
#include <vector>

class SerializedFileWriter;

namespace sampleuilabels
{
// Local IDs 620..638 of the main data: the label script asset, then three objects per label.
constexpr int32_t kLabelScriptLocalID = 620;
constexpr int32_t kFirstLabelLocalID = 621;
constexpr int32_t kLabelCount = 6;

// The text and effect colours (the glyph page is filtered when magnified: cores come near these, not exact).
constexpr uint8_t kTextColor[3] = {255, 230, 0};
constexpr uint8_t kEffectColor[3] = {30, 40, 170};
// The column in screen pixels: each label's top-left corner, its box and the step between labels.
constexpr int32_t kColumnLeft = 24;
constexpr int32_t kColumnTop = 100;
constexpr int32_t kLabelWidth = 320;
constexpr int32_t kShrinkWidth = 160;
constexpr int32_t kLabelHeight = 40;
constexpr int32_t kLabelStep = 56;
constexpr int32_t kFontSize = 32;
// Which label of the column has which part.
enum SampleLabel : int32_t
{
    kPlainLabel = 0,
    kShadowLabel = 1,
    kOutlineLabel = 2,
    kShrinkingLabel = 3,
    kSymbolLabel = 4,
    kEngineFontLabel = 5,
};

// A label's look: its text, pivot (0 top left, 4 centre), box, depth, colour, effect (none, shadow, outline)
// and line limit (0: none); the font size is kFontSize.
struct LabelLook
{
    const char* text;
    int32_t pivot;
    int32_t width, height, depth;
    const uint8_t (&color)[3];
    int32_t effect;
    int32_t lineLimit;
    int32_t lineSpacing; // 0 unless given
};
// A label behaviour on the game object, on the engine font (fontFile, engineFont) or the bitmap font.
// bitmapFontFile: the file index of the bitmap font (0: this file).
std::vector<uint8_t> LabelBody(int32_t gameObject, const LabelLook& look, int32_t fontFile, int32_t engineFont,
                               int32_t bitmapFont, int32_t bitmapFontFile = 0);

// A plain label on the bitmap font at the sample size: top-left pivot, its box, text, colour and line spacing.
std::vector<uint8_t> TextLabelBody(int32_t gameObject, const char* text, int32_t width, int32_t height,
                                   const uint8_t (&colour)[3], int32_t lineSpacing, int32_t bitmapFont);

// The label script asset (listed by the script manager).
void AddLabelScript(SerializedFileWriter& file);
// The label transforms, children of the panel.
int32_t LabelTransformLocalID(int32_t label);
// The labels under the panel's transform, on the bitmap font and on the built-in engine font.
void AddLabelObjects(SerializedFileWriter& file, int32_t panelTransformLocalID, int32_t bitmapFontLocalID,
                     int32_t builtinFileID, int32_t engineFontLocalID);
} // namespace sampleuilabels
