#pragma once
// Layout tests over a bitmap font of plain figures: size 10, line spacing 12, ascent 10; letters and digits
// advance 10 with a quad (1, -1, 8, -10) (1 to 11 below the line's top); 'W' advances 30 and 'i' 5; the space 5; the kerning pair (A, V) is -2.
#include <string>
#include <vector>

#include "Runtime/Text/TextLayout.h"
#include "Tests/Runtime/Text/FontTestSupport.h"

struct LaidOutText
{
    bool prepared = false;
    bool fits = false;
    std::vector<UIVertex> vertices;
    uint32_t vertexCount = 0;
    std::vector<Vector2f> cursors;
    std::vector<float> advances;
    std::vector<int32_t> lineStarts;
    std::vector<float> lineHeights;
    std::vector<std::vector<uint16_t>> indices; // per material
    int materialCount = 0;
    float maxLineWidth = 0.0f;
    float penY = 0.0f;
    Rectf rect;
    std::vector<FormatTag> tags;
};

class TextLayoutFixture : public FontFixture
{
protected:
    Font* MakeBlockFont();
};

// The font above, not tracked by any fixture.
Font* NewBlockFont();
// Settings with the given text and font; everything else as TextLayoutSettings has it, no height limit.
TextLayoutSettings Settings(const std::u16string& text, Font* font);
// Prepares and runs a layout and keeps what it produced.
LaidOutText Lay(const TextLayoutSettings& settings);

UTF16String MakeUTF16(const std::u16string& text);
