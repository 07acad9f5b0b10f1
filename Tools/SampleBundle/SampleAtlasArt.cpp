#include "Tools/SampleBundle/SampleAtlasArt.h"

#include <cmath>
#include <cstring>

#include "Tools/SampleBundle/SampleAtlas.h"

namespace sampleatlas
{
namespace
{
using samplecanvas::Canvas;
using samplecanvas::Rgba;
namespace shapes = samplecanvas;

// A turret seen from above: a dark ring of bolts about a domed hub.
void DrawCannonBase(Canvas& canvas, const SpriteRecord& s)
{
    const float r = float(s.width) / 2.0f;
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r, r, r), Rgba{70, 70, 78, 255});
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r, r, r - 3.0f), Rgba{170, 170, 178, 255});
    for (int32_t i = 0; i < 8; ++i)
    {
        const float angle = 3.14159265f / 4.0f * float(i);
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r + (r - 6.5f) * std::cos(angle), r + (r - 6.5f) * std::sin(angle), 2.0f),
                    Rgba{90, 90, 98, 255});
    }
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r, r, r - 11.0f), Rgba{215, 215, 222, 255});
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r - 4.0f, r - 4.0f, r - 18.0f), Rgba{250, 250, 255, 255});
}

// A barrel, muzzle up: a tube shaded at its sides with a flat middle, ringed by its bands.
void DrawBarrel(Canvas& canvas, const SpriteRecord& s)
{
    const float w = float(s.width), h = float(s.height);
    const Rgba fill{kBarrelFillColor[0], kBarrelFillColor[1], kBarrelFillColor[2], 255};
    canvas.Paint(s.x, s.y, s.width, s.height, [w, fill](float x, float) {
        const float across = std::fabs(x / w * 2.0f - 1.0f);  // 0 in the middle, 1 at the sides
        if (across < 0.4f)
            return fill;
        const uint8_t shade = uint8_t(235.0f - 140.0f * (across - 0.4f) / 0.6f);
        return Rgba{shade, shade, shade, 255};
    });
    for (float band : kBarrelBands)
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(0.0f, band * h - 1.5f, w, 3.0f, 1.0f), Rgba{80, 80, 88, 255});
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(0.0f, 0.0f, w, 2.0f, 0.5f), Rgba{50, 50, 58, 255});
}

// A round bullet: a bright ball with a darker rim and a glint.
void DrawBullet(Canvas& canvas, const SpriteRecord& s)
{
    const float r = float(s.width) / 2.0f;
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r, r, r), Rgba{120, 120, 130, 255});
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r, r, r - 1.5f), Rgba{225, 225, 230, 255});
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r - 2.0f, r - 2.0f, r * 0.35f), Rgba{255, 255, 255, 255});
}

// A net cast open: a rope ring with a diamond mesh inside it, open between the strings.
void DrawNet(Canvas& canvas, const SpriteRecord& s)
{
    const float r = float(s.width) / 2.0f;
    const shapes::Shape inside = shapes::Disc(r, r, r - 2.0f);
    for (float offset = -2.0f * r; offset <= 2.0f * r; offset += 7.0f)
    {
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::Intersect(inside, shapes::Segment(offset, 0.0f, offset + 2.0f * r, 2.0f * r, 0.6f)),
                    Rgba{235, 235, 235, 230});
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::Intersect(inside, shapes::Segment(offset, 2.0f * r, offset + 2.0f * r, 0.0f, 0.6f)),
                    Rgba{235, 235, 235, 230});
    }
    canvas.Fill(s.x, s.y, s.width, s.height, shapes::Ring(r, r, r - 3.5f, r), Rgba{255, 255, 255, 255});
    for (int32_t i = 0; i < 12; ++i)
    {
        const float angle = 3.14159265f / 6.0f * float(i);
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::Disc(r + (r - 1.8f) * std::cos(angle), r + (r - 1.8f) * std::sin(angle), 2.2f),
                    Rgba{200, 200, 200, 255});
    }
}
// The lock line's chain, its links bottom to top: fourteen links, so that a line 1000 units long shows links of
// about 71 units each.
void DrawLockChain(Canvas& canvas, const SpriteRecord& s)
{
    const float w = float(s.width), link = float(s.height) / 14.0f;
    for (int32_t i = 0; i < 14; ++i)
    {
        const float y = link * float(i);
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(0.5f, y + 0.3f, w - 1.0f, link - 0.6f, 1.5f),
                    Rgba{255, 70, 50, 255});
        canvas.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(2.5f, y + 1.3f, w - 5.0f, link - 2.6f, 0.5f),
                    Rgba{255, 200, 120, 255});
    }
}
} // namespace

bool DrawWeaponSprite(Canvas& canvas, const SpriteRecord& record)
{
    if (strcmp(record.name, "CannonBase") == 0)
        DrawCannonBase(canvas, record);
    else if (strcmp(record.name, "Barrel") == 0)
        DrawBarrel(canvas, record);
    else if (strcmp(record.name, "Bullet") == 0)
        DrawBullet(canvas, record);
    else if (strcmp(record.name, "Net") == 0)
        DrawNet(canvas, record);
    else if (strcmp(record.name, "LockChain") == 0)
        DrawLockChain(canvas, record);
    else
        return false;
    return true;
}
} // namespace sampleatlas
