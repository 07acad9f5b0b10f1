#pragma once
// The native half of the script text generator: lays text out into a box of given extents with a scale,
// wrap and overflow modes, anchor and pivot placement and best fit, and keeps the vertices, caret data and
// lines for the script side to copy.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Text/UIVertex.h"

class Font;

// In the order the populate call passes them.
struct TextGenerationSettings
{
    Font* font = nullptr;
    ColorRGBA32 color = ColorRGBA32(255, 255, 255, 255);
    int32_t fontSize = 0;
    float scale = 1.0f;
    float lineSpacing = 1.0f;
    int32_t fontStyle = 0;
    bool richText = true;
    bool bestFit = false;
    int32_t bestFitMinSize = 0;
    int32_t bestFitMaxSize = 0;
    int32_t verticalMode = 0;   // 1: the text may run past the box height
    int32_t horizontalMode = 0; // 1: no wrapping
    bool boundsFromText = false;
    int32_t anchor = 0;
    Vector2f extents;
    Vector2f pivot;
    bool layOutPastBox = false;
};

class TextGenerator
{
public:
    // False, with the previous results kept, when there is no font.
    bool Populate(const std::string& utf8, const TextGenerationSettings& settings);

    std::vector<UIVertex> vertices;
    std::vector<UICharInfo> characters;
    std::vector<UILineInfo> lines;
    bool populated = false;
    float rectWidth = 0.0f, rectHeight = 0.0f;
    int32_t vertexCount = 0;
    int32_t fontSizeUsedForBestFit = 0;
};

// Where the text block goes so that its pivot sits at the origin (y still downward; the caller negates it).
Vector2f GetTextGeneratorOffset(float width, float height, int anchor, const Vector2f& pivot, bool rounding,
                                float slack);
