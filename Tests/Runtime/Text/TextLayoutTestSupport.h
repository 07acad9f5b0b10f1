#pragma once
// Layout tests over the block font (BlockFont.h): the fixture keeps its fonts, and a layout's outputs are kept.
#include <string>
#include <vector>

#include "Runtime/Text/TextLayout.h"
#include "Tests/Runtime/Text/BlockFont.h"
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

// Settings with the given text and font; everything else as TextLayoutSettings has it, no height limit.
TextLayoutSettings Settings(const std::u16string& text, Font* font);
// Prepares and runs a layout and keeps what it produced.
LaidOutText Lay(const TextLayoutSettings& settings);

UTF16String MakeUTF16(const std::u16string& text);
