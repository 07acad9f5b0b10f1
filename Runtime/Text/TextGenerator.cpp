#include "Runtime/Text/TextGenerator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "Runtime/Text/TextLayout.h"

namespace
{
const float kGeneratorBoxMargin = 0.0001f;
const int kGeneratorMaxPasses = 64;

int32_t GeneratorScaledSize(int32_t size, float scale)
{
    return std::min<int32_t>(SaturatingInt(std::floor(double(size) * scale)), TextLayout::kMaxTagSize);
}

int GeneratorColumnAlignment(int anchor)
{
    if (anchor == 1 || anchor == 4 || anchor == 7)
        return kTextAlignCenter;
    if (anchor == 2 || anchor == 5 || anchor == 8)
        return kTextAlignRight;
    return kTextAlignLeft;
}

float GeneratorRound(float value, bool rounding) { return rounding ? std::floor(value + 0.5f) : value; }
} // namespace

Vector2f GetTextGeneratorOffset(float width, float height, int anchor, const Vector2f& pivot, bool rounding, float slack)
{
    float ax = 0.0f, ay = 0.0f;
    if (anchor == 1 || anchor == 4 || anchor == 7)
        ax = GeneratorRound(width * 0.5f, rounding);
    else if (anchor == 2 || anchor == 5 || anchor == 8)
        ax = GeneratorRound(width, rounding);
    if (anchor == 6 || anchor == 7 || anchor == 8)
        ay = GeneratorRound(slack, rounding);
    else if (anchor == 3 || anchor == 4 || anchor == 5)
        ay = GeneratorRound(slack * 0.5f, rounding);
    return Vector2f(ax - pivot.x * width, ay - (1.0f - pivot.y) * height);
}

bool TextGenerator::Populate(const std::string& utf8, const TextGenerationSettings& settings)
{
    populated = false;
    if (settings.font == nullptr)
        return false;
    const float s = settings.scale > 0.0f ? settings.scale : 1.0f;
    const int alignment = GeneratorColumnAlignment(settings.anchor);
    const float w = s * settings.extents.x + kGeneratorBoxMargin;
    const float h = s * settings.extents.y + kGeneratorBoxMargin;
    const float maxWidth = settings.horizontalMode == 1 ? FLT_MAX : w;
    const float maxHeight = settings.verticalMode == 1 ? FLT_MAX : h;

    const int32_t fs = GeneratorScaledSize(settings.fontSize, s);
    const int32_t lo = GeneratorScaledSize(settings.bestFitMinSize, s);
    const int32_t hi = GeneratorScaledSize(std::max(settings.bestFitMinSize, settings.bestFitMaxSize), s);
    int32_t s0 = fs;
    if (settings.bestFit)
    {
        if (hi < fs)
            s0 = hi;
        if (lo > s0)
            s0 = lo;
    }

    TextLayoutSettings layoutSettings;
    layoutSettings.text = UTF16String(utf8.c_str());
    layoutSettings.font = settings.font;
    layoutSettings.baseColor = settings.color;
    layoutSettings.fontSize = s0;
    layoutSettings.tagSizeFactor = s;
    layoutSettings.richText = settings.richText;
    layoutSettings.fontStyle = settings.fontStyle;
    layoutSettings.lineSpacing = settings.lineSpacing;
    layoutSettings.alignment = alignment;
    layoutSettings.tabSize = 4;
    layoutSettings.pixelCorrect = true;
    layoutSettings.keepGoing = settings.layOutPastBox;
    layoutSettings.maxWidth = maxWidth;
    layoutSettings.maxHeight = maxHeight;

    int32_t size = s0, upper = hi, lower = lo, best = s0;
    bool final = !settings.bestFit;
    float ratio = 1.0f;
    for (int pass = 0;; ++pass)
    {
        layoutSettings.sizeScale = ratio;
        TextLayout layout(layoutSettings, vertices);
        bool fits = layout.PrepareLayout();
        if (fits)
            fits = layout.LayOutText();
        if (!final && pass + 1 < kGeneratorMaxPasses)
        {
            if (fits)
                best = lower = size;
            else
                upper = size - 1;
            if (upper < lower)
                upper = lower = lo;
            if (upper == lower)
            {
                final = true;
                size = best;
            }
            else
                size = lower + (upper - lower + 1) / 2;
            // A start size of 0 (the font's own) cannot be scaled: the passes keep it.
            ratio = s0 != 0 ? float(size) / float(s0) : 1.0f;
            continue;
        }

        fontSizeUsedForBestFit = size;
        int anchor = settings.anchor;
        if (layout.GetCurrentLineHeight() > maxHeight && anchor >= 3 && anchor <= 8)
            anchor %= 3;
        const Rectf r = layout.GetTextRect();
        rectWidth = settings.boundsFromText && settings.horizontalMode == 1 ? r.width : w;
        rectHeight = settings.boundsFromText && settings.verticalMode == 1 ? r.height : h;
        const Vector2f offset =
            GetTextGeneratorOffset(rectWidth, rectHeight, anchor, settings.pivot, true, rectHeight - r.height);

        vertexCount = int32_t(layout.GetVertexCount());
        vertices.resize(size_t(vertexCount));
        for (UIVertex& vertex : vertices)
        {
            vertex.position.x += offset.x;
            vertex.position.y = -(offset.y + vertex.position.y);
        }
        // One entry per caret position the layout keeps: its characters and the end of the text.
        const std::vector<Vector2f>& cursors = layout.GetCursorPositions();
        const std::vector<float>& advances = layout.GetAdvances();
        characters.resize(cursors.size());
        for (size_t i = 0; i < cursors.size(); ++i)
        {
            characters[i].cursorPos = Vector2f(cursors[i].x + offset.x, -(offset.y + cursors[i].y));
            characters[i].charWidth = advances[i];
        }
        const std::vector<int32_t>& starts = layout.GetLineStarts();
        const std::vector<float>& heights = layout.GetLineHeights();
        lines.resize(starts.size());
        for (size_t i = 0; i < starts.size(); ++i)
        {
            lines[i].startCharIdx = starts[i];
            lines[i].height = SaturatingInt(heights[i]);
        }
        populated = true;
        return true;
    }
}
