#include "Tools/SampleBundle/SampleAtlasIcons.h"

#include <cstring>

#include "Tools/SampleBundle/SampleAtlas.h"

namespace sampleatlas
{
namespace
{
using samplecanvas::Canvas;
using samplecanvas::Rgba;
namespace shapes = samplecanvas;

constexpr Rgba kSteel{200, 205, 215, 255};
constexpr Rgba kDarkSteel{110, 115, 125, 255};
constexpr Rgba kGold{235, 190, 50, 255};
constexpr Rgba kLeather{130, 80, 40, 255};

// Blade up and to the right, a gold cross-guard and a leather grip with a pommel.
void DrawSword(Canvas& c, const SpriteRecord& s)
{
    c.Fill(s.x, s.y, s.width, s.height, shapes::Polygon({20.5f, 1.5f, 22.5f, 3.5f, 10.0f, 16.0f, 8.0f, 14.0f}), kSteel);
    c.Fill(s.x, s.y, s.width, s.height, shapes::Segment(20.5f, 3.5f, 9.0f, 15.0f, 0.5f), kDarkSteel);
    c.Fill(s.x, s.y, s.width, s.height, shapes::Segment(5.0f, 12.0f, 12.0f, 19.0f, 1.5f), kGold);
    c.Fill(s.x, s.y, s.width, s.height, shapes::Segment(8.0f, 16.0f, 3.5f, 20.5f, 1.5f), kLeather);
    c.Fill(s.x, s.y, s.width, s.height, shapes::Disc(3.0f, 21.0f, 2.0f), kGold);
}

// A heater shield: blue, gold rim, a white cross.
void DrawShield(Canvas& c, const SpriteRecord& s)
{
    const auto outline = [](float inset) {
        return shapes::Polygon({2.0f + inset, 2.0f + inset, 22.0f - inset, 2.0f + inset, 22.0f - inset, 11.0f, 12.0f, 22.5f - inset * 1.4f,
                                2.0f + inset, 11.0f});
    };
    c.Fill(s.x, s.y, s.width, s.height, outline(0.0f), kGold);
    c.Fill(s.x, s.y, s.width, s.height, outline(2.0f), Rgba{40, 80, 190, 255});
    c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(10.5f, 5.0f, 3.0f, 13.0f, 0.5f), Rgba{245, 245, 245, 255});
    c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(6.0f, 8.5f, 12.0f, 3.0f, 0.5f), Rgba{245, 245, 245, 255});
}

// A steel dome with a brim, a dark eye slit and a red plume.
void DrawHelmet(Canvas& c, const SpriteRecord& s)
{
    c.Fill(s.x, s.y, s.width, s.height, shapes::Segment(12.0f, 4.0f, 15.0f, 1.5f, 1.5f), Rgba{210, 40, 40, 255});
    c.Fill(s.x, s.y, s.width, s.height,
           shapes::Intersect(shapes::Disc(12.0f, 14.0f, 10.0f), shapes::RoundedRect(0.0f, 4.0f, 24.0f, 15.0f, 0.0f)), kSteel);
    c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(2.0f, 17.0f, 20.0f, 4.0f, 1.5f), kDarkSteel);
    c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(5.0f, 11.0f, 14.0f, 2.5f, 1.0f), Rgba{30, 30, 40, 255});
}

// A breastplate: shoulders, a narrower waist and a ridge down the middle.
void DrawArmor(Canvas& c, const SpriteRecord& s)
{
    c.Fill(s.x, s.y, s.width, s.height,
           shapes::Polygon({3.0f, 4.0f, 9.0f, 2.0f, 12.0f, 5.0f, 15.0f, 2.0f, 21.0f, 4.0f, 19.0f, 12.0f, 18.0f, 22.0f, 6.0f, 22.0f,
                            5.0f, 12.0f}),
           kSteel);
    c.Fill(s.x, s.y, s.width, s.height, shapes::Segment(12.0f, 6.0f, 12.0f, 20.0f, 0.8f), kDarkSteel);
    c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(6.0f, 15.0f, 12.0f, 2.0f, 0.5f), kGold);
}

// Two brown boots side by side, toes to the right.
void DrawBoots(Canvas& c, const SpriteRecord& s)
{
    for (float x : {2.0f, 12.0f})
    {
        c.Fill(s.x, s.y, s.width, s.height,
               shapes::Polygon({x, 3.0f, x + 5.0f, 3.0f, x + 5.0f, 15.0f, x + 10.0f, 17.0f, x + 10.0f, 21.0f, x, 21.0f}), kLeather);
        c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(x, 19.0f, 10.0f, 2.0f, 0.5f), Rgba{60, 35, 20, 255});
        c.Fill(s.x, s.y, s.width, s.height, shapes::RoundedRect(x, 3.0f, 5.0f, 2.0f, 0.5f), kGold);
    }
}

// A gold band with a red stone on top.
void DrawRing(Canvas& c, const SpriteRecord& s)
{
    c.Fill(s.x, s.y, s.width, s.height, shapes::Ring(12.0f, 14.0f, 5.5f, 8.0f), kGold);
    c.Fill(s.x, s.y, s.width, s.height, shapes::Disc(12.0f, 5.5f, 4.0f), Rgba{200, 20, 40, 255});
    c.Fill(s.x, s.y, s.width, s.height, shapes::Disc(11.0f, 4.5f, 1.2f), Rgba{255, 200, 200, 255});
}
} // namespace

bool DrawItemIcon(Canvas& canvas, const SpriteRecord& record)
{
    if (strcmp(record.name, "Blank") == 0)
    {
        canvas.Fill(record.x, record.y, record.width, record.height,
                    shapes::RoundedRect(0.0f, 0.0f, float(record.width), float(record.height), 0.0f), Rgba{255, 255, 255, 255});
        return true;
    }
    using Draw = void (*)(Canvas&, const SpriteRecord&);
    const Draw draws[] = {DrawSword, DrawShield, DrawHelmet, DrawArmor, DrawBoots, DrawRing};
    for (size_t i = 0; i < sizeof draws / sizeof draws[0]; ++i)
    {
        if (strcmp(record.name, kItemIconNames[i]) == 0)
        {
            draws[i](canvas, record);
            return true;
        }
    }
    return false;
}
} // namespace sampleatlas
