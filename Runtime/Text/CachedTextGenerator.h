#pragma once
// The shared cache of laid-out texts: text meshes, GUI texts and the immediate-mode GUI draw the same
// strings frame after frame. An entry holds its key, a mesh with the text's geometry (one submesh per markup
// material, y downward in pixels), the caret position of every character and the text's rectangle. Entries
// nobody used for more than 5 frames are dropped once per frame; a font texture rebuild drops them all.
#include <cstdint>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Text/UTF16String.h"

class Font;
class Mesh;
struct VertexChannelBinding;

struct CachedTextGenerator
{
    // The key.
    float wrapWidth = 0.0f;
    int32_t anchor = 0;
    int32_t alignment = 0;
    float lineSpacing = 1.0f;
    float tabSize = 4.0f;
    bool richText = false;
    int32_t fontID = 0;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
    ColorRGBA32 color;
    bool pixelCorrect = false;
    UTF16String text;
    // The result.
    Rectf rect;
    Mesh* mesh = nullptr;
    std::vector<Vector2f> cursorPositions;
    int32_t lastUsedFrame = 0;
    // The hash of the key's matched part, set when the entry joins the cache's index.
    uint64_t keyHash = 0;
};

// Alignment 3 takes the anchor's column. A null font is the built-in one. Never null; an entry without a
// mesh when there is no font at all.
CachedTextGenerator* GetCachedTextGenerator(const UTF16String& text, Font* font, int anchor, int alignment,
                                            bool richText, bool pixelCorrect, ColorRGBA32 color, int fontSize,
                                            float wrapWidth, float tabSize, float lineSpacing, int fontStyle);
// Where the text's reference point goes inside the rectangle.
Vector2f GetTextAnchorOffset(const CachedTextGenerator& entry, const Rectf& rect);
// The caret position of a character inside the rectangle; the index is clamped to the text.
Vector2f GetCachedCursorPosition(const CachedTextGenerator& entry, const Rectf& rect, int index);
// Streams the entry through the device's shared dynamic buffer and draws it with the current pass.
void RenderCachedTextMesh(CachedTextGenerator& entry, const VertexChannelBinding& binding);
void PurgeStaleTextGenerators();
// Deletes every entry (the slot behind ClearTextGeneratorCache).
void ClearCachedTextGenerators();
int GetCachedTextGeneratorCount();

// Puts the cache into the font's, the player loop's and start-up's slots.
void InstallTextGeneratorCacheSlots();
// The frame counter entries are stamped with (the time manager's by default; tests drive their own).
typedef int32_t (*TextCacheFrameCounter)();
void SetTextCacheFrameCounter(TextCacheFrameCounter counter);
