#include "Tools/SampleBundle/SampleTableArt.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Game/Fishing/RewardNames.h"
#include "Game/Fishing/TableNames.h"
#include "Tools/SampleBundle/SampleTableSprites.h"

namespace sampletable
{
namespace
{
using samplecanvas::Canvas;
using samplecanvas::Rgba;
using samplecanvas::Shape;
namespace shapes = samplecanvas;

constexpr float kArtPi = 3.14159265f;
// Every picture is drawn for a cell of this side and scaled to the real one.
constexpr float kArtDesignSide = 64.0f;
constexpr Rgba kArtOutline{40, 44, 56, 255};
constexpr Rgba kArtWhite{255, 255, 255, 255};

Rgba ArtShade(const uint8_t (&colour)[3], float factor, uint8_t alpha = 255)
{
    auto channel = [factor](uint8_t c) { return uint8_t(std::clamp(std::lround(float(c) * factor), 0L, 255L)); };
    return {channel(colour[0]), channel(colour[1]), channel(colour[2]), alpha};
}

// Draws shapes given in the design cell's coordinates into the real cell.
class ArtCell
{
public:
    ArtCell(Canvas& canvas, int32_t x, int32_t y, int32_t side)
        : m_Canvas(canvas), m_X(x), m_Y(y), m_Side(side), m_Scale(float(side) / kArtDesignSide)
    {
    }
    void Fill(const Shape& shape, Rgba colour)
    {
        const float scale = m_Scale;
        m_Canvas.Fill(m_X, m_Y, m_Side, m_Side, [&shape, scale](float x, float y) { return shape(x / scale, y / scale); },
                      colour);
    }
    // A shape with a dark outline of the width about it (the outline shape is the grown one).
    void Outlined(const Shape& outline, const Shape& inside, Rgba colour)
    {
        Fill(outline, kArtOutline);
        Fill(inside, colour);
    }

private:
    Canvas& m_Canvas;
    int32_t m_X, m_Y, m_Side;
    float m_Scale;
};

// The fish's outline seen from above, head up, grown by the amount given: its body, its side fins and its tail
// swung by the swing given (the second swim frame swings it to the other side).
Shape FishTail(float swing, float grow)
{
    const float tailX = 32.0f + swing;
    return shapes::Polygon({32.0f, 40.0f - grow, tailX - 17.0f - grow, 63.0f + grow * 0.2f, tailX - 5.0f,
                            57.0f - grow * 0.5f, tailX, 52.0f - grow, tailX + 5.0f, 57.0f - grow * 0.5f,
                            tailX + 17.0f + grow, 63.0f + grow * 0.2f});
}

Shape FishFins(float grow)
{
    const float left = 32.0f - 64.0f * kFishFinReach, right = 32.0f + 64.0f * kFishFinReach;
    return shapes::Union(shapes::Polygon({12.0f, 22.0f - grow, left - grow, 38.0f + grow, 14.0f, 34.0f + grow}),
                         shapes::Polygon({52.0f, 22.0f - grow, right + grow, 38.0f + grow, 50.0f, 34.0f + grow}));
}

Shape FishOutline(float swing, float grow)
{
    return shapes::Union(shapes::Ellipse(32.0f, 25.0f, 22.0f + grow, 22.5f + grow),
                         shapes::Union(FishTail(swing, grow), FishFins(grow)));
}

// A fish seen from above, head up: an oval body with a dorsal stripe and scales, two eyes, side fins and a forked
// tail swung to one side (the second swim frame swings it to the other).
void DrawFish(ArtCell& cell, float swing)
{
    const float tailX = 32.0f + swing;
    const Shape body = shapes::Ellipse(32.0f, 25.0f, 22.0f, 22.5f);
    const Shape bodyEdge = shapes::Ellipse(32.0f, 25.0f, 23.5f, 24.0f);
    cell.Outlined(shapes::Union(FishTail(swing, 1.5f), FishFins(1.5f)), shapes::Union(FishTail(swing, 0.0f), FishFins(0.0f)),
                  Rgba{205, 205, 205, 255});
    // The tail's rays.
    for (float ray : {-10.0f, 0.0f, 10.0f})
        cell.Fill(shapes::Segment(32.0f, 46.0f, tailX + ray, 60.0f, 0.6f), Rgba{150, 150, 150, 255});
    cell.Outlined(bodyEdge, body, Rgba{240, 240, 240, 255});
    // A darker back along the middle and rows of scales across it.
    cell.Fill(shapes::Intersect(body, shapes::Ellipse(32.0f, 27.0f, 7.0f, 19.0f)), Rgba{175, 175, 175, 255});
    for (float row = 22.0f; row <= 40.0f; row += 6.0f)
        for (float column = 17.0f; column <= 47.0f; column += 10.0f)
            cell.Fill(shapes::Intersect(body, shapes::Minus(shapes::Disc(column, row, 5.0f), shapes::Disc(column, row - 1.6f, 5.0f))),
                      Rgba{150, 150, 150, 200});
    for (float side : {-1.0f, 1.0f})
    {
        cell.Fill(shapes::Disc(32.0f + side * 12.0f, 11.0f, 5.2f), kArtOutline);
        cell.Fill(shapes::Disc(32.0f + side * 12.0f, 11.0f, 4.2f), kArtWhite);
        cell.Fill(shapes::Disc(32.0f + side * 12.5f, 10.0f, 2.4f), Rgba{15, 15, 25, 255});
    }
}

// A coin: a rim, its face, a ring struck into it and a glint; narrowed to the width it shows while it turns.
void DrawCoin(ArtCell& cell, const uint8_t (&face)[3], float widthFactor)
{
    const float rx = 29.0f * widthFactor, ry = 29.0f;
    cell.Fill(shapes::Ellipse(32.0f, 32.0f, rx + 1.5f, ry + 1.5f), Rgba{120, 70, 10, 255});
    cell.Fill(shapes::Ellipse(32.0f, 32.0f, rx, ry), ArtShade(face, 0.78f));
    cell.Fill(shapes::Ellipse(32.0f, 32.0f, rx * 0.8f, ry * 0.8f), Rgba{face[0], face[1], face[2], 255});
    cell.Fill(shapes::Minus(shapes::Ellipse(32.0f, 32.0f, rx * 0.55f, ry * 0.55f), shapes::Ellipse(32.0f, 32.0f, rx * 0.45f, ry * 0.45f)),
              ArtShade(face, 0.8f));
    cell.Fill(shapes::Ellipse(32.0f - rx * 0.35f, 20.0f, rx * 0.12f + 0.8f, 4.5f), Rgba{255, 252, 230, 255});
}

// A mark a fish wears: a badge of the colour with a dark edge.
void DrawDropMark(ArtCell& cell, const uint8_t (&colour)[3])
{
    cell.Outlined(shapes::Star(32.0f, 33.0f, 30.0f, 15.0f, 5), shapes::Star(32.0f, 33.0f, 26.0f, 12.0f, 5), ArtShade(colour, 1.0f));
    cell.Fill(shapes::Disc(32.0f, 34.0f, 6.0f), ArtShade(colour, 0.7f));
}

// A prize a fish carries: a hexagonal tag of the colour with a white cross.
void DrawPrizeMark(ArtCell& cell, const uint8_t (&colour)[3])
{
    auto hexagon = [](float r) {
        std::vector<float> xy;
        for (int32_t i = 0; i < 6; ++i)
        {
            const float angle = kArtPi / 6.0f + kArtPi / 3.0f * float(i);
            xy.push_back(32.0f + r * std::cos(angle));
            xy.push_back(32.0f + r * std::sin(angle));
        }
        return shapes::Polygon(xy);
    };
    cell.Outlined(hexagon(30.0f), hexagon(26.0f), ArtShade(colour, 1.0f));
    cell.Fill(shapes::Union(shapes::RoundedRect(28.0f, 16.0f, 8.0f, 32.0f, 2.0f), shapes::RoundedRect(16.0f, 28.0f, 32.0f, 8.0f, 2.0f)),
              kArtWhite);
}

void DrawLockMark(ArtCell& cell, const uint8_t (&colour)[3])
{
    const Rgba red = ArtShade(colour, 1.0f);
    cell.Fill(shapes::Ring(32.0f, 32.0f, 20.0f, 25.0f), red);
    cell.Fill(shapes::Union(shapes::Union(shapes::Segment(32.0f, 2.0f, 32.0f, 16.0f, 2.2f), shapes::Segment(32.0f, 48.0f, 32.0f, 62.0f, 2.2f)),
                            shapes::Union(shapes::Segment(2.0f, 32.0f, 16.0f, 32.0f, 2.2f), shapes::Segment(48.0f, 32.0f, 62.0f, 32.0f, 2.2f))),
              red);
    cell.Fill(shapes::Disc(32.0f, 32.0f, 4.0f), red);
}

void DrawTrioMark(ArtCell& cell)
{
    cell.Fill(shapes::Ring(32.0f, 32.0f, 24.0f, 29.0f), kArtWhite);
    for (int32_t i = 0; i < 3; ++i)
    {
        const float angle = -kArtPi / 2.0f + 2.0f * kArtPi / 3.0f * float(i);
        cell.Outlined(shapes::Disc(32.0f + 12.0f * std::cos(angle), 32.0f + 12.0f * std::sin(angle), 8.0f),
                      shapes::Disc(32.0f + 12.0f * std::cos(angle), 32.0f + 12.0f * std::sin(angle), 6.5f), kArtWhite);
    }
}

void DrawBombMark(ArtCell& cell)
{
    cell.Fill(shapes::Segment(38.0f, 22.0f, 50.0f, 9.0f, 2.0f), Rgba{150, 110, 70, 255});
    cell.Fill(shapes::Star(51.0f, 8.0f, 8.0f, 3.5f, 6), Rgba{255, 120, 30, 255});
    cell.Fill(shapes::Star(51.0f, 8.0f, 4.0f, 2.0f, 6), Rgba{255, 250, 200, 255});
    cell.Fill(shapes::RoundedRect(31.0f, 17.0f, 11.0f, 9.0f, 2.0f), Rgba{70, 70, 80, 255});
    cell.Fill(shapes::Disc(29.0f, 39.0f, 22.0f), Rgba{25, 25, 30, 255});
    cell.Fill(shapes::Ellipse(21.0f, 30.0f, 5.0f, 7.0f), Rgba{110, 110, 125, 255});
}

void DrawValueMark(ArtCell& cell, const uint8_t (&colour)[3])
{
    cell.Fill(shapes::Disc(32.0f, 32.0f, 30.0f), Rgba{190, 160, 240, 255});
    cell.Fill(shapes::Disc(32.0f, 32.0f, 26.0f), ArtShade(colour, 1.0f));
}

// A reward plate: a rounded plaque with a bevelled rim.
void DrawPlate(ArtCell& cell, const uint8_t (&colour)[3])
{
    cell.Fill(shapes::RoundedRect(1.0f, 9.0f, 62.0f, 46.0f, 12.0f), Rgba{30, 16, 8, 255});
    cell.Fill(shapes::RoundedRect(3.0f, 11.0f, 58.0f, 42.0f, 10.0f), Rgba{165, 105, 55, 255});
    cell.Fill(shapes::RoundedRect(7.0f, 15.0f, 50.0f, 34.0f, 7.0f), ArtShade(colour, 1.0f));
    cell.Fill(shapes::RoundedRect(9.0f, 17.0f, 46.0f, 8.0f, 4.0f), ArtShade(colour, 1.5f));
}

// A plate's icon: a cut gem of the colour with its facets lit.
void DrawIcon(ArtCell& cell, const uint8_t (&colour)[3])
{
    cell.Fill(shapes::Polygon({32.0f, 4.0f, 60.0f, 26.0f, 32.0f, 61.0f, 4.0f, 26.0f}), kArtOutline);
    cell.Fill(shapes::Polygon({32.0f, 8.0f, 56.0f, 26.0f, 32.0f, 56.0f, 8.0f, 26.0f}), ArtShade(colour, 0.8f));
    cell.Fill(shapes::Polygon({32.0f, 8.0f, 56.0f, 26.0f, 32.0f, 26.0f}), ArtShade(colour, 1.0f));
    cell.Fill(shapes::Polygon({32.0f, 8.0f, 32.0f, 26.0f, 8.0f, 26.0f}), Rgba{255, 255, 255, 230});
    cell.Fill(shapes::Polygon({8.0f, 26.0f, 32.0f, 26.0f, 32.0f, 56.0f}), ArtShade(colour, 0.6f));
}

// A death flash: rays about a bright core, a shock ring on the big one.
void DrawFlash(ArtCell& cell, const uint8_t (&colour)[3], bool big)
{
    if (big)
        cell.Fill(shapes::Ring(32.0f, 32.0f, 26.0f, 31.0f), ArtShade(colour, 1.0f, 200));
    cell.Fill(shapes::Star(32.0f, 32.0f, big ? 27.0f : 31.0f, 9.0f, 8), ArtShade(colour, 1.0f, 220));
    cell.Fill(shapes::Star(32.0f, 32.0f, big ? 18.0f : 20.0f, 7.0f, 8), Rgba{255, 255, 255, 240});
    cell.Fill(shapes::Disc(32.0f, 32.0f, 7.0f), kArtWhite);
}

// A fish's shadow: the fish's own outline (its tail straight), dark and soft, densest inside and fading out over a
// few pixels beyond its edge.
void DrawShadow(ArtCell& cell)
{
    for (const float grow : {3.0f, 1.5f, 0.0f, -1.5f, -3.5f})
        cell.Fill(FishOutline(0.0f, grow), Rgba{0, 12, 24, 34});
}

// A halo over a rare fish: a glowing ring with four sparkles on it.
void DrawHalo(ArtCell& cell, const uint8_t (&colour)[3])
{
    cell.Fill(shapes::Ring(32.0f, 32.0f, 24.0f, 31.0f), ArtShade(colour, 0.8f, 160));
    cell.Fill(shapes::Ring(32.0f, 32.0f, 26.0f, 29.0f), ArtShade(colour, 1.0f, 240));
    for (const std::array<float, 2>& at : {std::array<float, 2>{32.0f, 4.5f}, {59.5f, 32.0f}, {32.0f, 59.5f}, {4.5f, 32.0f}})
        cell.Fill(shapes::Star(at[0], at[1], 5.0f, 1.5f, 4), kArtWhite);
}

// The light a rare fish sheds on the sea under it: warm, brightest at its middle and fading to nothing.
void DrawGlow(ArtCell& cell, const uint8_t (&colour)[3])
{
    for (float r = 30.0f; r > 4.0f; r -= 3.0f)
        cell.Fill(shapes::Disc(32.0f, 32.0f, r), ArtShade(colour, 1.0f, 14));
}

// The event banner: a red medallion in a golden rim with a big white star, rays all round.
void DrawEventBanner(ArtCell& cell, const uint8_t (&colour)[3])
{
    cell.Fill(shapes::Star(32.0f, 32.0f, 31.5f, 24.0f, 16), Rgba{255, 200, 60, 255});
    cell.Fill(shapes::Disc(32.0f, 32.0f, 24.0f), Rgba{120, 60, 10, 255});
    cell.Fill(shapes::Disc(32.0f, 32.0f, 21.0f), ArtShade(colour, 1.0f));
    cell.Fill(shapes::Star(32.0f, 33.0f, 16.0f, 6.5f, 5), kArtWhite);
}

bool ArtStartsWith(const std::string& name, const char* prefix)
{
    return name.rfind(prefix, 0) == 0;
}
} // namespace

void DrawTableCell(Canvas& canvas, int32_t x, int32_t y, int32_t side, const std::string& name, const uint8_t (&colour)[3])
{
    ArtCell cell(canvas, x, y, side);
    if (name == "fish_swim_0" || name == "fish_swim_1")
        DrawFish(cell, name == "fish_swim_0" ? -6.0f : 6.0f);
    else if (name == "lock_mark")
        DrawLockMark(cell, colour);
    else if (name == "trio_mark")
        DrawTrioMark(cell);
    else if (name == "bomb_mark")
        DrawBombMark(cell);
    else if (name == "value_mark")
        DrawValueMark(cell, colour);
    else if (ArtStartsWith(name, "mark_"))
        DrawDropMark(cell, colour);
    else if (ArtStartsWith(name, TableNames::kFishDropSpritePrefix))
        DrawPrizeMark(cell, colour);
    else if (name == RewardNames::kCoinResetSprite || name == RewardNames::kCoinLandedSprite)
        DrawCoin(cell, colour, 1.0f);
    else if (ArtStartsWith(name, "coin_spin_"))
        DrawCoin(cell, colour, 0.45f);
    else if (ArtStartsWith(name, RewardNames::kPlatePicturePrefix))
        DrawPlate(cell, colour);
    else if (ArtStartsWith(name, RewardNames::kPlateIconPrefix))
        DrawIcon(cell, colour);
    else if (name == "effect_small" || name == "effect_big")
        DrawFlash(cell, colour, name == "effect_big");
    else if (name == kTableShadowSprite)
        DrawShadow(cell);
    else if (name == kTableHaloSprite)
        DrawHalo(cell, colour);
    else if (name == kTableGlowSprite)
        DrawGlow(cell, colour);
    else if (name == kTableEventBannerSprite)
        DrawEventBanner(cell, colour);
    else
        cell.Fill(shapes::RoundedRect(8.0f, 8.0f, 48.0f, 48.0f, 8.0f), ArtShade(colour, 1.0f));
}

void DrawTableSea(Canvas& canvas, int32_t x, int32_t y, int32_t width, int32_t height)
{
    const float w = float(width), h = float(height);
    canvas.Paint(x, y, width, height, [w, h](float px, float py) {
        const float u = px / w, v = py / h;
        // Deep blue, a little lighter towards the top of the view.
        float r = 10.0f + 8.0f * (1.0f - v), g = 62.0f + 26.0f * (1.0f - v), b = 100.0f + 30.0f * (1.0f - v);
        // Slanting shafts of light, soft at their edges.
        float light = 0.0f;
        for (float shaft : {0.12f, 0.38f, 0.55f, 0.82f})
        {
            const float d = (u - shaft) - (v - 0.5f) * 0.35f;
            light += std::exp(-d * d / 0.0018f) * 0.55f;
        }
        // The surface's ripples: thin bright lines where two waves cross.
        const float ripple = std::sin(u * 38.0f + std::sin(v * 9.0f) * 2.0f) * std::sin(v * 31.0f + std::sin(u * 7.0f) * 2.5f);
        if (ripple > 0.9f)
            light += (ripple - 0.9f) * 2.0f;
        r += 30.0f * light, g += 60.0f * light, b += 70.0f * light;
        return Rgba{uint8_t(std::min(r, 255.0f)), uint8_t(std::min(g, 255.0f)), uint8_t(std::min(b, 255.0f)), 255};
    });
}
} // namespace sampletable
